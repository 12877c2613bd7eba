/*
 * Runs one on-screen character: a body picture with two animated layers on top, described by
 * labelled poses from a .ch file. loadChar picks a pose and clears the layers, so setupAnim must
 * follow it to build their cells and steps. appear, moveTo and disappear only record positions and
 * a state; update then interpolates by t in 0..255 and draws. Once the character is shown, animate
 * steps the layers whose counter reads 0 and restores the background under them, while
 * drawPartsRect paints the current steps within a rectangle.
 */
#include "graphics/scene/GChar.h"

#include <strings.h>

#include <cstring>
#include <string>
#include <string_view>

#include "graphics/pixels/G_Image.h"
#include "platform/files.h"
#include "shell/DataName.h"
#include "shell/ErrorBox.h"
#include "shell/Handles.h"
#include "shell/Helpers.h"
#include "shell/Pinned.h"

// The last area animate handled for each slot and layer; animate sets it and does not clear it.
CharDirtyRect g_charDirtyRects[kCharSlots][2];

namespace {

// A fixed-size name field, which may fill its bytes without a NUL.
std::string_view Field(const char* bytes, size_t size) { return std::string_view(bytes, strnlen(bytes, size)); }

// The view may come from a field without a NUL, so it goes through a string to get one.
void CopyName(char* out, size_t capacity, std::string_view name) {
  const std::string text(name);
  SjisCopy(out, capacity, text.c_str());
}

}  // namespace

// Gives exactly a at t = 0 and exactly b at t = 255. The division drops the fraction: from 10 to
// 20 at t = 128 is 10 + 1280 / 255 = 15. The difference is taken in 64 bits because b - a could
// overflow an int.
int lerp255(int a, int b, int t) {
  return Pinned(a + (static_cast<long long>(b) - a) * t / 255);
}

GChar::GChar() : m_picture(new G_Image) {
  std::memset(m_labels, 0, sizeof m_labels);
  clearAnim();
}

GChar::~GChar() { delete m_picture; }

// A name ending in .ch is used as given; "abc" becomes "char\abc.ch". The file is read into a
// local table, so a failed read leaves m_labels untouched.
int GChar::readCh(const char* file) {
  const size_t length = std::strlen(file);
  const bool named = length >= 3 && strcasecmp(file + length - 3, ".ch") == 0;
  const std::string name = named ? file : std::string("char\\") + file + ".ch";
  std::string path;
  ChLabel labels[kCharLabels] = {};
  if (!DataFilePath(name.c_str(), &path) || plat::ReadFilePrefix(path.c_str(), labels, sizeof labels) < 0) {
    ShowError(path.c_str(), nullptr);
    return 0;
  }
  // A short file fills only the labels it holds; the others stay empty.
  std::memcpy(m_labels, labels, sizeof m_labels);
  return 1;
}

int GChar::loadChar(const char* file, const char* label) {
  if (file[0] == '\0') return 0;
  clearAnim();
  // The same file is not read again when only the label changes; its name is recorded only after a
  // successful read.
  if (std::strcmp(file, m_characterFile) != 0) {
    if (!readCh(file)) return 0;
    m_loaded = 1;
    CopyName(m_characterFile, sizeof m_characterFile, file);
  }
  int found = -1;
  // The first label that matches wins when a name occurs twice.
  for (int i = 0; i < kCharLabels && found < 0; ++i) {
    if (Field(m_labels[i].name, sizeof m_labels[i].name) == label) found = i;
  }
  if (found < 0) {
    ShowError(FormatErrorText("キャラ定義ファイル[%s]の中にラベル[%s]がありません", file, label), "GChar::loadChar");
    return 0;
  }
  CopyName(m_labelName, sizeof m_labelName, label);
  const ChLabel& pose = m_labels[found];
  const std::string_view picture = Field(pose.picture, sizeof pose.picture);
  // Poses that share a picture switch without loading it again.
  if (picture != m_pictureName) {
    const std::string name = "char\\" + std::string(picture);
    if (!m_picture->Load(name.c_str())) return 0;
    CopyName(m_pictureName, sizeof m_pictureName, picture);
  }
  // Reached only with the picture in place, so a failed load keeps the previous pose index and
  // body rectangle.
  m_labelIndex = found;
  m_bodyX = pose.bodyX;
  m_bodyY = pose.bodyY;
  m_bodyWidth = pose.bodyWidth;
  m_bodyHeight = pose.bodyHeight;
  return 1;
}

