// The text sources of the sample game: files of sections, each a "[name]"
// line followed by "key value value ..." lines. Values are words or quoted
// strings ("" is a quote inside one); ';' starts a comment outside quotes.
// A key may repeat (every line is kept in order).
#pragma once
#include <map>
#include <string>
#include <vector>

namespace sample {

struct Line {
  std::string key;
  std::vector<std::string> values;
  int number = 0;  // line number in the file
};

struct Section {
  std::string name;
  std::string file;  // the source file, for messages
  int number = 0;
  std::vector<Line> lines;

  // The first line with that key, or null.
  const Line* Find(const std::string& key) const;
  // The key's values, or fallback when the key is missing.
  std::vector<std::string> Values(const std::string& key, std::vector<std::string> fallback = {}) const;
  std::string Text(const std::string& key, const std::string& fallback = "") const;
  double Number(const std::string& key, double fallback = 0) const;
  // Every line with that key, in order.
  std::vector<const Line*> All(const std::string& key) const;
};

// Reads a source file (UTF-8). Throws SourceError on a bad line.
std::vector<Section> ReadSections(const std::string& path);

struct SourceError {
  std::string message;  // "file:line: what"
};

// A colour "#rrggbb" or "#rrggbbaa" as 0..1 floats; throws on another form.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};
Rgba ParseColour(const std::string& text, const std::string& where);
double ParseNumber(const std::string& text, const std::string& where);

}  // namespace sample
