// The script commands. Each reads its own operands from the bytecode and
// returns 1 when the script stops for this tick (it yields), 0 when the run
// loop goes on with the next command.
#pragma once

// What the run loop does after a command.
enum ScriptStep : int { kScriptRunOn = 0, kScriptYield = 1, kScriptEnd = 2 };
// Executes the command whose header was just read.
int ScriptExecute(int opcode);

// A file name from the script must stay inside the data folder: a name with
// a ".." part shows the error box "FILE LOAD ERROR" and false.
bool ScriptCheckDataName(const char* name);

// Flow, waits and timers.
int ScriptGosub();
int ScriptGoto();
int ScriptIf();
int ScriptWait();
int ScriptSwGoto();
int ScriptSubEnd();
int ScriptComJump();
int ScriptResetTimer();
int ScriptWaitTimer();
int ScriptMI();
int ScriptMO();

// Switches and queries.
int ScriptSwVar();
int ScriptSwAdd();
int ScriptSwDec();
int ScriptSwRand();
int ScriptSwCalcu();
int ScriptSwMini();
int ScriptSwMax();
int ScriptSwMiniRnd();
int ScriptSwMaxRnd();
int ScriptSkip();
int ScriptGetClear();
int ScriptGetClearAll();
int ScriptAtFirst();
int ScriptGetSkipFlag();
int ScriptGetPlayMode();
int ScriptWatchSw();

// Sound. g_voiceFile is the voice of the current line (the back-log takes it).
extern char g_voiceFile[260];
int ScriptBgmStart();
int ScriptBgmStop();
int ScriptVoiceStart();
int ScriptVoiceStop();
int ScriptSeLoad();
int ScriptSeStart();
int ScriptSeStop();

// Game flow, gallery flags, movie and fishing.
int ScriptMainMenu();
int ScriptExit();
int ScriptBack();
int ScriptEventEnd();
int ScriptEventFlagOn();
int ScriptCgFlagOn();
int ScriptGameClear();
int ScriptPlayMovie();
int ScriptFishingPoint();
int ScriptFishingPartner();
int ScriptFishingPartnerEx();
int ScriptFishingRule();
int ScriptFishing();

// Scene, characters, screen effects and the text layer.
// Set by #Flip: the next page transition first draws the flipped page in full.
extern int g_flipFlag;
int ScriptBGLoad();
int ScriptCharLoad();
int ScriptCharIn();
int ScriptCharOut();
int ScriptCharMove();
int ScriptCharExec();
int ScriptFlip();
int ScriptFade();
// #SlideIn, #SlideOut, #SlideInAlpha, #SlideOutAlpha and #Roll: the page
// transition whose kind and wait state is 4 to 8.
int ScriptSlide(int kind);
int ScriptGrFill();
int ScriptGrCopy();
int ScriptGrMove();
int ScriptTextColor();
int ScriptTextTime();
int ScriptTextDraw();
int ScriptTextErase();
int ScriptDefAnime();
int ScriptAnimeStart();
int ScriptAnimeStop();
int ScriptAnimeInit();

// Messages, choices, text style, memo and names.
int ScriptTalkStart();
int ScriptTalkStartAnime();
int ScriptTalkEnd();
int ScriptSelect();
int ScriptSelectEnd();
// #TalkColor, #NameColor, #SelNormalColor, #SelReverceColor, #HistoryColor:
// three text-style fields from the first one given.
int ScriptStyleColor(int firstField);
int ScriptShadowColor();
int ScriptSetChapter();
int ScriptSetChapterStr();
int ScriptMemo();
int ScriptMemoTime();
int ScriptGetName();
int ScriptConTextOn();
int ScriptConTextOff();
int ScriptSkipOff();
