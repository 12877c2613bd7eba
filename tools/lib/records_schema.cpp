/*
 * Converts between the text description of a record file and its bytes, guided by the field list
 * of a RecordKind. WriteRecords starts from a zeroed file and reads line by line: "record" selects
 * the record that later lines change, "size" sets the final length, and other lines go to
 * ApplyField. DumpRecords goes the other way and can leave out much that is zero, because the
 * writer begins with zeros. Both sides take the width of a number from ValueSize.
 */
#include "records_schema.h"

#include <cstring>

#include "scenario_text.h"

namespace recordtools {
namespace {

using scenariotools::Token;
using scenariotools::TokenKind;

const FieldDef* FindField(const RecordKind& kind, const std::string& name) {
  for (const FieldDef& f : kind.fields) {
    if (name == f.name) return &f;
  }
  return nullptr;
}

// Text fields are handled before this is asked, so 1 here means a Byte.
size_t ValueSize(const FieldDef& f) { return f.type == FieldType::Int32 ? 4 : 1; }

// Bytes past the end of the file read as 0, so a file that is too short can still be dumped.
int64_t ValueAt(const std::vector<uint8_t>& bytes, size_t at, const FieldDef& f) {
  if (f.type == FieldType::Byte) return at < bytes.size() ? bytes[at] : 0;
  uint32_t v = 0;
  for (size_t k = 0; k < 4; ++k) v |= static_cast<uint32_t>(at + k < bytes.size() ? bytes[at + k] : 0) << (8 * k);
  // Brings back the sign: four bytes of 255 become -1.
  return static_cast<int32_t>(v);
}

bool AllZero(const std::vector<uint8_t>& bytes, size_t from, size_t size) {
  for (size_t k = from; k < from + size && k < bytes.size(); ++k) {
    if (bytes[k] != 0) return false;
  }
  return true;
}

// Applies "FIELD [INDEX] = VALUES..." to the record at base.
bool ApplyField(const RecordKind& kind, const std::vector<Token>& t, size_t base, std::vector<uint8_t>* out,
                std::string* error) {
  // Expects at least one token, and out must already hold the whole record at base.
  const FieldDef* f = FindField(kind, t[0].text);
  if (f == nullptr) {
    *error = "no field " + t[0].text + " in " + kind.name;
    return false;
  }
  size_t i = 1;
  int64_t index = 0;
  // Without an index the values start at 0. "marks 5 = 1 2" sets values 5 and 6.
  if (i < t.size() && t[i].kind == TokenKind::Number) index = t[i++].number;
  if (i >= t.size() || t[i].kind != TokenKind::Symbol || t[i].text != "=") {
    *error = "FIELD [INDEX] = VALUE... expected";
    return false;
  }
  ++i;
  if (f->type == FieldType::Text) {
    if (index != 0 || i + 1 != t.size() || t[i].kind != TokenKind::String) {
      *error = std::string(f->name) + " takes one string";
      return false;
    }
    // A text may fill its field completely, and then no NUL follows it.
    if (t[i].bytes.size() > f->size) {
      *error = std::string(f->name) + " holds at most " + std::to_string(f->size) + " bytes";
      return false;
    }
    // Clearing first keeps the tail of a longer text from an earlier line out of the field.
    std::memset(&(*out)[base + f->offset], 0, f->size);
    std::memcpy(&(*out)[base + f->offset], t[i].bytes.data(), t[i].bytes.size());
    return true;
  }
  if (i == t.size()) {
    *error = "a value expected";
    return false;
  }
  for (; i < t.size(); ++i, ++index) {
    if (t[i].kind != TokenKind::Number) {
      *error = std::string(f->name) + " takes numbers";
      return false;
    }
    // Checked for each value, since the index moves on with them. Values before the failing one
    // have already been stored.
    if (index < 0 || index >= f->count) {
      *error = std::string(f->name) + " has " + std::to_string(f->count) + " values";
      return false;
    }
    const int64_t v = t[i].number;
    // An Int32 also takes the unsigned range: 4294967295 is stored with the same bytes as -1 and
    // is dumped as -1.
    const bool fits = f->type == FieldType::Byte ? (v >= 0 && v <= 255) : (v >= INT32_MIN && v <= UINT32_MAX);
    if (!fits) {
      *error = "value out of range for " + std::string(f->name);
      return false;
    }
    const size_t at = base + f->offset + static_cast<size_t>(index) * ValueSize(*f);
    // Lowest byte first, whatever the host's byte order: 258 becomes 2, 1, 0, 0.
    for (size_t k = 0; k < ValueSize(*f); ++k)
      (*out)[at + k] = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * k));
  }
  return true;
}

}  // namespace

