// The scene compositor: two 800x600 pages (one drawn on, one shown), a work
// image that the page transitions mix into, the background picture, a rule
// picture, ten character slots with their priorities, a pool of countdown
// counters and the text reveal layer with its two images.
//
// Everything that draws asks GetDrawImage at the time of drawing: the draw
// page, or the work image while a page transition runs.
#pragma once
#include <cstdint>

#include "graphics/pixels/G_Image.h"
#include "graphics/scene/GChar.h"
#include "graphics/scene/SceneSnapshot.h"

class G_TIMER;
class G_TextLayer;

// Ticks of the running transition (its countdown is g_transCounter).
extern int g_transitionLength;

// Transition kinds (the wait states that run them).
enum : int {
  kTransFade = 3,
  kTransSlideIn = 4,
  kTransSlideOut = 5,
  kTransSlideInAlpha = 6,
  kTransSlideOutAlpha = 7,
  kTransRoll = 8,
  kTransCharacters = 12,
};

class G_Scene {
 public:
  G_Scene();
  ~G_Scene();
  G_Scene(const G_Scene&) = delete;
  G_Scene& operator=(const G_Scene&) = delete;

  // An empty scene: no background, no characters, no text, no counters in
  // use, page 0 drawn on and shown. The pages keep their pixels.
  void Reset();
  G_Image* GetDrawImage();
  G_Image* GetDisplayImage();
  // The draw page's buffer, whether or not a transition runs.
  plat::MemDC* GetPageDC();
  void FlipPage();
  // The whole draw page onto the other page.
  void CopyPage();
  // The whole other page onto the draw page with its top-left at (x, y).
  void CopyPageOffset(int x, int y);
  // Loads the background picture unless that name (in any letter case) is
  // loaded already; it reaches the page with the next TransRedraw.
  int LoadBg(const char* name);
  int LoadChar(int slot, int priority, const char* file, const char* label);
  void CharIn(int slot, int x, int y, int x2, int y2);
  void CharOut(int slot, int x, int y);
  void CharMove(int slot, int x, int y);
  // The draw order: the characters that are not idle, by priority 0..9,
  // then by slot.
  void SortChars();
  // One tick of the characters' part animation: the changed cells are
  // redrawn and marked in g_charDirtyRects. A cell reaches the page only
  // where the page shows the character itself: what was drawn over it since
  // (a panel, the message window, the fishing screen) stays.
  void RedrawDirtyChars();
  void SaveState();
  void RestoreState();
  // The 80x60 reduction of the draw image (19200 bytes, rows bottom-up).
  int MakeThumbnail(void* buffer);

  // ---- transitions ----
  void SetTransition(int kind, int letter);
  // The rule picture of the next fade; an empty name means a crossfade.
  void LoadRule(const char* name);
  // The progress of the running transition, 0..255, from the length and
  // the countdown; 255 when the length is 0 or the effects are off.
  static int CurrentProgress();
  // Stores the progress and runs the kind's step; 1 while running.
  int TransStep();
  int TransFade(int t);
  int TransSlideIn(int t);
  int TransSlideOut(int t);
  int TransSlideInAlpha(int t);
  int TransSlideOutAlpha(int t);
  int TransRoll(int t);
  // The character transition; at t = 255 also the redraw of the draw page
  // from the background and the characters.
  int TransRedraw(int t);

  G_TextLayer* GetTextLayer() { return m_textLayer; }
  G_Image* TextImage() { return m_textImage; }
  G_Image* TextBackupImage() { return m_textBackupImage; }
  G_TIMER* TimerPool() { return m_timerPool; }
  GChar* Character(int slot) { return m_chars[slot]; }
  int DrawCount() const { return m_drawCount; }
  int DrawOrder(int i) const { return m_drawOrder[i]; }
  int TransitionKind() const { return m_transKind; }

 private:
  static void NewImage(G_Image*& image);
  static void FreeImage(G_Image*& image);
  bool CheckSlot(int slot);
  G_Image* DrawPage() { return m_pages[m_drawPage]; }
  G_Image* OtherPage() { return m_pages[1 - m_drawPage]; }
  // The shared frame of the page transitions: at t = 255 the draw page is
  // shown and 0 returned; otherwise draw(old, new, work) and 1.
  template <class DrawFrame>
  int PageTransition(int t, DrawFrame draw);

  int m_transKind = 0;
  int m_letter = 0;
  int m_progress = 0;
  int m_drawPage = 0;
  int m_displayPage = 0;
  int m_inTransition = 0;
  int m_ruleLoaded = 0;
  char m_bgName[260] = "";
  G_Image* m_ruleImage = nullptr;
  G_Image* m_bgImage = nullptr;
  G_Image* m_pages[2] = {nullptr, nullptr};
  G_Image* m_workImage = nullptr;
  int m_drawCount = 0;
  int m_drawOrder[kCharSlots] = {};
  int m_priorities[kCharSlots] = {};
  GChar* m_chars[kCharSlots] = {};
  G_TIMER* m_timerPool = nullptr;
  G_TextLayer* m_textLayer = nullptr;
  G_Image* m_textImage = nullptr;
  G_Image* m_textBackupImage = nullptr;
  // Where the part animation composes the cells it changes before they go
  // onto the page.
  G_Image* m_cellImage = nullptr;
};
