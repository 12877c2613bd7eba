/*
 * Defines the save record and the three live mode words, all starting at zero.
 */
#include "shell/StateBlock.h"

StateBlock g_stateBlock;
int g_skipMode;
int g_autoMode;
int g_mode3;
