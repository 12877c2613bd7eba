/*
 * Receives the main window's messages and turns them into flags, dialogs and sound changes. Keys
 * and mouse buttons are only recorded here, for the input latch to pick up at its next poll.
 * Closing merely opens the end confirmation; the saving and freeing happen when the window is
 * destroyed. Focus changes go through OnActivate, which pauses and resumes the music, and the two
 * confirm boxes raise g_modalOpen to hold that pause off.
 */
#include "shell/WndProc.h"

#include "devtools/DebugDialogs.h"
#include "devtools/Watch.h"
#include "scenario/DataFiles.h"
#include "scenario/GameState.h"
#include "scenario/MessageWindow.h"
#include "scenario/Script.h"
#include "screens/Screens.h"
#include "shell/App.h"
#include "shell/Frame.h"
#include "shell/G_Display.h"
#include "shell/Movie.h"
#include "sound/G_BgmStream.h"
#include "sound/Sound.h"

int g_keyReturn, g_keySpace, g_keyLeft, g_keyRight;
int g_evLDown, g_evLUp, g_evRDown, g_evRUp;
unsigned char g_leftButtonSeen, g_rightButtonSeen;
int g_appActive;
int g_modalOpen;
int g_bgmPausedByDeactivate;
int g_desktopModeSwitched;

static intptr_t OnKeyDown(plat::Window* window, plat::WParam key, plat::LParam lparam) {
  switch (key) {
    case plat::kKeyReturn: g_keyReturn = 1; break;
    // Escape is used up here, while the other keys also go on to the default procedure.
    case plat::kKeyEscape: EndConfirm_Open(); return 0;
    case plat::kKeySpace: g_keySpace = 1; break;
    case plat::kKeyLeft: g_keyLeft = 1; break;
    case plat::kKeyRight: g_keyRight = 1; break;
    default: break;
  }
  return plat::DefWindowProc(window, plat::kMsgKeyDown, key, lparam);
}

static intptr_t OnCommand(plat::Window* window, plat::WParam wparam, plat::LParam lparam) {
  switch (plat::LowWord(wparam)) {
    // Posted as a close message, so this command ends in the same confirmation as closing the
    // window.
    case 1001: plat::PostMessage(window, plat::kMsgClose, 0, 0); return 0;
    case 1002: return 0;
    case 40001: ShowLabelJumpDialog(); break;
    case 40002: ShowSwitchDialog(); break;
    case 40003: ShowEventJumpDialog(); break;
    case 40004: WinMenu_Save(); break;
    case 40005: WinMenu_Load(); break;
    case 40006: WinMenu_Config(); break;
    case 40007: Confirm_Open(0, "sys\\menu_ok.btn", 220, 200); break;
    case 40008: EndConfirm_Open(); break;
    case 40009: Extras_UnlockAll(); break;
    case 40011:
      // Picking the command again while the watch window exists must not open a second one.
      if (g_watchWnd == nullptr) WatchWnd_Open(window);
      break;
    case 40012: Confirm_Open(0, "sys\\ev_ok.btn", 220, 200); break;
    case 40013:
      Sound_PauseAll();
      ScriptLeaveHook();
      break;
    case 40014: MemoOpen(1); break;
    case 40015: Watch_ResetNotify(); break;
    default: break;
  }
  return plat::DefWindowProc(window, plat::kMsgCommand, wparam, lparam);
}

