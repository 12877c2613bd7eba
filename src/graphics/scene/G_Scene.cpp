/*
 * Owns the pages, the work image and the character slots, and picks the image that drawing goes
 * to. Drawing and showing each have their own page index, so one page can be prepared while the
 * other is seen. SaveState writes names and settled positions to g_sceneSnapshot, and RestoreState
 * replays them through LoadBg, LoadChar and CharIn. The slot objects live as long as the scene, so
 * callers test a character's state or loaded flag, not its pointer.
 */
#include "graphics/scene/G_Scene.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "graphics/scene/G_TextLayer.h"
#include "shell/DataName.h"
#include "shell/ErrorBox.h"
#include "shell/Handles.h"
#include "shell/Helpers.h"
#include "shell/Timer.h"

SceneSnapshot g_sceneSnapshot;

namespace {

constexpr int kPageWidth = 800;
constexpr int kPageHeight = 600;
// One tenth of the page each way, which keeps its proportions.
constexpr int kThumbWidth = 80;
constexpr int kThumbHeight = 60;

// A name field of a save; false when it holds no NUL (a damaged file).
bool TerminatedName(const char* field, size_t size, std::string* out) {
  const size_t length = strnlen(field, size);
  // No NUL was found within the field. The longest name accepted is thus one byte shorter than the
  // field, and out is untouched on failure.
  if (length == size) return false;
  out->assign(field, length);
  return true;
}

}  // namespace

// Overwrites the pointer without deleting, so it must not own an image yet.
void G_Scene::NewImage(G_Image*& image) {
  image = new G_Image;
  image->Create(kPageWidth, kPageHeight);
}

void G_Scene::FreeImage(G_Image*& image) {
  delete image;
  image = nullptr;
}

G_Scene::G_Scene() {
  NewImage(m_ruleImage);
  NewImage(m_bgImage);
  NewImage(m_workImage);
  NewImage(m_textImage);
  NewImage(m_textBackupImage);
  // The layer receives this scene while the pages and characters are still null; its constructor
  // can count only on the images made above.
  m_textLayer = new G_TextLayer(this);
  m_timerPool = new G_TIMER;
  NewImage(m_pages[0]);
  NewImage(m_pages[1]);
  NewImage(m_cellImage);
  for (GChar*& c : m_chars) c = new GChar;
}

G_Scene::~G_Scene() {
  FreeImage(m_ruleImage);
  FreeImage(m_workImage);
  FreeImage(m_bgImage);
  FreeImage(m_textImage);
  FreeImage(m_textBackupImage);
  delete m_textLayer;
  delete m_timerPool;
  FreeImage(m_pages[0]);
  FreeImage(m_pages[1]);
  FreeImage(m_cellImage);
  for (GChar*& c : m_chars) {
    delete c;
    c = nullptr;
  }
}

void G_Scene::Reset() {
  m_inTransition = 0;
  m_transKind = 0;
  m_drawPage = 0;
  m_displayPage = 0;
  m_bgImage->Release();
  // Has to be cleared along with the picture, or LoadBg would take the same name as still loaded
  // and skip it.
  m_bgName[0] = '\0';
  for (GChar* c : m_chars) c->reset();
  m_textLayer->Clear();
  m_timerPool->Clear();
}

G_Image* G_Scene::GetDrawImage() { return m_inTransition ? m_workImage : m_pages[m_drawPage]; }

G_Image* G_Scene::GetDisplayImage() { return m_inTransition ? m_workImage : m_pages[m_displayPage]; }

plat::MemDC* G_Scene::GetPageDC() { return DrawPage()->GetMemDC(); }

// Only the draw index changes: with both at 0, drawing moves to page 1 while page 0 stays the
// display page.
void G_Scene::FlipPage() { m_drawPage = 1 - m_drawPage; }

void G_Scene::CopyPage() { DrawPage()->Copy(OtherPage(), 0, 0, 0, 0, 0, 0); }

void G_Scene::CopyPageOffset(int x, int y) { OtherPage()->Copy(DrawPage(), 0, 0, 0, 0, x, y); }

int G_Scene::LoadBg(const char* name) {
  if (SameNameIgnoringCase(name, m_bgName)) return 1;
  if (!m_bgImage->Load(name)) return 0;
  // Recorded only after success, so a name that failed is tried again on the next call.
  SjisCopy(m_bgName, sizeof m_bgName, name);
  return 1;
}

// Guards the index into m_chars and m_priorities: -1 or 10 brings up the error box and the caller
// returns with nothing changed.
bool G_Scene::CheckSlot(int slot) {
  if (slot >= 0 && slot < kCharSlots) return true;
  ShowError(FormatErrorText("指定バッファ[%d]使用できるバッファは０～%dです", slot, kCharSlots - 1),
            "GChar::loadChar");
  return false;
}

