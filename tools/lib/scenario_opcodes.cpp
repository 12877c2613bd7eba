/*
 * Pairs the game's command keywords with operand layouts and looks commands up by number or by
 * name. The merged table is built on the first lookup that needs it and then stays, so returned
 * pointers remain valid for the rest of the run. Lookup by opcode is a plain index, which relies
 * on both source tables being in opcode order; lookup by keyword scans from the start.
 */
#include "scenario_opcodes.h"

#include <array>
#include <cctype>

#include "scenario/vm/Keywords.h"
#include "scenario/vm/Opcodes.h"

namespace scenariotools {
namespace {

// The operand layout of each command, in opcode order; the keywords are the
// game's own table.
struct Layout {
  Opcode opcode;
  const char* operands;
};
// The position is the lookup key, so a new command needs its row at the place its opcode gives it.
// A row too many does not compile, and a missing one leaves a zeroed entry at the end that
// InOpcodeOrder rejects.
constexpr Layout kLayouts[kKeywordCount] = {
    {kOpGosub, "o"},
    {kOpGoto, "l"},
    {kOpIf, "C"},
    {kOpElseIf, ""},
    {kOpEndIf, ""},
    {kOpWait, "v"},
    {kOpSwDef, ""},
    {kOpSwVar, "wv"},
    {kOpSwAdd, "wv"},
    {kOpSwDec, "wv"},
    {kOpSwGoto, "wL"},
    {kOpSwRand, "wv"},
    {kOpSub, ""},
    {kOpSubEnd, ""},
    {kOpTalkStart, "T"},
    {kOpTalkEnd, ""},
    {kOpInclude, ""},
    {kOpComJump, "o"},
    {kOpSelect, "S"},
    {kOpSelectEnd, ""},
    {kOpMI, "vvvvvv"},
    {kOpMO, "vvvvvv"},
    {kOpSwCalcu, "wcv"},
    {kOpSlideIn, "dv"},
    {kOpSlideOut, "dv"},
    {kOpSlideInAlpha, "dv"},
    {kOpSlideOutAlpha, "dv"},
    {kOpRoll, "dv"},
    {kOpBgmStart, "sv"},
    {kOpBgmStop, "i"},
    {kOpVoiceStart, "wsv"},
    {kOpVoiceStop, "i"},
    {kOpSeLoad, "vsv"},
    {kOpSeStart, "vsv"},
    {kOpSeStop, "vi"},
    {kOpTalkColor, "vvv"},
    {kOpNameColor, "vvv"},
    {kOpSelNormalColor, "vvv"},
    {kOpSelReverceColor, "vvv"},
    {kOpMainMenu, ""},
    {kOpResetTimer, "v"},
    {kOpWaitTimer, "v"},
    {kOpHistoryColor, "vvv"},
    {kOpShadowColor, "vvv"},
    {kOpEventStart, ""},
    {kOpEventEnd, ""},
    {kOpEventFlagOn, "i"},
    {kOpCgFlagOn, "i"},
    {kOpDefAnime, "vvvv"},
    {kOpAnimeStart, "vvvv"},
    {kOpAnimeStop, "vvv"},
    {kOpAnimeInit, "vv"},
    {kOpGameClear, "i"},
    {kOpSwMini, "wW"},
    {kOpSwMax, "wW"},
    {kOpSwMiniRnd, "wW"},
    {kOpSwMaxRnd, "wW"},
    {kOpSkip, "w"},
    {kOpGrFill, "vvv"},
    {kOpFade, "vs"},
    {kOpCharIn, "vvvvv"},
    {kOpCharOut, "vvv"},
    {kOpCharMove, "vvv"},
    {kOpCharExec, "v"},
    {kOpGetClear, "vi"},
    {kOpGetClearAll, "w"},
    {kOpPlayMovie, "s"},
    {kOpAtFirst, "w"},
    {kOpGetSkipFlag, "w"},
    {kOpEXIT, "v"},
    {kOpEnd, ""},
    {kOpGetPlayMode, "wv"},
    {kOpBgmStartLoop, "sv"},
    {kOpSeStartLoop, "vsv"},
    {kOpCharLoad, "vsvs"},
    {kOpGetName, ""},
    {kOpMemo, "vs"},
    {kOpMemoTime, "v"},
    {kOpConTextOn, ""},
    {kOpConTextOff, ""},
    {kOpSkipOff, ""},
    {kOpLabel, ""},
    {kOpBGLoad, "s"},
    {kOpBreakSw, "B"},
    {kOpWatchSw, "B"},
    {kOpFlip, ""},
    {kOpSetChapter, "v"},
    {kOpSetChapterStr, "s"},
    {kOpTextColor, "vvv"},
    {kOpTextDraw, "vvvs"},
    {kOpTextErase, "v"},
    {kOpTextTime, "vv"},
    {kOpTalkStartAnime, "A"},
    {kOpFishing, "w"},
    {kOpFishingPoint, "s"},
    {kOpFishingPartner, "vs"},
    {kOpFishingPartnerEx, "vs"},
    {kOpGrCopy, ""},
    {kOpGrMove, "vv"},
    {kOpBack, ""},
    {kOpFishingRule, "s"},
};

constexpr bool InOpcodeOrder() {
  for (int i = 0; i < kKeywordCount; ++i) {
    if (kLayouts[i].opcode != kOpcodeFirst + i) return false;
  }
  return true;
}
static_assert(InOpcodeOrder());

// The commands, built once from the layouts and the game's keyword table.
const std::array<OpcodeInfo, kKeywordCount>& Opcodes() {
  static const std::array<OpcodeInfo, kKeywordCount> table = [] {
    std::array<OpcodeInfo, kKeywordCount> t{};
    for (int i = 0; i < kKeywordCount; ++i) {
      const KeywordRecord& record = g_keywordTable[i];
      // Rows are matched by index alone, so g_keywordTable must have the same order as kLayouts.
      // An empty alias becomes null; left as an empty string it would match an empty keyword in
      // FindKeyword.
      t[i] = {kLayouts[i].opcode, record.keyword, record.alias[0] ? record.alias : nullptr, kLayouts[i].operands};
    }
    return t;
  }();
  return table;
}

// Both must end together: #Sw against #SwVar agrees for three characters and then fails on the
// leftover V. The casts keep tolower within its defined range for bytes from 0x80 up.
bool SameIgnoringCase(std::string_view a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return i == a.size() && b[i] == '\0';
}

}  // namespace

// The range test guards the index: the first opcode is entry 0, and anything outside the table
// gives null.
const OpcodeInfo* FindOpcode(int opcode) {
  return opcode >= kOpcodeFirst && opcode <= kOpcodeLast ? &Opcodes()[opcode - kOpcodeFirst] : nullptr;
}

// The first match in opcode order wins.
const OpcodeInfo* FindKeyword(std::string_view keyword) {
  for (const OpcodeInfo& info : Opcodes()) {
    if (SameIgnoringCase(keyword, info.keyword) || (info.alias && SameIgnoringCase(keyword, info.alias))) return &info;
  }
  return nullptr;
}

}  // namespace scenariotools