intptr_t MainWndProc(plat::Window* window, uint32_t message, plat::WParam wparam, plat::LParam lparam) {
  switch (message) {
    case plat::kMsgDestroy:
      // The flags are saved and the display is freed before the quit message is posted, since that
      // message ends the message loop.
      SaveAllFlags();
      FreeDisplay();
      if (g_desktopModeSwitched) SetDesktopMode(window, 0);
      g_desktopModeSwitched = 0;
      plat::PostQuitMessage(0);
      break;
    case plat::kMsgMove:
      if (g_display) g_display->updateBounds();
      return 0;
    case plat::kMsgSize:
      // A window that is minimized, or hidden behind a maximized one, counts as not shown; other
      // size changes count as shown.
      g_windowShown = (wparam == plat::kSizeMinimized || wparam == plat::kSizeMaxHide) ? 0 : 1;
      if (g_display) g_display->updateBounds();
      break;
    case plat::kMsgPaint:
      // With no display (it failed and is gone) the present skips the wait.
      if (!g_moviePlaying && g_frameShown) DisplayFrame(1);
      break;
    case plat::kMsgClose:
      EndConfirm_Open();
      // Returning here keeps the default procedure from acting on the close before the player has
      // confirmed.
      return 0;
    case plat::kMsgActivateApp:
    case plat::kMsgNcActivate:
      g_appActive = plat::LowWord(wparam);
      // One focus change can bring both messages, so OnActivate has to bear being called twice
      // with the same state.
      OnActivate(plat::LowWord(wparam), plat::HighWord(wparam));
      break;
    case plat::kMsgMouseActivate:
      // The high word of lparam is the mouse message that caused the activation, so only a left
      // press ends the movie.
      if (g_moviePlaying && plat::HighWord(static_cast<plat::WParam>(lparam)) == plat::kMsgLButtonDown) {
        MoviePoll(1);
        g_moviePlaying = 0;
      }
      break;
    case plat::kMsgContextMenu:
      ShowContextMenu(window, lparam);
      break;
    case plat::kMsgKeyDown:
      // Returned directly because OnKeyDown calls the default procedure itself; a break would run
      // it twice.
      return OnKeyDown(window, wparam, lparam);
    case plat::kMsgCommand:
      return OnCommand(window, wparam, lparam);
    case plat::kMsgLButtonDown:
    // A double-click message replaces the second press, so without this case the second of two
    // quick clicks would lose its press.
    case plat::kMsgLButtonDblClk:
      g_leftButtonSeen = 1;
      if (g_moviePlaying) MoviePoll(1);
      // This is a flag, not a count: two presses before the next poll are latched as one.
      g_evLDown = 1;
      break;
    case plat::kMsgLButtonUp:
      g_leftButtonSeen = 1;
      g_evLUp = 1;
      break;
    case plat::kMsgRButtonDown:
    case plat::kMsgRButtonDblClk:
      g_rightButtonSeen = 1;
      g_evRDown = 1;
      break;
    case plat::kMsgRButtonUp:
      g_rightButtonSeen = 1;
      g_evRUp = 1;
      break;
    default:
      break;
  }
  return plat::DefWindowProc(window, message, wparam, lparam);
}

// The values 1 and 2 count as gaining the focus, anything else as losing it. The stream must
// already exist when the focus is gained. Pause and Resume wait for the music worker to
// acknowledge, up to a time limit, so the window thread can be held up here.
void OnActivate(int activeWord, int highWord) {
  if (activeWord == 1 || activeWord == 2) {
    g_bgmStream->SetVolume(g_channelVolume[0]);
    // Resumes only a pause made below, so music that was halted for another reason stays halted.
    if (g_bgmPausedByDeactivate) {
      g_bgmStream->Resume();
      g_bgmPausedByDeactivate = 0;
    }
  } else if (!g_modalOpen && !g_bgmPausedByDeactivate && Sound_IsPlaying(0)) {
    g_bgmStream->Pause();
    // Remembers who paused, and also stops a second deactivation from pausing again.
    g_bgmPausedByDeactivate = 1;
  }
}

int ConfirmQuit() {
  // The box takes the focus from the main window; with this flag up, OnActivate lets the music
  // play on.
  g_modalOpen = 1;
  const int answer = plat::MessageBox(g_hMainWnd, "終了しますか", "終了確認", plat::kBoxOkCancel | plat::kBoxIconQuestion);
  g_modalOpen = 0;
  // An answer other than OK, such as Cancel, gives 0.
  return answer == plat::kIdOk ? 1 : 0;
}

int ConfirmTitle() {
  // Raised before the box and lowered after it, as in ConfirmQuit, so the music is not paused
  // behind the question.
  g_modalOpen = 1;
  const int answer =
      plat::MessageBox(g_hMainWnd, "タイトル画面へ戻りますか", "終了確認", plat::kBoxOkCancel | plat::kBoxIconQuestion);
  g_modalOpen = 0;
  return answer == plat::kIdOk ? 1 : 0;
}
