// The CG gallery (states 18 and 19).
#include "screens/CgGallery.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/store/DataFiles.h"
#include "scenario/vm/GameState.h"
#include "screens/GalleryThumbs.h"
#include "screens/Screens.h"
#include "shell/DataName.h"
#include "shell/Handles.h"
#include "shell/Helpers.h"
#include "shell/Input.h"
#include "sound/Sound.h"

// Works as an opening state that draws a page and a running state that handles one frame of input.
// A page change stores the page, sets g_cgKeep and goes back through the opening state, so the
// panel and the music carry over. A click on a seen thumbnail lists the pictures that exist for it
// and sets g_cgViewer; until a right click clears that, left clicks step through the list and the
// panel gets no input.
G_Button* g_cgPanel;
int g_cgPage;
int g_cgKeep;
int g_cgViewer;
int g_cgRate;
char g_cgVariants[kCgVariantMax][261];
int g_cgVariantCount;
int g_cgVariantNext;

namespace {

// The draw image, and the panel's first draw on it.
void DrawPanel() { g_cgPanel->update(g_scene->GetDrawImage(), true); }

void ChangePage(int page) {
  g_cgPage = page;
  g_cgKeep = 1;
  g_gameState = kStateCgGalleryOpen;
}

}  // namespace

int CgRoom_Count() { return std::clamp<int>(g_systemData.cgCount, 1, kCgFlagCount); }

void CgRoom_Open() {
  // A page change arrives with g_cgKeep set and a live panel; a fresh entry builds the panel and
  // starts the music. The flag is cleared last because both tests below need it.
  if (!g_cgKeep) {
    G_Button_Delete(&g_cgPanel);
    g_cgPanel = new G_Button();
    g_cgPanel->G_Button_Load("sys\\cg.btn", 0, 0);
  }
  g_cgPanel->invalidate();
  CgRoom_DrawThumbs();
  CgRoom_SetButtons();
  DrawPanel();
  CgRoom_DrawRate();
  g_gameState = kStateCgGallery;
  if (!g_cgKeep) Sound_Play(0, "bgm\\tm18.voi", 1);
  g_cgKeep = 0;
}

void CgRoom_SetButtons() {
  for (int i = 0; i < kCgPages; ++i) g_cgPanel->setState(10000 + i, kBtnNormal, 0);
  g_cgPanel->setState(10000 + g_cgPage, kBtnSelected, 0);
  g_cgPanel->setState(10007, g_cgPage == 0 ? kBtnDisabled : kBtnNormal, 0);
  g_cgPanel->setState(10008, g_cgPage == kCgPages - 1 ? kBtnDisabled : kBtnNormal, 0);
  for (int i = 0; i < kGalleryCells; ++i) g_cgPanel->setState(20000 + i, kBtnNormal, 4);
}

void CgRoom_DrawThumbs() {
  GalleryThumbs thumbs(g_cgPanel, 20000);
  if (!thumbs.Ready()) return;
  const int count = CgRoom_Count();
  for (int i = 0; i < kGalleryCells; ++i) {
    // Page 2, cell 3 is index 33 in the flag table, and its file is cg-034 because file numbers
    // start at 1.
    const int n = g_cgPage * kGalleryCells + i;
    if (n >= count) {
      thumbs.NoData(i);
    } else if (g_cgFlags[n]) {
      char name[300];
      std::snprintf(name, sizeof name, "%.*s\\cg-%03d.tig", static_cast<int>(FieldText(g_systemData.cgThumbDir).size()),
                    g_systemData.cgThumbDir, n + 1);
      // A false from Seen gives up the remaining cells of the page.
      if (!thumbs.Seen(i, name)) return;
    } else {
      thumbs.Locked(i);
    }
  }
}

void CgRoom_CalcRate() {
  const int count = CgRoom_Count();
  int seen = 0;
  for (int n = 0; n < count; ++n) seen += g_cgFlags[n] != 0;
  // Whole percent, rounded down: 104 seen of 105 gives 99, so 100 means that every counted CG was
  // seen.
  g_cgRate = seen * 100 / count;
}

void CgRoom_DrawRate() {
  CgRoom_CalcRate();
  Gallery_DrawRate(g_cgRate);
}

void CgRoom_FindVariants(const char* base) {
  g_cgVariantCount = 0;
  g_cgVariantNext = 0;
  // The 0 stands for the plain name without a letter. Gaps are allowed: if just the plain name and
  // b exist, the list holds those two. The suffixes must not outnumber kCgVariantMax, since
  // nothing else bounds the writes.
  static const char kSuffixes[] = {0, 'a', 'b', 'c'};
  for (char letter : kSuffixes) {
    char name[261];
    if (letter) {
      std::snprintf(name, sizeof name, "%s%c.tig", base, letter);
    } else {
      std::snprintf(name, sizeof name, "%s.tig", base);
    }
    // The pictures are loaded from under the base directory, so that is
    // where they are looked for.
    std::string path;
    if (DataFilePath(name, &path) && FileExists(path.c_str())) {
      std::snprintf(g_cgVariants[g_cgVariantCount++], sizeof g_cgVariants[0], "%s", name);
    }
  }
}

void CgRoom_ShowNext() {
  if (g_cgVariantCount == 0) return;
  G_Image picture;
  if (picture.Load(g_cgVariants[g_cgVariantNext])) {
    picture.Copy(g_scene->GetDrawImage(), 0, 0, 800, 600, 0, 0);
  }
  // Moves on even when the load failed and the screen stayed as it was, then wraps: three pictures
  // come up as 0, 1, 2, 0.
  if (++g_cgVariantNext >= g_cgVariantCount) g_cgVariantNext = 0;
}

int CgRoom_Update() {
  if (g_cgViewer) {
    if (g_mouseRReleased) {
      g_cgViewer = 0;
      // The picture was copied over the draw image, so the panel and the rate have to be drawn
      // again.
      DrawPanel();
      CgRoom_DrawRate();
    } else if (g_mouseLReleased) {
      CgRoom_ShowNext();
    }
    return -1;
  }
  const int id = g_cgPanel->update(g_scene->GetDrawImage(), false);
  if (id == -1) return -1;
  if (id >= 20000 && id < 20000 + kGalleryCells) {
    const int n = g_cgPage * kGalleryCells + id - 20000;
    // The count test comes first and keeps the flag read inside the table.
    if (n < CgRoom_Count() && g_cgFlags[n]) {
      char base[261];
      std::snprintf(base, sizeof base, "%.*s\\cg-%03d", static_cast<int>(FieldText(g_systemData.cgDir).size()),
                    g_systemData.cgDir, n + 1);
      CgRoom_FindVariants(base);
      // A CG none of whose pictures exists has nothing to show: stay on the grid.
      if (g_cgVariantCount > 0) {
        CgRoom_ShowNext();
        g_cgViewer = 1;
      }
    }
  } else if (id >= 10000 && id < 10000 + kCgPages) {
    if (id - 10000 != g_cgPage) ChangePage(id - 10000);
  } else if (id == 10007 && g_cgPage > 0) {
    ChangePage(g_cgPage - 1);
  } else if (id == 10008 && g_cgPage < kCgPages - 1) {
    ChangePage(g_cgPage + 1);
  } else if (id == 10009) {
    G_Button_Delete(&g_cgPanel);
    g_gameState = kStateExtraOpen;
    Sound_SetFade(0, 3);
  }
  return id;
}
