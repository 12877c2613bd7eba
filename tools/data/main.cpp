// mirefall-data: record files from small text descriptions, and back.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "records_kinds.h"
#include "sound_voi_writer.h"

namespace {

// Hands back 2 so that callers can write "return Usage();". The tool exits with 2 for a wrong
// command line or an unknown kind, and with 1 when a file or a description fails.
int Usage() {
  std::fprintf(stderr,
               "usage: mirefall-data write KIND DESCRIPTION OUT   the file described (UTF-8 text)\n"
               "       mirefall-data dump KIND FILE                 the description of a file\n"
               "       mirefall-data kinds                          the kinds and their fields\n");
  return 2;
}

// The switch has no default; the empty string after it serves a value outside the three listed.
// The kinds listing prints text fields on a path of its own, because their length comes from size
// and not from count.
const char* TypeName(recordtools::FieldType type) {
  switch (type) {
    case recordtools::FieldType::Int32:
      return "int32";
    case recordtools::FieldType::Byte:
      return "byte";
    case recordtools::FieldType::Text:
      return "text";
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  // Handled ahead of the argument count check below, since this command takes neither a kind nor a
  // file.
  if (argc == 2 && std::strcmp(argv[1], "kinds") == 0) {
    for (const recordtools::RecordKind& kind : recordtools::RecordKinds()) {
      std::printf("%s: %s, %d record(s) of %zu bytes\n", kind.name, kind.file, kind.recordCount, kind.recordSize);
      for (const recordtools::FieldDef& f : kind.fields) {
        if (f.type == recordtools::FieldType::Text) {
          std::printf("  %s text[%zu]\n", f.name, f.size);
        } else if (f.count > 1) {
          std::printf("  %s %s[%d]\n", f.name, TypeName(f.type), f.count);
        } else {
          std::printf("  %s %s\n", f.name, TypeName(f.type));
        }
      }
    }
    return 0;
  }
  // From here on argv[2] and argv[3] are read, so both must exist before the command word itself
  // is looked at.
  if (argc < 4) return Usage();
  const recordtools::RecordKind* kind = recordtools::FindRecordKind(argv[2]);
  if (kind == nullptr) {
    std::fprintf(stderr, "mirefall-data: no kind %s (see mirefall-data kinds)\n", argv[2]);
    return 2;
  }
  std::vector<uint8_t> input;
  // Both commands read argv[3]: a record file for dump, a description for write.
  if (!soundtools::ReadBytes(argv[3], &input)) {
    std::fprintf(stderr, "mirefall-data: cannot read %s\n", argv[3]);
    return 1;
  }
  if (std::strcmp(argv[1], "dump") == 0 && argc == 4) {
    const std::string text = recordtools::DumpRecords(*kind, input);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  if (std::strcmp(argv[1], "write") != 0 || argc != 5) return Usage();
  std::vector<uint8_t> bytes;
  std::string error;
  // The output is opened only after the whole description has converted, so a mistake in the text
  // leaves an existing OUT as it was.
  if (!recordtools::WriteRecords(*kind, std::string(input.begin(), input.end()), &bytes, &error)) {
    std::fprintf(stderr, "mirefall-data: %s: %s\n", argv[3], error.c_str());
    return 1;
  }
  if (!soundtools::WriteBytes(argv[4], bytes)) {
    std::fprintf(stderr, "mirefall-data: cannot write %s\n", argv[4]);
    return 1;
  }
  return 0;
}
