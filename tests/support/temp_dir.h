// A temporary folder for a test, removed with everything in it at the end.
#pragma once
#include <string>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return m_path; }
  // path() + "/" + relative, with the folders on the way made.
  std::string Make(const std::string& relative, const std::string& content = "") const;
  std::string MakeDir(const std::string& relative) const;

 private:
  std::string m_path;
};

std::string ReadHostFile(const std::string& path);

// Test programs are compiled with CP932 literals; a u8"" literal gives the
// UTF-8 form (host file names, expected UTF-8 output).
inline std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

}  // namespace testing_support
