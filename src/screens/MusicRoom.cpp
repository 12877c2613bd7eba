// The music room (states 16 and 17).
#include "screens/MusicRoom.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "graphics/scene/TextRender.h"
#include "scenario/store/DataFiles.h"
#include "scenario/vm/GameState.h"
#include "screens/Screens.h"
#include "shell/Handles.h"
#include "shell/Input.h"
#include "shell/Timer.h"
#include "sound/Sound.h"

// Runs the track list tick by tick: BgmRoom_Open reads the table, loads the panel and paints the
// listed entries, then BgmRoom_Update follows playback, hit-tests the mouse, repaints changed
// entries and acts on the buttons. An entry's state is 0 when plain, 1 under the mouse and 2 when
// selected, and g_bgmEntryDrawn remembers what was last painted. Selection and level are globals
// that opening does not reset.
G_Button* g_bgmPanel;
BgmEntry g_bgmTable[kBgmTracks];
int g_bgmEntryState[kBgmTracks];
int g_bgmEntryDrawn[kBgmTracks];
int g_bgmHover = -1;
int g_bgmSelected;
int g_bgmLevel = 5;
int g_bgmPlayState;
int g_bgmPlayTime;
G_Image* g_bgmListImage;
G_Image* g_bgmHighlight;

namespace {

constexpr int kLevelButtons = 10;

void ApplyLevel() {
  Sound_SetChannelVolume(0, g_bgmLevel);
  Sound_RestoreBgmVolume();
}

void Stopped() {
  g_bgmPlayState = kBgmStopped;
  g_bgmPlayTime = 0;
}

}  // namespace

// A stored count of 25 gives 20 and -1 gives 0, so loops bounded by it stay inside the 20-element
// arrays.
int BgmRoom_Listed() { return std::clamp<int>(g_systemData.musicTrackCount, 0, kBgmTracks); }

void BgmRoom_Open() {
  g_bgmPlayState = kBgmStopped;
  G_Button_Delete(&g_bgmPanel);
  ReadDataFile("bgm\\bgm.dat", g_bgmTable, sizeof g_bgmTable);
  g_bgmPanel = new G_Button();
  g_bgmPanel->G_Button_Load("sys\\bgm.btn", 0, 0);
  BgmRoom_SetButtons();
  g_bgmPanel->update(g_scene->GetDrawImage(), true);
  g_bgmListImage = g_bgmPanel->panelImage();
  g_bgmHighlight = g_bgmPanel->imageOf(10015);
  g_gameState = kStateMusicRoom;
  // The panel was just redrawn, so every listed entry is painted; comparing with the states drawn
  // on an earlier visit could skip some.
  BgmRoom_Refresh(1);
}

void BgmRoom_SetButtons() {
  const bool playing = g_bgmPlayState == kBgmPlaying;
  g_bgmPanel->setState(10001, playing ? kBtnNormal : kBtnDisabled, 0);
  g_bgmPanel->setState(10000, playing ? kBtnDisabled : kBtnNormal, 0);
  for (int i = 0; i < kLevelButtons; ++i) g_bgmPanel->setState(10005 + i, kBtnNormal, i == g_bgmLevel ? 1 : 2);
  // Identifier 10015 follows the last level button, 10014; it is disabled because only its picture
  // is used, as the highlight.
  g_bgmPanel->setState(10015, kBtnDisabled, kBtnTypeInert);
}

void BgmRoom_HitTest() {
  const int listed = BgmRoom_Listed();
  g_bgmHover = -1;
  for (int i = 0; i < listed; ++i) g_bgmEntryState[i] = 0;
  for (int i = 0; i < listed; ++i) {
    const BgmEntry& e = g_bgmTable[i];
    // Right and bottom are exclusive: with x 100 and right 300, 299 hits and 300 does not. The
    // first match wins where areas overlap.
    if (e.x <= g_mouseX && g_mouseX < e.right && e.y <= g_mouseY && g_mouseY < e.bottom) {
      g_bgmHover = i;
      break;
    }
  }
  if (g_bgmHover >= 0 && g_mouseLReleased) {
    Sound_Stop(0);
    Stopped();
    g_bgmSelected = g_bgmHover;
    BgmRoom_Play();
  }
  if (g_bgmHover >= 0) g_bgmEntryState[g_bgmHover] = 1;
  // Written after the hover state, so a selected entry under the mouse stays 2. A selection beyond
  // the listed count marks nothing.
  if (g_bgmSelected < listed) g_bgmEntryState[g_bgmSelected] = 2;
}

