// mirefall-asm: scenario text into the compiled set the game loads.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "scenario_asm.h"
#include "sound_voi_writer.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: mirefall-asm [-o OUT_BASE] SOURCE...\n"
               "Assembles the sources (UTF-8 text, in order) into OUT_BASE.sd .sw .lb .tko .lbn .swn .sfn\n"
               ".ev .cg; OUT_BASE defaults to the first source without its extension.\n");
  // Wrong usage exits with 2, a failed read, assembly or write with 1.
  return 2;
}

std::string BaseName(const std::string& path) {
  // A path without a slash is returned whole.
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    // A final -o without a value fails this test and falls through to the usage message. When -o
    // is repeated, the last one counts.
    if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (argv[i][0] == '-') {
      return Usage();
    } else {
      paths.push_back(argv[i]);
    }
  }
  if (paths.empty()) return Usage();
  if (out.empty()) {
    out = paths[0];
    const size_t dot = out.find_last_of('.');
    // The dot must lie beyond the first character of the file name. story.txt becomes story, while
    // a/.x and dir.d/story stay whole. Without a slash, npos + 1 wraps to 0, so the same
    // comparison holds.
    if (dot != std::string::npos && dot > out.find_last_of('/') + 1) out.erase(dot);
  }
  std::vector<scenariotools::AsmSource> sources;
  for (const std::string& path : paths) {
    std::vector<uint8_t> bytes;
    if (!soundtools::ReadBytes(path, &bytes)) {
      std::fprintf(stderr, "mirefall-asm: cannot read %s\n", path.c_str());
      return 1;
    }
    // Sources keep the order of the command line and carry their file name without the folders.
    sources.push_back({BaseName(path), std::string(bytes.begin(), bytes.end())});
  }
  scenariotools::ScenarioSet set;
  std::string error;
  // Writing is tried only after the assembly succeeded, so an error in a source leaves existing
  // output files alone. Both steps report through the same error string.
  if (!scenariotools::Assemble(sources, &set, &error) || !scenariotools::WriteScenarioSet(set, out, &error)) {
    std::fprintf(stderr, "mirefall-asm: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
