/*
 * Turns game names into host paths under the output folder and writes their bytes there,
 * remembering lower-case names so that two spellings of one file collide.
 */
#include "output.h"

#include <algorithm>
#include <filesystem>

#include "sound_voi_writer.h"
#include "source.h"

namespace sample {

std::string Output::HostPath(const std::string& gameName) const {
  std::string path = gameName;
  std::replace(path.begin(), path.end(), '\\', '/');
  return dir_ + "/" + path;
}

void Output::Write(const std::string& gameName, const std::vector<uint8_t>& bytes) {
  std::string key = gameName;
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  // The name is taken before the write.
  if (!written_.insert(key).second) throw SourceError{gameName + ": made twice"};
  const std::string path = HostPath(gameName);
  std::error_code ec;
  // An error here is not reported by itself; WriteBytes then fails and names the path.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (!soundtools::WriteBytes(path, bytes)) throw SourceError{"cannot write " + path};
}

void Output::WriteText(const std::string& gameName, const std::string& text) {
  Write(gameName, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace sample
