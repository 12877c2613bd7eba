/*
 * Runs the whole game through WinMain, whose result becomes the process's exit code.
 */
#include "app/App.h"

int main() { return WinMain(); }
