// The music room: the game's 20 tracks listed over the panel; a click plays
// one once, buttons play, stop, step and set the listening level.
#pragma once
#include <cstdint>

class G_Button;
class G_Image;

constexpr int kBgmTracks = 20;

// One record of "bgm\bgm.dat" (the file is 20 of them, no header).
struct BgmEntry {
  char file[32];   // without extension, under the base directory
  char title[32];  // Shift-JIS
  int32_t x, y, w, h;
  int32_t right, bottom;  // where the hit area ends (exclusive)
};
static_assert(sizeof(BgmEntry) == 88);

enum : int { kBgmPlaying = 1, kBgmStopped = 2 };

extern G_Button* g_bgmPanel;
extern BgmEntry g_bgmTable[kBgmTracks];
extern int g_bgmEntryState[kBgmTracks];
extern int g_bgmEntryDrawn[kBgmTracks];
extern int g_bgmHover;
extern int g_bgmSelected;
extern int g_bgmLevel;
extern int g_bgmPlayState;
extern int g_bgmPlayTime;
extern G_Image* g_bgmListImage;
extern G_Image* g_bgmHighlight;

void BgmRoom_SetButtons();
void BgmRoom_HitTest();
void BgmRoom_Refresh(int all);
void BgmRoom_DrawEntry(int entry);
void BgmRoom_Play();
// The number of tracks listed: the system data's count, kept to 0..20.
int BgmRoom_Listed();
