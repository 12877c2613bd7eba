// The game's text: Shift-JIS strings drawn with anti-aliased glyphs on a
// fixed grid. A single-byte character advances by size / 2 and a double-byte
// one by size, whatever the glyph's width; the glyph's left bearing and its
// height above the baseline place it inside its cell. (x, y) is the top-left
// of the first cell; size is the font's cell height in pixels.
#pragma once

class G_Image;
class G_TextLayer;

// Blends the colour (ints used as bytes) into the image through each glyph
// (G_Image::BlendGlyph). face null: "ＭＳ ゴシック".
void drawString(G_Image* image, const char* text, int x, int y, int size, int r, int g, int b,
                const char* face = nullptr);
// Paints the colour with each glyph's coverage as alpha
// (G_Image::PaintGlyph), and registers every glyph's box with the text
// layer; spaces register nothing.
void drawStringLayer(G_Image* image, const char* text, int x, int y, int size, int r, int g, int b,
                     const char* face, G_TextLayer* layer);
