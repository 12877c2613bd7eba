// The save and load screens: ten pages of ten slots, each slot a type-3
// button that SaveSlot_Draw paints with the slot's header and thumbnail.
#pragma once
#include <cstdint>
#include <ctime>

class G_Button;

constexpr int kSlotThumbBytes = 19200;  // 80 x 60 pixels, 4 bytes each, bottom row first

extern G_Button* g_savePanel;
extern G_Button* g_loadPanel;
// The page shown (0..9), shared by both screens and kept between visits.
extern int g_slotPage;
// The slot whose yes/no panel is open, -1 from the screen's opening.
extern int g_selectedSlot;
extern uint8_t g_slotThumbBuf[kSlotThumbBytes];

void SaveScreen_SetButtons();
void LoadScreen_SetButtons();

// The slot's thumbnail file read into g_slotThumbBuf: the bytes read, -1
// when missing.
int SaveThumb_Read(int slot);

time_t SaveSlot_Now();
// Local broken-down time of t, kept for the painter (zeros when t cannot be converted).
const tm& SaveSlot_LocalTime(time_t t);

// Copies at most n bytes of a Shift-JIS text, never splitting a double-byte
// character nor using the last two bytes for one; stops at the terminator
// and zero-fills the rest of the n bytes.
void CopySjisSafe(char* dst, const char* src, int n);
// v in full-width digits (a minus as the full-width minus); a static buffer
// that the next call overwrites.
const char* ZenkakuNumber(int v);

// What the two screens share: the tabs and slots of the page (an empty slot
// disabled when disableEmpty), and a click on a tab or slot (a slot opens
// the yes/no panel of the kind from panelFile); 1 when id was one of them.
void SlotScreen_SetButtons(G_Button* panel, int disableEmpty);
int SlotScreen_Click(int id, void (*setButtons)(), int confirmKind, const char* panelFile);
