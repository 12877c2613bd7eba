/*
 * Loads a table of fixed-size records into a panel picture, an optional overlay and its buttons,
 * then draws and hit-tests them on each update call. Button n comes from record n + m_headerCount,
 * and drawing goes back to that record for the frame grid. An update with first set paints the
 * panel and keeps the result in m_panelCopy. Later updates redraw a button when its state differs
 * from the one last drawn, starting from its piece of that copy, so the first one has to come
 * before them.
 */
#include "graphics/scene/G_Button.h"

#include <cstring>
#include <string>

#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Scene.h"
#include "platform/files.h"
#include "shell/DataName.h"
#include "shell/ErrorBox.h"
#include "shell/Handles.h"
#include "shell/Input.h"
#include "shell/Pinned.h"

namespace {

// The frame each type draws for states 0..4; -1 draws nothing.
constexpr int kFrameOfState[9][5] = {
    {0, 1, 2, 3, 1},       // 0 normal
    {0, 0, 0, 0, 0},       // 1 static
    {-1, -1, -1, -1, -1},  // 2 clickable, invisible: the area is only restored
    {0, 1, 2, 3, 2},       // 3 save slot
    {0, 1, 1, 1, 1},       // 4 on/off
    {2, 1, 2, 2, 2},       // 5 pressed look
    {-1, -1, -1, -1, -1},  // 6 hidden
    {-1, -1, -1, -1, -1},  // 7 inert
    {0, 1, 2, 3, 1},       // 8 overdrawn
};

// A state outside the table, such as kBtnForceRedraw (5), gives -1 like an invisible type. Type 5
// in state 0 gives frame 2, in state 1 frame 1.
int FrameOf(int type, int state) {
  if (type < 0 || type > 8 || state < 0 || state > 4) return -1;
  return kFrameOfState[type][state];
}

// The picture name of a record, which may fill all 32 bytes without a NUL.
std::string PictureName(const BtnRecord& r) { return std::string(r.picture, strnlen(r.picture, sizeof r.picture)); }

// Used when n + m_headerCount reaches 100. Its zero columns and rows select frame 0 at source (0,
// 0).
const BtnRecord kNoRecord{};

}  // namespace

G_Button::G_Button() {
  for (int n = 0; n < kBtnRecords; ++n) {
    m_buttons[n] = BtnState{0, 0, 0, 0, 0, 0, kBtnNormal, kBtnForceRedraw, -1};
    // newImage and freeImage delete the old pointer first, so it has to start as null.
    m_buttonPictures[n] = nullptr;
  }
  std::memset(m_table, 0, sizeof m_table);
}

G_Button::~G_Button() {
  delete m_panel;
  delete m_overlay;
  delete m_savedBackground;
  delete m_panelCopy;
  for (G_Image* picture : m_buttonPictures) delete picture;
}

void G_Button::newImage(G_Image*& image) {
  delete image;
  image = new G_Image;
}

void G_Button::freeImage(G_Image*& image) {
  delete image;
  image = nullptr;
}

int G_Button::readTable(const char* name) {
  // A short file fills only the records it holds; the rest stay unused. An
  // empty one holds no panel and is refused like one that cannot be read.
  std::memset(m_table, 0, sizeof m_table);
  std::string path;
  // Because the table was cleared, a record the file does not reach has text[0] = 0, which ends
  // the button loop of the load.
  return DataFilePath(name, &path) && plat::ReadFilePrefix(path.c_str(), m_table, sizeof m_table) > 0 ? 1 : 0;
}

int G_Button::G_Button_Load(const char* name, int x, int y) {
  m_panelX = x;
  m_panelY = y;
  if (!readTable(name)) {
    ShowError(FormatErrorText("テーブルデータ[%s]読み込みエラー", name), "CLass G_Button::G_Button_Load");
    return 0;
  }
  m_saveBackground = m_table[0].columns;
  m_hasOverlay = m_table[0].rows;
  clearButtons();
  newImage(m_panel);
  m_panel->Load(PictureName(m_table[0]).c_str());
  if (m_hasOverlay) {
    m_headerCount = 2;
    newImage(m_overlay);
    m_overlay->Load(PictureName(m_table[1]).c_str());
  } else {
    m_headerCount = 1;
    freeImage(m_overlay);
  }
  // No button has named a picture yet: a first button without one draws nothing.
  m_lastOwnPicture = -1;
  for (int i = m_headerCount; i < kBtnRecords && m_buttonCount < kMaxButtons; ++i) {
    const BtnRecord& r = m_table[i];
    if (r.text[0] == 0) break;
    // n equals m_buttonCount here: clearButtons zeroed the count and each pass adds one button.
    // The picture fields set below therefore belong to the entry addButton fills.
    const int n = i - m_headerCount;
    if (r.picture[0] != 0) {
      newImage(m_buttonPictures[n]);
      m_buttonPictures[n]->Load(PictureName(r).c_str());
      m_buttons[n].sharedPicture = -1;
      m_lastOwnPicture = n;
    } else {
      freeImage(m_buttonPictures[n]);
      // If buttons 0 and 3 name pictures and 1 and 2 do not, sharedPicture becomes -1, 0, 0, -1.
      m_buttons[n].sharedPicture = m_lastOwnPicture;
    }
    // The sums are formed in 64 bits, so a large offset from the file cannot overflow int.
    addButton(Pinned(static_cast<long long>(x) + r.x), Pinned(static_cast<long long>(y) + r.y), r.width, r.height,
              r.id);
  }
  return 1;
}

