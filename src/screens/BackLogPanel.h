// The back-log panel: built, though nothing in the game opens it.
#pragma once

void BackLog_Open();
