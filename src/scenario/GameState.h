// The per-frame game-state machine.
#pragma once

extern int g_gameState;
void GameStateStep();
extern int g_mouseFlushRequests;
