// The per-frame game-state machine: one integer says what the game does.
// The numbers are shared by every screen and by the return states that
// screens and saves keep.
#pragma once

enum GameStateId : int {
  kStateStory = 0,
  kStateLoadTitleScript = 1,
  kStateTitleScript = 2,
  kStateTitleOpen = 3,
  kStateExtraOpen = 4,
  kStateTitleMenu = 5,  // the title or the extra menu (g_titleMenuIsTitle)
  kStateLoadScreenOpen = 7,
  kStateLoadScreen = 8,
  kStateSaveScreenOpen = 11,
  kStateSaveScreen = 12,
  kStateNewGame = 13,
  kStateConfigOpen = 14,
  kStateConfig = 15,
  kStateMusicRoomOpen = 16,
  kStateMusicRoom = 17,
  kStateCgGalleryOpen = 18,
  kStateCgGallery = 19,
  kStateEventGalleryOpen = 20,
  kStateEventGalleryIdle = 21,
  kStateEventGallery = 22,
  kStateReplay = 23,  // an event replay or free fishing: the script runs
  kStateQuitConfirm = 25,
  kStateConfirmPanel = 26,  // the yes/no panel
  kStateFishingDifficulty = 27,
  kStateBackLog = 28,
  kStateFishPartnerOpen = 29,
  kStateFishPartner = 30,
  kStateFishPointOpen = 31,
  kStateFishPoint = 32,
  kStateFishDictionaryOpen = 33,
  kStateFishDictionary = 34,
};

extern int g_gameState;
// One tick of the game.
void GameStateStep();
// Which menu state 5 shows: 1 the title menu, 0 the extra menu.
extern int g_titleMenuIsTitle;
