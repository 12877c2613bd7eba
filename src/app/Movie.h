// Movies: #PlayMovie runs the outside player and waits for it.
#pragma once

// Runs "play.bin" from the game's folder with the movie name, as written in
// the script, as its one argument, the window hidden until the player ends.
// 1 when the player ran and ended, 0 when it cannot be started.
int PlayMovieExternal(const char* nameCp932);
// Runs the program of that name in the game's folder with the argument
// (none when null) and waits for it, as PlayMovieExternal does.
int RunAndWait(const char* programCp932, const char* argumentCp932);

// The movie object that would play inside the window. This platform has no
// movie renderer and nothing in the game starts one, so there is never a
// movie to poll: the answer is always that it is over (1).
int MoviePoll(int skip);
