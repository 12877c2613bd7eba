// The event gallery (states 20 to 22), the marking of seen scenes and the
// debug unlock of every gallery.
#include "screens/EventGallery.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "scenario/vm/WaitStates.h"
#include "screens/GalleryThumbs.h"
#include "screens/Screens.h"
#include "shell/ErrorBox.h"
#include "shell/Handles.h"
#include "shell/Helpers.h"
#include "shell/StateBlock.h"
#include "sound/Sound.h"

// Shows one page of scenes and turns a click on a seen one into a script run. The gallery cells
// and the scenario's event table are separate lists joined by label text: marking a scene seen
// goes from event number to label to cells, and a replay goes from label to bytecode offset.
// Opening and page changes work through the opening state, with g_evKeep telling a page change
// from a full entry. A replay deletes the panel, so coming back needs a full entry.
G_Button* g_evPanel;
int g_evPage;
int g_evKeep;
int g_evRate;
int g_replayMode;

namespace {

// Returns a reference, so the same call reads a flag and sets it. Nothing is range-checked here,
// and an entry of kEventsPerPage or more would land on the next page's flags.
int32_t& Seen(int page, int entry) { return g_evFlags[page * kEventsPerPage + entry]; }

void LabelMissing(std::string_view label) {
  FormatErrorText("ラベル[%.*s]がシナリオの中にありません", static_cast<int>(label.size()), label.data());
  ShowError(g_errorText, "EVENT ERR!");
}

// Loads the story scenario and runs it from the label in replay mode. An
// offset the loaded code does not hold is treated as a missing label rather
// than run from outside the code.
void Replay(std::string_view label) {
  const std::string name(label);
  const int offset = EvLabel_Find(name.c_str());
  if (offset < 0) {
    LabelMissing(label);
    return;
  }
  ScriptReset();
  // These two lines must follow ScriptReset, which sets the story state and, through
  // ScriptLeaveHook, puts g_replayMode back to 0.
  g_gameState = kStateReplay;
  g_replayMode = 2;
  StartDefaultScenario();
  // The title emptied the saved state, names and all: the scene is played
  // with the names the player last gave in this run.
  if (g_playerFamilyName[0] == 0 && g_playerGivenName[0] == 0) {
    SjisCopy(g_playerFamilyName, sizeof g_playerFamilyName, g_nameDlgFamily);
    SjisCopy(g_playerGivenName, sizeof g_playerGivenName, g_nameDlgGiven);
  }
  // Tested after the start because g_scriptCodeSize has to describe the code that was just loaded.
  if (offset >= g_scriptCodeSize) {
    LabelMissing(label);
    return;
  }
  g_scriptPc = g_scriptCode + offset;
}

bool ValidEvent(int n) { return n >= 0 && n < kScenarioEventCount; }

}  // namespace

void EvRoom_Open() {
  // Leaving a replay through ScriptLeaveToTitle also ends up here with g_evKeep at 0: the scene is
  // emptied of what the script drew, and the panel deleted for the replay is built again.
  if (!g_evKeep) {
    Sound_PauseAll();
    g_scene->Reset();
    G_Button_Delete(&g_evPanel);
    g_evPanel = new G_Button();
    g_evPanel->G_Button_Load("sys\\ev.btn", 0, 0);
  }
  g_evPanel->invalidate();
  EvRoom_DrawThumbs();
  EvRoom_SetButtons();
  g_evPanel->update(g_scene->GetDrawImage(), true);
  EvRoom_DrawRate();
  g_gameState = kStateEventGallery;
  if (!g_evKeep) Sound_Play(0, "bgm\\tm18.voi", 1);
  g_evKeep = 0;
  // A replay can be left in the middle of a wait. If that wait stayed set, EvRoom_Update would run
  // it instead of the panel and then switch to the replay state.
  g_waitState = kWaitNone;
}

void EvRoom_Idle() {}

void EvRoom_SetButtons() {
  for (int i = 0; i < kEvPages; ++i) g_evPanel->setState(10000 + i, kBtnNormal, 0);
  g_evPanel->setState(10000 + g_evPage, kBtnSelected, 0);
  for (int i = 0; i < kGalleryCells; ++i) g_evPanel->setState(20000 + i, kBtnNormal, 4);
}

