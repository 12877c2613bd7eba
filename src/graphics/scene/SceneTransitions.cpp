// The scene's transitions: six page transitions that mix the shown page
// (old) and the draw page (new) into the work image, and the character
// transition that redraws the draw page in place.
#include <algorithm>
#include <cstdint>

#include "graphics/pixels/BlitBatch.h"
#include "graphics/scene/G_Scene.h"
#include "graphics/scene/G_TextLayer.h"
#include "shell/ConfigBlock.h"
#include "shell/Timer.h"

int g_transitionLength;

namespace {

constexpr int kPageWidth = 800;
constexpr int kPageHeight = 600;
constexpr int kFullProgress = 255;
constexpr int kTransitionEffectsSetting = 3;

// A rectangle of a page copied or drawn into the work image.
struct Strip {
  int sx, sy, w, h, dx, dy;
};

// The direction letters; any other letter moves nothing.
bool IsDirection(int letter) { return letter == 'd' || letter == 'l' || letter == 'r' || letter == 'u'; }

// The part of the new page that has come in, a = t x 800 / 255 columns or
// b = t x 600 / 255 rows from the edge it enters at.
Strip Entering(int letter, int a, int b) {
  switch (letter) {
    case 'd': return {0, kPageHeight - b, kPageWidth, b, 0, 0};
    case 'l': return {0, 0, a, kPageHeight, kPageWidth - a, 0};
    case 'r': return {kPageWidth - a, 0, a, kPageHeight, 0, 0};
    default: return {0, 0, kPageWidth, b, 0, kPageHeight - b};  // 'u'
  }
}

// The part of the old page still on screen while it moves out.
Strip Leaving(int letter, int a, int b) {
  switch (letter) {
    case 'd': return {0, 0, kPageWidth, kPageHeight - b, 0, b};
    case 'l': return {a, 0, kPageWidth - a, kPageHeight, 0, 0};
    case 'r': return {0, 0, kPageWidth - a, kPageHeight, a, 0};
    default: return {0, b, kPageWidth, kPageHeight - b, 0, 0};  // 'u'
  }
}

// The part of the old page that the entering new page has not covered yet.
Strip Staying(int letter, int a, int b) {
  switch (letter) {
    case 'd': return {0, b, kPageWidth, kPageHeight - b, 0, b};
    case 'l': return {0, 0, kPageWidth - a, kPageHeight, 0, 0};
    case 'r': return {a, 0, kPageWidth - a, kPageHeight, a, 0};
    default: return {0, 0, kPageWidth, kPageHeight - b, 0, 0};  // 'u'
  }
}

// An empty strip (at a page edge) draws nothing: a blit of width or height
// 0 would take the whole page.
void CopyStrip(G_Image* page, G_Image* work, const Strip& s) {
  if (s.w > 0 && s.h > 0) page->Copy(work, s.sx, s.sy, s.w, s.h, s.dx, s.dy);
}

void DrawStripAlpha(G_Image* page, G_Image* work, int alpha, const Strip& s) {
  if (s.w > 0 && s.h > 0) page->DrawAlpha(work, alpha, s.sx, s.sy, s.w, s.h, s.dx, s.dy);
}

int OffsetX(int t) { return t * kPageWidth / kFullProgress; }
int OffsetY(int t) { return t * kPageHeight / kFullProgress; }

}  // namespace

void G_Scene::SetTransition(int kind, int letter) {
  m_transKind = kind;
  m_letter = letter;
}

void G_Scene::LoadRule(const char* name) {
  m_ruleLoaded = 0;
  if (name[0] == '\0') return;
  // A rule that does not load leaves a plain crossfade.
  if (!m_ruleImage->Load(name)) return;
  m_ruleImage->AlphaFromTile(DrawPage(), kPageWidth, kPageHeight, 0, 0);
  m_ruleLoaded = 1;
}

int G_Scene::CurrentProgress() {
  // In 64 bits: (length - counter) x 255 overflows 32 for long transitions.
  const int64_t length = g_transitionLength;
  if (length == 0 || g_settings[kTransitionEffectsSetting] == 0) return kFullProgress;
  const int64_t t = (length - g_transCounter.load()) * kFullProgress / length;
  return static_cast<int>(std::clamp<int64_t>(t, 0, kFullProgress));
}

