// The sample game's generator: the faults of a source are reported with
// their file and line, the same source always paints the same picture, and
// a character's blinking and talking cells really change the face.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas.h"
#include "figure.h"
#include "graphics/scene/GChar.h"
#include "painter.h"
#include "source.h"
#include "support/temp_dir.h"
#include "synth.h"

namespace {

using testing_support::TempDir;
using testing_support::Utf8;

// The message of the source fault that painting the first picture of the
// file (with the second section as a part it may include) raises.
std::string PaintError(const std::string& text) {
  TempDir dir;
  const std::string path = dir.Make("pictures.txt", text);
  try {
    const std::vector<sample::Section> sections = sample::ReadSections(path);
    sample::Library lib;
    for (const sample::Section& s : sections) lib.Add(s);
    sample::PaintPicture(sections.at(0), lib);
  } catch (const sample::SourceError& e) {
    return e.message.substr(e.message.rfind('/') + 1);
  }
  return "";
}

TEST(SampleGenerator, ReportsSourceFaultsWithTheirLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"[a.tig]\nsize 8 8\nblob 1 2\n", "pictures.txt:3: unknown operation blob"},
      {"[a.tig]\nsize 8 8\nellipse #ffffff 1 2\n", "pictures.txt:3: ellipse: too few values"},
      {"[a.tig]\nsize 8 8\nfill #ffffff 4\n", "pictures.txt:3: fill: too many values"},
      {"[a.tig]\nsize 8 8\nfill white\n", "pictures.txt:3: not a colour #rrggbb: white"},
      {"[a.tig]\nsize 8 8\nrect #ffffff 0 0 4 x\n", "pictures.txt:3: not a number: x"},
      {"[a.tig]\nsize 8 8\ninclude sky\n", "pictures.txt:3: no section [sky]"},
      {"[a.tig]\nsize 8 8\ntext 0 0 12 #ffffff \"open\n", "pictures.txt:3: unterminated string"},
      {"fill #000000\n", "pictures.txt:1: a line before the first [section]"},
      {"[a.tig]\nsize 8 8\n[a.tig]\n", "pictures.txt:3: [a.tig] is given twice"},
      {"[a.tig]\nsize 8 8\nrule zigzag\n", "pictures.txt:3: rule: unknown kind zigzag"},
  };
  for (const auto& c : cases) EXPECT_EQ(PaintError(c.text), c.message) << c.text;
}

// What every build relies on: the same operations paint the same pixels,
// the noise-driven ones (water, clouds, reeds) included; another seed
// changes them.
TEST(SampleGenerator, PaintsTheSamePictureFromTheSameSource) {
  const std::string scene =
      "[a.tig]\nsize 160 120\nband 0 60 #203060 #f0a070\nclouds 0 60 #ffffff 0.5 SEED\n"
      "hills #404060 60 20 SEED\nwater 60 #506080 #102030 SEED\nreeds #203020 0 160 120 40 20 SEED\n";
  auto paint = [&](const std::string& seed) {
    std::string text = scene;
    for (size_t at; (at = text.find("SEED")) != std::string::npos;) text.replace(at, 4, seed);
    TempDir dir;
    const std::vector<sample::Section> s = sample::ReadSections(dir.Make("p.txt", text));
    sample::Library lib;
    return sample::PaintPicture(s[0], lib).Rgba8();
  };
  EXPECT_EQ(paint("7"), paint("7"));
  EXPECT_NE(paint("7"), paint("8"));
  TempDir dir;
  const std::vector<sample::Section> music = sample::ReadSections(dir.Make(
      "m.txt", "[bgm\\a.voi]\ntempo 120\nbeats 4\ntrack p pluck 0.5 0\nnotes p A4/1 C5/1 E5/2\n"));
  const std::vector<int16_t> samples = sample::RenderMusic(music[0]);
  EXPECT_EQ(samples, sample::RenderMusic(music[0]));
  EXPECT_EQ(samples.size(), 2u * sample::kRate * 2) << "4 beats at 120 a minute, stereo";
}

// Each expression's eye cells (open, half, closed) and mouth cells (closed,
// half, open) differ from one another, and the resting cells match the body
// they are drawn over.
TEST(SampleGenerator, CharacterCellsBlinkAndTalk) {
  TempDir dir;
  const std::vector<sample::Section> s = sample::ReadSections(
      dir.Make("c.txt", Utf8(u8"[mina]\nhair #5a3222\nhairstyle long\nexpressions normal smile\n")));
  for (const std::string e : {"normal", "smile"}) {
    std::vector<std::vector<uint8_t>> eyes, mouths;
    for (int state = 0; state < 3; ++state) {
      eyes.push_back(sample::DrawFigure(s[0], {e, state, 0}).Crop(104, 106, 92, 46).Rgba8());
      mouths.push_back(sample::DrawFigure(s[0], {e, 0, state}).Crop(126, 156, 48, 30).Rgba8());
    }
    EXPECT_NE(eyes[0], eyes[2]) << e << ": the eyes close";
    EXPECT_NE(mouths[0], mouths[2]) << e << ": the mouth opens";
    EXPECT_NE(mouths[1], mouths[2]) << e;
  }
  const sample::CharacterFiles files = sample::MakeCharacter(s[0], "mina.tig");
  ASSERT_EQ(files.table.size(), sizeof(ChLabel) * kCharLabels);
  const auto* labels = reinterpret_cast<const ChLabel*>(files.table.data());
  EXPECT_STREQ(labels[1].name, "smile");
  EXPECT_EQ(labels[1].bodyX, sample::kFigureWidth);
  EXPECT_EQ(labels[1].layers[0].steps[0].cell, 0) << "the eyes rest open";
  EXPECT_EQ(labels[1].layers[1].steps[2].cell, 2) << "the mouth opens while talking";
  EXPECT_EQ(labels[2].name[0], '\0') << "two expressions, two labels";
}

}  // namespace
