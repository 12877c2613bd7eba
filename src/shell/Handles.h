// The few objects that every layer reaches: the main window, the game's
// folder, the debug switch and the long-lived scene objects. The top of the
// program (app/App.cpp) makes them at start-up and frees them at shutdown.
#pragma once
#include "platform/window.h"

class G_Scene;
class G_Image;
class G_Button;

extern plat::Window* g_hMainWnd;
// CP932, '/' separators, trailing '/'.
extern char g_baseDir[260];
extern int g_debugMode;
extern int g_windowed;
extern int g_windowShown;
extern G_Scene* g_scene;
extern G_Image* g_workImage;
extern G_Image* g_selectImageA;
extern G_Image* g_selectImageB;
extern G_Button* g_sysBar;
