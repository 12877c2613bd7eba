// The script keyword table: record k names the command of opcode k + 1.
#pragma once

struct KeywordRecord {
  char keyword[20];  // the name the debug title and the error box show
  char alias[20];    // a second keyword of the same command, or empty
  char unused[2][20];
};

constexpr int kKeywordCount = 101;
extern const KeywordRecord g_keywordTable[kKeywordCount];
