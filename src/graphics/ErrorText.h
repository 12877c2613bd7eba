// Error messages of the scene and its panels, formatted into the shared
// error text (g_errorText) before ShowError shows them.
#pragma once

// printf into g_errorText, cut on a whole Shift-JIS character when it does
// not fit; returns g_errorText.
const char* FormatErrorText(const char* format, ...) __attribute__((format(printf, 1, 2)));