bool WriteRecords(const RecordKind& kind, const std::string& text, std::vector<uint8_t>* out, std::string* error) {
  // The buffer keeps the full size while lines are applied, so every field has its place even if a
  // "size" line asks for less. On failure it holds what was applied so far.
  out->assign(kind.FileSize(), 0);
  size_t fileSize = kind.FileSize();
  size_t record = 0;
  size_t pos = 0;
  // The comparison includes the end of the text, so a last line without a newline is read too;
  // after it pos is past the end and the loop stops.
  for (int lineNo = 1; pos <= text.size(); ++lineNo) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    std::vector<Token> t;
    std::string message;
    bool ok = scenariotools::Tokenize(line, &t, &message);
    if (ok && !t.empty()) {
      if (t[0].kind != TokenKind::Name) {
        ok = false;
        message = "a line starts with a field name, 'record' or 'size'";
      } else if (t[0].text == "record") {
        ok = t.size() == 2 && t[1].kind == TokenKind::Number && t[1].number >= 0 && t[1].number < kind.recordCount;
        if (ok)
          record = static_cast<size_t>(t[1].number);
        else
          message = "record takes a number 0-" + std::to_string(kind.recordCount - 1);
      } else if (t[0].text == "size") {
        // The limit of 64 MiB keeps a mistyped size from allocating a huge file.
        ok = t.size() == 3 && t[1].text == "=" && t[2].kind == TokenKind::Number && t[2].number >= 0 &&
             t[2].number <= (64 << 20);
        if (ok)
          fileSize = static_cast<size_t>(t[2].number);
        else
          message = "size = BYTES";
      } else {
        // Until a "record" line appears, fields go to record 0.
        ok = ApplyField(kind, t, record * kind.recordSize, out, &message);
      }
    }
    if (!ok) {
      *error = "line " + std::to_string(lineNo) + ": " + message;
      return false;
    }
  }
  // Done last, so the size takes effect wherever its line stands: the file is cut or extended with
  // zeros.
  out->resize(fileSize, 0);
  return true;
}

std::string DumpRecords(const RecordKind& kind, const std::vector<uint8_t>& bytes) {
  std::string out = std::string("; ") + kind.name + " (" + kind.file + ")\n";
  // Written only for an unusual length, so that writing the dump restores it.
  if (bytes.size() != kind.FileSize()) out += "size = " + std::to_string(bytes.size()) + "\n";
  for (int r = 0; r < kind.recordCount; ++r) {
    const size_t base = static_cast<size_t>(r) * kind.recordSize;
    const bool single = kind.recordCount == 1;
    // A record left out here comes back as zeros. A file of one record lists its short fields even
    // when they are zero.
    if (!single && AllZero(bytes, base, kind.recordSize)) continue;
    if (!single) out += "record " + std::to_string(r) + "\n";
    for (const FieldDef& f : kind.fields) {
      const size_t at = base + f.offset;
      if (f.type == FieldType::Text) {
        std::string s;
        // Only the NULs at the end are dropped below; one inside the text is kept.
        for (size_t k = 0; k < f.size && at + k < bytes.size(); ++k) s += static_cast<char>(bytes[at + k]);
        while (!s.empty() && s.back() == '\0') s.pop_back();
        if (single || !s.empty()) out += std::string(f.name) + " = " + scenariotools::QuoteBytes(s) + "\n";
        continue;
      }
      const size_t step = ValueSize(f);
      if (f.count <= 16) {
        if (!single && AllZero(bytes, at, step * static_cast<size_t>(f.count))) continue;
        out += f.name;
        out += " =";
        for (int k = 0; k < f.count; ++k)
          out += " " + std::to_string(ValueAt(bytes, at + static_cast<size_t>(k) * step, f));
        out += "\n";
        continue;
      }
      // Long arrays: the runs of values that are not 0, 16 to a line.
      for (int k = 0; k < f.count;) {
        // Zeros are skipped and also end a run, so each line carries the index of its first value.
        // If values 3 to 20 are set, one line starts at 3 with 16 values and the next at 19 with
        // two.
        if (ValueAt(bytes, at + static_cast<size_t>(k) * step, f) == 0) {
          ++k;
          continue;
        }
        out += std::string(f.name) + " " + std::to_string(k) + " =";
        for (int n = 0; n < 16 && k < f.count && ValueAt(bytes, at + static_cast<size_t>(k) * step, f) != 0; ++n, ++k) {
          out += " " + std::to_string(ValueAt(bytes, at + static_cast<size_t>(k) * step, f));
        }
        out += "\n";
      }
    }
  }
  return out;
}

}  // namespace recordtools
