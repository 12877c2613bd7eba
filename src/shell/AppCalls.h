// What the layers below ask of the top of the program (app/ defines these).
#pragma once

// Brings the desktop mode in line with the full-screen setting.
void ApplyScreenSetting();
// The quit confirmation box; 1 when the player confirms.
int ConfirmQuit();
// Runs "play.bin" from the game's folder with the movie name, as written in
// the script, as its one argument, the window hidden until the player ends.
// 1 when the player ran and ended, 0 when it cannot be started.
int PlayMovieExternal(const char* nameCp932);
