// The fish dictionary (states 33 and 34).
#include "screens/FishDictionary.h"

#include <algorithm>
#include <cstdio>

#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/store/DataFiles.h"
#include "scenario/vm/GameState.h"
#include "screens/GalleryThumbs.h"
#include "screens/Screens.h"
#include "shell/Handles.h"
#include "shell/Input.h"
#include "sound/Sound.h"

// Shows the fish caught so far page by page and opens a caught one full screen. FishDic_Open sets
// up the panel, and FishDic_Update then runs in one of two modes chosen by g_dicViewer: the page
// with its buttons, or the full-screen picture waiting for a mouse release. ChangePage draws
// nothing itself; it sets g_dicKeep and returns to the opening state, which repaints the sheet
// with panel and music kept.
G_Button* g_dicPanel;
int g_dicPage;
int g_dicKeep;
int g_dicViewer;
int g_dicRate;

namespace {

constexpr int kFirstTab = 10000;
constexpr int kPrevious = 10003;
constexpr int kNext = 10004;
constexpr int kBack = 10005;
constexpr int kFirstFish = 10006;
constexpr int kFishKindsMax = 60;

void DrawPanel() { g_dicPanel->update(g_scene->GetDrawImage(), true); }

void ChangePage(int page) {
  g_dicPage = page;
  g_dicKeep = 1;
  g_gameState = kStateFishDictionaryOpen;
}

// The count is tested first, so a cell past it never reads a flag.
bool Caught(int n) { return n < FishDic_Count() && g_fishFlags[n] != 0; }

}  // namespace

int FishDic_Count() { return std::clamp<int>(g_systemData.fishKindCount, 1, kFishKindsMax); }

void FishDic_Open() {
  if (!g_dicKeep) {
    G_Button_Delete(&g_dicPanel);
    g_dicPanel = new G_Button();
    g_dicPanel->G_Button_Load("ext\\fishDic.btn", 0, 0);
  }
  g_dicPanel->invalidate();
  FishDic_SetButtons();
  FishDic_DrawPage();
  DrawPanel();
  FishDic_DrawRate();
  g_gameState = kStateFishDictionary;
  if (!g_dicKeep) Sound_Play(0, "bgm\\tm18.voi", 1);
  g_dicKeep = 0;
}

void FishDic_SetButtons() {
  for (int id = kFirstTab; id <= kNext; ++id) g_dicPanel->setState(id, kBtnNormal, 0);
  // Overrides what the loop above set: on page 0 tab 10000 is selected and previous disabled, on
  // page 2 tab 10002 and next.
  g_dicPanel->setState(kFirstTab + g_dicPage, kBtnSelected, 0);
  if (g_dicPage == 0) g_dicPanel->setState(kPrevious, kBtnDisabled, 0);
  if (g_dicPage == kDicPages - 1) g_dicPanel->setState(kNext, kBtnDisabled, 0);
  for (int i = 0; i < kGalleryCells; ++i) g_dicPanel->setState(kFirstFish + i, kBtnNormal, 4);
}

void FishDic_DrawPage() {
  GalleryThumbs thumbs(g_dicPanel, kFirstFish);
  if (!thumbs.Ready()) return;
  const int count = FishDic_Count();
  for (int i = 0; i < kGalleryCells; ++i) {
    // Cell 4 of page 2 is fish 2 x 15 + 4 = 34; file names count from 1, so its thumbnail is
    // book35.tig.
    const int n = g_dicPage * kGalleryCells + i;
    if (n >= count) {
      thumbs.NoData(i);
    } else if (g_fishFlags[n]) {
      char name[40];
      std::snprintf(name, sizeof name, "dic\\thumbs\\book%02d.tig", n + 1);
      if (!thumbs.Seen(i, name)) return;
    } else {
      thumbs.Locked(i);
    }
  }
}

void FishDic_CalcRate() {
  const int count = FishDic_Count();
  int caught = 0;
  for (int n = 0; n < count; ++n) caught += g_fishFlags[n] != 0;
  // Rounded down: 20 of 42 gives 47. FishDic_Count returns at least 1, so the divisor is never 0.
  g_dicRate = caught * 100 / count;
}

void FishDic_DrawRate() {
  FishDic_CalcRate();
  Gallery_DrawRate(g_dicRate);
}

void FishDic_ShowEntry(int n) {
  char name[40];
  std::snprintf(name, sizeof name, "dic\\book\\book%02d.tig", n + 1);
  G_Image page;
  // When the load fails, the draw image keeps what it showed.
  if (page.Load(name)) page.Copy(g_scene->GetDrawImage(), 0, 0, 800, 600, 0, 0);
}

int FishDic_Update() {
  if (g_dicViewer) {
    if (g_mouseLReleased || g_mouseRReleased) {
      g_dicViewer = 0;
      // The picture covered the whole screen, so the panel is drawn in full and the rate, which is
      // no part of it, again on top.
      DrawPanel();
      FishDic_DrawRate();
    }
    return -1;
  }
  FishDic_SetButtons();
  const int id = g_dicPanel->update(g_scene->GetDrawImage(), false);
  if (id == -1) return -1;
  if (id >= kFirstFish && id < kFirstFish + kGalleryCells) {
    // A cell past the fish count shows no data, whatever its flag says.
    const int n = g_dicPage * kGalleryCells + id - kFirstFish;
    if (Caught(n)) {
      FishDic_ShowEntry(n);
      g_dicViewer = 1;
    }
  } else if (id >= kFirstTab && id < kFirstTab + kDicPages) {
    if (id - kFirstTab != g_dicPage) ChangePage(id - kFirstTab);
  } else if (id == kPrevious && g_dicPage > 0) {
    ChangePage(g_dicPage - 1);
  } else if (id == kNext && g_dicPage < kDicPages - 1) {
    ChangePage(g_dicPage + 1);
  } else if (id == kBack) {
    // The extra menu starts its own music in place of this one.
    G_Button_Delete(&g_dicPanel);
    g_gameState = kStateExtraOpen;
  }
  return id;
}
