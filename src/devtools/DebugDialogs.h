// The debug menu's dialogs.
#pragma once

// The jumps return 1 when the jump was made.
int ShowLabelJumpDialog();
void ShowSwitchDialog();
int ShowEventJumpDialog();