void EvRoom_DrawThumbs() {
  GalleryThumbs thumbs(g_evPanel, 20000);
  if (!thumbs.Ready()) return;
  const std::string_view folder = FieldText(g_systemData.eventThumbDir);
  for (int i = 0; i < kGalleryCells; ++i) {
    const EventPageRecord& entry = g_eventPages[g_evPage][i];
    const std::string_view thumb = FieldText(entry.thumbnail);
    // The picture name decides whether a cell is drawn as empty, while the rate and the marking go
    // by the label.
    if (thumb.empty()) {
      thumbs.NoData(i);
    } else if (Seen(g_evPage, i)) {
      char name[300];
      std::snprintf(name, sizeof name, "%.*s\\%.*s", static_cast<int>(folder.size()), folder.data(),
                    static_cast<int>(thumb.size()), thumb.data());
      if (!thumbs.Seen(i, name)) return;
    } else {
      thumbs.Locked(i);
    }
  }
}

void EvRoom_CalcRate() {
  int seen = 0, entries = 0;
  // Only entries count: a flag left on an empty cell is not a scene seen.
  for (int i = 0; i < kGalleryCells; ++i) {
    if (FieldText(g_eventPages[g_evPage][i].label).empty()) continue;
    ++entries;
    seen += Seen(g_evPage, i) != 0;
  }
  // The rate covers the current page, not the whole gallery: 3 seen of 12 entries gives 25. A page
  // without entries gives 0 instead of dividing by zero.
  g_evRate = entries ? seen * 100 / entries : 0;
}

void EvRoom_DrawRate() {
  EvRoom_CalcRate();
  Gallery_DrawRate(g_evRate);
}

int EvRoom_Update() {
  // A pending script wait takes the whole frame, and the buttons are not read. In the frame that
  // ends it, control passes to the replay state.
  if (g_waitState != kWaitNone) {
    ScriptWaitStep();
    if (g_waitState == kWaitNone) g_gameState = kStateReplay;
    return -1;
  }
  const int id = g_evPanel->update(g_scene->GetDrawImage(), false);
  if (id == -1) return -1;
  if (id >= 20000 && id < 20000 + kGalleryCells) {
    const int i = id - 20000;
    if (Seen(g_evPage, i)) {
      G_Button_Delete(&g_evPanel);
      Replay(FieldText(g_eventPages[g_evPage][i].label));
    }
    // A click on a cell returns 1 rather than the button id, whether or not the scene was seen.
    return 1;
  }
  if (id >= 10000 && id < 10000 + kEvPages) {
    if (id - 10000 != g_evPage) {
      g_evPage = id - 10000;
      g_evKeep = 1;
      g_gameState = kStateEventGalleryOpen;
    }
  } else if (id == 10005) {
    Sound_SetFade(0, 3);
    G_Button_Delete(&g_evPanel);
    g_gameState = kStateExtraOpen;
    g_evKeep = 0;
  }
  return id;
}

int EvLabel_Find(const char* label) {
  for (const ScenarioEventRecord& ev : g_scenarioEvTable) {
    if (FieldText(ev.label) == label) return ev.offset;
  }
  return -1;
}

void EvRoom_StartReplay(int n) {
  // An event number outside the table does nothing. Unlike a click in the gallery, this jump does
  // not ask whether the scene was seen.
  if (!ValidEvent(n)) return;
  G_Button_Delete(&g_evPanel);
  Replay(FieldText(g_scenarioEvTable[n].label));
}

void EvRoom_MarkSeen(int n) {
  if (!ValidEvent(n)) return;
  const std::string label(FieldText(g_scenarioEvTable[n].label));
  // An unused record names no scene; it must not match the empty cells.
  if (label.empty()) return;
  for (int p = 0; p < kEvPages; ++p) {
    for (int i = 0; i < kGalleryCells; ++i) {
      // The search does not stop at the first match, so a label used in several cells marks them
      // all.
      if (FieldText(g_eventPages[p][i].label) == label) Seen(p, i) = 1;
    }
  }
}

void Extras_UnlockAll() {
  // The fish and CG flags are rewritten in full, which clears those past the count, while event
  // flags are just added. The lower limit is 0, not the 1 of CgRoom_Count, so a count of 0 unlocks
  // nothing.
  const int fish = std::clamp<int>(g_systemData.fishKindCount, 0, 60);
  for (int i = 0; i < 60; ++i) g_fishFlags[i] = i < fish;
  const int cgs = std::clamp<int>(g_systemData.cgCount, 0, kCgFlagCount);
  for (int i = 0; i < kCgFlagCount; ++i) g_cgFlags[i] = i < cgs;
  for (int p = 0; p < kEvPages; ++p) {
    for (int i = 0; i < kGalleryCells; ++i) {
      if (!FieldText(g_eventPages[p][i].label).empty()) Seen(p, i) = 1;
    }
  }
}