void BgmRoom_Refresh(int all) {
  const int listed = BgmRoom_Listed();
  for (int i = 0; i < listed; ++i) {
    if (all || g_bgmEntryState[i] != g_bgmEntryDrawn[i]) {
      BgmRoom_DrawEntry(i);
      g_bgmEntryDrawn[i] = g_bgmEntryState[i];
    }
  }
}

void BgmRoom_DrawEntry(int entry) {
  const BgmEntry& e = g_bgmTable[entry];
  const int state = g_bgmEntryState[entry];
  if (state < 0 || state > 2) return;
  G_Image* draw = g_scene->GetDrawImage();
  // Putting the panel's background back first erases the old highlight and text.
  if (g_bgmListImage) g_bgmListImage->Copy(draw, e.x, e.y, e.w, e.h, e.x, e.y);
  // The highlight picture holds two looks, one above the other: with h 40, hover is taken from row
  // 0 and selection from row 40.
  if (g_bgmHighlight && state != 0) g_bgmHighlight->Draw(draw, 0, state == 1 ? 0 : e.h, e.w, e.h, e.x, e.y);
  const std::string title(FieldText(e.title));
  drawString(draw, title.c_str(), e.x + 9, e.y + 9, 24, 0, 0, 0);
  drawString(draw, title.c_str(), e.x + 8, e.y + 8, 24, 255, 255, 255);
}

void BgmRoom_Play() {
  ApplyLevel();
  const std::string_view file = FieldText(g_bgmTable[g_bgmSelected].file);
  char name[300];
  // The field is a view with no promised terminator, so its length is passed explicitly.
  std::snprintf(name, sizeof name, "%.*s.%s", static_cast<int>(file.size()), file.data(), g_bgmExtension);
  Sound_Play(0, name, 0);
  g_bgmPlayState = kBgmPlaying;
  // BgmRoom_Update copies this timer into g_bgmPlayTime, so zeroing it makes the time count from
  // the track's start.
  g_scriptTimer = 0;
}

int BgmRoom_Update() {
  if (g_bgmPlayState == kBgmPlaying) {
    if (!Sound_IsPlaying(0)) g_bgmPlayState = kBgmStopped;
    g_bgmPlayTime = g_scriptTimer;
  }
  BgmRoom_HitTest();
  BgmRoom_Refresh(0);
  // Follows the hit test, which may have started a track, so play and stop show the new state in
  // this tick.
  BgmRoom_SetButtons();
  const int id = g_bgmPanel->update(g_scene->GetDrawImage(), false);
  if (id == -1) return -1;
  if (id >= 10005 && id < 10005 + kLevelButtons) {
    g_bgmLevel = id - 10005;
    ApplyLevel();
  } else if (id == 10000) {
    BgmRoom_Play();
  } else if (id == 10001) {
    Sound_SetFade(0, 0);
    Stopped();
  } else if (id == 10002) {
    // Adding 19 rather than subtracting 1 keeps the remainder from going negative: 0 steps to 19,
    // and 5 to 4.
    g_bgmSelected = (g_bgmSelected + kBgmTracks - 1) % kBgmTracks;
    BgmRoom_Play();
  } else if (id == 10003) {
    g_bgmSelected = (g_bgmSelected + 1) % kBgmTracks;
    BgmRoom_Play();
  } else if (id == 10004) {
    Sound_Stop(0);
    G_Button_Delete(&g_bgmPanel);
    g_gameState = kStateExtraOpen;
  }
  return id;
}
