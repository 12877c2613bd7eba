// Start-up, main loop and shutdown; the process-wide handles.
#pragma once
#include <string>

#include "platform/window.h"
#include "shell/Handles.h"

class G_Display;
class G_Surface;

extern G_Display* g_display;
extern G_Surface* g_offscreenSurface;


// The whole program: start-up, the message loop, shutdown. Returns the exit code.
int WinMain();
// Sets g_baseDir (CP932, '/' separators, trailing '/'); a folder whose path
// does not fit the 260-byte buffer stops the program with a box instead of
// being cut.
bool SetBaseDirectory(const std::string& dirCp932);
// The window, the display and the game start-up; false when the program
// ends before its message loop (another copy runs, no window, no display).
bool StartGame();
// 0 on success; -1 when the window cannot be made or another copy runs
// (then *otherInstance is set).
int InitWindow(plat::Window** window, bool* otherInstance);
int InitDisplay(plat::Window* window);
int CreateDisplay(plat::Window* window, int windowed);
void FreeDisplay();
void InitGame();
void CreateGameObjects();
void DestroyGameObjects();
void Shutdown();
plat::Window* GetMainWindow();
int GetScreenWidth();
int GetScreenHeight();

// One pass of the message loop. Returns 0 to go on, 1 when the quit message
// was taken (*exitCode holds its code).
int MessageLoopPass(int* exitCode);
