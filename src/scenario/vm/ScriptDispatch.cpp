// Opcode to command. Opcodes 4, 5, 7, 13, 17, 82 and every opcode outside
// 1-101 are the header alone and do nothing.
#include "scenario/vm/Opcodes.h"
#include "scenario/vm/Script.h"
#include "scenario/vm/ScriptCommands.h"

// Turns one opcode into one command call and passes the command's result back. ScriptRun drives
// it: it reads a header with ScriptReadHeader, stores the opcode in g_curOpcode, calls this switch
// and acts on the result. kScriptEnd stops the script, kScriptYield ends the tick, and otherwise
// the next command is read at once. The handlers called here get no operands from the switch
// except where a case passes a number, so they depend on the program counter standing just behind
// the four header bytes.
int ScriptExecute(int opcode) {
  switch (opcode) {
    case kOpGosub: return ScriptGosub();
    case kOpGoto: return ScriptGoto();
    case kOpIf: return ScriptIf();
    case kOpWait: return ScriptWait();
    case kOpSwVar: return ScriptSwVar();
    case kOpSwAdd: return ScriptSwAdd();
    case kOpSwDec: return ScriptSwDec();
    case kOpSwGoto: return ScriptSwGoto();
    case kOpSwRand: return ScriptSwRand();
    case kOpSubEnd: return ScriptSubEnd();
    case kOpTalkStart: return ScriptTalkStart();
    case kOpTalkEnd: return ScriptTalkEnd();
    case kOpComJump: return ScriptComJump();
    case kOpSelect: return ScriptSelect();
    case kOpSelectEnd: return ScriptSelectEnd();
    case kOpMI: return ScriptMI();
    case kOpMO: return ScriptMO();
    case kOpSwCalcu: return ScriptSwCalcu();
    // The five cases share one handler, which gets the opcode's number less 20. The argument thus
    // hangs on the numeric values of these constants: renumbering one changes what ScriptSlide
    // receives.
    case kOpSlideIn:
    case kOpSlideOut:
    case kOpSlideInAlpha:
    case kOpSlideOutAlpha:
    case kOpRoll: return ScriptSlide(opcode - 20);
    // Neither the opcode nor a loop flag is passed on. A shared handler can still tell its
    // commands apart through ScriptIsCommand, because g_curOpcode is set before the dispatch.
    case kOpBgmStart:
    case kOpBgmStartLoop: return ScriptBgmStart();
    case kOpBgmStop: return ScriptBgmStop();
    case kOpVoiceStart: return ScriptVoiceStart();
    case kOpVoiceStop: return ScriptVoiceStop();
    case kOpSeLoad: return ScriptSeLoad();
    case kOpSeStart:
    case kOpSeStartLoop: return ScriptSeStart();
    case kOpSeStop: return ScriptSeStop();
    // The style colours are told apart by a number that rises in threes: 0, 3, 6 and 9 here, and
    // 12 for kOpHistoryColor below.
    case kOpTalkColor: return ScriptStyleColor(0);
    case kOpNameColor: return ScriptStyleColor(3);
    case kOpSelNormalColor: return ScriptStyleColor(6);
    case kOpSelReverceColor: return ScriptStyleColor(9);
    case kOpMainMenu: return ScriptMainMenu();
    case kOpResetTimer: return ScriptResetTimer();
    case kOpWaitTimer: return ScriptWaitTimer();
    case kOpHistoryColor: return ScriptStyleColor(12);
    case kOpShadowColor: return ScriptShadowColor();
    case kOpEventEnd: return ScriptEventEnd();
    case kOpEventFlagOn: return ScriptEventFlagOn();
    case kOpCgFlagOn: return ScriptCgFlagOn();
    case kOpDefAnime: return ScriptDefAnime();
    case kOpAnimeStart: return ScriptAnimeStart();
    case kOpAnimeStop: return ScriptAnimeStop();
    case kOpAnimeInit: return ScriptAnimeInit();
    case kOpGameClear: return ScriptGameClear();
    case kOpSwMini: return ScriptSwMini();
    case kOpSwMax: return ScriptSwMax();
    case kOpSwMiniRnd: return ScriptSwMiniRnd();
    case kOpSwMaxRnd: return ScriptSwMaxRnd();
    case kOpSkip: return ScriptSkip();
    case kOpGrFill: return ScriptGrFill();
    case kOpFade: return ScriptFade();
    case kOpCharIn: return ScriptCharIn();
    case kOpCharOut: return ScriptCharOut();
    case kOpCharMove: return ScriptCharMove();
    case kOpCharExec: return ScriptCharExec();
    case kOpGetClear: return ScriptGetClear();
    case kOpGetClearAll: return ScriptGetClearAll();
    case kOpPlayMovie: return ScriptPlayMovie();
    case kOpAtFirst: return ScriptAtFirst();
    case kOpGetSkipFlag: return ScriptGetSkipFlag();
    case kOpEXIT: return ScriptExit();
    // Needs no handler: ScriptRun returns 0 on this value without reading another header.
    case kOpEnd: return kScriptEnd;
    case kOpGetPlayMode: return ScriptGetPlayMode();
    case kOpCharLoad: return ScriptCharLoad();
    case kOpGetName: return ScriptGetName();
    case kOpMemo: return ScriptMemo();
    case kOpMemoTime: return ScriptMemoTime();
    case kOpConTextOn: return ScriptConTextOn();
    case kOpConTextOff: return ScriptConTextOff();
    case kOpSkipOff: return ScriptSkipOff();
    case kOpBGLoad: return ScriptBGLoad();
    // The count byte has to be read first, since ScriptBreakSw then reads that many switch numbers
    // from the code. It returns nothing, so the result to run on is given here.
    case kOpBreakSw:
      ScriptBreakSw(ScriptReadByte());
      return kScriptRunOn;
    case kOpWatchSw: return ScriptWatchSw();
    case kOpFlip: return ScriptFlip();
    case kOpSetChapter: return ScriptSetChapter();
    case kOpSetChapterStr: return ScriptSetChapterStr();
    case kOpTextColor: return ScriptTextColor();
    case kOpTextDraw: return ScriptTextDraw();
    case kOpTextErase: return ScriptTextErase();
    case kOpTextTime: return ScriptTextTime();
    case kOpTalkStartAnime: return ScriptTalkStartAnime();
    case kOpFishing: return ScriptFishing();
    case kOpFishingPoint: return ScriptFishingPoint();
    case kOpFishingPartner: return ScriptFishingPartner();
    case kOpFishingPartnerEx: return ScriptFishingPartnerEx();
    case kOpGrCopy: return ScriptGrCopy();
    case kOpGrMove: return ScriptGrMove();
    case kOpBack: return ScriptBack();
    case kOpFishingRule: return ScriptFishingRule();
    // Only the header has been consumed at this point, so the next four bytes are taken as the
    // next header. The 0 that ScriptReadHeader gives when the code has run out also lands here.
    default: return kScriptRunOn;  // 45 #EventStart also does nothing
  }
}
