// The scenario assembler: readable scenario text (UTF-8, syntax in
// tools/README.md) into the compiled set .sd .sw .lb .tko .lbn .swn .sfn .ev
// .cg that the game loads.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace scenariotools {

// The members of a compiled set, by extension.
extern const char* const kScenarioMembers[9];

struct ScenarioSet {
  // Extension ("sd", "sw", ...) to the file's bytes; a member that is not
  // here is not written (and removed by WriteScenarioSet).
  std::map<std::string, std::vector<uint8_t>> files;
};

struct AsmSource {
  std::string name;  // the source name the headers and ".sfn" refer to
  std::string text;  // UTF-8
};

// Assembles the sources, in order, into one set. False with
// "name:line: message" on the first error.
bool Assemble(const std::vector<AsmSource>& sources, ScenarioSet* out, std::string* error);

// The files base + "." + extension (host paths, UTF-8).
bool WriteScenarioSet(const ScenarioSet& set, const std::string& base, std::string* error);
// Reads every member that exists.
void ReadScenarioSet(const std::string& base, ScenarioSet* set);

// Assembles one source text and writes the set at base (the source is named
// after the last component of base, with ".mfs").
bool AssembleToFiles(const std::string& text, const std::string& base, std::string* error);

}  // namespace scenariotools
