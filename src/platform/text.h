// Text conversion between the game's CP932 bytes and UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace plat {

// Invalid sequences become U+FFFD / '?'.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);
// True when every character of the UTF-8 text has a CP932 form (nothing
// would become '?').
bool HasCp932Form(std::string_view utf8);

}  // namespace plat
