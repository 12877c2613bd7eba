// The whole sample game folder from the sources in sample/.
#pragma once
#include <string>

namespace sample {

// Throws SourceError on the first fault of the sources or a file that
// cannot be written.
void MakeGame(const std::string& sourceDir, const std::string& outDir);

}  // namespace sample
