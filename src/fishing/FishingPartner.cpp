// The partner's remarks: which reaction, when, and how it is shown.
#include <cstdlib>
#include <string>

#include "fishing/Fishing.h"
#include "fishing/FishingData.h"
#include "fishing/FishingTrip.h"
#include "fishing/G_FishParts.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Scene.h"
#include "shell/Handles.h"
#include "shell/Helpers.h"
#include "shell/Records.h"
#include "sound/Sound.h"

namespace {

constexpr int kVoiceChannel = 1;
constexpr int kVoiceCharacters = 12;

// Gives null for a number outside the table, such as the -1 that Fishing_AddPoints sets, and the
// callers then show nothing.
const PartnerReaction* Current() {
  const int n = g_fishTrip.reaction;
  return n >= 0 && n < kPartnerReactionCount ? &g_fishPartner.reactions[n] : nullptr;
}

template <size_t N>
void LoadPicture(G_Image* image, const char (&name)[N]) {
  if (image) image->Load(std::string(FieldText(name)).c_str());
}

void DrawFace(const PartnerReaction& r) {
  G_Image* face = g_fishParts ? g_fishParts->faceImage : nullptr;
  if (face) face->Draw(g_scene->GetDrawImage(), 0, 0, 0, 0, r.x, r.y);
}

// A number of the range first + R(spread) div 100 that differs from the
// reaction shown before.
int DrawDifferent(int first, int spread) {
  // The range must hold at least two numbers, or the loop could not end when the only one was
  // shown before. The spreads used, 300 and 1000, give three and ten.
  int n;
  do n = first + RandRange(spread) / 100;
  while (n == g_fishTrip.reaction);
  return n;
}

// The remarks while aiming and fighting: the first tick picks a number
// without showing it; each interval's end shows a new one, redrawn while
// its voice plays; then the next interval starts.
void IntervalRemarks(int& counter, int first, int spread) {
  // The counter is an entry of g_fishStateFrames, which NewCast clears, so the first branch runs
  // once per cast. After that a running interval is counted down, and once it is 0 the voice
  // decides between redrawing the remark and starting the next interval.
  FishTrip& t = g_fishTrip;
  if (counter == 0) {
    t.reaction = first + RandRange(spread) / 100;
    Fishing_NextReactionTime();
  } else if (t.remarkInterval > 0) {
    if (--t.remarkInterval == 0) {
      t.reaction = DrawDifferent(first, spread);
      Fishing_ShowReaction(true);
    }
  } else if (Sound_IsPlaying(kVoiceChannel)) {
    Fishing_ShowReaction(false);
  } else {
    Fishing_NextReactionTime();
  }
  ++counter;
}

}  // namespace

void Fishing_PlayPartnerVoice(const char* voice, bool enable) {
  Sound_ApplySettings();
  Sound_SetVoiceVolumeFor(g_fishPartnerNo);
  // A partner number that names no character leaves the voice off.
  const bool known = g_fishPartnerNo >= 0 && g_fishPartnerNo < kVoiceCharacters;
  if (enable && known) Sound_EnableChannel(kVoiceChannel);
  Sound_Play(kVoiceChannel, voice, 0);
}

// With the voice, the face is loaded and the voice started; without it, the face loaded earlier is
// drawn again. Callers therefore pass true on a remark's first tick and false afterwards.
void Fishing_ShowReaction(bool withVoice) {
  const PartnerReaction* r = Current();
  if (!r || !g_fishParts) return;
  if (withVoice) {
    LoadPicture(g_fishParts->faceImage, r->face);
    Fishing_PlayPartnerVoice(std::string(FieldText(r->voice)).c_str(), true);
  }
  DrawFace(*r);
  g_fishParts->DrawPartText(16, 17, FieldText(r->text));
}

void Fishing_ShowResultReaction(bool withVoice) {
  const PartnerReaction* r = Current();
  if (!r || !g_fishParts) return;
  if (withVoice) {
    LoadPicture(g_fishParts->faceImage, r->face);
    // For results the text field names a picture file, which is drawn in place of a written
    // remark.
    LoadPicture(g_fishParts->pictureImage, r->text);
    Fishing_PlayPartnerVoice(std::string(FieldText(r->voice)).c_str(), false);
  }
  DrawFace(*r);
  if (g_fishParts->pictureImage) g_fishParts->pictureImage->Draw(g_scene->GetDrawImage(), 0, 0, 0, 0, 300, 36);
}

