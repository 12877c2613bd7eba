// The back-log panel: built, though nothing in the game opens it.
#pragma once

class G_Button;
extern G_Button* g_backLogPanel;

void BackLog_Open();
