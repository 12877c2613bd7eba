// Pictures and tables for the tests, benches and fuzz corpus of the panels,
// characters, scene and text layer.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "png_io.h"
#include "records_schema.h"

namespace graphicstools {

struct Rgba {
  uint8_t r, g, b, a;
};

// A width x height picture whose pixel (x, y) is colour(x, y).
tools::RgbaImage MakePicture(int width, int height, const std::function<Rgba(int x, int y)>& colour);
// The picture as a .tig file: an RGBA PNG scrambled with the built-in seed,
// which the game loads with its alpha channel.
std::vector<uint8_t> MakeTig(const tools::RgbaImage& picture);
// The fields of one .btn record.
struct BtnSpec {
  std::string text, picture;
  int id = 0, srcX = 0, srcY = 0, width = 0, height = 0, columns = 0, rows = 0, x = 0, y = 0;
};
// The fields of one .ch label; a layer without steps is not used.
struct ChStep {
  int cell, ticks;
};
struct ChLayerSpec {
  int x0 = 0, y0 = 0, cellWidth = 0, cellHeight = 0, dx = 0, dy = 0, columns = 0, rows = 0;
  std::vector<ChStep> steps;  // up to 4; the rest are -1
};
struct ChLabelSpec {
  std::string name, picture;
  int body[4] = {0, 0, 0, 0};  // x, y, width, height
  ChLayerSpec layers[2];
};
// Descriptions for the btn and ch kinds (graphics_tables.h), record i from
// element i.
std::string DescribeBtn(const std::vector<BtnSpec>& records);
std::string DescribeCh(const std::vector<ChLabelSpec>& labels);

// The file that text describes; on an error the message, and no bytes.
std::vector<uint8_t> MakeTable(const recordtools::RecordKind& kind, const std::string& text,
                               std::string* error = nullptr);

}  // namespace graphicstools
