// Data files. Game names are CP932 bytes with backslashes (or slashes); they
// are split Shift-JIS-aware (0x5C can be the trail byte of a character),
// converted to UTF-8 component by component and matched against the
// directory entries without regard to ASCII case.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace plat {

// The host path (UTF-8) of a game path. Components that exist are matched
// case-insensitively; the first missing one and everything after it are kept
// as given.
std::string ResolvePath(const char* pathCp932);
// 1 for a regular file that can be opened for reading.
bool FileExists(const char* pathCp932);
bool DirectoryExists(const char* pathCp932);
// fopen over the resolved path.
FILE* OpenFile(const char* pathCp932, const char* mode);
// Reads at most maxBytes from offset 0; returns the count read, -1 when the
// file cannot be opened.
long ReadFilePrefix(const char* pathCp932, void* buffer, size_t maxBytes);
// Reads the whole file; false when it cannot be opened or read, or when it
// holds more than maxBytes (then nothing of it is read).
bool ReadWholeFile(const char* pathCp932, std::vector<unsigned char>* out, size_t maxBytes = SIZE_MAX);
// True when a file stands at the path that the player made read-only (its
// owner may not write it) or that we may not write: no write replaces it.
bool IsReadOnlyFile(const char* pathCp932);
// Writes size bytes at offset 0 without cutting the file: bytes of an older,
// longer file past size are kept, up to 1 MiB of them. Crash-safe: a temporary file in the same
// folder is written, checked, flushed and renamed over the old one, which
// keeps its mode. False, with nothing changed, for a read-only file.
bool WriteFilePrefix(const char* pathCp932, const void* data, size_t size);
// Renames a file over another in the same folder, durably; the file replaced
// keeps its mode. False when it could not be renamed or the file it would
// replace is read-only.
bool RenameFile(const char* fromCp932, const char* toCp932);
// Removes a file; true when it is gone (also when it was never there).
bool RemoveFile(const char* pathCp932);
// Removes the temporary files that an interrupted WriteFilePrefix left in
// the folder (a write also removes those of its own file first); returns
// the names of the other entries, as the file system spells them.
std::vector<std::string> RemoveInterruptedWrites(const char* folderCp932);
// The folder of the running executable as CP932 with '/' separators and a
// trailing '/'; empty on failure.
std::string ExecutableDirectory();

}  // namespace plat
