// Text conversion between the game's CP932 bytes and UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace plat {

// Invalid sequences become U+FFFD / '?'.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);
// For a message shown to the player: as Cp932ToUtf8, with the backslash (the
// game's path separator; a Shift-JIS trail byte 0x5C is not one) shown as
// '/', so that the base folder and a game's name read as one host path.
std::string Cp932ToShownUtf8(std::string_view cp932);
// True when every character of the UTF-8 text has a CP932 form (nothing
// would become '?').
bool HasCp932Form(std::string_view utf8);

}  // namespace plat
