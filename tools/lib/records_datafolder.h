// The minimal data folder: every file the game needs to start and run a
// title script and a short story, open the fish dictionary and set up free
// fishing: plain placeholder pictures, no sounds, no fishing data.
#pragma once
#include <string>

namespace recordtools {

// Writes the folder at dir (a host path, made when missing). False with a
// message on the first file that cannot be written.
bool WriteMinimalDataFolder(const std::string& dir, std::string* error);

}  // namespace recordtools
