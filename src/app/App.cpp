#include "app/App.h"

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/Frame.h"
#include "app/G_Display.h"
#include "app/WndProc.h"
#include "devtools/Watch.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "platform/files.h"
#include "platform/glyph.h"
#include "platform/instance.h"
#include "platform/ui.h"
#include "resources/Resources.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/ScenarioLoader.h"
#include "screens/BackLogPanel.h"
#include "screens/CgGallery.h"
#include "screens/ConfigScreen.h"
#include "screens/ConfirmPanel.h"
#include "screens/EndConfirm.h"
#include "screens/EventGallery.h"
#include "screens/FishDictionary.h"
#include "screens/FreeFishing.h"
#include "screens/MusicRoom.h"
#include "screens/SaveScreen.h"
#include "screens/TitleScreen.h"
#include "shell/ErrorBox.h"
#include "shell/Helpers.h"
#include "shell/Input.h"
#include "shell/Timer.h"
#include "sound/G_BgmStream.h"
#include "sound/G_Sound.h"
#include "sound/Sound.h"

plat::Window* g_hMainWnd;
char g_baseDir[260];
int g_debugMode;
G_Display* g_display;
G_Surface* g_offscreenSurface;
int g_windowed = 1;
// While this is 0 and no quit is requested, MessageLoopPass draws no frames and blocks until a
// message arrives.
int g_windowShown;

G_Scene* g_scene;
G_Image* g_workImage;
G_Image* g_selectImageA;
G_Image* g_selectImageB;
G_Button* g_sysBar;

static const char kWindowClass[] = "VeskModeHH";
static const char kDebugMarker[] = "デバッグ\\deb_str.bin";

static int OuterWidth(const plat::FrameMetrics& m) { return 800 + 2 * m.frameX; }
// Reads g_debugMode, so it gives the right height only once InitWindow has set the flag. With
// frameY 3, caption 20 and menu 19 the result is 626, or 645 in debug mode.
static int OuterHeight(const plat::FrameMetrics& m) { return 600 + 2 * m.frameY + m.caption + (g_debugMode ? m.menu : 0); }

// The limit counts bytes, not characters, and leaves room for the terminator: 259 bytes fit, 260
// are refused. A refusal leaves the previous directory in place.
bool SetBaseDirectory(const std::string& dir) {
  if (dir.size() >= sizeof g_baseDir) {
    plat::MessageBox(nullptr, "ゲームのフォルダーのパスが長すぎます（259バイトまで）。短いパスのフォルダーに移して起動してください。",
                     "Mirefall", plat::kBoxOk | plat::kBoxIconError);
    return false;
  }
  std::memcpy(g_baseDir, dir.c_str(), dir.size() + 1);
  return true;
}

int WinMain() {
  Watch_Reset();
  if (!SetBaseDirectory(plat::ExecutableDirectory())) return 1;
  if (!StartGame()) return 0;
  int exitCode = 0;
  while (MessageLoopPass(&exitCode) == 0) {
  }
  Shutdown();
  return exitCode;
}

// Pages, pictures and sounds of a hundred kilobytes and more come and go
// with every scene and trip. glibc raises its mmap threshold to the size of
// each such block freed, so that the next ones are cut from the heap, which
// keeps their pages after they are freed: a long session's memory would
// grow with every trip. A fixed threshold keeps them mapped, and a freed one
// goes back to the system at once.
static void KeepLargeBlocksMapped() { mallopt(M_MMAP_THRESHOLD, 128 * 1024); }

bool StartGame() {
  KeepLargeBlocksMapped();
  plat::Window* window = nullptr;
  bool otherInstance = false;
  if (InitWindow(&window, &otherInstance) != 0) return false;
  if (InitDisplay(window) < 0) {
    plat::MessageBox(window, "DirectDraw初期化に失敗しました. 終了します. ", "", plat::kBoxOk | plat::kBoxIconError);
    return false;
  }
  InitGame();
  return true;
}

// Returns 0 on success and -1 otherwise; *window is written only on success, *otherInstance in
// every case.
int InitWindow(plat::Window** window, bool* otherInstance) {
  *otherInstance = false;
  if (!plat::ClaimSingleInstance(kWindowClass)) {
    *otherInstance = true;
    return -1;
  }
  // Without a Japanese font every text would draw blank: stop and say why.
  std::string fontError;
  if (!plat::glyph::CheckFonts(&fontError)) {
    plat::MessageBox(nullptr, fontError.c_str(), "Mirefall", plat::kBoxOk | plat::kBoxIconError);
    return -1;
  }
  // Relative to the current folder, not to the base directory.
  g_debugMode = FileExists(kDebugMarker);
  const plat::FrameMetrics m = plat::GetFrameMetrics();
  plat::WindowDesc desc;
  desc.className = kWindowClass;
  desc.title = "Mirefall";
  desc.proc = MainWndProc;
  desc.width = OuterWidth(m);
  desc.height = OuterHeight(m);
  plat::Window* w = plat::CreateMainWindow(desc);
  if (w == nullptr) return -1;
  g_hMainWnd = w;
  plat::ui::SetWindowIcons(w, FindIcon(112), FindIcon(129));
  plat::ShowWindow(w);
  const plat::Rect desktop = plat::GetDesktopRect();
  // Centres the outer size: a window 806 wide on a desktop 1920 wide lands at x = 557.
  plat::MoveWindow(w, (desktop.right - desc.width) / 2, (desktop.bottom - desc.height) / 2, desc.width, desc.height);
  plat::SetInstanceWindow(w);
  *window = w;
  return 0;
}

