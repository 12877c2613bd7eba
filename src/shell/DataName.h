// Names of data files that come from saves and scripts.
#pragma once

// True when the name stays inside the base directory: it is relative (no
// leading '\' or '/') and no component of it is "..". Components are split
// Shift-JIS-aware, as the file layer splits them.
bool IsInsideBaseDirectory(const char* name);
// The two names are equal when ASCII letters are compared without regard
// to case (the trail bytes of two-byte characters exactly).
bool SameNameIgnoringCase(const char* a, const char* b);
