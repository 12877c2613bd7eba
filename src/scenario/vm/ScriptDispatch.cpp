// Opcode to command. Opcodes 4, 5, 7, 13, 17, 82 and every opcode outside
// 1-101 are the header alone and do nothing.
#include "scenario/vm/Script.h"
#include "scenario/vm/ScriptCommands.h"

int ScriptExecute(int opcode) {
  switch (opcode) {
    case 1: return ScriptGosub();
    case 2: return ScriptGoto();
    case 3: return ScriptIf();
    case 6: return ScriptWait();
    case 8: return ScriptSwVar();
    case 9: return ScriptSwAdd();
    case 10: return ScriptSwDec();
    case 11: return ScriptSwGoto();
    case 12: return ScriptSwRand();
    case 14: return ScriptSubEnd();
    case 15: return ScriptTalkStart();
    case 16: return ScriptTalkEnd();
    case 18: return ScriptComJump();
    case 19: return ScriptSelect();
    case 20: return ScriptSelectEnd();
    case 21: return ScriptMI();
    case 22: return ScriptMO();
    case 23: return ScriptSwCalcu();
    case 24:
    case 25:
    case 26:
    case 27:
    case 28: return ScriptSlide(opcode - 20);
    case 29:
    case 73: return ScriptBgmStart();
    case 30: return ScriptBgmStop();
    case 31: return ScriptVoiceStart();
    case 32: return ScriptVoiceStop();
    case 33: return ScriptSeLoad();
    case 34:
    case 74: return ScriptSeStart();
    case 35: return ScriptSeStop();
    case 36: return ScriptStyleColor(0);
    case 37: return ScriptStyleColor(3);
    case 38: return ScriptStyleColor(6);
    case 39: return ScriptStyleColor(9);
    case 40: return ScriptMainMenu();
    case 41: return ScriptResetTimer();
    case 42: return ScriptWaitTimer();
    case 43: return ScriptStyleColor(12);
    case 44: return ScriptShadowColor();
    case 46: return ScriptEventEnd();
    case 47: return ScriptEventFlagOn();
    case 48: return ScriptCgFlagOn();
    case 49: return ScriptDefAnime();
    case 50: return ScriptAnimeStart();
    case 51: return ScriptAnimeStop();
    case 52: return ScriptAnimeInit();
    case 53: return ScriptGameClear();
    case 54: return ScriptSwMini();
    case 55: return ScriptSwMax();
    case 56: return ScriptSwMiniRnd();
    case 57: return ScriptSwMaxRnd();
    case 58: return ScriptSkip();
    case 59: return ScriptGrFill();
    case 60: return ScriptFade();
    case 61: return ScriptCharIn();
    case 62: return ScriptCharOut();
    case 63: return ScriptCharMove();
    case 64: return ScriptCharExec();
    case 65: return ScriptGetClear();
    case 66: return ScriptGetClearAll();
    case 67: return ScriptPlayMovie();
    case 68: return ScriptAtFirst();
    case 69: return ScriptGetSkipFlag();
    case 70: return ScriptExit();
    case 71: return kScriptEnd;
    case 72: return ScriptGetPlayMode();
    case 75: return ScriptCharLoad();
    case 76: return ScriptGetName();
    case 77: return ScriptMemo();
    case 78: return ScriptMemoTime();
    case 79: return ScriptConTextOn();
    case 80: return ScriptConTextOff();
    case 81: return ScriptSkipOff();
    case 83: return ScriptBGLoad();
    case 84:
      ScriptBreakSw(ScriptReadByte());
      return kScriptRunOn;
    case 85: return ScriptWatchSw();
    case 86: return ScriptFlip();
    case 87: return ScriptSetChapter();
    case 88: return ScriptSetChapterStr();
    case 89: return ScriptTextColor();
    case 90: return ScriptTextDraw();
    case 91: return ScriptTextErase();
    case 92: return ScriptTextTime();
    case 93: return ScriptTalkStartAnime();
    case 94: return ScriptFishing();
    case 95: return ScriptFishingPoint();
    case 96: return ScriptFishingPartner();
    case 97: return ScriptFishingPartnerEx();
    case 98: return ScriptGrCopy();
    case 99: return ScriptGrMove();
    case 100: return ScriptBack();
    case 101: return ScriptFishingRule();
    default: return kScriptRunOn;  // 45 #EventStart also does nothing
  }
}
