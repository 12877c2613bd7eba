#include "scenario_opcodes.h"

#include <cctype>

namespace scenariotools {
namespace {

const OpcodeInfo kOpcodes[101] = {
    {1, "#Gosub", nullptr, "o"},
    {2, "#Goto", nullptr, "l"},
    {3, "#If", nullptr, "C"},
    {4, "#ElseIf", nullptr, ""},
    {5, "#EndIf", nullptr, ""},
    {6, "#Wait", nullptr, "v"},
    {7, "#SwDef", nullptr, ""},
    {8, "#SwVar", nullptr, "wv"},
    {9, "#SwAdd", nullptr, "wv"},
    {10, "#SwDec", nullptr, "wv"},
    {11, "#SwGoto", nullptr, "wL"},
    {12, "#SwRand", nullptr, "wv"},
    {13, "#Sub", nullptr, ""},
    {14, "#SubEnd", nullptr, ""},
    {15, "#TalkStart", "#TS", "T"},
    {16, "#TalkEnd", "#TE", ""},
    {17, "#Include", nullptr, ""},
    {18, "#ComJump", nullptr, "o"},
    {19, "#Select", nullptr, "S"},
    {20, "#SelectEnd", nullptr, ""},
    {21, "#MI", nullptr, "vvvvvv"},
    {22, "#MO", nullptr, "vvvvvv"},
    {23, "#SwCalcu", nullptr, "wcv"},
    {24, "#SlideIn", nullptr, "dv"},
    {25, "#SlideOut", nullptr, "dv"},
    {26, "#SlideInAlpha", nullptr, "dv"},
    {27, "#SlideOutAlpha", nullptr, "dv"},
    {28, "#Roll", nullptr, "dv"},
    {29, "#BgmStart", nullptr, "sv"},
    {30, "#BgmStop", nullptr, "i"},
    {31, "#VoiceStart", "#VS", "wsv"},
    {32, "#VoiceStop", nullptr, "i"},
    {33, "#SeLoad", nullptr, "vsv"},
    {34, "#SeStart", nullptr, "vsv"},
    {35, "#SeStop", nullptr, "vi"},
    {36, "#TalkColor", nullptr, "vvv"},
    {37, "#NameColor", nullptr, "vvv"},
    {38, "#SelNormalColor", nullptr, "vvv"},
    {39, "#SelReverceColor", nullptr, "vvv"},
    {40, "#MainMenu", nullptr, ""},
    {41, "#ResetTimer", nullptr, "v"},
    {42, "#WaitTimer", nullptr, "v"},
    {43, "#HistoryColor", nullptr, "vvv"},
    {44, "#ShadowColor", nullptr, "vvv"},
    {45, "#EventStart", nullptr, ""},
    {46, "#EventEnd", nullptr, ""},
    {47, "#EventFlagOn", nullptr, "i"},
    {48, "#CgFlagOn", nullptr, "i"},
    {49, "#DefAnime", nullptr, "vvvv"},
    {50, "#AnimeStart", nullptr, "vvvv"},
    {51, "#AnimeStop", nullptr, "vvv"},
    {52, "#AnimeInit", nullptr, "vv"},
    {53, "#GameClear", nullptr, "i"},
    {54, "#SwMini", nullptr, "wW"},
    {55, "#SwMax", nullptr, "wW"},
    {56, "#SwMiniRnd", nullptr, "wW"},
    {57, "#SwMaxRnd", nullptr, "wW"},
    {58, "#Skip", nullptr, "w"},
    {59, "#GrFill", nullptr, "vvv"},
    {60, "#Fade", nullptr, "vs"},
    {61, "#CharIn", nullptr, "vvvvv"},
    {62, "#CharOut", nullptr, "vvv"},
    {63, "#CharMove", nullptr, "vvv"},
    {64, "#CharExec", "#CE", "v"},
    {65, "#GetClear", nullptr, "vi"},
    {66, "#GetClearAll", nullptr, "w"},
    {67, "#PlayMovie", nullptr, "s"},
    {68, "#AtFirst", nullptr, "w"},
    {69, "#GetSkipFlag", nullptr, "w"},
    {70, "#EXIT", nullptr, "v"},
    {71, "#End", nullptr, ""},
    {72, "#GetPlayMode", nullptr, "wv"},
    {73, "#BgmStartLoop", nullptr, "sv"},
    {74, "#SeStartLoop", nullptr, "vsv"},
    {75, "#CharLoad", nullptr, "vsvs"},
    {76, "#GetName", nullptr, ""},
    {77, "#Memo", nullptr, "vs"},
    {78, "#MemoTime", nullptr, "v"},
    {79, "#ConTextOn", nullptr, ""},
    {80, "#ConTextOff", nullptr, ""},
    {81, "#SkipOff", nullptr, ""},
    {82, "#Label", "#LB", ""},
    {83, "#BGLoad", nullptr, "s"},
    {84, "#BreakSw", nullptr, "B"},
    {85, "#WatchSw", nullptr, "B"},
    {86, "#Flip", nullptr, ""},
    {87, "#SetChapter", nullptr, "v"},
    {88, "#SetChapterStr", nullptr, "s"},
    {89, "#TextColor", nullptr, "vvv"},
    {90, "#TextDraw", nullptr, "vvvs"},
    {91, "#TextErase", nullptr, "v"},
    {92, "#TextTime", nullptr, "vv"},
    {93, "#TalkStartAnime", "#TSA", "A"},
    {94, "#Fishing", nullptr, "w"},
    {95, "#FishingPoint", nullptr, "s"},
    {96, "#FishingPartner", nullptr, "vs"},
    {97, "#FishingPartnerEx", nullptr, "vs"},
    {98, "#GrCopy", nullptr, ""},
    {99, "#GrMove", nullptr, "vv"},
    {100, "#Back", nullptr, ""},
    {101, "#FishingRule", nullptr, "s"},
};

bool SameIgnoringCase(std::string_view a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return i == a.size() && b[i] == '\0';
}

}  // namespace

const OpcodeInfo* FindOpcode(int opcode) { return opcode >= 1 && opcode <= 101 ? &kOpcodes[opcode - 1] : nullptr; }

const OpcodeInfo* FindKeyword(std::string_view keyword) {
  for (const OpcodeInfo& info : kOpcodes) {
    if (SameIgnoringCase(keyword, info.keyword) || (info.alias && SameIgnoringCase(keyword, info.alias))) return &info;
  }
  return nullptr;
}

}  // namespace scenariotools
