// The present: only what changed since the last present reaches the front
// image and the window, and a present of an unchanged picture draws nothing;
// the window still shows exactly the picture after full and partial presents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "platform/front_image.h"
#include "platform/sdl/sdl_window.h"
#include "platform/window.h"

namespace {

constexpr int kW = plat::kFrontWidth, kH = plat::kFrontHeight;

// A picture in the game's layout (bottom-up rows), of noise.
struct Picture {
  Picture() : bytes(static_cast<size_t>(kW) * kH * 4) {
    std::mt19937 random(7);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  }
  plat::MemDC dc() { return plat::MemDC{bytes.data(), kW, kH}; }
  uint8_t* at(int x, int y) { return bytes.data() + (static_cast<size_t>(kH - 1 - y) * kW + x) * 4; }
  // The top-down form the front image and the window hold.
  std::vector<uint8_t> topDown() const {
    std::vector<uint8_t> out(bytes.size());
    for (int y = 0; y < kH; ++y) std::memcpy(&out[static_cast<size_t>(y) * kW * 4], &bytes[static_cast<size_t>(kH - 1 - y) * kW * 4], kW * 4);
    return out;
  }
  std::vector<uint8_t> bytes;
};

bool SameRect(const plat::Rect& a, const plat::Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(FrontImageTest, OnlyTheChangedLinesAreCopiedAndReported) {
  Picture picture;
  std::vector<uint8_t> front(picture.bytes.size(), 0);
  plat::MemDC dc = picture.dc();
  ASSERT_EQ(plat::UpdateFrontImage(front.data(), dc, nullptr, 0).size(), 1u) << "the first present changes all";
  EXPECT_EQ(front, picture.topDown());
  EXPECT_TRUE(plat::UpdateFrontImage(front.data(), dc, nullptr, 0).empty()) << "nothing changed";

  // Runs of changed lines: pixels (10, 20) and (30, 21) make one; (700,
  // 400) and (5, 402) make two, as line 401 is unchanged.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{10, 20}, {30, 21}, {700, 400}, {5, 402}}) picture.at(x, y)[1] ^= 0xFF;
  const std::vector<plat::Rect> changed = plat::UpdateFrontImage(front.data(), dc, nullptr, 0);
  ASSERT_EQ(changed.size(), 3u);
  EXPECT_TRUE(SameRect(changed[0], plat::Rect{10, 20, 31, 22}));
  EXPECT_TRUE(SameRect(changed[1], plat::Rect{700, 400, 701, 401}));
  EXPECT_TRUE(SameRect(changed[2], plat::Rect{5, 402, 6, 403}));
  EXPECT_EQ(front, picture.topDown());

  // Given rectangles limit the look: a change outside them stays unseen.
  picture.at(100, 100)[0] ^= 1;
  picture.at(500, 500)[2] ^= 1;
  const plat::Rect only{90, 90, 110, 110};
  const std::vector<plat::Rect> inside = plat::UpdateFrontImage(front.data(), dc, &only, 1);
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_TRUE(SameRect(inside[0], plat::Rect{100, 100, 101, 101}));
  EXPECT_NE(front, picture.topDown());
  EXPECT_EQ(plat::UpdateFrontImage(front.data(), dc, nullptr, 0).size(), 1u);
  EXPECT_EQ(front, picture.topDown());
}

class SdlPresentTest : public ::testing::Test {
 protected:
  explicit SdlPresentTest(const char* renderer = nullptr) : renderer_(renderer) {}
  void SetUp() override {
    if (renderer_) SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer_);
    const plat::FrameMetrics m = plat::GetFrameMetrics();
    plat::WindowDesc desc;
    desc.title = "Mirefall";
    desc.width = kW + 2 * m.frameX;
    desc.height = kH + 2 * m.frameY + m.caption;
    window = plat::CreateMainWindow(desc);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    plat::ShowWindow(window);
  }
  void TearDown() override {
    plat::DestroyWindow(window);
    if (renderer_) SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  }

  // What the window's renderer holds now, top-down B, G, R, A.
  std::vector<uint8_t> Shown() {
    std::vector<uint8_t> out(static_cast<size_t>(kW) * kH * 4);
    SDL_RenderReadPixels(window->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kW * 4);
    return out;
  }
  // Paints the renderer's target black without a present: a later present
  // that draws anything covers it.
  void Blacken() {
    SDL_SetRenderDrawColor(window->renderer, 0, 0, 0, 255);
    SDL_RenderClear(window->renderer);
  }
  // The colour bytes only: the window ignores the fourth byte.
  static std::vector<uint8_t> Colours(std::vector<uint8_t> pixels) {
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
    return pixels;
  }

  plat::Window* window = nullptr;

 private:
  const char* renderer_;
};

// The software renderer draws into the window's own pixels: a present
// draws only the rows that changed.
class SdlSoftwarePresentTest : public SdlPresentTest {
 protected:
  SdlSoftwarePresentTest() : SdlPresentTest("software") {}
};

TEST_F(SdlPresentTest, TheWindowShowsThePictureAndNothingIsDrawnWhenNothingChanged) {
  Picture picture;
  plat::MemDC dc = picture.dc();
  plat::Present(window, dc, nullptr, 0);
  EXPECT_EQ(Colours(Shown()), Colours(picture.topDown()));

  Blacken();
  plat::Present(window, dc, nullptr, 0);
  EXPECT_NE(Colours(Shown()), Colours(picture.topDown())) << "an unchanged picture is not drawn again";
  plat::sdl::RedrawWindow(window);  // as after an expose
  EXPECT_EQ(Colours(Shown()), Colours(picture.topDown()));

  // A full present after a change and a partial one: the window shows the
  // whole picture, the changed parts included.
  for (int y = 200; y < 260; ++y) picture.at(300 + y % 7, y)[0] ^= 0x5A;
  plat::Present(window, dc, nullptr, 0);
  EXPECT_EQ(Colours(Shown()), Colours(picture.topDown()));
  for (int y = 500; y < 524; ++y) std::memset(picture.at(40, y), y, 24 * 4);
  const plat::Rect cell{40, 500, 64, 524};
  plat::Present(window, dc, &cell, 1);
  EXPECT_EQ(Colours(Shown()), Colours(picture.topDown()));
}

TEST_F(SdlPresentTest, AWholePresentOfTheSameGenerationIsNotLookedAt) {
  Picture picture;
  plat::MemDC dc = picture.dc();
  dc.generation = 5;
  plat::Present(window, dc, nullptr, 0);
  const std::vector<uint8_t> first = Colours(picture.topDown());
  EXPECT_EQ(Colours(Shown()), first);
  // Pixels written without a new generation (which the game's images never
  // do) stay unseen by a whole present; a new generation shows them.
  picture.at(10, 10)[0] ^= 0xFF;
  plat::Present(window, dc, nullptr, 0);
  EXPECT_EQ(Colours(Shown()), first);
  dc.generation = 6;
  plat::Present(window, dc, nullptr, 0);
  EXPECT_EQ(Colours(Shown()), Colours(picture.topDown()));
}

TEST_F(SdlSoftwarePresentTest, APresentDrawsOnlyTheChangedRows) {
  ASSERT_TRUE(window->softwareRenderer);
  Picture picture;
  plat::MemDC dc = picture.dc();
  plat::Present(window, dc, nullptr, 0);
  ASSERT_EQ(Colours(Shown()), Colours(picture.topDown()));

  // The window's pixels are blackened behind the renderer's back: what a
  // present draws shows up against black.
  Blacken();
  for (int y = 200; y < 260; ++y) picture.at(300 + y % 7, y)[0] ^= 0x5A;
  plat::Present(window, dc, nullptr, 0);
  const std::vector<uint8_t> shown = Colours(Shown()), want = Colours(picture.topDown());
  const size_t line = static_cast<size_t>(kW) * 4;
  for (int y : {0, 199, 260, kH - 1}) {
    EXPECT_EQ(std::count(shown.begin() + y * line, shown.begin() + (y + 1) * line, 0), static_cast<long>(line))
        << "line " << y << " was drawn";
  }
  for (int y = 200; y < 260; ++y) {
    ASSERT_TRUE(std::equal(shown.begin() + y * line + 4 * 300, shown.begin() + y * line + 4 * 307, want.begin() + y * line + 4 * 300))
        << "changed line " << y;
  }

  // A redraw of the window (an expose) shows all of it again.
  plat::sdl::RedrawWindow(window);
  EXPECT_EQ(Colours(Shown()), want);
}

}  // namespace
