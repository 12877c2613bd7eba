// The script keywords with the operand layout of each command, as the
// assembler writes and the disassembler reads them.
#pragma once
#include <string_view>

namespace scenariotools {

// Operand layout letters, in bytecode order:
//   i  int32                    w  int32 switch number     l  int32 label number
//   o  int32 bytecode offset    c  int32 #SwCalcu operator b  byte
//   d  byte direction letter    s  NUL-terminated string   v  typed value
//   C  #If condition list: typed values up to one of type 2
//   W  int32 count, then that many switch numbers
//   L  int32 count, then that many label numbers
//   B  byte count, then that many int32 switch numbers
//   T  #TalkStart:      i resume, i message id, s speaker, b count, count x s
//   A  #TalkStartAnime: i resume, i message id, s speaker, i switch, b count, count x s
//   S  #Select:         i resume, b count, count x i label, count x s
struct OpcodeInfo {
  int opcode;            // 1-101
  const char* keyword;   // "#SwVar"
  const char* alias;     // "#TS" or null
  const char* operands;  // layout letters
};

// The command of an opcode, or null outside 1-101.
const OpcodeInfo* FindOpcode(int opcode);
// The command of a keyword or its alias, compared without regard to case.
const OpcodeInfo* FindKeyword(std::string_view keyword);

}  // namespace scenariotools
