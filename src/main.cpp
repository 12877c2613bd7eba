/*
 * Process entry: runs WinMain and returns its result as exit code.
 */
#include "shell/App.h"

int main() { return WinMain(); }
