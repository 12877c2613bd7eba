// The event gallery (scene replay): 5 pages of 15 story scenes; a seen one
// is replayed from its label in the story scenario until #EventEnd.
#pragma once

class G_Button;

constexpr int kEvPages = 5;

extern G_Button* g_evPanel;
extern int g_evPage;
extern int g_evKeep;
extern int g_evRate;

void EvRoom_SetButtons();
void EvRoom_DrawThumbs();
void EvRoom_CalcRate();
void EvRoom_DrawRate();
// The bytecode offset of the first event of the scenario's table with this
// label (case counts), or -1.
int EvLabel_Find(const char* label);
// The debug event jump: replays the scene of the scenario's event n.
void EvRoom_StartReplay(int n);
