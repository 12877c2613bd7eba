// Data names: the file names that the code, the data files, the saves and
// the script give, relative to g_baseDir, with backslashes (or slashes).
#pragma once
#include <string>

// g_baseDir followed by the name as given: the path by which a box names a
// data file.
std::string DataPath(const char* name);
// The one way from a data name to a file: path = DataPath(name), and false
// when the name is absolute or leaves the base directory. Nothing may be
// opened by such a name: the caller fails as for a missing file, its box
// naming path.
bool DataFilePath(const char* name, std::string* path);
// True when the name stays inside the base directory: it is relative (no
// leading '\' or '/') and no component of it is "..". Components are split
// Shift-JIS-aware, as the file layer splits them.
bool IsInsideBaseDirectory(const char* name);
// The two names are equal when ASCII letters are compared without regard
// to case (the trail bytes of two-byte characters exactly).
bool SameNameIgnoringCase(const char* a, const char* b);
