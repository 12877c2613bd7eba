// The fishing screen's parts sheet: the part records of
// "fish\fishing_parts.dat" with a picture each (or one shared with an
// earlier part), frame n of a part drawn from its cell grid, the menu
// button's hit test, text panels, the point's background and water frames.
// One sheet exists while a trip runs (g_fishParts); it also keeps the trip
// state and the bait left.
#pragma once
#include <cstdint>
#include <string_view>

class G_Image;

// One record of the parts file: part n is record n (record 0 is not used).
// Text style parts keep the font size in srcX and the colour in srcY, cellW
// and cellH, the text position in destX, destY.
struct PartRecord {
  char name[16];   // empty: the list of parts ends before this record
  char image[32];  // empty: the picture of the nearest earlier part that named one
  int32_t id;      // returned when the part is used as a button
  int32_t srcX, srcY;
  int32_t cellW, cellH;
  int32_t cols, rows;  // the frame grid
  int32_t destX, destY;
};
static_assert(sizeof(PartRecord) == 84);

constexpr int kPartRecords = 100;
constexpr int kMaxParts = 99;
// A position argument that means the part's own destX or destY.
constexpr int kPartDefaultPos = -9999;

// The run-time entry of a loaded part (slot = part - 1).
struct PartHit {
  int32_t inUse;
  int32_t type;        // always 0
  int32_t x, y, w, h;  // destX, destY plus the origin; cellW, cellH
  int32_t id;
  int32_t state;       // 0 normal, 1 hover, 2 pressed, 3 disabled, 4 selected
  int32_t lastDrawn;   // 5 (not read)
  int32_t sharedSlot;  // slot whose picture the part draws with; -1: its own
};

class G_FishParts {
 public:
  G_FishParts();
  ~G_FishParts();
  G_FishParts(const G_FishParts&) = delete;
  G_FishParts& operator=(const G_FishParts&) = delete;

  // Deletes every picture of the sheet; nothing is drawn afterwards.
  void Release();
  void NewImage(int slot);
  void FreeImage(int slot);
  void ClearHits();
  // A hit entry in state 0; ignored once 99 entries exist.
  void AddHit(int x, int y, int w, int h, int id);
  // The offset of frame n's cell from (srcX, srcY), numbering the grid row
  // by row (CellPos) or column by column (CellPosCol); (0, 0) for a frame
  // outside the grid or beyond the first 100 cells.
  void CellPos(int part, int frame, int* cx, int* cy) const;
  void CellPosCol(int part, int frame, int* cx, int* cy) const;

  // Reads the table and each part's picture; false (after the error box)
  // when the file cannot be opened. The origin moves only the hit entries.
  bool Load(const char* name, int originX, int originY);
  bool ReadTable(const char* name);

  // Frame n of the part with its top-left at (x, y); kPartDefaultPos for
  // the part's own destX / destY. Returns 1.
  int DrawPart(G_Image* dest, int part, int frame, int x, int y);
  int DrawPartCol(G_Image* dest, int part, int frame, int x, int y);
  // Cell b of the part's first row at its default position.
  void DrawPartCell(int part, int cell);
  // The ripple of kind 1-3 (part 60 + kind) at frame 10 - countdown with its
  // bottom centre at (x, y); nothing for kind 0.
  void DrawPartCentred(int x, int y, int kind, int countdown);
  // Hit-tests and draws the part as a button (rows of its picture: normal,
  // hover, pressed); the id when the left button went up over it this
  // frame, else -1. Hovering clears the sticky clicks.
  int ButtonPart(int part);
  // Frame 0 of the panel part, then the text in the style part's size and
  // colour at its position.
  void DrawPartText(int panelPart, int stylePart, std::string_view text);
  // Water frame n (0-based) below the point's waterTop, and the band above
  // it when withBand is set, copied from the background.
  void DrawBase(int n, bool withBand);
  // The background picture straight from a file.
  int LoadBase(const char* name);
  // The bait label (part 9: frame 1 in a normal trip, 0 in a challenge) and
  // the bait left in parts 10 (tens, when not 0) and 11 (units).
  void DrawBaitCount();
  // The float, offset pixels up from part 5's destY: frame 0 above screen
  // line 115, frame 1 below it, then the cover part 6 cut from part 5's
  // picture.
  void DrawReelGauge(G_Image* dest, int offset);

  // The picture loaded for the slot (null where the part shares one).
  G_Image* ImageOf(int slot) const;
  const PartRecord& Record(int part) const;
  const PartHit& Hit(int part) const;
  int HitCount() const { return m_hitCount; }

  G_Image* background = nullptr;    // the band and the water frames
  G_Image* areaMap = nullptr;       // the key picture, then the point's map
  G_Image* faceImage = nullptr;     // the partner's face of the current remark
  G_Image* pictureImage = nullptr;  // the second picture of a result remark
  int state = 0;                    // the trip state 0-18
  int baitLeft = 0;

 private:
  // The part's picture, null when it has none.
  G_Image* PictureOf(int part) const;
  static bool IsPart(int part) { return part >= 1 && part < kPartRecords; }
  int DrawCell(G_Image* dest, int part, int cx, int cy, int x, int y);

  int m_hitCount = 0;
  int m_lastImageSlot = -1;
  int m_originX = 0, m_originY = 0;
  int m_firstPart = 1;
  PartHit m_hits[kPartRecords];
  G_Image* m_images[kPartRecords];
  // Two records more than the file holds, always zero, so the part list
  // ends by record 100 at the latest.
  PartRecord m_records[kPartRecords + 2];
};

// The sheet of the running trip; null between trips.
extern G_FishParts* g_fishParts;
