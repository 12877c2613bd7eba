// Persistent files: flags, read marks, settings, save-slot headers.
#pragma once

void LoadSlotIndex();
void LoadReadMarks();
void SaveReadMarks();
void LoadAllFlags();
void SaveAllFlags();
void LoadSysData();