// Leaves sharedPicture alone, since the load sets it just before calling. A full panel ignores the
// call.
void G_Button::addButton(int x, int y, int width, int height, int id) {
  if (m_buttonCount >= kMaxButtons) return;
  BtnState& b = m_buttons[m_buttonCount++];
  b.type = 0;
  b.x = x;
  b.y = y;
  b.width = width;
  b.height = height;
  b.id = id;
  b.state = kBtnNormal;
  b.lastDrawn = kBtnForceRedraw;
}

void G_Button::setState(int id, int state, int type) {
  for (int n = 0; n < m_buttonCount; ++n) {
    if (m_buttons[n].id != id) continue;
    m_buttons[n].state = state;
    m_buttons[n].type = type;
    // A new type can change the frame while the state stays equal: type 0 to type 5 in state 0
    // goes from frame 0 to 2. Comparing states alone would miss that.
    m_buttons[n].lastDrawn = kBtnForceRedraw;
  }
}

void G_Button::setOverlayAlpha(int alpha) {
  // The overlay is painted only by an update with first set, so a new alpha shows from the next
  // such update.
  if (m_overlay) m_overlayAlpha = alpha;
}

void G_Button::restoreBack(G_Image* image) {
  if (!m_saveBackground || !m_backgroundSaved) return;
  // A width and height of 0 copy the whole picture.
  if (m_savedBackground) m_savedBackground->Copy(image, 0, 0, 0, 0, m_panelX, m_panelY);
  m_backgroundSaved = 0;
}

G_Image* G_Button::imageOf(int id) {
  for (int n = 0; n < m_buttonCount; ++n) {
    if (m_buttons[n].id == id) return m_buttons[n].sharedPicture == -1 ? m_buttonPictures[n] : nullptr;
  }
  return nullptr;
}

void G_Button::Set_panelPic(int id, int id2) {
  int source = -1, target = -1;
  for (int n = 0; n < m_buttonCount; ++n) {
    if (source < 0 && m_buttons[n].id == id2) source = n;
    if (target < 0 && m_buttons[n].id == id) target = n;
  }
  if (source < 0 || target < 0) {
    ShowError("パネル定義エラー", "Set_panelPic");
    return;
  }
  // A source that itself draws with another's picture passes that picture
  // on, so a shared index always names a button with its own picture.
  const int shared = m_buttons[source].sharedPicture;
  // The target is not marked for redraw, so the new picture shows when the button is next drawn.
  // Its own picture stays loaded and owned by the panel.
  m_buttons[target].sharedPicture = shared != -1 ? shared : source;
}

void G_Button::invalidate() {
  for (BtnState& b : m_buttons) b.lastDrawn = kBtnForceRedraw;
}

// Asking counts as drawing: the state is recorded here, so a second call for an unchanged button
// returns -1 unless it is of the overdrawn type.
int G_Button::frameToDraw(int n) {
  BtnState& b = m_buttons[n];
  // lastDrawn is left as it is, so a redraw that was forced stays pending until the type changes.
  if (b.type == kBtnTypeHidden || b.type == kBtnTypeInert) return -1;
  if (b.type == kBtnTypeOverdrawn) {
    b.lastDrawn = b.state;
    return b.state;
  }
  if (b.state == b.lastDrawn) return -1;
  b.lastDrawn = b.state;
  return b.state;
}

int G_Button::hitTest() {
  int result = -1;
  for (int n = 0; n < m_buttonCount; ++n) {
    BtnState& b = m_buttons[n];
    // Skipping these keeps a disabled or selected state from being overwritten by normal or hover.
    // A hidden button is not skipped: it draws nothing but still takes clicks.
    if (b.type == kBtnTypeInert || b.state == kBtnDisabled || b.state == kBtnSelected) continue;
    // The right and bottom edges are exclusive: x = 100 with width 50 covers 100 to 149.
    const bool inside = b.x <= g_mouseX && g_mouseX < static_cast<long long>(b.x) + b.width && b.y <= g_mouseY &&
                        g_mouseY < static_cast<long long>(b.y) + b.height;
    if (inside) {
      b.state = g_mouseLHeld ? kBtnPressed : kBtnHover;
      // The release over the button makes the click; where the press began is not checked. When
      // buttons overlap, the one with the highest index wins.
      if (g_mouseLReleased) result = b.id;
    } else {
      b.state = kBtnNormal;
    }
  }
  return result;
}

