// mirefall-disasm: a compiled scenario set back into the assembler's text.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "scenario_asm.h"
#include "scenario_disasm.h"
#include "sound_voi_writer.h"

int main(int argc, char** argv) {
  std::string base;
  std::string out;
  // Whatever does not fit, such as an unknown option, a second base name or a final -o without a
  // value, clears base and ends the loop, so the one check below covers these cases as well as a
  // missing name.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (argv[i][0] != '-' && base.empty()) {
      base = argv[i];
    } else {
      base.clear();
      break;
    }
  }
  if (base.empty()) {
    std::fprintf(stderr,
                 "usage: mirefall-disasm BASE [-o OUT.mfs]\n"
                 "Writes the text of BASE.sd .sw .lb .tko .lbn .swn .sfn .ev .cg (standard output by default).\n");
    return 2;
  }
  scenariotools::ScenarioSet set;
  scenariotools::ReadScenarioSet(base, &set);
  // A partial set is accepted; the run stops here only when not one file of it was found.
  if (set.files.empty()) {
    std::fprintf(stderr, "mirefall-disasm: no file of the set %s exists\n", base.c_str());
    return 1;
  }
  const std::string text = scenariotools::Disassemble(set);
  if (out.empty()) {
    // Written by length, so the text is passed on whole and is not taken as a format string.
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  if (!soundtools::WriteBytes(out, std::vector<uint8_t>(text.begin(), text.end()))) {
    std::fprintf(stderr, "mirefall-disasm: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
