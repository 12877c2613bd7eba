// The config screen: edits a working copy of the settings; OK stores it,
// writes the settings file and applies volumes and the screen mode.
#pragma once

#include "shell/ConfigBlock.h"

class G_Button;

extern G_Button* g_configPanel;
// The copy every click changes, and the values the buttons were last set for
// (all -1 at opening, so every group is set on the first frame).
extern ConfigBlock g_configWork;
extern ConfigBlock g_configShown;

void Config_SetButtons();
// A click on one of the six ten-button groups applied to the copy: 1 when
// id belonged to one, else 0.
int Config_RadioClick(int id);
