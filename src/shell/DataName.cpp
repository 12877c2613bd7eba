/*
 * Builds file paths from data names under g_baseDir, checks that a name cannot climb out of it,
 * and compares names, with both scans stepping over two-byte characters whole.
 */
#include "shell/DataName.h"

#include "shell/Handles.h"
#include "shell/Helpers.h"

std::string DataPath(const char* name) { return std::string(g_baseDir) + name; }

bool DataFilePath(const char* name, std::string* path) {
  *path = DataPath(name);
  return IsInsideBaseDirectory(name);
}

bool IsInsideBaseDirectory(const char* name) {
  if (name[0] == '\\' || name[0] == '/') return false;
  size_t componentStart = 0;
  for (size_t i = 0;; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == '\0' || c == '\\' || c == '/') {
      // Tested before the NUL return, so a final ".." is caught too. In "a\..\b" the separator at
      // i = 4 closes the component begun at 2.
      if (i - componentStart == 2 && name[componentStart] == '.' && name[componentStart + 1] == '.') return false;
      if (c == '\0') return true;
      componentStart = i + 1;
    } else if (IsSjisLeadByte(c) && name[i + 1] != '\0') {
      ++i;  // the trail byte may be 0x5C without being a separator
    }
  }
}

bool SameNameIgnoringCase(const char* a, const char* b) {
  for (size_t i = 0;; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    // A lead byte right before the NUL is compared as a single byte, so the skip never passes the
    // terminator.
    if (IsSjisLeadByte(x) && x == y && a[i + 1] != '\0') {
      if (a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
    // x equals y here, so one NUL test ends both names.
    if (x == '\0') return true;
  }
}
