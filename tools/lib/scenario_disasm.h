// The scenario disassembler: a compiled set back into the assembler's text.
#pragma once
#include <string>

#include "scenario_asm.h"

namespace scenariotools {

// Text that assembles into exactly the files of the set: every command with
// its header position, the tables, and for bytes that no command or table
// line describes (a cut command, stray bytes in a table, a short or long
// file) raw .bytes, .size and .patch lines.
std::string Disassemble(const ScenarioSet& set);

}  // namespace scenariotools
