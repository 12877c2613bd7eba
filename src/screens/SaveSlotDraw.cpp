// The slot painter of the save and load screens, the thumbnail files and the
// text helpers that fill a slot's header.
#include <cstdio>
#include <cstring>

#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Scene.h"
#include "graphics/scene/TextRender.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/GameSave.h"
#include "screens/SaveScreen.h"
#include "screens/Screens.h"
#include "screens/SysBar.h"
#include "shell/Handles.h"
#include "shell/Helpers.h"

// Paints one slot of the current page from its header and thumbnail file, and supplies the text
// helpers for headers. SaveSlot_Draw turns the button identifier into a slot number, paints that
// number, and goes on to picture, time and texts only for a used slot. The thumbnail, time and
// digit helpers each reuse one static buffer, so a result must be used before the next call.
G_Button* g_savePanel;
G_Button* g_loadPanel;
int g_slotPage;
int g_selectedSlot = -1;
uint8_t g_slotThumbBuf[kSlotThumbBytes];

namespace {

tm g_slotTime;

// Text with the optional black shadow one pixel right and down.
void DrawSlotText(G_Image* image, const char* text, int x, int y, const int (&rgb)[3]) {
  if (g_systemData.slotTextShadow) drawString(image, text, x + 1, y + 1, 16, 0, 0, 0);
  drawString(image, text, x, y, 16, rgb[0], rgb[1], rgb[2]);
}

}  // namespace

int SaveThumb_Read(int slot) {
  return ReadDataFile(SlotThumbName(slot).c_str(), g_slotThumbBuf, kSlotThumbBytes);
}

time_t SaveSlot_Now() { return std::time(nullptr); }

const tm& SaveSlot_LocalTime(time_t t) {
  // A time that fails to convert is painted as 1900/ 1/ 0 00:00:00.
  if (!localtime_r(&t, &g_slotTime)) g_slotTime = tm{};
  return g_slotTime;
}

void CopySjisSafe(char* dst, const char* src, int n) {
  int i = 0;
  while (i < n && src[i] != '\0') {
    if (IsSjisLeadByte(static_cast<unsigned char>(src[i]))) {
      // With n 32, a pair may start at byte 29 but not at 30. Single bytes can still fill all 32,
      // leaving no terminator, so readers must bound the length.
      if (i >= n - 2 || src[i + 1] == '\0') break;
      dst[i] = src[i];
      dst[i + 1] = src[i + 1];
      i += 2;
    } else {
      dst[i] = src[i];
      ++i;
    }
  }
  if (i < n) std::memset(dst + i, 0, n - i);
}

const char* ZenkakuNumber(int v) {
  static const char kDigits[] = "０１２３４５６７８９　";
  static const char kMinus[] = "－";
  static char out[32];
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", v);
  int o = 0;
  for (const char* p = digits; *p; ++p) {
    // Each full-width character takes two bytes, so '7' is found at offset 14.
    const char* pair = *p == '-' ? kMinus : *p == ' ' ? kDigits + 20 : kDigits + 2 * (*p - '0');
    out[o++] = pair[0];
    out[o++] = pair[1];
  }
  out[o] = '\0';
  return out;
}

void SaveSlot_Draw(int id, int, int x, int y) {
  // On page 3, identifier 20004 gives slot 34, which is painted as No.035.
  const int slot = g_slotPage * 10 + id - 20000;
  if (slot < 0 || slot >= kSaveSlotCount) return;
  const SaveSlotHeader& h = g_slotIndex[slot];
  int rgb[3] = {140, 140, 140};
  // The slot whose yes/no panel is open gets the configured colour even when empty; other empty
  // slots stay grey.
  if (slot == g_selectedSlot || h.used) {
    for (int i = 0; i < 3; ++i) rgb[i] = g_systemData.slotTextColor[i];
  }
  G_Image* image = g_scene->GetDrawImage();
  char text[128];
  std::snprintf(text, sizeof text, "No.%03d", slot + 1);
  DrawSlotText(image, text, x + 96, y + 8, rgb);
  if (!h.used) return;
  // A missing or short file is not painted, since the buffer could still hold part of another
  // slot's picture.
  if (SaveThumb_Read(slot) == kSlotThumbBytes) image->WriteRaw(g_slotThumbBuf, x + 8, y + 8, 80, 60);
  const tm& t = SaveSlot_LocalTime(h.savedTime);
  std::snprintf(text, sizeof text, "%03d/%2d/%2d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  DrawSlotText(image, text, x + 192, y + 8, rgb);
  std::snprintf(text, sizeof text, "第%s章", ZenkakuNumber(h.chapterNo));
  DrawSlotText(image, text, x + 96, y + 28, rgb);
  // Header texts come from a file: never read past their fields.
  std::snprintf(text, sizeof text, "%.*s", static_cast<int>(strnlen(h.chapterText, sizeof h.chapterText)), h.chapterText);
  DrawSlotText(image, text, x + 96, y + 48, rgb);
  std::snprintf(text, sizeof text, "%.*s", static_cast<int>(strnlen(h.messageText, sizeof h.messageText)), h.messageText);
  DrawSlotText(image, text, x + 96, y + 68, rgb);
}
