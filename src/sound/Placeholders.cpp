// Stand-in for what the sound code declares but the menu screens own, until
// they are built: the pause of every channel.
#include "sound/Sound.h"

void Sound_PauseAll() {}
