// Starting another program.
#pragma once
#include <string>
#include <vector>

namespace plat {

// Runs program with the argument vector (argv[0] is the program path; no
// shell is involved) and waits for it to end. Returns its exit code, or -1
// when it could not be started or did not end by itself: an end signal
// (end_signal.h) ends it and what it started.
int RunProcessAndWait(const std::string& program, const std::vector<std::string>& args);

}  // namespace plat
