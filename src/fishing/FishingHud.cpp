/*
 * Draws the fishing screen's water, labels, float, reel and distance through g_fishParts, and
 * skips the drawing while no sheet exists. The state number kept on that sheet decides what
 * Fishing_DrawHud adds to the base and the bait count. The float's step moves with each
 * Fishing_DrawHud call, whereas the water's index is moved on by the trip's tick and only wrapped
 * here. The reel frame and the distance are globals that the trip sets.
 */
#include "fishing/FishingHud.h"

#include "fishing/FishingData.h"
#include "fishing/G_FishParts.h"
#include "graphics/scene/G_Scene.h"
#include "shell/Handles.h"
#include "shell/Pinned.h"

int g_fishWaterIndex;
int g_fishPumpIndex;
int g_fishGivingLine;
int g_fishDistance;

namespace {

constexpr int kFloatSteps = 16;
// How far the float rises (negative: sinks) at each step of its kind.
constexpr int kFloatOffsets[3][kFloatSteps] = {
    {0, -1, -2, -1, 0, 0, -1, -2, -3, -4, -5, -4, -3, -2, -1, 0},
    {0, -9, -6, -3, 0, -20, -16, -12, -8, -4, 0, 0, -16, -12, -8, -4},
    {-24, -20, -18, -16, -24, -20, -18, -16, -24, -20, -18, -16, -24, -20, -18, -16},
};
// The reel handle's frame while giving line.
constexpr int kReelSlackFrame = 8;

// The trip states whose HUD shows the plain label (part 4).
bool ShowsPlainLabel(int state) { return (state >= 0 && state <= 3) || (state >= 8 && state <= 14) || state == 17; }

int s_floatKind;
int s_floatIndex;
int s_hudTicks;

}  // namespace

void Fishing_DrawPartAt(int part, int frame) {
  if (g_fishParts) g_fishParts->DrawPart(g_scene->GetDrawImage(), part, frame, kPartDefaultPos, kPartDefaultPos);
}

void Fishing_QueueSplash(int x, int y, int kind, int countdown) {
  if (g_fishParts) g_fishParts->DrawPartCentred(x, y, kind, countdown);
}

int Fishing_DrawWater() {
  if (g_fishWaterIndex < 0 || g_fishWaterIndex >= kWaterFrameSlots || g_fishPoint.waterFrames[g_fishWaterIndex] == 0)
    g_fishWaterIndex = 0;
  // The list holds 1-based frame numbers from the point file.
  const long long frame = static_cast<long long>(g_fishPoint.waterFrames[g_fishWaterIndex]) - 1;
  if (g_fishParts) g_fishParts->DrawBase(Pinned(frame), true);
  return -1;
}

void Fishing_SetReelAnim(int kind) {
  // The kind picks a row of kFloatOffsets, so a number outside 0-2 is refused and the present
  // table runs on.
  if (kind < 0 || kind > 2) return;
  s_floatKind = kind;
  s_floatIndex = 0;
}

int Fishing_FloatKind() { return s_floatKind; }

void Fishing_DrawHud() {
  s_floatIndex = (s_floatIndex + 1) % kFloatSteps;
  ++s_hudTicks;
  if (!g_fishParts) return;
  Fishing_DrawPartAt(65, 0);
  g_fishParts->DrawBaitCount();
  const int state = g_fishParts->state;
  if (ShowsPlainLabel(state)) {
    Fishing_DrawPartAt(4, 0);
  } else if (state == 4) {
    // The two labels swap every two ticks.
    Fishing_DrawPartAt((s_hudTicks & 2) ? 1 : 2, 0);
    g_fishParts->DrawReelGauge(g_scene->GetDrawImage(), kFloatOffsets[s_floatKind][s_floatIndex]);
  } else if (state == 7) {
    Fishing_DrawPartAt(3, 0);
    Fishing_DrawPartAt(15, g_fishGivingLine ? kReelSlackFrame : g_fishPumpIndex);
  }
  // States 5, 6, 15, 16 and 18 show nothing more.
}

void Fishing_DrawDistance() {
  Fishing_DrawPartAt(12, 0);
  // A distance of 37 draws frame 3 here and frame 7 of part 14.
  if (g_fishDistance / 10 != 0) Fishing_DrawPartAt(13, g_fishDistance / 10);
  Fishing_DrawPartAt(14, g_fishDistance % 10);
}
