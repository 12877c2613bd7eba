// Free fishing's point selection (states 31 and 32) and the start of the trip.
#include <cstring>

#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "graphics/scene/TextRender.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "screens/FreeFishing.h"
#include "screens/Screens.h"
#include "shell/Handles.h"
#include "shell/Helpers.h"
#include "sound/Sound.h"

// Lets the player pick a fishing point and then hands over to the script machine. Opening loads
// the names and the panel; after that, each frame marks the selected button, redraws the name and
// reads one click. A point button just changes g_pointSelected, so the new choice shows in the
// next frame. Start passes partner and point to the default scenario through its switches.
G_Button* g_pointPanel;
int g_pointSelected;
PointName g_pointNames[kPointCount];
int g_backState;

namespace {

constexpr int kStart = 10000;
constexpr int kBack = 10001;
constexpr int kFirstPoint = 10002;
constexpr int kNameX = 140, kNameY = 474, kNameW = 480, kNameH = 24;
constexpr int kNameColumns = 40;

void StartFreeFishing() {
  G_Button_Delete(&g_pointPanel);
  g_backState = kStateFishPartnerOpen;
  ScriptReset();
  // Has to follow ScriptReset, which leaves the story state set. g_replayMode stays at the 0 from
  // that reset, unlike in a gallery replay.
  g_gameState = kStateReplay;
  StartDefaultScenario();
  // After the reset and the scenario's own switches, so they stay.
  g_switches[2] = 1;
  g_switches[3] = g_partnerSelected;
  g_switches[4] = g_pointSelected;
  // Makes the next opening of this screen start its music again.
  g_freeFishMusic = 0;
  Sound_SetFade(0, 3);
}

}  // namespace

bool FishPoint_LoadNames() {
  // A short file leaves the names after its end empty.
  std::memset(g_pointNames, 0, sizeof g_pointNames);
  // Only a negative result counts as failure.
  if (ReadDataFile("ext\\point_name.dat", g_pointNames, sizeof g_pointNames) < 0) return false;
  for (PointName& name : g_pointNames) {
    // A record that fills all 41 bytes keeps the whole characters of its
    // first 40, so it ends inside the record.
    if (!std::memchr(name.text, 0, sizeof name.text)) {
      name.text[SjisFitLength(name.text, sizeof name.text, sizeof name.text)] = 0;
    }
    CenterText(name.text, kNameColumns);
  }
  return true;
}

void FishPoint_Open() {
  G_Button_Delete(&g_pointPanel);
  if (!FishPoint_LoadNames()) return;
  g_pointPanel = new G_Button();
  g_pointPanel->G_Button_Load("ext\\fishPoint.btn", 0, 0);
  FishPoint_SetButtons();
  g_pointPanel->update(g_scene->GetDrawImage(), true);
  FishPoint_DrawName();
  g_gameState = kStateFishPoint;
  if (!g_freeFishMusic) {
    Sound_Play(0, "bgm\\tm09.voi", 1);
    g_freeFishMusic = 1;
  }
}

void FishPoint_SetButtons() {
  for (int i = 0; i < kPointCount; ++i) {
    g_pointPanel->setState(kFirstPoint + i, i == g_pointSelected ? kBtnSelected : kBtnNormal, 0);
  }
}

void FishPoint_DrawName() {
  G_Image* drawImage = g_scene->GetDrawImage();
  // The name is drawn every frame, so its strip is first restored from the panel picture;
  // otherwise a new name would be drawn over the old one.
  if (G_Image* panel = g_pointPanel->panelImage()) panel->Copy(drawImage, kNameX, kNameY, kNameW, kNameH, kNameX, kNameY);
  drawString(drawImage, g_pointNames[g_pointSelected].text, kNameX, kNameY, 24, 255, 255, 255);
}

void FishPoint_Update() {
  FishPoint_SetButtons();
  FishPoint_DrawName();
  const int id = g_pointPanel->update(g_scene->GetDrawImage(), false);
  // This drops -1 and ids outside 10000 to 10008. Of the rest, 10005 selects point 3.
  if (id < kStart || id >= kFirstPoint + kPointCount) return;
  if (id >= kFirstPoint) {
    g_pointSelected = id - kFirstPoint;
  } else if (id == kBack) {
    G_Button_Delete(&g_pointPanel);
    g_gameState = kStateFishPartnerOpen;
  } else {
    StartFreeFishing();
  }
}