// With both the step and the step cells at -1, forEachPiece draws the body alone, whichever step
// it is asked for. The null counter is never read, because animate and dueArea test active first.
void GChar::clearAnim() {
  for (auto& layer : m_cells) {
    for (CharCell& cell : layer) cell = CharCell{0, -1, -1, -1, -1, -1, -1};
  }
  for (CharLayerState& layer : m_layers) {
    layer.active = 0;
    layer.counter = nullptr;
    layer.step = -1;
    layer.stepCount = -1;
    for (int& cell : layer.stepCells) cell = -1;
    for (int& duration : layer.stepDurations) duration = -1;
  }
}

void GChar::setupAnim(int slot) {
  if (slot < 0 || slot >= kCharSlots) return;
  const ChLabel& pose = m_labels[m_labelIndex];
  for (int l = 0; l < 2; ++l) {
    const ChLayer& source = pose.layers[l];
    // The grid gives at most 8 cells; a grid without a size gives none.
    int cellCount = 0;
    if (source.cellWidth > 0 && source.cellHeight > 0) {
      // Cells are numbered row by row: with 3 columns, cell 4 is row 1, column 1.
      for (int row = 0; row < source.rows && cellCount < kLayerCells; ++row) {
        for (int column = 0; column < source.columns && cellCount < kLayerCells; ++column) {
          m_cells[l][cellCount++] = CharCell{1,
                                             source.cellWidth,
                                             source.cellHeight,
                                             Pinned(source.x0 + static_cast<long long>(column) * source.cellWidth),
                                             Pinned(source.y0 + static_cast<long long>(row) * source.cellHeight),
                                             source.dx,
                                             source.dy};
        }
      }
    }
    // A step naming a cell outside the grid ends the list like -1.
    CharLayerState& layer = m_layers[l];
    // Starts at the full length and shrinks at the first invalid step, which then makes every
    // later step invalid too. Cells 0, 1, -1, 2 give a count of 2 and the list 0, 1, -1, -1.
    layer.stepCount = kLayerSteps;
    for (int k = 0; k < kLayerSteps; ++k) {
      const int cell = source.steps[k].cell;
      const bool valid = cell >= 0 && cell < cellCount && k < layer.stepCount;
      layer.stepCells[k] = valid ? cell : -1;
      layer.stepDurations[k] = source.steps[k].duration;
      if (!valid && k < layer.stepCount) layer.stepCount = k;
    }
    layer.stepCells[kLayerSteps] = -1;
    if (layer.stepCount == 0) {
      layer.active = 0;
      layer.stepCount = -1;
      continue;
    }
    layer.active = 1;
    layer.step = 0;
    // Each slot has two neighbouring counters: slot 3 uses 6 and 7. The value already there is
    // kept; animate stores a duration only when it enters a step.
    layer.counter = &g_animCounters[2 * slot + l];
  }
}

void GChar::appear(int x, int y, int x2, int y2) {
  m_startX = x;
  m_startY = y;
  // Only x2 is compared with kKeepPosition; y2 is then ignored.
  if (x2 == kKeepPosition) {
    m_homeX = x;
    m_homeY = y;
  } else {
    m_homeX = x2;
    m_homeY = y2;
  }
  // The end and target start at home, so a character given no further position has somewhere
  // defined to stay.
  m_endX = m_targetX = m_homeX;
  m_endY = m_targetY = m_homeY;
  m_state = kCharAppearing;
}

void GChar::disappear(int x, int y) {
  if (x != kKeepPosition) {
    m_endX = x;
    m_endY = y;
  }
  m_state = kCharDisappearing;
}

// The state does not change here: update glides towards the target while the character is shown.
void GChar::moveTo(int x, int y) {
  if (x == kKeepPosition) return;
  m_targetX = x;
  m_targetY = y;
}

void GChar::update(G_Image* page, int t) {
  m_x = m_homeX;
  m_y = m_homeY;
  switch (m_state) {
    case kCharAppearing:
      m_x = lerp255(m_startX, m_homeX, t);
      m_y = lerp255(m_startY, m_homeY, t);
      // Fading in uses t as the alpha and fading out uses 255 - t, so t = 55 draws at 55 or at
      // 200. At 255 the plain draw takes over, or nothing is drawn any more.
      if (t < 255) {
        drawPartsAlpha(page, t);
      } else {
        m_state = kCharShown;
        drawParts(page);
      }
      break;
    case kCharDisappearing:
      m_x = lerp255(m_homeX, m_endX, t);
      m_y = lerp255(m_homeY, m_endY, t);
      if (t < 255) {
        drawPartsAlpha(page, 255 - t);
      } else {
        // The file, the label and the picture stay: a later appear shows the
        // character again as it was, as a loaded game would.
        m_state = kCharIdle;
      }
      break;
    case kCharShown:
      // Home moves only at the end of the glide. Each earlier call interpolates from it, so moving
      // it sooner would add the steps up.
      if (t >= 255) {
        m_homeX = m_x = m_targetX;
        m_homeY = m_y = m_targetY;
      } else {
        m_x = lerp255(m_homeX, m_targetX, t);
        m_y = lerp255(m_homeY, m_targetY, t);
      }
      drawParts(page);
      break;
    default:
      break;
  }
}