void Fishing_NextReactionTime() {
  const FishingParams& p = g_fishParams;
  // The second argument is a spread, not an end: limits of 5 and 8 seconds pass 5 and 3, both
  // turned into ticks.
  g_fishTrip.remarkInterval =
      Fishing_RandomTicks(static_cast<long long>(p.reactMin) * kFishTicksPerSecond,
                          (static_cast<long long>(p.reactMax) - p.reactMin) * kFishTicksPerSecond);
}

int Fishing_CastQuality(int gauge) {
  // A gauge of 200 is the best, and half the distance from it is judged: 180 gives 10, while 199,
  // 200 and 201 all give 0.
  const int offset = (200 - gauge) / 2;
  const FishingParams& p = g_fishParams;
  if (std::llabs(offset) <= p.perfectCast) return 0;
  if (std::llabs(offset) <= p.goodCast) return 1;
  return 2;
}

void Fishing_ReactAim(int& counter) {
  if (!g_fishExMode) IntervalRemarks(counter, 0, 300);
}

void Fishing_ReactFight(int& counter) {
  if (!g_fishExMode) IntervalRemarks(counter, 12, 1000);
}

void Fishing_ReactCast(int& counter) {
  // Swing, Flight and Waiting pass the same counter, so the remark starts once per cast and
  // carries on across those states.
  if (g_fishExMode) return;
  if (counter == 0) {
    // Each quality has two remarks: 0 draws 3 or 4, 1 draws 5 or 6, and 2 draws 7 or 8.
    g_fishTrip.reaction = 3 + 2 * Fishing_CastQuality(g_fishTrip.gauge) + RandRange(200) / 100;
    Fishing_ShowReaction(true);
  } else if (Sound_IsPlaying(kVoiceChannel)) {
    Fishing_ShowReaction(false);
  }
  ++counter;
}

void Fishing_ReactMiss(int& counter) {
  if (g_fishExMode) return;
  if (counter == 0) g_fishTrip.reaction = 9 + RandRange(300) / 100;
  Fishing_ShowReaction(counter == 0);
  ++counter;
}

void Fishing_ReactCatch(int& counter) {
  if (g_fishExMode) return;
  if (g_fishParts) g_fishParts->DrawPart(g_scene->GetDrawImage(), 64, 0, kPartDefaultPos, kPartDefaultPos);
  if (counter == 0) {
    const int sizeClass = Fishing_SizeClass(g_fishTrip.fish);
    // Class 0 draws 22 or 23, class 3 draws 28 or 29.
    g_fishTrip.reaction = 22 + 2 * sizeClass + RandRange(200) / 100;
  }
  Fishing_ShowResultReaction(counter == 0);
  ++counter;
}

void Fishing_ReactFinal(int& counter) {
  if (g_fishExMode) return;
  if (g_fishParts) g_fishParts->DrawPart(g_scene->GetDrawImage(), 64, 0, kPartDefaultPos, kPartDefaultPos);
  if (counter == 0) {
    // The first test that holds wins, so a size record hides a count record. With a bait of 10,
    // six catches reach 32. A bait of 1 rounds that bound down to 0, and the extra test against 0
    // then keeps an empty trip at 33.
    int n = 34;
    if (g_fishSizeRecord)
      n = 30;
    else if (g_fishCountRecord)
      n = 31;
    else if (g_fishCatches >= g_fishParams.bait * 6LL / 10 && g_fishCatches != 0)
      n = 32;
    else if (g_fishCatches == 0)
      n = 33;
    g_fishTrip.reaction = n;
  }
  Fishing_ShowResultReaction(counter == 0);
  ++counter;
}

void Fishing_ReactExStart(int& counter) {
  if (!g_fishExMode) return;
  if (counter == 0) g_fishTrip.reaction = 0;
  Fishing_ShowReaction(counter == 0);
  ++counter;
}

void Fishing_ReactExCatch(int& counter) {
  // A reaction of -1 means the catch left the points as they were, so nothing is said.
  if (!g_fishExMode || g_fishTrip.reaction == -1) return;
  Fishing_ShowReaction(counter == 0);
  ++counter;
}
