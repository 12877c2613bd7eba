// The CG gallery: 7 pages of 15 thumbnails of the event pictures seen in the
// story; a seen one opens its pictures full screen, one per click.
#pragma once

class G_Button;

constexpr int kCgPages = 7;
constexpr int kCgVariantMax = 4;

extern G_Button* g_cgPanel;
extern int g_cgPage;
extern int g_cgKeep;
extern int g_cgViewer;
extern int g_cgRate;
extern char g_cgVariants[kCgVariantMax][261];
extern int g_cgVariantCount;
extern int g_cgVariantNext;

void CgRoom_SetButtons();
void CgRoom_DrawThumbs();
void CgRoom_CalcRate();
void CgRoom_DrawRate();
void CgRoom_FindVariants(const char* base);
void CgRoom_ShowNext();
// The CG count of the system data, kept to 1..512 (it divides the rate and
// bounds the flag table).
int CgRoom_Count();