int G_Scene::TransStep() {
  const int t = CurrentProgress();
  m_progress = t;
  switch (m_transKind) {
    case kTransFade: return TransFade(t);
    case kTransSlideIn: return TransSlideIn(t);
    case kTransSlideOut: return TransSlideOut(t);
    case kTransSlideInAlpha: return TransSlideInAlpha(t);
    case kTransSlideOutAlpha: return TransSlideOutAlpha(t);
    case kTransRoll: return TransRoll(t);
    case kTransCharacters: return TransRedraw(t);
    default: return t == kFullProgress ? 0 : 1;
  }
}

template <class DrawFrame>
int G_Scene::PageTransition(int t, DrawFrame draw) {
  m_inTransition = 1;
  if (t >= kFullProgress) {
    // Nothing is drawn: from now on the new page itself is shown.
    m_displayPage = m_drawPage;
    m_inTransition = 0;
    return 0;
  }
  draw(m_pages[m_displayPage], m_pages[m_drawPage], m_workImage);
  return 1;
}

int G_Scene::TransFade(int t) {
  return PageTransition(t, [&](G_Image* oldPage, G_Image* newPage, G_Image* work) {
    if (m_ruleLoaded) {
      newPage->RuleWipe(oldPage, work, t, 0, 0, kPageWidth, kPageHeight, 0, 0);
    } else {
      newPage->CrossFade(oldPage, work, t, 0, 0, kPageWidth, kPageHeight, 0, 0);
    }
  });
}

int G_Scene::TransSlideIn(int t) {
  return PageTransition(t, [&](G_Image* oldPage, G_Image* newPage, G_Image* work) {
    if (!IsDirection(m_letter)) return;
    CopyStrip(oldPage, work, Staying(m_letter, OffsetX(t), OffsetY(t)));
    CopyStrip(newPage, work, Entering(m_letter, OffsetX(t), OffsetY(t)));
  });
}

int G_Scene::TransSlideOut(int t) {
  return PageTransition(t, [&](G_Image* oldPage, G_Image* newPage, G_Image* work) {
    if (!IsDirection(m_letter)) return;
    newPage->Copy(work, 0, 0, 0, 0, 0, 0);
    CopyStrip(oldPage, work, Leaving(m_letter, OffsetX(t), OffsetY(t)));
  });
}

int G_Scene::TransSlideInAlpha(int t) {
  return PageTransition(t, [&](G_Image* oldPage, G_Image* newPage, G_Image* work) {
    if (!IsDirection(m_letter)) return;
    oldPage->Copy(work, 0, 0, 0, 0, 0, 0);
    DrawStripAlpha(newPage, work, t, Entering(m_letter, OffsetX(t), OffsetY(t)));
  });
}

int G_Scene::TransSlideOutAlpha(int t) {
  return PageTransition(t, [&](G_Image* oldPage, G_Image* newPage, G_Image* work) {
    if (!IsDirection(m_letter)) return;
    newPage->Copy(work, 0, 0, 0, 0, 0, 0);
    DrawStripAlpha(oldPage, work, kFullProgress - t, Leaving(m_letter, OffsetX(t), OffsetY(t)));
  });
}

int G_Scene::TransRoll(int t) {
  return PageTransition(t, [&](G_Image* oldPage, G_Image* newPage, G_Image* work) {
    if (!IsDirection(m_letter)) return;
    CopyStrip(oldPage, work, Leaving(m_letter, OffsetX(t), OffsetY(t)));
    CopyStrip(newPage, work, Entering(m_letter, OffsetX(t), OffsetY(t)));
  });
}

int G_Scene::TransRedraw(int t) {
  SortChars();
  G_Image* page = DrawPage();
  {
    // The background and every character's pieces, each row of the page
    // fetched once for all of them.
    BlitBatch batch(page);
    if (m_bgImage->Width() > 0) m_bgImage->Copy(page, 0, 0, 0, 0, 0, 0);
    for (int i = 0; i < m_drawCount; ++i) m_chars[m_drawOrder[i]]->update(page, t);
  }
  if (m_progress == kFullProgress) {
    m_textLayer->Clear();
    return 0;
  }
  return 1;
}
