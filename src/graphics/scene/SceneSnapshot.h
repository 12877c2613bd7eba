// The scene part of a game save (3300 bytes, little-endian): the background,
// the slots' priorities and the shown characters. The layout is the file's.
#pragma once
#include <cstddef>
#include <cstdint>

struct SceneSnapshotSlot {
  int32_t x, y;       // the character's home position
  char file[260];     // the .ch name given to LoadChar; empty: no character
  char label[32];     // the label in that file
};
static_assert(sizeof(SceneSnapshotSlot) == 300);

struct SceneSnapshot {
  char background[260];
  int32_t priorities[10];
  SceneSnapshotSlot slots[10];
};
static_assert(sizeof(SceneSnapshot) == 3300);
static_assert(offsetof(SceneSnapshot, priorities) == 260 && offsetof(SceneSnapshot, slots) == 300);
static_assert(offsetof(SceneSnapshotSlot, file) == 8 && offsetof(SceneSnapshotSlot, label) == 268);

extern SceneSnapshot g_sceneSnapshot;
