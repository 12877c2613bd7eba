// Game saves: the scene, the switches, the state block and the subroutine
// return stack, written raw into "data\dNN\game.dat" (slots 0-99) or
// "data\dqq\game.dat" (the quick save, slot -1). A save holds no program
// counter: a load starts the story afresh, puts the blocks back and runs the
// message or choice of the saved resume index again. The sound channels are
// restored around the first present after a load.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "graphics/scene/SceneSnapshot.h"
#include "shell/Records.h"
#include "shell/StateBlock.h"

constexpr int kQuickSaveSlot = -1;

// The file image of a save (74620 bytes, little-endian).
struct GameSave {
  SceneSnapshot scene;
  int32_t switches[2048];
  int32_t afterSwitches;  // not used; kept as held
  StateBlock state;
  int32_t returnDepth;
  int32_t returnStack[16];
};
static_assert(sizeof(GameSave) == 74620);
static_assert(offsetof(GameSave, state) == 11496 && offsetof(GameSave, returnDepth) == 74552);

// Writes the game into the slot's file; 1 when the whole file was written,
// 0 when it could not be (nothing in the running game changes either way).
// A failed save is told in a box (ReportSaveFailure).
int SaveGame(int slot);
// Saves the game into a numbered slot (0-99) together with its header and
// thumbnail, so that the three always belong to one save: the new files are
// written beside the old ones first, and the game file's rename commits
// them. 1 when saved (the header is then in g_slotIndex); 0 when the slot
// keeps its previous save, header and thumbnail, after the failure box.
int SaveGameToSlot(int slot, const SaveSlotHeader& header, const void* thumb, int thumbBytes);
// At start-up, after the headers are read: finishes the slot saves that were
// committed when the game was killed, undoes those that were not, and
// removes the temporary files of interrupted writes.
void RecoverInterruptedSaves();
// "data\D%02d\s.dat": the 80x60 thumbnail of slot 0-99.
std::string SlotThumbName(int slot);
// Restores the game from the slot's file and runs the script at the resume
// point; 1 when it did. A missing, short or damaged file (a bad index or
// back-log, a resume point the story does not have) is refused before
// anything changes: 0, and the running game goes on as it was.
int LoadGame(int slot);

// 1 from the end of a load until the first frame after it was presented.
extern int g_resumeFlag;
// Before that present: the voice character, the volumes and the idle effects.
void ReloadChannels();
// After it: the playing effects, the music and the voice start again.
void RestartChannels();
