// The game folder being written: files by their game names (backslashes),
// each written once, and the list of everything written.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace sample {

class Output {
 public:
  explicit Output(std::string dir) : dir_(std::move(dir)) {}
  const std::string& Dir() const { return dir_; }
  // Writes the file named as the game names it ("bg\mist.tig"); a name
  // written twice is an error of the sources.
  void Write(const std::string& gameName, const std::vector<uint8_t>& bytes);
  void WriteText(const std::string& gameName, const std::string& text);
  // The host path of a game name.
  std::string HostPath(const std::string& gameName) const;
  const std::set<std::string>& Written() const { return written_; }

 private:
  std::string dir_;
  std::set<std::string> written_;
};

}  // namespace sample
