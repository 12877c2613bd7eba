// Movies: the outside player, and the movie object that nothing starts.
#pragma once

// Polls the playing movie object; 1 when it has ended. skip asks it to stop.
int MoviePoll(int skip);
