// The debug menu's dialogs.
#pragma once

void ShowLabelJumpDialog();
void ShowSwitchDialog();
void ShowEventJumpDialog();
