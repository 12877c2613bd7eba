// Free fishing's set-up: the partner selection (five characters shown full
// height) and the point selection (seven named places), then the trip run
// by the default scenario with switch 2 = 1, switch 3 = the partner and
// switch 4 = the point; the scenario's #Back brings the partner selection back.
#pragma once

class G_Button;

constexpr int kPartnerCount = 5;
constexpr int kPointCount = 7;

// Where partner i is hit and drawn: the hit area is x <= mouse x < x + w,
// y <= mouse y < kPartnerAreaBottom (h is the figure's height, not hit).
struct PartnerArea {
  int w, h, x, y;
  int drawX, drawY;
};
constexpr int kPartnerAreaBottom = 552;
extern const PartnerArea kPartnerAreas[kPartnerCount];

// One record of "ext\point_name.dat" (seven of them, no header): a Shift-JIS
// name, centred in 40 columns after reading.
struct PointName {
  char text[41];
};
static_assert(sizeof(PointName) == 41);

extern G_Button* g_partnerPanel;
extern int g_partnerSelected;
extern int g_partnerHover;
extern int g_partnerClicked;
extern G_Button* g_pointPanel;
extern int g_pointSelected;
extern PointName g_pointNames[kPointCount];
extern int g_freeFishMusic;

// The partner under the mouse (and, after a click, clicked) this frame, and
// the partners drawn over the panel picture.
void FishChar_Hover();
void FishPoint_SetButtons();
void FishPoint_DrawName();
// Reads the seven point names and centres them; false when the file cannot
// be read (after the error box).
bool FishPoint_LoadNames();
