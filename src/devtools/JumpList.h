// The list shared by the switch, label jump and event jump dialogs.
#pragma once
#include <cstdint>

#include "platform/ui.h"
#include "platform/window.h"

enum JumpListMode { kJumpListSwitches = 0, kJumpListLabels = 1, kJumpListEvents = 2 };
inline constexpr int kJumpListControl = 1000;

// What the list shows (a JumpListMode) and its selected line, -1 for none.
extern int g_jumpListMode;
extern int16_t g_jumpListSel;
// The last line formatted by the Watch_Format functions.
extern char g_debugLine[256];

void Watch_FormatSwitch(int sw);
void Watch_FormatLabel(int label);
void Watch_FormatEvent(int event);
// Fills list 1000 of the dialog for g_jumpListMode, selects g_jumpListSel
// and returns the number of lines.
int JumpList_Fill(plat::Window* dialog);
void JumpList_SaveSelection(plat::Window* dialog);
// The frame the three list dialogs share: 247 x 205 dialog units, the list
// (kJumpListControl) over a row of buttons, of which the first two come
// before the list.
plat::ui::DialogTemplate JumpListTemplate(const char* name, std::vector<plat::ui::ControlTemplate> buttons);
