// One character's standing picture in a scene slot: a body rectangle of the
// character picture with two part layers over it whose cells step on their
// own counters (layer 1 is the talking layer). A .ch file defines 16 poses
// (labels). Appearing, disappearing and moving are driven by the character
// transition; while a message is shown the part animation runs every tick
// and reports the screen areas it changed.
#pragma once
#include <cstdint>

#include "shell/Timer.h"

class G_Image;

// An x coordinate of -30000 in appear, disappear and moveTo keeps the point.
constexpr int kKeepPosition = -30000;
constexpr int kCharSlots = 10;
constexpr int kCharLabels = 16;
constexpr int kLayerCells = 8;
constexpr int kLayerSteps = 4;
constexpr int kCharFileBytes = 260;
constexpr int kCharNameBytes = 32;

// A part layer of a .ch label (64 bytes).
struct ChLayer {
  int32_t x0, y0;  // top-left of the cell grid in the picture
  int32_t cellWidth, cellHeight;
  int32_t dx, dy;  // where a cell is drawn, relative to the character
  int32_t columns, rows;
  struct {
    int32_t cell;      // -1 ends the list; -1 in step 0: the layer is not used
    int32_t duration;  // ticks of 10 ms
  } steps[kLayerSteps];
};
static_assert(sizeof(ChLayer) == 64);

// One pose of a .ch file (208 bytes; the file holds 16, no header).
struct ChLabel {
  char name[kCharNameBytes];
  char picture[kCharNameBytes];  // relative to the base directory's char folder
  int32_t bodyX, bodyY, bodyWidth, bodyHeight;
  ChLayer layers[2];
};
static_assert(sizeof(ChLabel) == 208);
constexpr int kChFileBytes = kCharLabels * static_cast<int>(sizeof(ChLabel));

// One character part layer's changed screen area this tick.
struct CharDirtyRect {
  int32_t flag, x, y, w, h;
};
// Slot-major: [slot][layer].
extern CharDirtyRect g_charDirtyRects[kCharSlots][2];

struct CharCell {
  int used, width, height, srcX, srcY, dx, dy;
};

struct CharLayerState {
  int active;
  SharedInt* counter;  // in g_animCounters
  int step;
  int stepCount;
  int stepCells[kLayerSteps + 1];  // the fifth stays -1
  int stepDurations[kLayerSteps];
};

// Character states.
enum : int { kCharIdle = 0, kCharAppearing = 1, kCharDisappearing = 2, kCharShown = 3 };

// a + (b - a) * t / 255, truncating toward 0.
int lerp255(int a, int b, int t);

// The character whose talking layer moves (slot, -1 none) and whether it
// talks now: the #TalkStartAnime character while the message text is
// revealed, else the voice's character while the voice plays. The message
// window defines it.
struct Speaker {
  int slot;
  bool talking;
};
Speaker CurrentSpeaker();

class GChar {
 public:
  GChar();
  ~GChar();
  GChar(const GChar&) = delete;
  GChar& operator=(const GChar&) = delete;

  // Selects the .ch file and the label, reading the file and the picture
  // only when they change; false after an error box.
  int loadChar(const char* file, const char* label);
  int readCh(const char* file);
  // Builds both layers of the selected label on the slot's counters.
  void setupAnim(int slot);
  void clearAnim();
  void appear(int x, int y, int x2, int y2);
  void disappear(int x, int y);
  void moveTo(int x, int y);
  // One step of the character transition at progress t (0..255).
  void update(G_Image* page, int t);
  // One tick of the part animation of a shown character.
  void animate(G_Image* page, G_Image* background, int slot);
  // True when layer l of a shown character may step this tick (its counter
  // has run out); area := the layer's screen area.
  bool dueArea(int l, CharDirtyRect* area) const;
  void drawParts(G_Image* page);
  void drawPartsAlpha(G_Image* page, int alpha);
  void drawPartsRect(G_Image* page, int x, int y, int w, int h);
  void reset();
  int getState() const { return m_state; }
  int isLoaded() const { return m_loaded; }

  // For the save snapshot: the names as loaded and the standing position.
  const char* characterFile() const { return m_characterFile; }
  const char* labelName() const { return m_labelName; }
  int homeX() const { return m_homeX; }
  int homeY() const { return m_homeY; }
  // Where the next character transition leaves it: shown (when appearing or
  // shown) at its home, or at the move target of a shown character.
  bool settlesShown() const { return m_state == kCharAppearing || m_state == kCharShown; }
  int settledX() const { return m_state == kCharShown ? m_targetX : m_homeX; }
  int settledY() const { return m_state == kCharShown ? m_targetY : m_homeY; }

 private:
  // Calls blit(sx, sy, w, h, dx, dy) for the body at (x, y) and then for
  // the cell of each used layer: the resting cell, or the current one.
  template <class Blit>
  void forEachPiece(int x, int y, bool currentStep, Blit blit) const;
  // The screen area of layer l's cells (every cell of a layer has the same
  // size and offset), flagged as changed.
  CharDirtyRect layerArea(int l) const;

  int m_loaded = 0;
  int m_labelIndex = 0;
  int m_state = kCharIdle;
  int m_bodyX = 0, m_bodyY = 0, m_bodyWidth = 0, m_bodyHeight = 0;
  G_Image* m_picture = nullptr;
  int m_x = 0, m_y = 0;
  int m_startX = 0, m_startY = 0;
  int m_endX = 0, m_endY = 0;
  int m_targetX = 0, m_targetY = 0;
  CharCell m_cells[2][kLayerCells];
  CharLayerState m_layers[2];
  ChLabel m_labels[kCharLabels];
  char m_pictureName[kCharNameBytes + 1] = "";
  int m_homeX = 0, m_homeY = 0;
  char m_labelName[kCharNameBytes + 1] = "";
  char m_characterFile[kCharFileBytes] = "";
};
