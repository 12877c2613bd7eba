#include "graphics/scene/G_TextLayer.h"

#include <algorithm>
#include <cstdint>

#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Scene.h"
#include "graphics/scene/TextRender.h"
#include "shell/Records.h"

namespace {

constexpr int kLayerRed = 15, kLayerGreen = 16, kLayerBlue = 17, kLayerFade = 18, kLayerStagger = 19;

// remaining out of length ticks as progress 0..255.
int Progress(int64_t length, int64_t remaining) {
  return static_cast<int>(std::clamp<int64_t>((length - remaining) * 255 / length, 0, 255));
}

}  // namespace

G_TextLayer::G_TextLayer(G_Scene* scene) : m_scene(scene) {
  for (TEXT_GLYPH& g : m_glyphs) g = TEXT_GLYPH{nullptr, 0, 0, 0, 0, 0};
}

int G_TextLayer::DrawText(int x, int y, int size, const char* text) {
  if (!m_chained) m_sequence = 0;
  m_poolExhausted = 0;
  // Times from the text style (a data file or #TextTime): a negative one
  // would keep a glyph waiting for ever.
  m_fadeTime = std::max(0, g_textStyle[kLayerFade]);
  m_stagger = std::max(0, g_textStyle[kLayerStagger]);
  drawStringLayer(m_scene->TextImage(), text, x, y, size, g_textStyle[kLayerRed], g_textStyle[kLayerGreen],
                  g_textStyle[kLayerBlue], nullptr, this);
  return 1;
}

void G_TextLayer::Redraw(const TEXT_GLYPH& glyph, int alpha) {
  G_Image* page = m_scene->GetDrawImage();
  m_scene->TextBackupImage()->Copy(page, glyph.x, glyph.y, glyph.width, glyph.height, glyph.x, glyph.y);
  m_scene->TextImage()->DrawAlphaMode(page, alpha, glyph.x, glyph.y, glyph.width, glyph.height, glyph.x, glyph.y);
}

void G_TextLayer::Dispose(SharedInt*& counter) {
  if (counter) m_scene->TimerPool()->DisposeTimer(counter);
  counter = nullptr;
}

int G_TextLayer::AddGlyph(int x, int y, int width, int height) {
  // Glyphs beyond the table (texts drawn without an erase in between) are
  // not revealed; an empty box would stand for the whole image in a blit.
  if (m_glyphCount >= kTextLayerGlyphs || width <= 0 || height <= 0) return m_glyphCount;
  TEXT_GLYPH& glyph = m_glyphs[m_glyphCount];
  glyph = TEXT_GLYPH{nullptr, m_fadeTime, x, y, width, height};
  if (m_scene) {
    m_scene->GetDrawImage()->Copy(m_scene->TextBackupImage(), x, y, width, height, x, y);
    if (!m_poolExhausted) glyph.counter = m_scene->TimerPool()->SecureTimer();
    if (glyph.counter) {
      const int64_t wait = m_fadeTime + int64_t{m_sequence} * m_stagger;
      glyph.counter->store(static_cast<int32_t>(std::min<int64_t>(wait, INT32_MAX)));
    } else {
      // The pool is exhausted (its box has ended the game): the glyph is
      // shown at once rather than waited for.
      m_poolExhausted = 1;
      Redraw(glyph, 255);
    }
  }
  ++m_sequence;
  return ++m_glyphCount;
}

int G_TextLayer::Update() {
  int pending = 0;
  for (int i = 0; i < m_glyphCount; ++i) {
    TEXT_GLYPH& glyph = m_glyphs[i];
    if (!glyph.counter) continue;
    ++pending;
    const int32_t remaining = glyph.counter->load();  // read once: the timer thread steps it
    if (remaining > glyph.fadeTime) continue;
    const int alpha = glyph.fadeTime == 0 ? 255 : Progress(glyph.fadeTime, remaining);
    Redraw(glyph, alpha);
    if (alpha == 255) Dispose(glyph.counter);
  }
  return pending;
}

int G_TextLayer::StartErase(int length) {
  m_eraseLength = length;
  // A second erase before the first ended goes on with its counter.
  if (!m_eraseCounter) m_eraseCounter = m_scene->TimerPool()->SecureTimer();
  if (m_eraseCounter) m_eraseCounter->store(length);
  EraseStep();
  return 1;
}

int G_TextLayer::EraseStep() {
  // Without a counter (pool exhausted) the erase ends at once.
  const int p = m_eraseLength == 0 || !m_eraseCounter ? 255 : Progress(m_eraseLength, m_eraseCounter->load());
  const int alpha = 255 - p;
  for (int i = 0; i < m_glyphCount; ++i) Redraw(m_glyphs[i], alpha);
  if (alpha != 0) return 1;
  Dispose(m_eraseCounter);
  return 0;
}

void G_TextLayer::Clear() {
  m_glyphCount = 0;
  m_chained = 0;
  G_Image* text = m_scene->TextImage();
  text->Fill(0, 0, 0, 0, 0, 800, 600);
  text->AnalyzeAlpha(kAlphaBlended);
  // The counters go back to the pool: a text cleared before it finished
  // (a jump, a page redraw) would otherwise keep them for good.
  for (TEXT_GLYPH& glyph : m_glyphs) Dispose(glyph.counter);
  Dispose(m_eraseCounter);
}
