// The back-log: the pages of the messages shown, with their voices.
#pragma once

// Empties the back-log and clears the current voice character and file.
void HistoryReset();
