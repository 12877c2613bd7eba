// Entering and leaving the menu screens from the running game, and the
// sound pause that surrounds every menu.
#pragma once

// The state Menu_Leave returns to (set by Menu_Enter or the title's config
// button) and the state the save and load screens return to (3: the title).
extern int g_menuReturnState;
extern int g_saveLoadReturnState;

// Before the save, load or config screen opens over the game: takes the bar
// and message window off a shown message, remembers the state, pauses sound.
void Menu_Enter();
// 1 when the menu was entered from the story or a replay.
int Menu_WasInGame();
// Back to the remembered state; redraws the message window and resumes sound.
void Menu_Leave();

// Pauses channel 0 and stops channels 1-5, marking what comes back at
// Sound_ResumeAll; a voice or effect that was fading out is not marked.
void Sound_PauseForMenu();
// Resumes every channel marked by the last pause.
void Sound_ResumeAll();
