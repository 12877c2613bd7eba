// The per-frame game-state machine: one integer says what the game does.
// 0 story, 1 load the title script, 2 title script, 3-5 title and extra
// menus, 7-8 load screen, 11-12 save screen, 13 new game, 14-15 config,
// 16-17 music room, 18-19 CG gallery, 20-22 event gallery, 23 event replay
// or free fishing, 25 quit confirmation, 26 yes/no panel, 27 fishing
// difficulty, 28 back-log panel, 29-32 free-fishing set-up, 33-34 fish
// dictionary.
#pragma once

extern int g_gameState;
// One tick of the game.
void GameStateStep();
// Which menu state 5 shows: 1 the title menu, 0 the extra menu.
extern int g_titleMenuIsTitle;
