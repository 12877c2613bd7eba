// The fish dictionary: 3 pages of 15 fish; a caught one shows as a grey
// thumbnail that turns to colour under the mouse and opens its full-screen
// page; the share of fish caught is shown at the top right.
#pragma once

class G_Button;

constexpr int kDicPages = 3;

extern G_Button* g_dicPanel;
extern int g_dicPage;
extern int g_dicKeep;
extern int g_dicViewer;
extern int g_dicRate;

void FishDic_SetButtons();
void FishDic_DrawPage();
void FishDic_CalcRate();
void FishDic_DrawRate();
// Shows the full-screen page of fish n over the whole draw image.
void FishDic_ShowEntry(int n);
// The fish count of the system data, kept to 1..60 (it divides the rate,
// and the flags after the 60th hold the free-fishing bests).
int FishDic_Count();
