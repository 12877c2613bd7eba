// Read before every file of game code (the build forces it in). Game code
// reaches the system only through src/platform/: these names of the C
// libraries the platform layer wraps are poisoned, so a game file that
// includes <iconv.h> or <fontconfig/fontconfig.h> does not build. SDL,
// FreeType and ImGui are kept out by the include path alone.
#pragma once
#pragma GCC poison iconv_open iconv_close
#pragma GCC poison FcInit FcFini FcConfigCreate FcFontMatch FcPatternCreate
