// The record files that mirefall-data writes and dumps.
#pragma once
#include <string_view>
#include <vector>

#include "records_schema.h"

namespace recordtools {

const std::vector<RecordKind>& RecordKinds();
// The kind of that name, or null.
const RecordKind* FindRecordKind(std::string_view name);

}  // namespace recordtools
