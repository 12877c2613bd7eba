// Every way of writing an image's pixels gives it a new generation (the
// present skips looking at a picture whose generation it has shown), and
// reading leaves the generation as it is.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/pixels/BlitBatch.h"
#include "graphics/pixels/G_Image.h"

namespace {

// Read afresh through GetMemDC at each call, so the value is the one after the latest write.
uint64_t Generation(G_Image& image) { return image.GetMemDC()->generation; }

TEST(ImageGenerationTest, EveryWriteGivesANewGenerationAndReadsKeepIt) {
  G_Image page, picture, other;
  ASSERT_EQ(page.Create(64, 48), 1);
  ASSERT_EQ(picture.Create(32, 32), 1);
  ASSERT_EQ(other.Create(64, 48), 1);
  // A uniform alpha of 200 is neither 0 nor 255, so the analysis classes the picture as blended,
  // and Draw is tested with that mode.
  picture.SetAlpha(200);
  picture.AnalyzeAlpha(0);
  const uint8_t glyph[4 * 4] = {64, 64, 64, 64, 32, 32, 32, 32, 1, 1, 1, 1, 0, 0, 0, 0};
  // 8 x 8 pixels of 4 bytes, the size that WriteRaw and ReadRaw use below.
  std::vector<uint8_t> raw(8 * 8 * 4, 9);
  struct Case {
    const char* name;
    std::function<void()> write;
  };
  // Each entry changes page. In the blits the object called is the source and page is passed as
  // the destination. The batch is destroyed when its lambda returns, so its blit is finished
  // before the generation is compared. Every entry has its own baseline, so one that left the
  // generation alone could not hide behind another.
  const std::vector<Case> writes = {
      {"Draw", [&] { picture.Draw(&page, 0, 0, 0, 0, 3, 3); }},
      {"DrawClipped", [&] { picture.DrawClipped(&page, 0, 0, 0, 0, 0, 0, 2, 2, 5, 5); }},
      {"Copy", [&] { picture.Copy(&page, 0, 0, 0, 0, 1, 1); }},
      {"Copy of whole rows", [&] { other.Copy(&page, 0, 0, 0, 0, 0, 0); }},
      {"Copy2x", [&] { picture.Copy2x(&page, 0, 0, 4, 4, 0, 0); }},
      {"DrawAlpha", [&] { picture.DrawAlpha(&page, 100, 0, 0, 0, 0, 0, 0); }},
      {"DrawAlphaMode", [&] { picture.DrawAlphaMode(&page, 100, 0, 0, 0, 0, 0, 0); }},
      {"CrossFade into", [&] { other.CrossFade(&other, &page, 50, 0, 0, 0, 0, 0, 0); }},
      {"RuleWipe into", [&] { other.RuleWipe(&other, &page, 50, 0, 0, 0, 0, 0, 0); }},
      {"AlphaFromTile", [&] { picture.AlphaFromTile(&page, 10, 10, 0, 0); }},
      {"StretchToDC", [&] { other.StretchToDC(&page, 0, 0, 0, 0, 0, 0, 8, 6); }},
      {"BlendGlyph", [&] { page.BlendGlyph(glyph, 2, 2, 4, 4, 4, 255, 0, 0); }},
      {"PaintGlyph", [&] { page.PaintGlyph(glyph, 2, 2, 4, 4, 4, 255, 0, 0); }},
      {"Fill", [&] { page.Fill(1, 2, 3, 0, 0, 5, 5); }},
      {"WriteRaw", [&] { page.WriteRaw(raw.data(), 0, 0, 8, 8); }},
      {"SetAlpha", [&] { page.SetAlpha(7); }},
      {"SetAlphaOfVisible", [&] { page.SetAlphaOfVisible(8); }},
      {"Grey", [&] { page.Grey(); }},
      {"Sepia", [&] { page.Sepia(); }},
      {"a batched blit", [&] { BlitBatch batch(&page); picture.Draw(&page, 0, 0, 0, 0, 9, 9); }},
      {"Create", [&] { page.Create(64, 48); }},
  };
  for (const Case& c : writes) {
    const uint64_t before = Generation(page);
    c.write();
    // Greater, not just different: the number must rise, so an older value never comes back.
    EXPECT_GT(Generation(page), before) << c.name;
  }
  int r, g, b;
  const uint64_t before = Generation(page);
  page.GetPixel(1, 1, &r, &g, &b);
  page.ReadRaw(raw.data(), 0, 0, 8, 8);
  page.Draw(&other, 0, 0, 0, 0, 0, 0);  // page is only the source here
  EXPECT_EQ(Generation(page), before);
  // Release counts as a change too, and the generation can still be read from the empty image.
  page.Release();
  EXPECT_GT(Generation(page), before) << "Release";
}

}  // namespace
