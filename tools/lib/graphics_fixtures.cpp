/*
 * Builds test pictures and turns lists of panel and character records into the text that the
 * record writer reads. A picture goes from a colour function through MakePicture to MakeTig, which
 * encodes it as PNG and scrambles the result. A table goes from spec structs through DescribeBtn
 * or DescribeCh to text, and MakeTable turns such a text and a record kind into the bytes of a
 * file.
 */
#include "graphics_fixtures.h"

#include <initializer_list>

#include "picture_png_writer.h"
#include "picture_writer.h"

namespace graphicstools {

// Rows follow each other without padding, so pixel (x, y) starts at byte (y * width + x) * 4: in a
// picture 10 wide, (3, 2) starts at byte 92.
tools::RgbaImage MakePicture(int width, int height, const std::function<Rgba(int x, int y)>& colour) {
  tools::RgbaImage picture{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgba c = colour(x, y);
      uint8_t* p = &picture.pixels[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  }
  return picture;
}

std::vector<uint8_t> MakeTig(const tools::RgbaImage& picture) {
  tools::PngSpec spec;
  spec.width = picture.width;
  spec.height = picture.height;
  spec.colourType = 6;
  // The spec keeps its default bit depth of 8, so a row is 4 bytes per pixel and the pixel buffer
  // can be cut into PNG rows unchanged.
  const size_t row = static_cast<size_t>(picture.width) * 4;
  for (int y = 0; y < picture.height; ++y) {
    const auto first = picture.pixels.begin() + static_cast<std::ptrdiff_t>(row * y);
    spec.rows.emplace_back(first, first + static_cast<std::ptrdiff_t>(row));
  }
  return tools::ScrambleWhole(tools::EncodePng(spec));
}

namespace {

std::string Line(const std::string& field, std::initializer_list<int> values) {
  std::string text = field + " =";
  for (const int v : values) text += " " + std::to_string(v);
  return text + "\n";
}

}  // namespace

std::string DescribeBtn(const std::vector<BtnSpec>& records) {
  std::string text;
  for (size_t i = 0; i < records.size(); ++i) {
    const BtnSpec& r = records[i];
    text += "record " + std::to_string(i) + "\n";
    // An empty text or picture gets no line, which leaves its bytes 0 in the file.
    if (!r.text.empty()) text += "text = \"" + r.text + "\"\n";
    if (!r.picture.empty()) text += "picture = \"" + r.picture + "\"\n";
    text += Line("id", {r.id}) + Line("src_x", {r.srcX}) + Line("src_y", {r.srcY}) + Line("width", {r.width}) +
            Line("height", {r.height}) + Line("columns", {r.columns}) + Line("rows", {r.rows}) + Line("x", {r.x}) +
            Line("y", {r.y});
  }
  return text;
}

std::string DescribeCh(const std::vector<ChLabelSpec>& labels) {
  std::string text;
  for (size_t i = 0; i < labels.size(); ++i) {
    const ChLabelSpec& l = labels[i];
    text += "record " + std::to_string(i) + "\n";
    if (!l.name.empty()) text += "label = \"" + l.name + "\"\n";
    if (!l.picture.empty()) text += "picture = \"" + l.picture + "\"\n";
    text += Line("body", {l.body[0], l.body[1], l.body[2], l.body[3]});
    for (int k = 0; k < 2; ++k) {
      const ChLayerSpec& y = l.layers[k];
      const std::string p = "layer" + std::to_string(k);
      text += Line(p + "_origin", {y.x0, y.y0}) + Line(p + "_cell", {y.cellWidth, y.cellHeight}) +
              Line(p + "_offset", {y.dx, y.dy}) + Line(p + "_grid", {y.columns, y.rows});
      text += p + "_steps =";
      for (size_t s = 0; s < 4; ++s) {
        // The line carries four pairs whatever the spec holds: a single step {2, 5} gives 2 5 -1 0
        // -1 0 -1 0, and steps after the fourth are dropped.
        const ChStep step = s < y.steps.size() ? y.steps[s] : ChStep{-1, 0};
        text += " " + std::to_string(step.cell) + " " + std::to_string(step.ticks);
      }
      text += "\n";
    }
  }
  return text;
}

std::vector<uint8_t> MakeTable(const recordtools::RecordKind& kind, const std::string& text, std::string* error) {
  std::vector<uint8_t> bytes;
  std::string message;
  // The bytes are cleared on a failure, so a caller that passes no error can still tell it by the
  // empty result.
  if (!recordtools::WriteRecords(kind, text, &bytes, &message)) {
    bytes.clear();
    if (error) *error = message;
  }
  return bytes;
}

}  // namespace graphicstools