int G_Scene::LoadChar(int slot, int priority, const char* file, const char* label) {
  if (!CheckSlot(slot)) return 0;
  GChar* c = m_chars[slot];
  if (!c->loadChar(file, label)) return 0;
  // Set only once the load has succeeded; a failed one leaves the slot's priority as it was.
  m_priorities[slot] = priority;
  c->setupAnim(slot);
  return 1;
}

// The slot of the three character commands may come from a switch value:
// it is checked like LoadChar's.
void G_Scene::CharIn(int slot, int x, int y, int x2, int y2) {
  if (!CheckSlot(slot)) return;
  if (m_chars[slot]->isLoaded()) {
    m_chars[slot]->appear(x, y, x2, y2);
    return;
  }
  ShowError(FormatErrorText("未定義のキャラバッファ「%d」に対して「CharIn」が要求されました", slot),
            "スクリプトエラー#CharIn");
}

void G_Scene::CharOut(int slot, int x, int y) {
  if (!CheckSlot(slot)) return;
  // A character that is still appearing or already disappearing is refused too.
  if (m_chars[slot]->getState() == kCharShown) {
    m_chars[slot]->disappear(x, y);
    return;
  }
  ShowError(FormatErrorText("未登場のキャラバッファ「%d」に対して「CharOut」が要求されました", slot),
            "スクリプトエラー#CharOut");
}

void G_Scene::CharMove(int slot, int x, int y) {
  if (CheckSlot(slot)) m_chars[slot]->moveTo(x, y);
}

// With slots 2 and 5 at priority 1 and slot 7 at 0, the order is 7, 2, 5. A priority outside 0 to
// 9 matches no pass and leaves the character out.
void G_Scene::SortChars() {
  m_drawCount = 0;
  for (int p = 0; p < kCharSlots; ++p) {
    for (int s = 0; s < kCharSlots; ++s) {
      if (m_chars[s]->getState() != kCharIdle && m_priorities[s] == p) m_drawOrder[m_drawCount++] = s;
    }
  }
}

void G_Scene::SaveState() {
  // Zeroing leaves an empty file name in each slot that is not loaded, which the restore skips.
  std::memset(&g_sceneSnapshot, 0, sizeof g_sceneSnapshot);
  SjisCopy(g_sceneSnapshot.background, sizeof g_sceneSnapshot.background, m_bgName);
  for (int s = 0; s < kCharSlots; ++s) {
    g_sceneSnapshot.priorities[s] = m_priorities[s];
    const GChar* c = m_chars[s];
    if (!c->isLoaded()) continue;
    SceneSnapshotSlot& slot = g_sceneSnapshot.slots[s];
    SjisCopy(slot.file, sizeof slot.file, c->characterFile());
    // A label may fill all 32 bytes; the restore reads it bounded alike.
    const std::string_view label = c->labelName();
    std::memcpy(slot.label, label.data(), std::min(label.size(), sizeof slot.label));
    // Saved where the pending character transition would leave it: one
    // coming in or moving as arrived, one leaving as gone. A character loaded
    // but not shown keeps its slot across a load (the script may bring it in
    // later), marked by the keep position.
    const bool shown = c->settlesShown();
    slot.x = shown ? c->settledX() : kKeepPosition;
    // The restore tests x alone for the marker, so y is just 0 with it.
    slot.y = shown ? c->settledY() : 0;
  }
}

void G_Scene::RestoreState() {
  std::string name;
  if (TerminatedName(g_sceneSnapshot.background, sizeof g_sceneSnapshot.background, &name)) LoadBg(name.c_str());
  for (int s = 0; s < kCharSlots; ++s) {
    const SceneSnapshotSlot& slot = g_sceneSnapshot.slots[s];
    // A damaged or empty slot is passed over by itself; the remaining slots are still restored.
    if (!TerminatedName(slot.file, sizeof slot.file, &name) || name.empty()) continue;
    const std::string label(slot.label, strnlen(slot.label, sizeof slot.label));
    if (!LoadChar(s, g_sceneSnapshot.priorities[s], name.c_str(), label.c_str())) continue;
    // Both points are the saved position. With the marker the character stays loaded but is not
    // brought in.
    if (slot.x != kKeepPosition) CharIn(s, slot.x, slot.y, slot.x, slot.y);
  }
}

int G_Scene::MakeThumbnail(void* buffer) {
  // The work image serves as scratch space: its top-left 80x60 pixels are overwritten.
  GetDrawImage()->StretchToDC(m_workImage, 0, 0, kPageWidth, kPageHeight, 0, 0, kThumbWidth, kThumbHeight);
  return m_workImage->ReadRaw(buffer, 0, 0, kThumbWidth, kThumbHeight);
}
