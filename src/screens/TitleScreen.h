// The title menu and the extra menu: one panel, run by Title_Update in
// state 5 (g_titleMenuIsTitle tells which one is shown).
#pragma once

class G_Button;

// The panel of whichever of the two menus was opened last; it stays
// allocated under the next screen until a menu opens again.
extern G_Button* g_menuPanel;

// Called after each opening of either menu.
void Menu_OnOpen();
