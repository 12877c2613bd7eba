#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/text.h"

namespace plat {
namespace {

// Bytes 0xA1 to 0xDF are left out because CP932 uses them for single-byte half-width katakana.
bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Splits a CP932 path on '\' and '/', never on a trail byte of a two-byte character.
std::vector<std::string> SplitCp932(const char* path, bool* absolute) {
  std::vector<std::string> parts;
  std::string current;
  *absolute = path[0] == '/';
  for (size_t i = 0; path[i] != '\0'; ++i) {
    const unsigned char b = static_cast<unsigned char>(path[i]);
    // The pair 0x83 0x5C is copied whole, so its 0x5C is not taken for a backslash. A lead byte at
    // the very end is handled as a single byte, which keeps ++i from stepping over the terminator.
    if (IsLead(b) && path[i + 1] != '\0') {
      current += path[i];
      current += path[++i];
    } else if (b == '\\' || b == '/') {
      // Empty parts are dropped, so "a//b\" gives "a" and "b".
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += path[i];
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

bool EqualsIgnoringAsciiCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    // Only A to Z are folded, whatever the locale; UTF-8 bytes from 0x80 up must match exactly.
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return i == a.size() && b[i] == '\0';
}

// lstat does not follow links, so a link whose target is gone still counts as an entry.
bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of folder whose name matches name without regard to ASCII case;
// an exact match wins.
bool FindEntry(const std::string& folder, const std::string& name, std::string* found) {
  // This test also saves the directory scan in the common case. Without an exact match, the first
  // entry that readdir happens to deliver wins.
  if (Exists(folder + "/" + name)) {
    *found = name;
    return true;
  }
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return false;
  bool ok = false;
  while (dirent* entry = ::readdir(dir)) {
    if (EqualsIgnoringAsciiCase(name, entry->d_name)) {
      *found = entry->d_name;
      ok = true;
      break;
    }
  }
  ::closedir(dir);
  return ok;
}

// At most this much of an older, longer file's tail is kept by a write: the
// game reads only the tables at the start of its files, and copying a huge
// tail would make every save of the file slow.
constexpr size_t kMaxKeptTail = 1 << 20;

// The temporary name of a write is "." + file name + "." + six characters.
constexpr size_t kTempSuffix = 6;

std::string TempPattern(const std::string& name) { return "." + name + ".XXXXXX"; }

bool IsTempOf(const std::string& entry, const std::string& name) {
  const std::string prefix = "." + name + ".";
  // The length test keeps other files' temporaries out: for "a.dat", ".a.dat.Q1w2E3" matches but
  // ".a.dat.bak.Q1w2E3" is too long.
  return entry.size() == prefix.size() + kTempSuffix && entry.compare(0, prefix.size(), prefix) == 0;
}

// Any write's temporary: ".", a name, ".", six letters or digits.
bool IsAnyTemp(const std::string& entry) {
  // The shortest possible name has nine characters, such as ".a.Q1w2E3".
  if (entry.size() < 2 + 1 + kTempSuffix || entry[0] != '.') return false;
  const size_t dot = entry.size() - kTempSuffix - 1;
  if (entry[dot] != '.') return false;
  for (size_t i = dot + 1; i < entry.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(entry[i]);
    if (!std::isalnum(c)) return false;
  }
  return true;
}

// Removes the entries of folder that match; returns the names of the others
// ("." and ".." left out).
template <typename Match>
std::vector<std::string> RemoveEntries(const std::string& folder, Match match) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return {};
  // Names are collected first and unlinked after the scan, because changing a directory while
  // readdir walks it may affect what it returns.
  std::vector<std::string> doomed, kept;
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (match(name)) {
      doomed.push_back(name);
    } else if (name != "." && name != "..") {
      kept.push_back(name);
    }
  }
  ::closedir(dir);
  for (const std::string& name : doomed) ::unlink((folder + "/" + name).c_str());
  return kept;
}

// Best effort: a folder that cannot be opened or synced is not reported to the caller.
void SyncFolder(const std::string& folder) {
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

// A file the player made read-only: no write permission for its owner, or
// none for us (the owner's bit matters even where permissions are not
// checked, as for root).
bool IsReadOnly(const std::string& path, const struct stat& st) {
  return (st.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

std::string ResolvePath(const char* pathCp932) {
  bool absolute = false;
  const std::vector<std::string> parts = SplitCp932(pathCp932, &absolute);
  std::string result = absolute ? "/" : "";
  // Cleared at the first missing component, since nothing below a missing folder can be looked up.
  // With an existing folder "data" but no such file in it, "DATA\New.dat" becomes "data/New.dat".
  bool matching = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string name = Cp932ToUtf8(parts[i]);
    std::string component = name;
    if (matching && name != "." && name != "..") {
      const std::string folder = result.empty() ? "." : result;
      // On failure FindEntry leaves component alone, so it still holds the name as given.
      if (!FindEntry(folder, name, &component)) matching = false;
    }
    // The test on the last character keeps the root "/" from becoming "//".
    if (!result.empty() && result.back() != '/') result += '/';
    result += component;
  }
  if (result.empty()) result = ".";
  return result;
}

bool FileExists(const char* pathCp932) {
  struct stat st;
  const std::string path = ResolvePath(pathCp932);
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

bool DirectoryExists(const char* pathCp932) {
  struct stat st;
  return ::stat(ResolvePath(pathCp932).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

FILE* OpenFile(const char* pathCp932, const char* mode) {
  const std::string path = ResolvePath(pathCp932);
  // On Linux fopen can open a directory for reading and only the later reads fail, so read modes
  // accept regular files only. Other modes may create the file and skip the test.
  if (mode[0] == 'r') {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  }
  return std::fopen(path.c_str(), mode);
}

long ReadFilePrefix(const char* pathCp932, void* buffer, size_t maxBytes) {
  FILE* f = OpenFile(pathCp932, "rb");
  if (f == nullptr) return -1;
  const size_t n = std::fread(buffer, 1, maxBytes, f);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  // A read error gives -1 even if some bytes arrived; a short or empty file is no error and gives
  // its smaller count.
  return failed ? -1 : static_cast<long>(n);
}

bool ReadWholeFile(const char* pathCp932, std::vector<unsigned char>* out, size_t maxBytes) {
  FILE* f = OpenFile(pathCp932, "rb");
  if (f == nullptr) return false;
  // Cleared only after a successful open: when the open fails, out keeps its old content, and
  // after a read error it holds the bytes read so far.
  out->clear();
  struct stat st;
  if (::fstat(::fileno(f), &st) != 0 || static_cast<uintmax_t>(st.st_size) > maxBytes) {
    std::fclose(f);
    return false;
  }
  unsigned char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out->insert(out->end(), chunk, chunk + n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  return !failed;
}

bool WriteFilePrefix(const char* pathCp932, const void* data, size_t size) {
  const std::string path = ResolvePath(pathCp932);
  const std::string folder = FolderOf(path);
  const std::string name = path.substr(path.find_last_of('/') + 1);
  // What an interrupted write of this file left behind goes first.
  RemoveEntries(folder, [&name](const std::string& entry) { return IsTempOf(entry, name); });

  // The bytes of an older, longer file past the new data are kept (up to
  // kMaxKeptTail of them).
  std::vector<unsigned char> tail;
  struct stat st;
  const bool existed = ::stat(path.c_str(), &st) == 0;
  if (existed && (!S_ISREG(st.st_mode) || IsReadOnly(path, st))) return false;
  if (existed && static_cast<size_t>(st.st_size) > size) {
    FILE* old = std::fopen(path.c_str(), "rb");
    if (old == nullptr) return false;
    tail.resize(std::min(static_cast<size_t>(st.st_size) - size, kMaxKeptTail));
    const bool ok = std::fseek(old, static_cast<long>(size), SEEK_SET) == 0 &&
                    std::fread(tail.data(), 1, tail.size(), old) == tail.size();
    std::fclose(old);
    if (!ok) return false;
  }

  std::string temp = folder + "/" + TempPattern(name);
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  auto writeAll = [fd](const void* bytes, size_t count) {
    const char* p = static_cast<const char*>(bytes);
    while (count > 0) {
      const ssize_t w = ::write(fd, p, count);
      if (w < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      p += w;
      count -= static_cast<size_t>(w);
    }
    return true;
  };
  bool ok = writeAll(data, size) && writeAll(tail.data(), tail.size()) && ::fsync(fd) == 0;
  ::fchmod(fd, existed ? (st.st_mode & 07777) : 0644);
  ok = (::close(fd) == 0) && ok;
  if (ok) {
    struct stat written;
    ok = ::stat(temp.c_str(), &written) == 0 && static_cast<size_t>(written.st_size) == size + tail.size();
  }
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself is made durable by syncing the folder.
  SyncFolder(folder);
  return true;
}

bool IsReadOnlyFile(const char* pathCp932) {
  const std::string path = ResolvePath(pathCp932);
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && IsReadOnly(path, st);
}

bool RenameFile(const char* fromCp932, const char* toCp932) {
  const std::string from = ResolvePath(fromCp932);
  const std::string to = ResolvePath(toCp932);
  // The file replaced keeps its mode; a read-only one is not replaced.
  struct stat st;
  if (::stat(to.c_str(), &st) == 0 && (IsReadOnly(to, st) || ::chmod(from.c_str(), st.st_mode & 07777) != 0)) {
    return false;
  }
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  SyncFolder(FolderOf(to));
  return true;
}

bool RemoveFile(const char* pathCp932) {
  // errno is looked at only after unlink has failed, so no stale value counts.
  return ::unlink(ResolvePath(pathCp932).c_str()) == 0 || errno == ENOENT;
}

std::vector<std::string> RemoveInterruptedWrites(const char* folderCp932) {
  // Must not run while a write in this folder is under way, because its live temporary matches
  // too.
  return RemoveEntries(ResolvePath(folderCp932), IsAnyTemp);
}

std::string ExecutableDirectory() {
  char buffer[4096];
  // readlink adds no terminator, so one byte is kept free for it.
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  buffer[n] = '\0';
  char* slash = std::strrchr(buffer, '/');
  if (slash == nullptr) return {};
  // Cuts just after the last slash: "/opt/game/run" becomes "/opt/game/".
  slash[1] = '\0';
  return Utf8ToCp932(buffer);
}

}  // namespace plat
