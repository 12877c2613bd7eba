// The choices of #Select, drawn over the page while the script waits.
#pragma once

constexpr int kMaxChoices = 12;
struct ChoiceRect {
  int left, top, right, bottom;
};
// The label number and the frame of each choice; the texts are in g_msgLines
// and their count in g_linesPending.
extern int g_choiceLabels[kMaxChoices];
extern ChoiceRect g_choiceRects[kMaxChoices];
// 1 while the choices are drawn on the page.
extern int g_choiceDirty;
// Reads the labels and texts of the #Select and draws the choices; 0 when
// there are none.
int SelectSetup();
// Saves the background under choice i and draws it in its current look.
void SelectDrawItem(int i);
// Finds the hovered choice: 0 when one was clicked this frame, otherwise
// draws all choices and returns 1.
int SelectHitTest();
// Takes the choices off the page when they are drawn.
void SelectRestoreArea();
// One frame of the choice wait: 1 while waiting, 0 when one was clicked.
int SelectStep();
