/*
 * Reads text sources into named sections of keyed lines and converts their words to numbers and
 * colours. ReadSections splits each line into words; a [name] line opens a section and any other
 * line joins the latest one, with its first word as the key. Lines keep their number, so that the
 * lookups and their callers can report where a bad value stands. Errors leave as SourceError.
 */
#include "source.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sample {
namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw SourceError{where + ": " + what}; }

// Splits a line into words and quoted strings; false on an open quote.
bool SplitWords(const std::string& line, std::vector<std::string>* words) {
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // The file is opened in binary mode, so the carriage return of a Windows line ending arrives
    // here and is skipped as a blank.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == ';') {
      // Starts a comment, but only outside quotes; inside a string a semicolon is plain text.
      break;
    } else if (c == '"') {
      std::string word;
      ++i;
      for (;;) {
        if (i >= line.size()) return false;
        if (line[i] == '"') {
          // A doubled quote stands for one quote in the string: "say ""hi""" yields say "hi".
          if (i + 1 < line.size() && line[i + 1] == '"') {
            word += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        word += line[i++];
      }
      words->push_back(word);
    } else {
      const size_t end = line.find_first_of(" \t\r;", i);
      words->push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
      i = end == std::string::npos ? line.size() : end;
    }
  }
  return true;
}

}  // namespace

// The first line wins when a key is repeated. The pointer leads into lines, so it lasts only while
// the section is alive and its lines are unchanged.
const Line* Section::Find(const std::string& key) const {
  for (const Line& l : lines)
    if (l.key == key) return &l;
  return nullptr;
}

// The fallback is for a missing key only; a key without values gives an empty list.
std::vector<std::string> Section::Values(const std::string& key, std::vector<std::string> fallback) const {
  const Line* l = Find(key);
  return l ? l->values : fallback;
}

std::string Section::Text(const std::string& key, const std::string& fallback) const {
  const Line* l = Find(key);
  if (!l) return fallback;
  if (l->values.size() != 1) Fail(file + ":" + std::to_string(l->number), key + " takes one value");
  return l->values[0];
}

double Section::Number(const std::string& key, double fallback) const {
  const Line* l = Find(key);
  if (!l) return fallback;
  const std::string where = file + ":" + std::to_string(l->number);
  if (l->values.size() != 1) Fail(where, key + " takes one value");
  return ParseNumber(l->values[0], where);
}

std::vector<const Line*> Section::All(const std::string& key) const {
  std::vector<const Line*> out;
  for (const Line& l : lines)
    if (l.key == key) out.push_back(&l);
  return out;
}

std::vector<Section> ReadSections(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError{path + ": cannot read"};
  std::vector<Section> sections;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string where = path + ":" + std::to_string(number);
    std::vector<std::string> words;
    if (!SplitWords(line, &words)) Fail(where, "unterminated string");
    if (words.empty()) continue;
    // Blanks split words, so [a b] fails as two words, while [menu] passes and drops its brackets
    // to give menu.
    if (words[0].front() == '[') {
      if (words.size() != 1 || words[0].back() != ']') Fail(where, "a section line is [name]");
      sections.push_back(Section{words[0].substr(1, words[0].size() - 2), path, number, {}});
      continue;
    }
    if (sections.empty()) Fail(where, "a line before the first [section]");
    Line l{words[0], {words.begin() + 1, words.end()}, number};
    sections.back().lines.push_back(std::move(l));
  }
  return sections;
}

double ParseNumber(const std::string& text, const std::string& where) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so 12px is refused for its rest. Empty text
  // would stop at the terminator and pass as 0, hence its own test.
  if (text.empty() || *end != '\0') Fail(where, "not a number: " + text);
  return v;
}

Rgba ParseColour(const std::string& text, const std::string& where) {
  if (text.size() != 7 && text.size() != 9) Fail(where, "not a colour #rrggbb: " + text);
  if (text[0] != '#') Fail(where, "not a colour #rrggbb: " + text);
  char* end = nullptr;
  const unsigned long v = std::strtoul(text.c_str() + 1, &end, 16);
  if (*end != '\0') Fail(where, "not a colour #rrggbb: " + text);
  Rgba c;
  // With eight digits alpha is the lowest byte and the colours sit 8 bits higher: #ff800040 gives
  // red 255, green 128, blue 0 and alpha 64 / 255. Six digits mean opaque.
  const int shift = text.size() == 9 ? 8 : 0;
  c.r = ((v >> (16 + shift)) & 0xFF) / 255.0f;
  c.g = ((v >> (8 + shift)) & 0xFF) / 255.0f;
  c.b = ((v >> shift) & 0xFF) / 255.0f;
  c.a = shift ? (v & 0xFF) / 255.0f : 1.0f;
  return c;
}

}  // namespace sample
