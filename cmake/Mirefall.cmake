# Helpers shared by the CMake files of src/, tools/, tests/, bench/ and fuzz/.

# Game code is written in UTF-8 and runs on Shift-JIS (CP932) text: every
# string literal becomes CP932 in the program. The platform layer converts at
# its boundary and is compiled without this flag.
set(MIREFALL_GAME_FLAGS -fexec-charset=CP932)

# A static library of game code from the .cpp files of one folder (the
# program's entry point app/main.cpp is the executable's own). Game code sees
# only src/: no outside library's include path reaches it, so a game file
# that includes SDL, FreeType or ImGui does not build, and shell/PlatformWall.h
# (read before every game file) stops fontconfig and iconv, whose headers sit
# in the system folder. libpng, libjpeg, giflib and libvorbisfile are in the
# system folder too: tests/layers/check_layers.py keeps them to their decoder
# files.
function(mirefall_game_library name folder)
  file(GLOB sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/app/main\\.cpp$")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(${name} PRIVATE ${MIREFALL_GAME_FLAGS}
    -include "${PROJECT_SOURCE_DIR}/src/shell/PlatformWall.h")
endfunction()

# Links the whole game (every folder's library and the given platform
# backend) into a target. Includes run one way, but a low layer calls a few
# functions that a higher one defines (the hooks of src/README.md), so the
# libraries link as one group. The outside libraries come only as code: a
# target that includes their headers (the tools' library, tests of the SDL
# backend) links them for itself.
function(mirefall_link_game target backend)
  target_link_libraries(${target} PRIVATE
    "$<LINK_GROUP:RESCAN,mf_app,mf_screens,mf_fishing,mf_devtools,mf_scenario_vm,mf_scenario_text,mf_scenario_store,mf_graphics_scene,mf_graphics_pictures,mf_graphics_pixels,mf_sound,mf_shell,mf_resources,mf_platform,${backend}>")
  target_link_libraries(${target} PRIVATE "$<LINK_ONLY:mf_external>")
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src")
endfunction()