int InitDisplay(plat::Window* window) { return CreateDisplay(window, g_windowed); }

// Returns a negative code on failure and 0 otherwise. On the first call both pointers are null,
// which delete accepts.
int CreateDisplay(plat::Window* window, int windowed) {
  // A rebuild after a mode change replaces the surface as well as the display.
  delete g_offscreenSurface;
  g_offscreenSurface = nullptr;
  delete g_display;
  g_display = new G_Display;
  if (windowed) {
    const int hr = g_display->createWindowed(window, 800, 600);
    if (hr < 0) return hr;
    if (g_debugMode) plat::ui::SetMenuBar(window, FindMenu(104));
    if (g_desktopModeSwitched) FitWindowToScreen(window);
  }
  const int hr = g_display->createSurface(&g_offscreenSurface, 800, 600);
  return hr < 0 ? hr : 0;
}

// Clearing both pointers makes a second call harmless, and lets CreateDisplay run afterwards.
void FreeDisplay() {
  delete g_offscreenSurface;
  g_offscreenSurface = nullptr;
  delete g_display;
  g_display = nullptr;
}

// Overwrites the pointers without freeing what they held, so earlier objects must be destroyed
// first. It returns nothing; a caller that needs to know about a failed load looks at
// g_quitRequest afterwards.
void CreateGameObjects() {
  g_scene = new G_Scene;
  g_scene->Reset();
  g_workImage = new G_Image;
  g_selectImageA = new G_Image;
  g_selectImageB = new G_Image;
  g_selectImageA->Load("sys\\select.tig");
  g_selectImageB->Load("sys\\select.tig");
  g_sysBar = new G_Button;
  g_sysBar->G_Button_Load("sys\\adv.btn", 0, 320);
}

// Leaves g_sysBar alone: Shutdown deletes it earlier, with the other panels, while the scene still
// exists.
void DestroyGameObjects() {
  delete g_workImage;
  g_workImage = nullptr;
  delete g_selectImageA;
  g_selectImageA = nullptr;
  delete g_selectImageB;
  g_selectImageB = nullptr;
  delete g_scene;
  g_scene = nullptr;
}

void InitGame() {
  LoadSlotIndex();
  SeedRandFromTime();
  CreateGameObjects();
  StartTimer();
  Sound_Init();
  StartDefaultScenario();
  LoadReadMarks();
  LoadSlotIndex();
  LoadAllFlags();
  LoadSysData();
  ApplyScreenSetting();
  // The stream takes its device from the sound bank, hence its place after Sound_Init.
  g_bgmStream->Init(g_sound.getDirectSound());
}

void Shutdown() {
  RemoveSysKeyHook(g_hMainWnd);
  SaveReadMarks();
  // The panels put the pictures under them back onto the scene, so they go
  // before it.
  for (G_Button** panel : {&g_configPanel, &g_cgPanel, &g_evPanel, &g_dicPanel, &g_partnerPanel, &g_pointPanel,
                           &g_menuPanel, &g_bgmPanel, &g_endPanel, &g_confirmPanel, &g_backLogPanel, &g_savePanel,
                           &g_loadPanel, &g_sysBar}) {
    G_Button_Delete(panel);
  }
  DestroyGameObjects();
  StopTimer();
  g_bgmStream->Release();
  // The device goes before the bank's buffers are freed.
  Sound_Shutdown();
}

// Handles one message or one frame per pass, so waiting messages go ahead of drawing. Returns 1
// only for the quit message, the one case in which *exitCode is written.
int MessageLoopPass(int* exitCode) {
  plat::Message msg;
  if (plat::PeekMessage(&msg, false)) {
    if (!plat::GetMessage(&msg)) {
      *exitCode = static_cast<int>(msg.wparam);
      return 1;
    }
    plat::DispatchMessage(msg);
  } else if (g_windowShown || g_quitRequest) {
    // A quit asked for while minimised (the session ending) is still carried
    // out by the frame step.
    if (FrameStep(g_hMainWnd) < 0) {
      // The display is gone: say so, then end through the normal destroy
      // and shutdown so that flags, read marks and the desktop mode are
      // saved and restored and the threads stop.
      FreeDisplay();
      plat::MessageBox(g_hMainWnd, "Displaying the next frame failed. The sample will now exit. ", "DirectDraw Sample",
                       plat::kBoxOk | plat::kBoxIconError);
      if (g_watchWnd) plat::DestroyWindow(g_watchWnd);
      plat::DestroyWindow(g_hMainWnd);
    }
  } else {
    plat::WaitMessage();
  }
  // Caps the loop at about 200 passes a second, messages included.
  plat::SleepMs(5);
  return 0;
}

plat::Window* GetMainWindow() { return g_hMainWnd; }
// The same 800 by 600 is written out in OuterWidth, OuterHeight and CreateDisplay; all must change
// together.
int GetScreenWidth() { return 800; }
int GetScreenHeight() { return 600; }
