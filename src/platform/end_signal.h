// The signals that end the program from outside: an interrupt or a
// termination (a log-off, kill, Ctrl+C). The first one is only noted, so
// that the game ends through its own ending and writes what it writes then;
// a second one ends the program at once.
#pragma once

namespace plat {

// Notes SIGTERM and SIGINT from now on; a signal the starter set to be
// ignored stays ignored.
void InstallEndSignals();
// True once an end signal has come; it stays true.
bool EndSignalled();

}  // namespace plat
