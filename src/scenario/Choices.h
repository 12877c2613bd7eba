// The choices of #Select, drawn over the page while the script waits.
#pragma once

// 1 while the choices are drawn on the page.
extern int g_choiceDirty;
// Takes the choices off the page when they are drawn.
void SelectRestoreArea();
// One frame of the choice wait: 1 while waiting, 0 when one was clicked.
int SelectStep();
