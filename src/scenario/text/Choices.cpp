// The choices of #Select: wide buttons from the choice picture drawn over
// the page. The scene under them keeps animating, so every script frame
// takes them off and draws them again over a freshly saved background.
#include "scenario/text/Choices.h"

#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Scene.h"
#include "graphics/scene/TextRender.h"
#include "scenario/store/DataFiles.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/Script.h"
#include "shell/Handles.h"
#include "shell/Input.h"

int g_choiceIndex = -1;
int g_choiceDirty;
int g_choiceLabels[kMaxChoices];
ChoiceRect g_choiceRects[kMaxChoices];

namespace {

constexpr int kFrameW = 636, kFrameH = 68;
constexpr int kTextSize = 26;

ChoiceRect RectOf(int i) {
  const int top = 184 + 120 * i;
  return {84, top, 720, top + kFrameH};
}

// The background store keeps one 68-pixel row per choice: all twelve fit.
void EnsureBackgroundStore() {
  if (g_selectImageB->Width() < kFrameW || g_selectImageB->Height() < kFrameH * kMaxChoices) {
    g_selectImageB->Create(kFrameW, kFrameH * kMaxChoices);
  }
}

}  // namespace

void SelectDrawItem(int i) {
  G_Image* page = g_scene->GetDrawImage();
  const ChoiceRect& r = g_choiceRects[i];
  page->Copy(g_selectImageB, r.left, r.top, kFrameW, kFrameH, 0, kFrameH * i);
  int row = 0, field = 6, shift = 0;
  if (i == g_choiceIndex) {
    field = 9;
    row = g_mouseLHeld ? 2 * kFrameH : kFrameH;
    shift = g_mouseLHeld ? 4 : 0;
  }
  g_selectImageA->Draw(page, 0, row, kFrameW, kFrameH, r.left, r.top);
  drawString(page, g_msgLines[i], r.left + 76 + shift, r.top + 26 + shift, kTextSize, g_textStyle[field],
             g_textStyle[field + 1], g_textStyle[field + 2]);
}

int SelectSetup() {
  const int n = g_linesPending;
  if (n == 0) return 0;
  g_msgLinesLoaded = g_msgLineIndex = 0;
  // A count over twelve is read through but only twelve are kept.
  for (int i = 0; i < n; ++i) {
    const int label = ScriptReadInt();
    if (i < kMaxChoices) g_choiceLabels[i] = label;
  }
  for (int i = 0; i < n; ++i) {
    if (i < kMaxChoices) {
      ScriptReadString(g_msgLines[i], kMsgLineSize);
      g_choiceRects[i] = RectOf(i);
    } else {
      ScriptReadString(nullptr, 0);
    }
  }
  if (n > kMaxChoices) {
    ScriptError(kScriptErrorCaption, "選択肢の数が１２を超えています。");
    g_linesPending = kMaxChoices;
  }
  EnsureBackgroundStore();
  for (int i = 0; i < g_linesPending; ++i) SelectDrawItem(i);
  g_choiceDirty = 1;
  return 1;
}

int SelectHitTest() {
  g_choiceIndex = -1;
  g_msgOrChoiceFrame = 1;
  const CursorPoint at = g_cursorRaw;
  for (int i = 0; i < g_linesPending; ++i) {
    const int top = 200 + 120 * i;
    if (at.x >= 112 && at.x <= 688 && at.y >= top && at.y <= top + 44) {
      g_choiceIndex = i;
      if (g_mouseLReleased) return 0;
      break;
    }
  }
  for (int i = 0; i < g_linesPending; ++i) SelectDrawItem(i);
  g_choiceDirty = 1;
  return 1;
}

int SelectStep() {
  g_conTextFlag = 1;
  if (SelectHitTest() == 1) return 1;
  g_conTextFlag = 0;
  return 0;
}

void SelectRestoreArea() {
  if (g_choiceDirty != 1) return;
  g_choiceDirty = 0;
  G_Image* page = g_scene->GetDrawImage();
  for (int i = 0; i < g_linesPending && i < kMaxChoices; ++i) {
    g_selectImageB->Copy(page, 0, kFrameH * i, kFrameW, kFrameH, g_choiceRects[i].left, g_choiceRects[i].top);
  }
}
