// Fixed-size record files described field by field: a small text
// description becomes the file's bytes, and a file is dumped back into that
// text (syntax in tools/README.md, "mirefall-data").
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace recordtools {

enum class FieldType {
  Int32,  // count little-endian int32 values
  Byte,   // count bytes, each written as a number
  Text,   // one NUL-padded Shift-JIS field of size bytes
};

struct FieldDef {
  const char* name;
  FieldType type;
  size_t offset;  // within the record
  int count;      // values of an Int32 or Byte field
  size_t size;    // bytes of a Text field
};

struct RecordKind {
  const char* name;  // "settings"
  const char* file;  // where the game reads it, e.g. "data\sys\sys.dat"
  size_t recordSize;
  int recordCount;  // 1: the file is one record
  std::vector<FieldDef> fields;

  size_t FileSize() const { return recordSize * static_cast<size_t>(recordCount); }
};

// The file described by text: every record zero, then the lines applied.
// False with "line N: message" on an error.
bool WriteRecords(const RecordKind& kind, const std::string& text, std::vector<uint8_t>* out, std::string* error);
// The description of a file; writing it gives the file back.
std::string DumpRecords(const RecordKind& kind, const std::vector<uint8_t>& bytes);

}  // namespace recordtools
