// The text reveal layer of the scene: every glyph of a #TextDraw text fades
// in on its own counter, each starting a fixed delay after the one before,
// and #TextErase fades the whole text out. Glyphs are painted once into the
// scene's text image; each fade frame puts back what lay under a glyph (the
// text backup image) and blends the glyph over it at its current alpha, so
// the blend never accumulates. The layer draws into the scene's draw image.
#pragma once

#include "shell/Timer.h"

class G_Scene;

constexpr int kTextLayerGlyphs = 256;

struct TEXT_GLYPH {
  SharedInt* counter;  // from the scene's pool; null once it has faded in
  int fadeTime;        // ticks
  int x, y, width, height;
};

class G_TextLayer {
 public:
  // The scene whose images, draw image and counter pool the layer uses; a
  // layer without a scene only registers the glyph boxes.
  explicit G_TextLayer(G_Scene* scene = nullptr);

  // Paints the text into the text image and registers its glyphs; nothing
  // reaches the page until Update. Returns 1.
  int DrawText(int x, int y, int size, const char* text);
  // Registers one glyph painted into the text image (its box on the page);
  // returns the new glyph count.
  int AddGlyph(int x, int y, int width, int height);
  // One reveal tick; the number of glyphs that were still pending.
  int Update();
  // Starts the fade-out over length ticks and draws its first frame.
  int StartErase(int length);
  // One erase tick; 1 while running, 0 when done.
  int EraseStep();
  // Forgets the text: no glyphs, an empty text image, counters given back.
  void Clear();
  // The next text continues the reveal sequence (#TextDraw followed by
  // another text-layer command).
  void MarkChained() { m_chained = 1; }
  // #TextTime: the next text starts its sequence from the first glyph.
  void RestartSequence() { m_sequence = 0; }

  int GlyphCount() const { return m_glyphCount; }
  const TEXT_GLYPH& Glyph(int i) const { return m_glyphs[i]; }

 private:
  // Puts the backup back under the glyph's box and blends the glyph over it.
  void Redraw(const TEXT_GLYPH& glyph, int alpha);
  void Dispose(SharedInt*& counter);

  G_Scene* m_scene;
  TEXT_GLYPH m_glyphs[kTextLayerGlyphs];
  int m_glyphCount = 0;
  int m_eraseLength = 0;
  SharedInt* m_eraseCounter = nullptr;
  int m_sequence = 0;
  int m_chained = 0;
  int m_fadeTime = 0;
  int m_stagger = 0;
  // Set when the pool ran out during the current text: the rest of its
  // glyphs ask no more (one error box, not one per glyph).
  int m_poolExhausted = 0;
};
