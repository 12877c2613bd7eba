// A trip started with a blinking character on the scene: the fishing screen
// covers the page, so the character's cells never show through it, with the
// trip's menu open or not, while its animation keeps running.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "e2e/fishing_game.h"
#include "graphics/scene/GChar.h"
#include "graphics_fixtures.h"
#include "graphics_tables.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/Script.h"
#include "shell/Helpers.h"

namespace fishing_e2e {
namespace {

using graphicstools::Rgba;

constexpr Rgba kBody{200, 0, 250, 255}, kCell0{250, 0, 250, 255}, kCell1{250, 0, 200, 255};

class CharCellsTrip : public FishingGame {
 protected:
  void PutFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    m_dir.Make("game/" + name, std::string(bytes.begin(), bytes.end()));
  }
  // A 40 x 40 character at (380, 60) whose 10 x 10 part at (5, 5) blinks
  // every 5 ticks, over a plain room, then a line, then the trip.
  void Scene() {
    PutFile("bg/room.tig", graphicstools::MakeTig(graphicstools::MakePicture(800, 600, [](int, int) {
              return Rgba{40, 50, 60, 255};
            })));
    PutFile("char/red.tig", graphicstools::MakeTig(graphicstools::MakePicture(40, 50, [](int x, int y) {
              return y < 40 ? kBody : (x < 10 ? kCell0 : kCell1);
            })));
    graphicstools::ChLabelSpec pose{"normal", "red.tig", {0, 0, 40, 40}, {}};
    pose.layers[0] = graphicstools::ChLayerSpec{0, 40, 10, 10, 5, 5, 2, 1, {{0, 5}, {1, 5}}};
    std::string error;
    const auto ch = graphicstools::MakeTable(graphicstools::ChKind(), graphicstools::DescribeCh({pose}), &error);
    ASSERT_FALSE(ch.empty()) << error;
    PutFile("char/red.ch", ch);
    Story(StoryHead() +
          "#BGLoad \"bg\\room.tig\"\n#CharLoad 0 \"red\" 0 \"normal\"\n#CharIn 0 380 60 -30000 0\n#CharExec 0\n"
          "#TalkStart \"\" \"off to fish\"\n#TalkEnd\n"
          "#FishingPoint \"fish\\point1.dat\"\n#FishingPartner 1 \"fish\\mina.dat\"\n"
          "#FishingRule \"fish\\rule1.dat\"\n#Fishing trip_score\n#End\n");
  }
  // Pixels of the character's colours in the game area of the window.
  static int CharacterPixels() {
    const std::vector<uint8_t>& f = plat::headless::FrontImage();
    int n = 0;
    for (size_t p = 0; p + 3 < f.size(); p += 4) {
      for (const Rgba& c : {kBody, kCell0, kCell1}) n += f[p] == c.b && f[p + 1] == c.g && f[p + 2] == c.r;
    }
    return n;
  }
};

TEST_F(CharCellsTrip, TheCellsStayUnderTheFishingScreenAndItsMenu) {
  Scene();
  Fishing_ResetState();
  m_game = std::make_unique<harness::Game>(m_data);
  ASSERT_TRUE(m_game->Started());
  SetRandSeed(2);
  m_game->Run(20);
  m_game->Click(80, 35);
  ASSERT_TRUE(RunUntil([] { return g_waitState == 1 && g_msgState == 2; }, 300)) << "the line before the trip";
  m_game->Step();
  ASSERT_GT(CharacterPixels(), 1500) << "the character is on the scene";
  m_game->Click(400, 200);
  ASSERT_TRUE(RunUntil([] { return g_fishParts != nullptr; }, 200)) << "no trip started";
  player.plan = Plan::kIdle;
  ASSERT_TRUE(PlayTo(1));

  int steps = 0;
  const auto watch = [this, &steps](const char* what) {
    for (int i = 0; i < 60; ++i) {
      ASSERT_TRUE(m_game->Step());
      steps += g_charDirtyRects[0][0].flag;
      ASSERT_EQ(CharacterPixels(), 0) << what << ", step " << i;
    }
  };
  watch("aiming");
  Click(750, 20);
  ASSERT_EQ(g_fishMenuOpen, 1);
  watch("the menu open");
  EXPECT_GT(steps, 10) << "the part animation ran under the trip";
}

}  // namespace
}  // namespace fishing_e2e
