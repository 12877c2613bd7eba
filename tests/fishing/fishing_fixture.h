// A base folder for the fishing tests: the fishing files written from
// descriptions of the record kinds, pictures whose pixels tell where they
// came from, a scene to draw on, and the boxes shown.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "fishing/Fishing.h"
#include "fishing/G_FishParts.h"
#include "fishing_tables.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Scene.h"
#include "graphics_fixtures.h"
#include "platform/headless.h"
#include "scenario/vm/GameState.h"
#include "shell/ConfigBlock.h"
#include "shell/ErrorBox.h"
#include "shell/Input.h"
#include "support/rgb.h"
#include "support/temp_dir.h"

namespace fishing_test {

using ::Rgb;

using graphicstools::Rgba;

struct Box {
  std::string caption, text;  // CP932
};

// The fields of one record of the parts file.
struct PartSpec {
  std::string name = "p";
  std::string image = "";
  int id = 0, srcX = 0, srcY = 0, cellW = 8, cellH = 8, cols = 1, rows = 1, destX = -100, destY = -100;
};

// The description of a parts file with record n from parts[n].
inline std::string DescribeParts(const std::map<int, PartSpec>& parts) {
  std::string text;
  for (const auto& [n, p] : parts) {
    text += "record " + std::to_string(n) + "\n";
    if (!p.name.empty()) text += "name = \"" + p.name + "\"\n";
    if (!p.image.empty()) text += "image = \"" + p.image + "\"\n";
    for (const auto& [field, value] : {std::pair<const char*, int>{"id", p.id},
                                       {"src_x", p.srcX},
                                       {"src_y", p.srcY},
                                       {"cell_w", p.cellW},
                                       {"cell_h", p.cellH},
                                       {"cols", p.cols},
                                       {"rows", p.rows},
                                       {"dest_x", p.destX},
                                       {"dest_y", p.destY}}) {
      text += std::string(field) + " = " + std::to_string(value) + "\n";
    }
  }
  return text;
}

class FishingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::Reset();
    g_quitRequest = 0;
    g_gameState = 3;  // outside the script: boxes show their text alone
    const std::string base = m_dir.path() + "/";
    ASSERT_LT(base.size(), sizeof g_baseDir);
    std::strcpy(g_baseDir, base.c_str());
    g_scene = new G_Scene;
    Page()->Fill(kPaper.r, kPaper.g, kPaper.b, 0, 0, 0, 0);
    g_mouseX = g_mouseY = -100;
    g_mouseLHeld = g_mouseLReleased = 0;
  }
  void TearDown() override {
    delete g_fishParts;
    g_fishParts = nullptr;
    delete g_scene;
    g_scene = nullptr;
  }

  // The page the fishing game draws on, before drawing: kPaper.
  static constexpr Rgb kPaper{5, 6, 7};
  static G_Image* Page() { return g_scene->GetDrawImage(); }
  static Rgb At(int x, int y) {
    Rgb c{-1, -1, -1};
    Page()->GetPixel(x, y, &c.r, &c.g, &c.b);
    return c;
  }

  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    m_dir.Make(name, std::string(bytes.begin(), bytes.end()));
  }
  // The file of the kind that the description (UTF-8) gives.
  void PutTable(const std::string& name, const recordtools::RecordKind& kind, const std::string& text) {
    std::string error;
    const std::vector<uint8_t> bytes = graphicstools::MakeTable(kind, text, &error);
    ASSERT_TRUE(error.empty()) << error;
    Put(name, bytes);
  }
  void PutPicture(const std::string& name, int width, int height, const std::function<Rgba(int x, int y)>& colour) {
    Put(name, graphicstools::MakeTig(graphicstools::MakePicture(width, height, colour)));
  }
  // A drawable picture whose pixel (x, y) has red x, green y and the blue marker.
  void PutCoordinatePicture(const std::string& name, int width, int height, int marker) {
    PutPicture(name, width, height, [marker](int x, int y) {
      return Rgba{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(marker), 255};
    });
  }

  // The parts file "fish\fishing_parts.dat" loaded into a new sheet at the origin.
  void LoadParts(const std::map<int, PartSpec>& parts, int originX = 0, int originY = 0) {
    PutTable("fish/fishing_parts.dat", fishingtools::PartsKind(), DescribeParts(parts));
    delete g_fishParts;
    g_fishParts = new G_FishParts;
    ASSERT_TRUE(g_fishParts->Load("fish\\fishing_parts.dat", originX, originY));
  }
  // What a coordinate picture with that marker has at (x, y).
  static Rgb Cell(int x, int y, int marker) { return Rgb{x, y, marker}; }

  static std::vector<Box> Boxes() {
    std::vector<Box> out;
    for (const auto& b : plat::headless::Boxes()) out.push_back({b.caption, b.text});
    return out;
  }

  testing_support::TempDir m_dir;
};

}  // namespace fishing_test
