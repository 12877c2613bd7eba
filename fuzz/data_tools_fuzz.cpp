// The data tools' readers of compiled files: any bytes as a scenario's
// bytecode and tables disassemble into text that assembles back into exactly
// those bytes, and any bytes as a record file dump into a description that
// writes them back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "records_kinds.h"
#include "scenario_asm.h"
#include "scenario_disasm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  scenariotools::ScenarioSet set;
  set.files["sd"] = bytes;
  set.files["tko"] = bytes;
  set.files["sfn"] = bytes;
  set.files["ev"] = bytes;
  scenariotools::ScenarioSet again;
  std::string error;
  if (!scenariotools::Assemble({{"fuzz.mfs", scenariotools::Disassemble(set)}}, &again, &error)) std::abort();
  if (again.files != set.files) std::abort();

  for (const recordtools::RecordKind& kind : recordtools::RecordKinds()) {
    if (bytes.size() > kind.FileSize()) continue;  // a dump describes the table only
    std::vector<uint8_t> written;
    if (!recordtools::WriteRecords(kind, recordtools::DumpRecords(kind, bytes), &written, &error)) std::abort();
    if (written != bytes) std::abort();
  }
  return 0;
}
