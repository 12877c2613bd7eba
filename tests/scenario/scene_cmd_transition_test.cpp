// The scene commands run by the script: page transitions and their timing,
// #Flip before a transition, the character transition running on into its
// line, the drawing-image fill, the text layer's chaining and style fields,
// the animation counters and #CharOut on a character that is not shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "graphics/scene/G_Scene.h"
#include "graphics/scene/G_TextLayer.h"
#include "graphics_fixtures.h"
#include "graphics_tables.h"
#include "platform/headless.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/GameSave.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/Script.h"
#include "scenario/vm/ScriptCommands.h"
#include "shell/ConfigBlock.h"
#include "shell/Timer.h"
#include "support/rgb.h"
#include "support/vm_game.h"

namespace {

using testing_support::VmGame;
using graphicstools::Rgba;
namespace h = plat::headless;

constexpr int kEffectsSetting = 3;

Rgb Shown(int x, int y) {
  Rgb c{};
  g_scene->GetDisplayImage()->GetPixel(x, y, &c.r, &c.g, &c.b);
  return c;
}

void Put(VmGame& vm, const std::string& name, const std::vector<uint8_t>& bytes) {
  vm.dir().Make(name, std::string(bytes.begin(), bytes.end()));
}

// A plain 800 x 600 background of (40, 50, 60).
void PutBackground(VmGame& vm) {
  Put(vm, "bg/room.tig",
      graphicstools::MakeTig(graphicstools::MakePicture(800, 600, [](int, int) { return Rgba{40, 50, 60, 255}; })));
}

// A 40 x 40 red character "char\red.ch", label "normal".
void PutCharacter(VmGame& vm) {
  Put(vm, "char/red.tig",
      graphicstools::MakeTig(graphicstools::MakePicture(40, 40, [](int, int) { return Rgba{200, 0, 0, 255}; })));
  graphicstools::ChLabelSpec pose{"normal", "red.tig", {0, 0, 40, 40}, {}};
  std::string error;
  const auto ch = graphicstools::MakeTable(graphicstools::ChKind(), graphicstools::DescribeCh({pose}), &error);
  ASSERT_FALSE(ch.empty()) << error;
  Put(vm, "char/red.ch", ch);
}

// Steps until switch sw is set (at most limit); the steps taken.
int StepsUntilSet(VmGame& vm, int sw, int limit = 200) {
  int steps = 0;
  while (g_switches[sw] == 0 && steps < limit && vm.game().Step()) ++steps;
  return steps;
}

// Starts the story with the transition effects on or off; its first tick
// comes next.
void Start(VmGame& vm, bool effects) {
  ASSERT_TRUE(vm.StartStory());
  g_settings[kEffectsSetting] = effects ? 1 : 0;
}

TEST(SceneCmd, FadeOfLengthZeroShowsItsLastFrameAndEndsOnTheNextTick) {
  VmGame vm("#GrFill 200 0 0\n#Fade 0 \"\"\n#SwVar 2 1\n#Wait 1000\n");
  Start(vm, true);
  vm.game().Step();
  EXPECT_EQ(g_waitState, 3);
  EXPECT_EQ(Shown(400, 300), (Rgb{200, 0, 0})) << "the final frame is drawn at once";
  vm.game().Step();
  EXPECT_EQ(g_waitState, 0);
  EXPECT_EQ(g_switches[2], 0) << "the tick that ends the wait runs no command";
  vm.game().Step();
  EXPECT_EQ(g_switches[2], 1);
}

TEST(SceneCmd, PageTransitionsWaitTheirLengthWithTheirKind) {
  struct Case {
    const char* command;
    int kind;
  };
  const Case cases[] = {{"#Fade 20 \"\"", 3},     {"#SlideIn 'l' 20", 4},      {"#SlideOut 'r' 20", 5},
                        {"#SlideInAlpha d 20", 6}, {"#SlideOutAlpha u 20", 7}, {"#Roll 'l' 20", 8}};
  for (const Case& c : cases) {
    VmGame vm(std::string(c.command) + "\n#SwVar 2 1\n#Wait 1000\n");
    Start(vm, true);
    g_msgShown = 1;
    vm.game().Step();
    EXPECT_EQ(g_waitState, c.kind) << c.command;
    EXPECT_EQ(g_scene->TransitionKind(), c.kind) << c.command;
    EXPECT_EQ(g_msgShown, 0) << c.command;
    EXPECT_EQ(StepsUntilSet(vm, 2), 21) << c.command << ": 20 ticks, then the script goes on the tick after";
  }
}

TEST(SceneCmd, TransitionAfterFlipFirstRedrawsTheFlippedPage) {
  // The blue fill lands on the page that #Flip just drew from the
  // background; a transition after #Flip draws that page again first, so
  // the fill is gone. Without #Flip the fill is what the slide brings in.
  struct Case {
    const char* flip;
    Rgb shown;
  };
  for (const Case& c : {Case{"#Flip\n", Rgb{40, 50, 60}}, Case{"", Rgb{0, 0, 200}}}) {
    VmGame vm(std::string("#BGLoad \"bg\\room.tig\"\n") + c.flip + "#GrFill 0 0 200\n#SlideIn 'l' 0\n#SwVar 2 1\n#Wait 1000\n");
    PutBackground(vm);
    Start(vm, true);
    StepsUntilSet(vm, 2);
    EXPECT_EQ(g_switches[2], 1);
    EXPECT_EQ(g_flipFlag, 0) << c.flip;
    EXPECT_EQ(Shown(400, 300), c.shown) << c.flip;
  }
}

TEST(SceneCmd, FadeAfterFlipWipesByTheRuleOverTheRedrawnPage) {
  // The rule goes into the alpha of the page #Flip drew: it must be loaded
  // after the page is drawn again, or the redraw wipes it out.
  VmGame vm("#GrFill 200 0 0\n#BGLoad \"bg\\room.tig\"\n#Flip\n#Fade 20 \"rule\\half.tig\"\n#SwVar 2 1\n#Wait 1000\n");
  PutBackground(vm);
  // A 64 x 64 rule, dark on its left half: those pixels change first.
  Put(vm, "rule/half.tig", graphicstools::MakeTig(graphicstools::MakePicture(64, 64, [](int x, int) {
        return Rgba{0, 0, static_cast<uint8_t>(x < 32 ? 0 : 255), 255};
      })));
  Start(vm, true);
  vm.game().Run(11);
  ASSERT_EQ(g_waitState, 3);
  const Rgb dark = Shown(10, 70);
  EXPECT_LE(std::abs(dark.r - 40) + std::abs(dark.g - 50) + std::abs(dark.b - 60), 3)
      << "dark rule pixels: the new page, " << dark;
  EXPECT_EQ(Shown(40, 70), (Rgb{200, 0, 0})) << "bright rule pixels: still the old page";
  StepsUntilSet(vm, 2);
  EXPECT_EQ(Shown(40, 70), (Rgb{40, 50, 60}));
  EXPECT_TRUE(h::Boxes().empty());
}

TEST(SceneCmd, FlipAndCharExecTakeTheMessageOffTheWindow) {
  struct Case {
    const char* command;
    int msgShown;
  };
  // Without a shown message the characters' parts stop animating under it.
  for (const Case c : {Case{"#Flip", 0}, Case{"#CharExec 20", 0}, Case{"#CharExec 0", 0}, Case{"#GrCopy", 1}}) {
    VmGame vm(std::string(c.command) + "\n#Wait 1000\n");
    Start(vm, true);
    g_msgShown = 1;
    vm.game().Step();
    EXPECT_EQ(g_msgShown, c.msgShown) << c.command;
  }
}

TEST(SceneCmd, GrFillFillsTheWholeDrawImageWithAlphaZero) {
  VmGame vm("#GrFill 10 20 30\n#SwVar 2 1\n#Wait 1000\n");
  Start(vm, true);
  StepsUntilSet(vm, 2);
  G_Image* page = g_scene->GetDrawImage();
  const std::pair<int, int> points[] = {{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 300}};
  for (const auto& [x, y] : points) {
    const uint8_t* p = page->Row(y) + 4 * x;
    EXPECT_EQ((Rgb{p[2], p[1], p[0]}), (Rgb{10, 20, 30})) << x << "," << y;
    EXPECT_EQ(p[3], 0) << "alpha at " << x << "," << y;
  }
}

TEST(SceneCmd, CharExecWaitsItsLengthOrRunsOnIntoTheLine) {
  {
    VmGame vm("#CharExec 30\n#SwVar 2 1\n#Wait 1000\n");
    Start(vm, true);
    vm.game().Step();
    EXPECT_EQ(g_waitState, 12);
    EXPECT_EQ(StepsUntilSet(vm, 2), 31);
  }
  // Complete at once (effects off, or no length): the line that follows
  // starts in the same tick; any other command waits for the next tick.
  struct Case {
    bool effects;
    const char* story;
    int waitAfterFirstTick;
  };
  const Case cases[] = {{false, "#CharExec 30\n#TalkStart \"\" \"a\"\n", 1},
                        {true, "#CharExec 0\n#TalkStart \"\" \"a\"\n", 1},
                        {false, "#CharExec 30\n#SwVar 2 1\n#TalkStart \"\" \"a\"\n", 12}};
  for (const Case& c : cases) {
    VmGame vm(std::string(c.story) + "#Wait 1000\n");
    Start(vm, c.effects);
    vm.game().Step();
    EXPECT_EQ(g_waitState, c.waitAfterFirstTick) << c.story;
  }
}

TEST(SceneCmd, CharacterComesInWithTheCharacterTransition) {
  VmGame vm("#CharLoad 0 \"char\\red.ch\" 0 \"normal\"\n#CharIn 0 100 200 -30000 0\n#CharExec 0\n#SwVar 2 1\n#Wait 1000\n");
  PutCharacter(vm);
  Start(vm, true);
  StepsUntilSet(vm, 2);
  EXPECT_EQ(g_switches[2], 1);
  EXPECT_TRUE(h::Boxes().empty());
  Rgb c{};
  g_scene->GetDrawImage()->GetPixel(110, 210, &c.r, &c.g, &c.b);
  EXPECT_EQ(c, (Rgb{200, 0, 0}));
}

TEST(SceneCmd, CharOutOfACharacterNotYetShownEndsTheGame) {
  // Loaded and coming in, but the character transition has not run.
  VmGame vm("#CharLoad 0 \"char\\red.ch\" 0 \"normal\"\n#CharIn 0 100 200 -30000 0\n#CharOut 0 0 0\n#Wait 1000\n");
  PutCharacter(vm);
  Start(vm, true);
  vm.game().Run(5);
  ASSERT_EQ(h::Boxes().size(), 1u);
  const std::string expected = "未登場のキャラバッファ「0」に対して「CharOut」が要求されました";
  EXPECT_EQ(h::Boxes()[0].text.substr(0, expected.size()), expected) << "then the script position";
  EXPECT_EQ(h::Boxes()[0].caption, "スクリプトエラー#CharOut");
  EXPECT_TRUE(vm.game().Ended());
}

TEST(SceneCmd, ASaveWhileACharacterComesInLoadsItArrived) {
  VmGame vm(
      "#BGLoad \"bg\\room.tig\"\n#CharLoad 0 \"char\\red.ch\" 0 \"normal\"\n#CharIn 0 100 200 -30000 0\n"
      "#TalkStart \"\" \"a\"\n#TalkEnd\n#CharExec 0\n#SwVar 2 1\n"
      "#TalkStart \"\" \"b\"\n#TalkEnd\n#CharOut 0 -30000 0\n#CharExec 0\n#SwVar 3 1\n#Wait 1000\n");
  PutBackground(vm);
  PutCharacter(vm);
  Start(vm, true);
  g_settings[0] = 9;
  for (int k = 0; k < 20 && g_waitState != 1; ++k) vm.game().Step();
  ASSERT_EQ(g_waitState, 1);
  ASSERT_EQ(SaveGame(kQuickSaveSlot), 1);
  ASSERT_EQ(LoadGame(kQuickSaveSlot), 1);
  vm.game().Run(3);
  EXPECT_EQ(g_scene->Character(0)->getState(), kCharShown);
  EXPECT_EQ(Shown(110, 210), (Rgb{200, 0, 0})) << "drawn by the load's redraw";
  // Both lines are clicked through: the character leaves without a box.
  for (int line = 0; line < 2; ++line) {
    h::PressButton(true);
    vm.game().Run(2);
    h::ReleaseButton(true);
    vm.game().Run(5);
  }
  EXPECT_EQ(g_switches[2], 1);
  EXPECT_EQ(g_switches[3], 1);
  EXPECT_TRUE(h::Boxes().empty());
  EXPECT_EQ(g_scene->Character(0)->getState(), kCharIdle);
}

TEST(SceneCmd, ScriptNamesOutsideTheDataFolderAreRefused) {
  for (const char* story : {"#BGLoad \"..\\x.tig\"\n", "#CharLoad 0 \"..\\x.ch\" 0 \"normal\"\n",
                            "#Fade 10 \"..\\rule.tig\"\n"}) {
    VmGame vm(std::string(story) + "#Wait 1000\n");
    Start(vm, true);
    vm.game().Run(5);
    ASSERT_EQ(h::Boxes().size(), 1u) << story;
    EXPECT_EQ(h::Boxes()[0].caption, "FILE LOAD ERROR") << story;
  }
}

TEST(SceneCmd, GrMoveCopiesTheOtherPageAndYields) {
  VmGame vm("#GrFill 0 200 0\n#GrCopy\n#GrFill 0 0 0\n#GrMove 100 0\n#SwVar 2 1\n#Wait 1000\n");
  Start(vm, true);
  vm.game().Step();
  EXPECT_EQ(g_switches[2], 0) << "#GrMove yields";
  Rgb left{}, right{};
  g_scene->GetDrawImage()->GetPixel(50, 300, &left.r, &left.g, &left.b);
  g_scene->GetDrawImage()->GetPixel(150, 300, &right.r, &right.g, &right.b);
  EXPECT_EQ(left, (Rgb{0, 0, 0}));
  EXPECT_EQ(right, (Rgb{0, 200, 0}));
}

TEST(SceneCmd, TextCommandsChainIntoOneRevealAndSetTheStyle) {
  VmGame vm("#TextTime 4 2\n#TextDraw 10 10 24 \"ab\"\n#TextColor 1 2 3\n#TextDraw 10 50 24 \"cd\"\n"
            "#SwVar 2 1\n#Wait 1000\n");
  Start(vm, true);
  vm.game().Step();
  EXPECT_EQ(g_waitState, 17) << "the last text yields to the reveal";
  EXPECT_EQ(g_textStyle[15], 1);
  EXPECT_EQ(g_textStyle[16], 2);
  EXPECT_EQ(g_textStyle[17], 3);
  EXPECT_EQ(g_textStyle[18], 4);
  EXPECT_EQ(g_textStyle[19], 2);
  EXPECT_EQ(g_scene->GetTextLayer()->GlyphCount(), 4) << "both texts in one layer";
  // One sequence: the last glyph waits 4 + 3 x 2 ticks, then the reveal ends.
  const int steps = StepsUntilSet(vm, 2);
  EXPECT_GE(steps, 10);
  EXPECT_LE(steps, 12);
}

TEST(SceneCmd, TextEraseWaitsForTheFadeOut) {
  VmGame vm("#TextTime 0 0\n#TextDraw 10 10 24 \"ab\"\n#TextErase 10\n#SwVar 2 1\n#Wait 1000\n");
  Start(vm, true);
  StepsUntilSet(vm, 2, 5);
  EXPECT_EQ(g_waitState, 18);
  StepsUntilSet(vm, 2);
  EXPECT_EQ(g_switches[2], 1);
  EXPECT_EQ(g_scene->GetTextLayer()->GlyphCount(), 0) << "the erased text is forgotten";
}

TEST(SceneCmd, AnimeStartRestartsItsCounterAndIgnoresOthers) {
  VmGame vm("#AnimeStart 2 3 0 0\n#AnimeStart 12 0 0 0\n#AnimeStart -1 0 0 0\n#DefAnime 1 2 3 4\n#AnimeStop 1 2 3\n"
            "#AnimeInit 1 2\n#SwVar 2 1\n#Wait 1000\n");
  Start(vm, true);
  for (SharedInt& c : g_animCounters) c = 77;
  vm.game().Step();
  EXPECT_EQ(g_switches[2], 1);
  // The others only count down with the timer.
  for (int i = 0; i < 48; ++i) {
    if (i == 11) EXPECT_EQ(g_animCounters[i].load(), 0);
    else EXPECT_GE(g_animCounters[i].load(), 70) << i;
  }
  EXPECT_TRUE(h::Boxes().empty());
}

}  // namespace