// The body goes first and the layers after it, so they paint over it. Without currentStep each
// layer shows its step 0; a step or cell of -1 skips the layer.
template <class Blit>
void GChar::forEachPiece(int x, int y, bool currentStep, Blit blit) const {
  blit(m_bodyX, m_bodyY, m_bodyWidth, m_bodyHeight, x, y);
  for (int l = 0; l < 2; ++l) {
    const CharLayerState& layer = m_layers[l];
    const int step = currentStep ? layer.step : 0;
    if (step < 0) continue;
    const int index = layer.stepCells[step];
    if (index < 0) continue;
    const CharCell& cell = m_cells[l][index];
    blit(cell.srcX, cell.srcY, cell.width, cell.height, Pinned(static_cast<long long>(x) + cell.dx),
         Pinned(static_cast<long long>(y) + cell.dy));
  }
}

void GChar::drawParts(G_Image* page) {
  forEachPiece(m_x, m_y, false, [&](int sx, int sy, int w, int h, int dx, int dy) {
    m_picture->Draw(page, sx, sy, w, h, dx, dy);
  });
}

void GChar::drawPartsAlpha(G_Image* page, int alpha) {
  forEachPiece(m_x, m_y, false, [&](int sx, int sy, int w, int h, int dx, int dy) {
    m_picture->DrawAlphaMode(page, alpha, sx, sy, w, h, dx, dy);
  });
}

// Uses the home position and the current steps, as layerArea does, so the pieces line up with the
// areas animate restores.
void GChar::drawPartsRect(G_Image* page, int x, int y, int w, int h) {
  forEachPiece(m_homeX, m_homeY, true, [&](int sx, int sy, int cw, int ch, int dx, int dy) {
    m_picture->DrawClipped(page, sx, sy, cw, ch, dx, dy, x, y, w, h);
  });
}

void GChar::animate(G_Image* page, G_Image* background, int slot) {
  if (m_state != kCharShown || slot < 0 || slot >= kCharSlots) return;
  for (int l = 0; l < 2; ++l) {
    CharLayerState& layer = m_layers[l];
    if (!layer.active || layer.counter->load() != 0) continue;
    // Wraps round: a count of 3 runs 0, 1, 2, 0.
    int next = layer.step + 1 < layer.stepCount ? layer.step + 1 : 0;
    if (l == 1) {
      // The talking layer moves only for the speaker while it talks;
      // otherwise it goes back to its resting cell.
      const Speaker speaker = CurrentSpeaker();
      if (slot != speaker.slot) continue;
      if (!speaker.talking) {
        // Already at rest: the counter is left at 0, so the layer can move at once when talking
        // starts.
        if (layer.step == 0) continue;
        next = 0;
      }
    }
    // The step must be set before layerArea is called, which reads the current step to find the
    // cell.
    layer.step = next;
    layer.counter->store(layer.stepDurations[next]);
    CharDirtyRect& dirty = g_charDirtyRects[slot][l];
    dirty = layerArea(l);
    // Without a background picture the page is left as it is before the redraw.
    if (background) background->Copy(page, dirty.x, dirty.y, dirty.w, dirty.h, dirty.x, dirty.y);
  }
}

// Needs an active layer: a step or cell of -1 would index outside the arrays.
CharDirtyRect GChar::layerArea(int l) const {
  const CharCell& cell = m_cells[l][m_layers[l].stepCells[m_layers[l].step]];
  return CharDirtyRect{1, Pinned(static_cast<long long>(m_homeX) + cell.dx),
                       Pinned(static_cast<long long>(m_homeY) + cell.dy), cell.width, cell.height};
}

// Changes nothing, so it can be asked before animate; the area is that of the cell now showing,
// and it is left unwritten on false.
bool GChar::dueArea(int l, CharDirtyRect* area) const {
  const CharLayerState& layer = m_layers[l];
  if (m_state != kCharShown || !layer.active || layer.counter->load() != 0) return false;
  *area = layerArea(l);
  return true;
}

// The stored names must go along with the picture: loadChar compares against them and would
// otherwise skip loading, leaving an empty image.
void GChar::reset() {
  m_loaded = 0;
  m_characterFile[0] = '\0';
  m_pictureName[0] = '\0';
  m_labelName[0] = '\0';
  m_picture->Release();
  m_state = kCharIdle;
}
