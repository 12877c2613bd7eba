// The choices of #Select: the hit areas with their bounds, the pressed look,
// the jump to the chosen label, and a page left clean after the click.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/App.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Scene.h"
#include "platform/headless.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/text/Choices.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/Script.h"

#include "support/vm_game.h"

namespace {

using testing_support::VmGame;
namespace h = plat::headless;

// Each label sets a switch of its own, so the switches tell which label ran. The long #Wait after
// it holds the script there, or label one would run on into label two and set both. The #Wait 2 at
// the start leaves a step in which the page can be sampled before the choices are drawn.
constexpr char kStory[] =
    "#SelNormalColor 255 255 255\n#SelReverceColor 255 255 0\n#Wait 2\n"
    "#Select one \"First\" two \"Second\"\n#SelectEnd\n"
    "#Label one\n#SwVar 1 1\n#Wait 1000\n"
    "#Label two\n#SwVar 2 1\n#Wait 1000\n";

// A sum of the pixels where the two choices are drawn.
uint64_t ChoiceAreaSum() {
  uint64_t sum = 0;
  G_Image* page = g_scene->GetDrawImage();
  // Rows 184 to 371 take in both choices, as the second lies 120 rows below the first: their hit
  // areas start at 200 and 320.
  for (int y = 184; y < 184 + 120 + 68; y += 2) {
    for (int x = 84; x < 720; x += 2) {
      int r = 0, g = 0, b = 0;
      page->GetPixel(x, y, &r, &g, &b);
      // Multiplying by 31 before adding makes the sum depend on where a pixel lies, so the same
      // colours in other places give another value. Overflow is harmless: unsigned arithmetic
      // wraps.
      sum = sum * 31 + static_cast<uint64_t>(r * 65536 + g * 256 + b);
    }
  }
  return sum;
}

TEST(ChoiceSelect, HitAreasIncludeTheirBounds) {
  VmGame vm(kStory);
  ASSERT_TRUE(vm.StartStory());
  // Four steps take the script past #Wait 2 and into the wait of #Select.
  vm.game().Run(4);
  ASSERT_EQ(g_waitState, 2);
  struct Case {
    int x, y, choice;
  };
  // Opposite corners of the first area, (112, 200) and (688, 244), still hit, while x = 111, x =
  // 689, y = 199 and y = 245 are one pixel outside and must give -1. The last two cases are the
  // top and bottom rows of the second area.
  const Case cases[] = {{112, 200, 0}, {688, 244, 0}, {111, 200, -1}, {400, 245, -1},
                        {400, 199, -1}, {689, 320, -1}, {400, 320, 1}, {400, 364, 1}};
  for (const Case c : cases) {
    h::SetCursor(c.x, c.y);
    // The cursor is only posted to the platform here; the game has to run before g_choiceIndex
    // follows it.
    vm.game().Run(2);
    EXPECT_EQ(g_choiceIndex, c.choice) << c.x << "," << c.y;
  }
  EXPECT_EQ(g_conTextFlag, 1) << "the context menu is offered while the choice waits";
}

TEST(ChoiceSelect, ReleaseOverAChoiceJumpsToItsLabelAndCleansThePage) {
  VmGame vm(kStory);
  ASSERT_TRUE(vm.StartStory());
  vm.game().Step();
  // Sampled while #Wait 2 still holds the script, so this is the page without choices that the
  // last check compares with.
  const uint64_t before = ChoiceAreaSum();
  vm.game().Run(3);
  ASSERT_EQ(g_waitState, 2);
  EXPECT_NE(ChoiceAreaSum(), before) << "the choices are drawn";
  // A release outside every hit area chooses nothing.
  // Buttons reach the game's latch two steps after they are posted.
  h::SetCursor(50, 50);
  h::PressButton(true);
  vm.game().Run(3);
  h::ReleaseButton(true);
  vm.game().Run(3);
  EXPECT_EQ(g_waitState, 2);
  // This point lies in the second area, rows 320 to 364.
  h::SetCursor(400, 330);
  vm.game().Run(2);
  // Taken after the hover has settled and before the press, so the difference checked below comes
  // from the button alone.
  const uint64_t hovered = ChoiceAreaSum();
  h::PressButton(true);
  vm.game().Run(3);
  EXPECT_EQ(g_choiceIndex, 1);
  EXPECT_NE(ChoiceAreaSum(), hovered) << "the pressed look differs from the hovered one";
  h::ReleaseButton(true);
  vm.game().Run(4);
  // Switch 2 set with switch 1 still clear shows a jump straight to label two, not a run through
  // label one.
  EXPECT_EQ(g_switches[2], 1);
  EXPECT_EQ(g_switches[1], 0);
  EXPECT_EQ(g_choiceDirty, 0);
  EXPECT_EQ(g_conTextFlag, 0);
  EXPECT_EQ(ChoiceAreaSum(), before) << "no trace of the choices is left";
}

// A sum of the pixels of the page's bottom rows, where a fourth choice lies.
uint64_t BottomRowsSum() {
  uint64_t sum = 0;
  G_Image* page = g_scene->GetDrawImage();
  // Row 544 is the top of the fourth choice, 184 + 3 * 120, and the loop stops at the page's edge,
  // row 600.
  for (int y = 544; y < 600; y += 2) {
    for (int x = 84; x < 720; x += 2) {
      int r = 0, g = 0, b = 0;
      page->GetPixel(x, y, &r, &g, &b);
      sum = sum * 31 + static_cast<uint64_t>(r * 65536 + g * 256 + b);
    }
  }
  return sum;
}

TEST(ChoiceSelect, AFourthChoiceIsCutAtThePageEdgeAndCanBeChosen) {
  // Labels a, b and c run on into the same #SwVar, so choosing one of the first three would set
  // switch 1, and only d sets switch 4.
  VmGame vm(
      "#Wait 2\n#Select a \"A\" b \"B\" c \"C\" d \"D\"\n#SelectEnd\n"
      "#Label a\n#Label b\n#Label c\n#SwVar 1 1\n#Wait 1000\n#Label d\n#SwVar 4 1\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  vm.game().Step();
  const uint64_t before = BottomRowsSum();
  vm.game().Run(3);
  ASSERT_EQ(g_waitState, 2);
  EXPECT_EQ(g_choiceRects[3].top, 544);
  EXPECT_NE(BottomRowsSum(), before) << "the fourth choice's upper part is drawn";
  // The hit area starts 16 rows below a choice's top, here at 560, so row 570 is inside it and
  // still on the page.
  vm.game().Click(400, 570);
  EXPECT_EQ(g_switches[4], 1);
  EXPECT_EQ(g_switches[1], 0);
  EXPECT_EQ(BottomRowsSum(), before) << "taken off whole";
}

TEST(ChoiceSelect, TwelveChoicesAreShownAndMoreEndTheGame) {
  for (const int count : {12, 13}) {
    std::string story = "#Select";
    // The choices may share one label, since the test looks at their number and not at the jump.
    for (int i = 0; i < count; ++i) story += " one \"" + std::to_string(i) + "\"";
    VmGame vm(story + "\n#SelectEnd\n#Label one\n#SwVar 1 1\n#Wait 1000\n");
    ASSERT_TRUE(vm.StartStory());
    vm.game().Run(3);
    if (count == 12) {
      EXPECT_TRUE(h::Boxes().empty());
      EXPECT_EQ(g_waitState, 2);
      EXPECT_EQ(g_linesPending, 12);
      continue;
    }
    ASSERT_EQ(h::Boxes().size(), 1u);
    // rfind with position 0 tests for a prefix, so whatever follows this sentence in the box is
    // left open.
    EXPECT_EQ(h::Boxes()[0].text.rfind("選択肢の数が１２を超えています。", 0), 0u);
    EXPECT_EQ(h::Boxes()[0].caption, "スクリプトエラー");
    EXPECT_TRUE(vm.game().Ended());
  }
}

TEST(ChoiceSelect, SelectEndWithoutAChoiceJumpsNowhere) {
  // As after leaving a choice for the title: no choice was made.
  VmGame vm("#Wait 2\n#SelectEnd\n#SwVar 1 1\n#Wait 1000\n#Label far\n#SwVar 2 1\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  // Set by hand after the start and before the script gets past #Wait 2 to #SelectEnd, which then
  // finds -1 as the choice.
  g_choiceIndex = -1;
  g_choiceLabels[0] = 0;
  vm.game().Run(6);
  EXPECT_TRUE(h::Boxes().empty());
  EXPECT_EQ(g_switches[1], 1) << "the script goes on after it";
  EXPECT_EQ(g_switches[2], 0);
}

TEST(ChoiceSelect, SelectWithoutChoicesDoesNotWait) {
  VmGame vm("#Select count=0\n#SelectEnd\n#SwVar 1 1\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  // If #Select waited here, nothing would release it and switch 1 would stay 0.
  vm.game().Run(3);
  EXPECT_EQ(g_switches[1], 1);
}

}  // namespace
