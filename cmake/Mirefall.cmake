# Helpers shared by the CMake files of src/, tools/, tests/, bench/ and fuzz/.

# Game code is written in UTF-8 and runs on Shift-JIS (CP932) text: every
# string literal becomes CP932 in the program. The platform layer converts at
# its boundary and is compiled without this flag.
set(MIREFALL_GAME_FLAGS -fexec-charset=CP932)

# A static library of game code from the .cpp files of one folder.
function(mirefall_game_library name folder)
  file(GLOB sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(${name} PRIVATE ${MIREFALL_GAME_FLAGS})
endfunction()

# Links the whole game (every subsystem and the given platform backend) into
# a target. The subsystems call each other both ways (the shell starts the
# game, the game reports through the shell), so they link as one group.
function(mirefall_link_game target backend)
  target_link_libraries(${target} PRIVATE
    "$<LINK_GROUP:RESCAN,mf_shell,mf_graphics,mf_sound,mf_scenario,mf_screens,mf_fishing,mf_devtools,mf_resources,mf_platform,${backend}>")
  target_link_libraries(${target} PRIVATE mf_external)
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src")
endfunction()
