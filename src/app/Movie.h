// Movies: #PlayMovie runs the outside player and waits for it.
#pragma once
#include "shell/AppCalls.h"


// Runs the program of that name in the game's folder with the argument
// (none when null) and waits for it, as PlayMovieExternal does.
int RunAndWait(const char* programCp932, const char* argumentCp932);

// The movie object that would play inside the window. This platform has no
// movie renderer and nothing in the game starts one, so there is never a
// movie to poll: the answer is always that it is over (1).
int MoviePoll(int skip);
