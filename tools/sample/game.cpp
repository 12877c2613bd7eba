/*
 * Builds the sample game folder in one pass over the text sources. MakeGame lays down the minimal
 * data folder, reads the source groups into sections and registers those that can be drawn in one
 * Library, so that a picture may refer to a section from another group. The makers then run in
 * turn, passing finished bytes to a shared Output that refuses a name used before. Scenarios go
 * straight to host paths instead. Faults in the sources surface as SourceError, which ends the run
 * with the files made so far left in place.
 */
#include "game.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "canvas.h"
#include "figure.h"
#include "fishing.h"
#include "output.h"
#include "painter.h"
#include "panels.h"
#include "records_datafolder.h"
#include "records_kinds.h"
#include "scenario_asm.h"
#include "sound_tone.h"
#include "sound_voi_writer.h"
#include "sound_wav_writer.h"
#include "synth.h"

namespace sample {
namespace {

// The sections of every *.txt file in a folder of the sources, in name order.
std::vector<Section> ReadFolder(const std::string& dir) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
  // The directory iterator promises no order, so sorting keeps the section order, and with it the
  // music list, the same on each host.
  std::sort(files.begin(), files.end());
  std::vector<Section> all;
  for (const std::string& f : files) {
    std::vector<Section> s = ReadSections(f);
    all.insert(all.end(), s.begin(), s.end());
  }
  return all;
}

bool EndsWith(const std::string& s, const std::string& end) {
  // The size test comes first because the subtraction would wrap around for a string shorter than
  // the ending.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

void MakePictures(const std::vector<Section>& pictures, const Library& lib, Output& out) {
  for (const Section& s : pictures) {
    if (!EndsWith(s.name, ".tig")) continue;  // a part that other pictures include
    const Canvas c = PaintPicture(s, lib);
    out.Write(s.name, c.Tig());
    for (const Line* thumb : s.All("thumb")) {
      if (thumb->values.size() != 1) throw SourceError{s.file + ":" + std::to_string(thumb->number) + ": thumb NAME"};
      // The thumbnail is scaled from the finished canvas, not painted anew; 120 by 90 keeps the
      // 4:3 shape of the default 800 by 600 picture.
      out.Write(thumb->values[0], c.Scaled(120, 90).Tig());
    }
  }
}

void MakeCharacters(const std::vector<Section>& characters, Output& out) {
  for (const Section& s : characters) {
    const CharacterFiles files = MakeCharacter(s, s.name + ".tig");
    out.Write("char\\" + s.name + ".tig", files.picture);
    out.Write("char\\" + s.name + ".ch", files.table);
  }
}

void MakeSounds(const std::vector<Section>& sounds, Output& out) {
  for (const Section& s : sounds) {
    const bool music = s.name.rfind("bgm\\", 0) == 0;
    std::string lower = s.name;
    // Only the extension test uses the lower-case copy; the folder prefixes are compared as
    // written, so a name must start with a lower-case "bgm\" or "se\" to count as music or an
    // effect.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (EndsWith(lower, ".wav")) {
      soundtools::WavSpec spec;
      out.Write(s.name, soundtools::MakeWav(spec, soundtools::SampleBytes(RenderEffect(s))));
    } else if (EndsWith(lower, ".voi")) {
      // Effects as .voi (the fishing game's) are made like .wav effects.
      const bool effect = s.name.rfind("se\\", 0) == 0;
      const std::vector<uint8_t> ogg = soundtools::EncodeOggVorbis(
          music ? RenderMusic(s) : effect ? RenderEffect(s) : RenderVoice(s), 2, kRate, music ? 0.2f : 0.1f);
      if (ogg.empty()) throw SourceError{s.name + ": the encoder failed"};
      out.Write(s.name, soundtools::MakeVoi(ogg));
    } else {
      throw SourceError{s.file + ":" + std::to_string(s.number) + ": a sound is a .voi or a .wav"};
    }
  }
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError{path + ": cannot read"};
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A scenario source assembled into its compiled set at base (a host path
// without extension).
void MakeScenario(const std::string& source, const std::string& base) {
  scenariotools::ScenarioSet set;
  std::string error;
  const std::string name = std::filesystem::path(source).filename().string();
  // The || stops at the first failure, so nothing is written for a source that does not assemble,
  // and error holds the message of the step that failed.
  if (!scenariotools::Assemble({{name, ReadText(source)}}, &set, &error) ||
      !scenariotools::WriteScenarioSet(set, base, &error))
    throw SourceError{error};
}

void WriteTable(const std::string& kindName, const std::string& description, const std::string& gameName,
                const std::string& where, Output& out) {
  const recordtools::RecordKind* kind = recordtools::FindRecordKind(kindName);
  if (!kind) throw SourceError{where + ": no table kind " + kindName};
  std::vector<uint8_t> bytes;
  std::string error;
  if (!recordtools::WriteRecords(*kind, description, &bytes, &error)) throw SourceError{where + ": " + error};
  out.Write(gameName, bytes);
}

// Tables written as they stand: each file of sample/tables begins with
// "; file NAME kind KIND" and holds the table's description.
void MakeTables(const std::string& dir, Output& out) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  for (const std::string& f : files) {
    const std::string text = ReadText(f);
    // Without a newline, find gives npos and substr takes the whole text, so a file of one line
    // still has its head checked.
    std::istringstream head(text.substr(0, text.find('\n')));
    std::string semicolon, fileWord, name, kindWord, kind;
    if (!(head >> semicolon >> fileWord >> name >> kindWord >> kind) || semicolon != ";" || fileWord != "file" ||
        kindWord != "kind")
      throw SourceError{f + ":1: the first line is \"; file NAME kind KIND\""};
    // The whole text goes on, head line included, since that line starts with the semicolon the
    // check above insists on.
    WriteTable(kind, text, name, f, out);
  }
}

// The music room's table: the music sections with a title, in order,
// listed down the room's panel; the 20 entries are filled by repeating
// the list, so that stepping past the last track plays a real one.
void MakeMusicTable(const std::vector<Section>& sounds, Output& out) {
  // Points into the caller's vector, which must stay unchanged while the table is built.
  std::vector<const Section*> tracks;
  for (const Section& s : sounds)
    if (s.Find("title")) tracks.push_back(&s);
  if (tracks.empty()) throw SourceError{"no music track has a title"};
  std::string d;
  for (int i = 0; i < 20; ++i) {
    // With 3 titled tracks, entry 3 is track 0 again and entry 19 is track 1. Past 20 titled
    // tracks, the rest are left out.
    const Section& t = *tracks[i % tracks.size()];
    std::string file = t.name.substr(0, t.name.rfind('.'));
    // Two columns of entries share ten rows: entries 0 and 10 both get y = 72, and entry 9 gets
    // 486 with its bottom at 526. Rows are 40 high with 6 between them.
    const int y = 72 + 46 * (i % 10);
    d += "record " + std::to_string(i) + "\nfile = \"" + file + "\"\ntitle = \"" + t.Text("title") + "\"\n";
    d += "x = 64\ny = " + std::to_string(y) + "\nw = 420\nh = 40\nright = 484\nbottom = " + std::to_string(y + 40) + "\n";
  }
  WriteTable("bgm_table", d, "bgm\\bgm.dat", "music", out);
}

}  // namespace

void MakeGame(const std::string& sourceDir, const std::string& outDir) {
  std::string error;
  // The fixed files of a data folder (settings, flags, save folders) come
  // from the minimal folder; everything of the game itself is made below.
  if (!recordtools::WriteMinimalDataFolder(outDir, &error)) throw SourceError{error};
  // The minimal folder's files were not written through this object, so a file made below may
  // replace one of them without counting as made twice.
  Output out(outDir);
  const std::vector<Section> pictures = ReadFolder(sourceDir + "/pictures");
  const std::vector<Section> characters = ReadSections(sourceDir + "/characters.txt");
  const std::vector<Section> fish = ReadSections(sourceDir + "/fish.txt");
  const std::vector<Section> panels = ReadFolder(sourceDir + "/ui");
  const std::vector<Section> sounds = ReadFolder(sourceDir + "/sound");
  const std::vector<Section> fishing = ReadSections(sourceDir + "/fishing.txt");

  // The library is filled before anything is painted, so a section may refer to one that comes
  // later. Names must be unique across these five groups together.
  Library lib;
  for (const auto* group : {&pictures, &characters, &fish, &panels, &fishing})
    for (const Section& s : *group) lib.Add(s);

  MakePictures(pictures, lib, out);
  MakeCharacters(characters, out);
  for (const Section& s : panels)
    if (s.name.find('\\') != std::string::npos) MakePanel(s, lib, out);
  MakeSounds(sounds, out);
  MakeFishing(fish, fishing, lib, out);
  MakeMusicTable(sounds, out);
  MakeTables(sourceDir + "/tables", out);
  MakeScenario(sourceDir + "/story/title.mfs", outDir + "/title/title");
  MakeScenario(sourceDir + "/story/story.mfs", outDir + "/story");
}

}  // namespace sample
