// The quit confirmation ("sys\end.btn"), which may open over any state.
#pragma once

class G_Button;

// Non-null while the confirmation is open.
extern G_Button* g_endPanel;
// The state the answer no returns to.
extern int g_endReturnState;
