// The label and event jump dialogs' common list dialog.
#pragma once

// Runs "IDD_DIALOG2" over the main window on the list of the mode, starting
// on the remembered line and storing the chosen one back. Returns the line
// chosen with "JUMP", -1 when cancelled or when no line was selected.
int RunJumpDialog(int mode, int* rememberedSel);
