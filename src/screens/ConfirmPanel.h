// The yes/no panel (state 26); Screens.h declares its opener and answer.
#pragma once

class G_Button;

// The panel while it is open, and the state it gives back on closing.
extern G_Button* g_confirmPanel;
extern int g_confirmReturnState;