G_Image* G_Button::pictureOf(int n) const {
  // A first button without a picture also has sharedPicture -1, but its own slot is null, so no
  // picture is drawn.
  const int owner = m_buttons[n].sharedPicture == -1 ? n : m_buttons[n].sharedPicture;
  return owner >= 0 && owner < kBtnRecords ? m_buttonPictures[owner] : nullptr;
}

void G_Button::drawButton(G_Image* drawImage, int n, int state) {
  const BtnState& b = m_buttons[n];
  // Putting the clean panel back first removes the previous frame, also for types that draw none.
  // The overdrawn type skips this and paints over what is there. The copy starts at the panel's
  // corner, hence the subtraction.
  if (b.type != kBtnTypeOverdrawn && m_panelCopy) {
    m_panelCopy->Copy(drawImage, Pinned(static_cast<long long>(b.x) - m_panelX),
                      Pinned(static_cast<long long>(b.y) - m_panelY), b.width, b.height, b.x, b.y);
  }
  const int frame = FrameOf(b.type, state);
  if (frame < 0) return;
  if (G_Image* picture = pictureOf(n)) {
    const int record = n + m_headerCount;
    const BtnRecord& r = record < kBtnRecords ? m_table[record] : kNoRecord;
    // A grid without columns or rows is one frame; a frame beyond the grid is frame 0.
    const long long columns = r.columns > 0 && r.rows > 0 ? r.columns : 1;
    const long long rows = r.columns > 0 && r.rows > 0 ? r.rows : 1;
    // With 2 columns and 2 rows, frame 3 lies one width right and one height down. With 1 column
    // and 2 rows, frame 2 is outside the grid and becomes 0.
    const long long k = frame < columns * rows ? frame : 0;
    picture->Draw(drawImage, Pinned(r.srcX + (k % columns) * r.width), Pinned(r.srcY + (k / columns) * r.height),
                  b.width, b.height, b.x, b.y);
  }
  // Comes after the picture so that the slot's contents lie on top of it.
  if (b.type == kBtnTypeSlot) SaveSlot_Draw(b.id, frame, b.x, b.y);
}

int G_Button::update(G_Image* drawImage, bool first) {
  if (first) {
    invalidate();
    const int width = m_table[0].width, height = m_table[0].height;
    if (m_saveBackground) {
      if (!m_savedBackground) {
        newImage(m_savedBackground);
        m_savedBackground->Create(width, height);
      }
      // The background has to be taken before the panel is painted over it.
      drawImage->Copy(m_savedBackground, m_panelX, m_panelY, width, height, 0, 0);
      m_backgroundSaved = 1;
    }
    if (m_panel) m_panel->Draw(drawImage, 0, 0, width, height, m_panelX, m_panelY);
    if (m_hasOverlay && m_overlay) {
      const BtnRecord& r = m_table[1];
      const int x = Pinned(static_cast<long long>(m_panelX) + r.x);
      const int y = Pinned(static_cast<long long>(m_panelY) + r.y);
      if (r.columns) {
        m_overlay->DrawAlphaMode(drawImage, m_overlayAlpha, r.srcX, r.srcY, r.width, r.height, x, y);
      } else {
        m_overlay->Draw(drawImage, r.srcX, r.srcY, r.width, r.height, x, y);
      }
    }
    if (!m_panelCopy) {
      newImage(m_panelCopy);
      m_panelCopy->Create(width, height);
    }
    // Taken after the overlay and before the buttons, so the copy holds the panel without any
    // button on it.
    drawImage->Copy(m_panelCopy, m_panelX, m_panelY, width, height, 0, 0);
  }
  // Runs before the drawing loop so that a hover or press shows in the same call.
  const int result = hitTest();
  for (int n = 0; n < m_buttonCount; ++n) {
    const int state = frameToDraw(n);
    if (state >= 0) drawButton(drawImage, n, state);
  }
  return result;
}

void G_Button_Delete(G_Button** panel) {
  if (!panel || !*panel) return;
  (*panel)->restoreBack(g_scene ? g_scene->GetDrawImage() : nullptr);
  // The saved background belongs to the panel and goes with it, so it has to be restored before
  // this.
  delete *panel;
  *panel = nullptr;
}
