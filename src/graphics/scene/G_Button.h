// Button panels: a picture on the draw image with up to 99 buttons on it,
// laid out by a .btn file. Each button draws one of up to four frames of its
// picture by its state and type; the hit test turns this frame's mouse latch
// into the id of the button clicked.
#pragma once
#include <cstdint>

class G_Image;

// One 84-byte record of a .btn file (100 of them, no header).
struct BtnRecord {
  char text[16];     // only the first byte counts: 0 ends the list of buttons
  char picture[32];  // relative to the base directory; empty: the previous one's
  int32_t id;
  int32_t srcX, srcY;  // frame 0 in the picture
  int32_t width, height;
  int32_t columns;  // of the frame grid; record 0: save-background flag; overlay: blend flag
  int32_t rows;     // of the frame grid; record 0: overlay flag
  int32_t x, y;     // relative to the panel position
};
static_assert(sizeof(BtnRecord) == 84);

constexpr int kBtnRecords = 100;
constexpr int kMaxButtons = 99;

// States the hit test sets (0-2) and the two only setState sets (3, 4).
enum : int { kBtnNormal = 0, kBtnHover = 1, kBtnPressed = 2, kBtnDisabled = 3, kBtnSelected = 4 };
// A "last drawn" value no state has: the button is drawn at the next update.
constexpr int kBtnForceRedraw = 5;
// Types: 0 normal, 1 static, 2 clickable invisible, 3 save slot, 4 on/off,
// 5 pressed look, 6 hidden, 7 inert, 8 overdrawn.
enum : int { kBtnTypeSlot = 3, kBtnTypeHidden = 6, kBtnTypeInert = 7, kBtnTypeOverdrawn = 8 };

struct BtnState {
  int type;
  int x, y;  // on the draw image
  int width, height;
  int id;
  int state;
  int lastDrawn;      // the state last drawn; kBtnForceRedraw forces a redraw
  int sharedPicture;  // index of the button whose picture it draws with; -1: its own
};

// Paints a save slot's texts and thumbnail over its slot button (type 3)
// at (x, y). The save screens define it.
void SaveSlot_Draw(int id, int frame, int x, int y);

class G_Button {
 public:
  G_Button();
  ~G_Button();
  G_Button(const G_Button&) = delete;
  G_Button& operator=(const G_Button&) = delete;

  // Reads the .btn file and the pictures it names; false (after the error
  // box) when the file cannot be opened.
  int G_Button_Load(const char* name, int x, int y);
  int readTable(const char* name);
  // Draws (everything when first) and hit-tests this frame; the id clicked
  // in this frame or -1.
  int update(G_Image* drawImage, bool first);
  // Every button with the id gets the state and type, redrawn at the next update.
  void setState(int id, int state, int type);
  void setOverlayAlpha(int alpha);
  // Puts the saved picture under the panel back, once.
  void restoreBack(G_Image* image);
  G_Image* panelImage() { return m_panel; }
  // The own picture of the first button with the id; null when it draws
  // with another's picture or no button has the id.
  G_Image* imageOf(int id);
  // The first button with id draws with the picture of the first with id2.
  void Set_panelPic(int id, int id2);
  void clearButtons() { m_buttonCount = 0; }
  void addButton(int x, int y, int width, int height, int id);
  void invalidate();
  // The state to draw button n in now, or -1.
  int frameToDraw(int n);

  int buttonCount() const { return m_buttonCount; }
  const BtnState& button(int n) const { return m_buttons[n]; }

 private:
  static void newImage(G_Image*& image);
  static void freeImage(G_Image*& image);
  int hitTest();
  void drawButton(G_Image* drawImage, int n, int state);
  G_Image* pictureOf(int n) const;

  int m_panelX = 0, m_panelY = 0;
  int m_headerCount = 1;
  int m_buttonCount = 0;
  int m_saveBackground = 0;
  int m_backgroundSaved = 0;
  int m_hasOverlay = 0;
  int m_lastOwnPicture = -1;
  int m_overlayAlpha = 255;
  BtnState m_buttons[kBtnRecords];
  G_Image* m_panel = nullptr;
  G_Image* m_overlay = nullptr;
  G_Image* m_savedBackground = nullptr;
  G_Image* m_panelCopy = nullptr;
  G_Image* m_buttonPictures[kBtnRecords];
  BtnRecord m_table[kBtnRecords];
};

// When the panel exists: puts the picture under it back on the scene's draw
// image, deletes it and nulls the pointer.
void G_Button_Delete(G_Button** panel);
