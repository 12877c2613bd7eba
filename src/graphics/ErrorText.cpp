#include "graphics/ErrorText.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "shell/ErrorBox.h"
#include "shell/Helpers.h"

const char* FormatErrorText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // The whole text first, so that the cut to the buffer never splits a
  // two-byte character (file names in it are Shift-JIS).
  std::string text(needed > 0 ? static_cast<size_t>(needed) : 0, '\0');
  if (needed > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  SjisCopy(g_errorText, sizeof g_errorText, text.c_str());
  return g_errorText;
}
