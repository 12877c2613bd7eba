// What the assembler writes: headers, operand encodings, the tables it fills
// and the errors it reports.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "scenario_asm.h"
#include "support/temp_dir.h"

namespace {

using scenariotools::ScenarioSet;
using testing_support::Utf8;

// The text is assembled as a single source called s.mfs, the name that the tests below expect in
// the tables. EXPECT does not stop the test, so after a failed assembly the caller still gets
// whatever the set holds.
ScenarioSet Asm(const std::string& text) {
  ScenarioSet set;
  std::string error;
  EXPECT_TRUE(scenariotools::Assemble({{"s.mfs", text}}, &set, &error)) << error;
  return set;
}

// Indexing creates a member that is absent, so a set without code shows up as an empty vector and
// not as an exception.
std::vector<uint8_t> Code(const std::string& text) { return Asm(text).files["sd"]; }

std::vector<uint8_t> Bytes(std::initializer_list<int> bytes) {
  std::vector<uint8_t> v;
  for (int b : bytes) v.push_back(static_cast<uint8_t>(b));
  return v;
}

// Asking at() for the last of the four bytes makes a read past the end throw; stepping back 3 then
// gives the first. The copy is needed because operands follow strings and are often unaligned. The
// value is taken in the host's byte order, so the tests expect a little-endian host.
int32_t Int32At(const std::vector<uint8_t>& file, size_t at) {
  int32_t v;
  std::memcpy(&v, &file.at(at + 3) - 3, 4);
  return v;
}

// Reads up to the first NUL, so it suits both the strings in the code and the padded name fields
// of the tables. Only the start offset is checked.
std::string Field(const std::vector<uint8_t>& file, size_t at) {
  return std::string(reinterpret_cast<const char*>(&file.at(at)));
}

TEST(AsmEncoding, TheWorkedExamples) {
  // #SwVar on switch 5 with the immediate 3, in source file 0 at line 10.
  EXPECT_EQ(Code("\n\n\n\n\n\n\n\n\n#SwVar 5 3\n"),
            Bytes({0x08, 0x00, 0x0A, 0x00, 0x05, 0, 0, 0, 0x00, 0x03, 0, 0, 0}));
  // An explicit @10 replaces the real line number, here 1, so both texts must give identical
  // bytes.
  EXPECT_EQ(Code("#SwVar 5 3 @10"), Code("\n\n\n\n\n\n\n\n\n#SwVar 5 3\n"));
  EXPECT_EQ(Code("#SwVar 5 $9 @10"), Bytes({0x08, 0x00, 0x0A, 0x00, 0x05, 0, 0, 0, 0x01, 0x09, 0, 0, 0}));
  const std::vector<uint8_t> talk = Code("#TalkStart \"\" @2:4660");
  EXPECT_EQ(std::vector<uint8_t>(talk.begin(), talk.begin() + 4), Bytes({0x0F, 0x02, 0x34, 0x12}));
}

// A typed value is a type byte, followed by an int32 for types 0 to 3 and by nothing for the
// others, so %7 is one byte. List counts differ in width: #BreakSw stores one byte, #SwMini an
// int32, and count=40 is stored as given though a single value follows. #If writes operators as
// type 0 values, so $5 == 3 becomes (1,5) (0,0x12) (0,3) and then the terminator (2,0). A type 2
// value written last ends the condition itself, and no terminator is added.
TEST(AsmEncoding, OperandForms) {
  const struct {
    const char* line;
    std::vector<uint8_t> operands;  // the bytes after the 4-byte header
  } cases[] = {
      {"#Wait 7", Bytes({0, 7, 0, 0, 0})},
      {"#Wait -1", Bytes({0, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"#Wait 0x10", Bytes({0, 0x10, 0, 0, 0})},
      {"#Wait $5", Bytes({1, 5, 0, 0, 0})},
      {"#Wait %2:6", Bytes({2, 6, 0, 0, 0})},
      {"#Wait %3:-2", Bytes({3, 0xFE, 0xFF, 0xFF, 0xFF})},
      {"#Wait %7", Bytes({7})},
      {"#SlideIn 'd' 30", Bytes({'d', 0, 30, 0, 0, 0})},
      {"#Roll l 0", Bytes({'l', 0, 0, 0, 0, 0})},
      {"#SwCalcu 2 / 0", Bytes({2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"#SwCalcu 2 set $3", Bytes({2, 0, 0, 0, 4, 0, 0, 0, 1, 3, 0, 0, 0})},
      {"#SwCalcu 2 9 1", Bytes({2, 0, 0, 0, 9, 0, 0, 0, 0, 1, 0, 0, 0})},
      {"#BgmStart \"bgm\\a.voi\" 1", Bytes({'b', 'g', 'm', '\\', 'a', '.', 'v', 'o', 'i', 0, 0, 1, 0, 0, 0})},
      {"#PlayMovie \"say \"\"hi\"\"\"", Bytes({'s', 'a', 'y', ' ', '"', 'h', 'i', '"', 0})},
      {"#BGLoad \"a\" + x\"81 00\" + \"b\"", Bytes({'a', 0x81, 0, 'b', 0})},
      {"#BreakSw 1 2", Bytes({2, 1, 0, 0, 0, 2, 0, 0, 0})},
      {"#SwMini 9 1 2 3", Bytes({9, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0})},
      {"#SwGoto 4 count=40 7", Bytes({4, 0, 0, 0, 40, 0, 0, 0, 7, 0, 0, 0})},
      {"#If $5 == 3", Bytes({1, 5, 0, 0, 0, 0, 0x12, 0, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 0})},
      {"#If 1 !&& 0 || %7", Bytes({0, 1, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 7, 2, 0, 0, 0, 0})},
      {"#If $1 %2:9", Bytes({1, 1, 0, 0, 0, 2, 9, 0, 0, 0})},
      {"#If", Bytes({2, 0, 0, 0, 0})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::vector<uint8_t> code = Code(c.line);
    // Stops the case before begin() + 4 could run past the end of a code shorter than a header.
    ASSERT_GE(code.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(code.begin() + 4, code.end()), c.operands);
  }
  // Text is written in UTF-8 and stored as CP932.
  const std::vector<uint8_t> chapter = Code(Utf8(u8"#SetChapterStr \"第一章\""));
  // The u8 prefix keeps the input in UTF-8, whereas the expected text is an ordinary literal and
  // has to be compiled as CP932 to match.
  EXPECT_EQ(std::string(chapter.begin() + 4, chapter.end()), std::string("第一章") + '\0');
}

// Numbers given by hand do not advance the automatic ones: after resume=5 and msg=0x20 the third
// command still gets 1 and 1. #Select takes a resume number but no message id. Its labels are
// defined further down, so forward references must resolve too.
TEST(AsmEncoding, MessagesAndChoicesFillTheResumeTable) {
  ScenarioSet set =
      Asm("#TalkStart \"Mina\" \"one\" \"two\"\n"  // resume 0 (auto), message 0 (auto)
          "#TalkStart resume=5 msg=0x20 \"\" \"three\"\n"
          "#TalkStartAnime \"Mina\" 12 \"four\"\n"  // resume 1, message 1
          "#Select yes \"Yes\" no \"No\"\n"         // resume 2
          "#Label yes\n#Label no\n");
  const std::vector<uint8_t>& code = set.files["sd"];
  const std::vector<uint8_t>& tko = set.files["tko"];
  ASSERT_EQ(tko.size(), 160000u);
  // #TalkStart: resume, message id, speaker, line count, lines.
  EXPECT_EQ(Int32At(code, 4), 0);
  EXPECT_EQ(Int32At(code, 8), 0);
  EXPECT_EQ(Field(code, 12), "Mina");
  EXPECT_EQ(code[17], 2);
  EXPECT_EQ(Field(code, 18), "one");
  EXPECT_EQ(Field(code, 22), "two");
  const size_t second = 26;
  EXPECT_EQ(Int32At(code, second + 4), 5);
  EXPECT_EQ(Int32At(code, second + 8), 0x20);
  // Header 4, two numbers 8, the empty speaker's NUL 1, line count 1 and "three" with its NUL 6
  // make 20 bytes, so the third command starts at 46. The same sum with the extra switch gives 27
  // bytes and puts #Select at 73.
  const size_t third = second + 4 + 8 + 1 + 1 + 6;
  EXPECT_EQ(code[third], 93);
  EXPECT_EQ(Int32At(code, third + 4), 1);
  EXPECT_EQ(Int32At(code, third + 8), 1);
  EXPECT_EQ(Int32At(code, third + 17), 12);  // the switch after the speaker
  EXPECT_EQ(code[third + 21], 1);
  const size_t select = third + 4 + 8 + 5 + 4 + 1 + 5;
  EXPECT_EQ(code[select], 19);
  EXPECT_EQ(Int32At(code, select + 4), 2);
  EXPECT_EQ(code[select + 8], 2);
  EXPECT_EQ(Int32At(code, select + 9), 0);  // the labels first ...
  EXPECT_EQ(Int32At(code, select + 13), 1);
  EXPECT_EQ(Field(code, select + 17), "Yes");  // ... then the texts
  EXPECT_EQ(Field(code, select + 21), "No");
  // Each resume entry is the offset of its command's header.
  EXPECT_EQ(Int32At(tko, 0), 0);
  EXPECT_EQ(Int32At(tko, 5 * 4), static_cast<int32_t>(second));
  EXPECT_EQ(Int32At(tko, 1 * 4), static_cast<int32_t>(third));
  EXPECT_EQ(Int32At(tko, 2 * 4), static_cast<int32_t>(select));
}

// A label has both a number and an offset, and users differ in which they store: #Goto keeps the
// number 7, while #Gosub and .event keep offsets. The offsets follow from the sizes: two labels of
// 4 bytes, #Goto and #Gosub of 8 each and #SwVar of 13 put "sub" at 37.
TEST(AsmEncoding, LabelsPlacesSwitchesAndNames) {
  ScenarioSet set =
      Asm(Utf8(u8".switch 3 love = 10\n"
               u8".switch 4 \"好感度\"\n"
               u8"#Label top = 7\n"
               u8"#Label next\n"
               u8"#Goto top\n"
               u8"#Gosub sub\n"
               u8"#SwVar love $love\n"
               u8".file \"second.mfs\"\n"
               u8"sub: #Label\n"
               u8"#SubEnd\n"
               u8".event 2 \"ev_boat\" next\n"
               u8".cg 0 3\n"));
  const std::vector<uint8_t>& code = set.files["sd"];
  EXPECT_EQ(Int32At(set.files["lb"], 7 * 4), 0);
  EXPECT_EQ(Int32At(set.files["lb"], 0), 4);  // "next" took the lowest free number
  EXPECT_EQ(Int32At(code, 12), 7);            // #Goto by label number
  EXPECT_EQ(Int32At(code, 20), 37);           // #Gosub by offset
  EXPECT_EQ(Int32At(code, 28), 3);
  EXPECT_EQ(code[32], 1);
  EXPECT_EQ(Int32At(code, 33), 3);
  EXPECT_EQ(code[37 + 1], 1);  // the header of "sub" names the second source
  EXPECT_EQ(Int32At(set.files["sw"], 3 * 4), 10);
  EXPECT_EQ(Field(set.files["swn"], 3 * 64), "love");
  EXPECT_EQ(Field(set.files["swn"], 4 * 64), "好感度");
  EXPECT_EQ(Field(set.files["lbn"], 7 * 128), "top");
  EXPECT_EQ(Field(set.files["lbn"], 7 * 128 + 64), "s.mfs");
  EXPECT_EQ(Field(set.files["sfn"], 0), "s.mfs");
  EXPECT_EQ(Field(set.files["sfn"], 64), "second.mfs");
  EXPECT_EQ(Field(set.files["ev"], 2 * 68), "ev_boat");
  EXPECT_EQ(Int32At(set.files["ev"], 2 * 68 + 64), 4);
  EXPECT_EQ(Int32At(set.files["cg"], 0), 3);
  // 512 events of 68 bytes, a 64-byte name and an offset. The sizes below likewise give 512 int32
  // entries, 4096 labels, 2048 switches and 256 source names.
  EXPECT_EQ(set.files["ev"].size(), 34816u);
  EXPECT_EQ(set.files["cg"].size(), 2048u);
  EXPECT_EQ(set.files["lbn"].size(), 4096u * 128);
  EXPECT_EQ(set.files["swn"].size(), 131072u);
  EXPECT_EQ(set.files["sfn"].size(), 16384u);
}

// The raw directives bypass the command checks, which lets fixtures hold unknown opcodes and odd
// sizes. A patch beyond the end makes the member grow: writing one byte at 2050 takes cg from 2048
// to 2051 bytes.
TEST(AsmEncoding, RawFormsForBrokenFixtures) {
  ScenarioSet set =
      Asm(".op 0 @3\n"
          ".op 200\n"
          ".bytes x\"0F 00\" \"ab\"\n"
          ".sfn 0 \"x\"\n"
          ".size sw 6\n"
          ".patch tko 2 x\"FF\"\n"
          ".patch cg 2050 x\"01\"\n"
          ".omit lbn\n");
  EXPECT_EQ(set.files["sd"], Bytes({0, 0, 3, 0, 200, 0, 2, 0, 0x0F, 0, 'a', 'b'}));
  EXPECT_EQ(set.files["sw"].size(), 6u);
  EXPECT_EQ(set.files["tko"][2], 0xFF);
  EXPECT_EQ(set.files["cg"].size(), 2051u);
  EXPECT_EQ(set.files.count("lbn"), 0u);
  EXPECT_EQ(Field(set.files["sfn"], 0), "x");
}

TEST(AsmEncoding, ErrorsNameTheSourceLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"#Nothing", "s.mfs:1: unknown command #Nothing"},
      {"\n#SwVar 5", "s.mfs:2: missing operand: value"},
      {"#SwVar 5 3 4", "s.mfs:1: too many operands for #SwVar"},
      {"#Goto nowhere", "s.mfs:1: unknown label nowhere"},
      {"#Gosub nowhere", "s.mfs:1: unknown place nowhere"},
      {"#SwVar love 1", "s.mfs:1: unknown switch love"},
      {"#Label a\n#Label a", "s.mfs:2: name a is defined twice"},
      {"#Label a = 1\n#Label b = 1", "s.mfs:2: label number 1 given twice"},
      {"#SlideIn 300 1", "s.mfs:1: a byte is 0-255"},
      {"#BGLoad \"open", "s.mfs:1: unterminated string"},
      {"#Wait %2", "s.mfs:1: types 0-3 take an integer (%2:5), types 4-255 take none (%7)"},
      {"#If == 1", "s.mfs:1: an operator == where a value belongs"},
      {"#If %2:0 1", "s.mfs:1: a value of type 2 ends the condition: it must come last"},
      {"#Select a \"x\" b", "s.mfs:1: #Select takes pairs of a label and a text"},
      {"#SwVar 5 3 @70000", "s.mfs:1: line number above 65535"},
      {"sw 5", "s.mfs:1: a line holds a #command, a .directive or a marker 'name:'"},
      {".switch 2048", "s.mfs:1: index out of range 0-2047"},
  };
  // The messages are compared whole, so changing any wording in the assembler means changing this
  // table. Each case has its own set and error, so no message can carry over from the case before.
  for (const auto& c : cases) {
    ScenarioSet set;
    std::string error;
    EXPECT_FALSE(scenariotools::Assemble({{"s.mfs", c.text}}, &set, &error)) << c.text;
    EXPECT_EQ(error, c.message) << c.text;
  }
  // A snowman, in UTF-8 bytes: CP932 has no such character.
  ScenarioSet set;
  std::string error;
  EXPECT_FALSE(scenariotools::Assemble({{"s.mfs", "#BGLoad \"\xE2\x98\x83\""}}, &set, &error));
  // Only the reason is looked for here, not the file and line in front of it.
  EXPECT_NE(error.find("has no CP932 form"), std::string::npos) << error;
}

// The joined command carries the line it starts on, hence @1. A semicolon inside quotes is text,
// and a comment may follow the continuing backslash.
TEST(AsmEncoding, ContinuedLinesAndComments) {
  EXPECT_EQ(Code("#TalkStart \"a\" \\\n  \"b;c\" \\   ; a comment\n  \"d\"   ; the end\n"),
            Code("#TalkStart \"a\" \"b;c\" \"d\" @1"));
  EXPECT_EQ(Code("; nothing\n\n   \n"), Bytes({}));
}

}  // namespace
