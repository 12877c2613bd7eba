/*
 * Creates a uniquely named folder, fills it on request and deletes it with the object; a separate
 * helper reads whole files back as bytes.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {

TempDir::TempDir() {
  // mkdtemp writes the unique name over the X's in place, hence the modifiable string. On failure
  // m_path stays empty.
  std::string pattern = (std::filesystem::temp_directory_path() / "mirefall-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload reports a failed removal without throwing out of the destructor.
  if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::Make(const std::string& relative, const std::string& content) const {
  const std::filesystem::path full = std::filesystem::path(m_path) / relative;
  std::filesystem::create_directories(full.parent_path());
  // The temporary stream closes at the end of this statement, so the content is in the file before
  // the path is returned.
  std::ofstream(full, std::ios::binary) << content;
  return full.string();
}

std::string TempDir::MakeDir(const std::string& relative) const {
  const std::filesystem::path full = std::filesystem::path(m_path) / relative;
  std::filesystem::create_directories(full);
  return full.string();
}

std::string ReadHostFile(const std::string& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testing_support
