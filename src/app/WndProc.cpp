/*
 * Receives the main window's messages and keeps the desktop mode in step with them. Keys and mouse
 * buttons only set flags here, while menu commands call their screens and dialogs directly.
 * Closing asks first, and the window is destroyed later, when FrameUpdate sees g_quitRequest.
 * ApplyScreenSetting switches between window and full screen, and OnActivate suspends or restores
 * that mode and the music as the focus moves.
 */
#include "app/WndProc.h"

#include "app/App.h"
#include "app/Frame.h"
#include "app/G_Display.h"
#include "app/Movie.h"
#include "devtools/DebugDialogs.h"
#include "devtools/Watch.h"
#include "platform/ui.h"
#include "resources/Resources.h"
#include "scenario/store/DataFiles.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "screens/Screens.h"
#include "shell/ErrorBox.h"
#include "sound/G_BgmStream.h"
#include "sound/Sound.h"

// Stays 1 while full screen is chosen, even when the focus is lost and the desktop has its own
// mode back: UpdateDisplayForFocus relies on it to switch again on return.
int g_desktopModeSwitched;
plat::display::Mode g_fullScreenDevMode;

static intptr_t OnKeyDown(plat::Window* window, plat::WParam key, plat::LParam lparam) {
  switch (key) {
    case plat::kKeyReturn: g_keyReturn = 1; break;
    // Escape ends here, while the other keys also go on to the default handler.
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
    // Posted as a close message, so this item leads to the same quit question as closing the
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
      // One watch window at a time: a second one would replace the handle that FrameUpdate uses to
      // destroy it.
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

// A case that breaks goes on to the default handler; one that returns has dealt with the message
// completely.
intptr_t MainWndProc(plat::Window* window, uint32_t message, plat::WParam wparam, plat::LParam lparam) {
  switch (message) {
    case plat::kMsgDestroy:
      // The display is freed while the window still exists, then the desktop gets its mode back,
      // and the quit message that ends the loop is posted last.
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
      g_windowShown = (wparam == plat::kSizeMinimized || wparam == plat::kSizeMaxHide) ? 0 : 1;
      if (g_display) g_display->updateBounds();
      break;
    // The forced present copies the whole image, since changed text rectangles would not cover
    // what another window had hidden. Before the first frame there is nothing to repeat.
    case plat::kMsgPaint:
      // With no display (it failed and is gone) the present skips the wait.
      if (!g_moviePlaying && g_frameShown) DisplayFrame(1);
      break;
    case plat::kMsgClose:
      EndConfirm_Open();
      // Returning here keeps the default handler from destroying the window before the player has
      // answered.
      return 0;
    case plat::kMsgEndSession:
      // The system ends the game: as a confirmed quit, without asking.
      g_quitRequest = 1;
      return 0;
    // Both messages can arrive for one change of focus. OnActivate copes with the repeat, because
    // it remembers the last focus state and whether it paused the music.
    case plat::kMsgActivateApp:
    case plat::kMsgNcActivate:
      g_appActive = plat::LowWord(wparam);
      OnActivate(plat::LowWord(wparam), plat::HighWord(wparam));
      break;
    case plat::kMsgMouseActivate:
      // The high word of lparam is the mouse message that activated the window, so a left click
      // into the window also ends the movie.
      if (g_moviePlaying && plat::HighWord(static_cast<plat::WParam>(lparam)) == plat::kMsgLButtonDown) {
        MoviePoll(1);
        g_moviePlaying = 0;
      }
      break;
    case plat::kMsgContextMenu:
      ShowContextMenu(window, lparam);
      break;
    case plat::kMsgKeyDown:
      return OnKeyDown(window, wparam, lparam);
    case plat::kMsgCommand:
      return OnCommand(window, wparam, lparam);
    case plat::kMsgLButtonDown:
    // In quick clicking the second press arrives as a double click; without this case it would be
    // lost.
    case plat::kMsgLButtonDblClk:
      g_leftButtonSeen = 1;
      if (g_moviePlaying) MoviePoll(1);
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

// A replay has its own menu for each replay mode; elsewhere the choice depends on whether this
// tick showed a message or choice.
static const char* ContextMenuName() {
  if (g_gameState == kStateReplay) {
    switch (g_replayMode) {
      case 0: return "IDR_MENU_2";
      case 1: return "IDR_MENU_2gi";
      case 2: return "IDR_MENU_2ev";
      default: return nullptr;
    }
  }
  return g_msgOrChoiceFrame ? "IDR_MENU_2S" : "IDR_MENU_2";
}

// The two halves of lparam are signed, because a screen left of the main one has negative
// coordinates: -5 is stored as 0xFFFB and would read as 65531 unsigned.
void ShowContextMenu(plat::Window* window, plat::LParam lparam) {
  if (!g_conTextFlag || !g_scriptActive) return;
  const plat::ui::Menu* menu = FindMenu(ContextMenuName());
  if (menu == nullptr || menu->popups.empty()) return;
  // The chosen item comes back as a command message.
  plat::ui::TrackPopupMenu(window, menu->popups[0], plat::SignedLowWord(lparam), plat::SignedHighWord(lparam));
}

// The display part of the activation: it follows the focus as the window
// system moves it (not the game's own boxes, which are drawn inside the
// window). Leaving the game while the desktop is switched minimises the
// window and gives the desktop its own mode back; coming back switches it
// again and lays the window over the screen.
static void UpdateDisplayForFocus(int activeWord) {
  // Starts at -1, which matches neither state, so the first call acts in either case; later
  // repeats of the same state are dropped.
  static int remembered = -1;
  const int current = activeWord != 0 ? 1 : 0;
  if (current == remembered) return;
  remembered = current;
  if (current) {
    if (g_desktopModeSwitched) {
      const plat::display::Mode screen = plat::display::CurrentMode();
      // The mode is changed only when the size differs, but the window is laid over the screen
      // again in both cases.
      if (screen.width != g_fullScreenDevMode.width || screen.height != g_fullScreenDevMode.height) {
        plat::display::ChangeMode(g_fullScreenDevMode);
      }
      FitWindowToScreen(g_hMainWnd);
    }
  } else if (!g_modalOpen) {
    plat::SetWindowTopmost(g_hMainWnd, false);
    if (g_desktopModeSwitched) {
      plat::MinimizeWindow(g_hMainWnd);
      plat::display::RestoreMode();
    }
  }
}

void OnActivate(int activeWord, int highWord) {
  // Calls around the game's own boxes pass 0 and touch only the music.
  if (highWord != 0) UpdateDisplayForFocus(activeWord);
  if (activeWord == 1 || activeWord == 2) {
    g_bgmStream->SetVolume(g_channelVolume[0]);
    // Only music paused by losing the focus is resumed; a stream that the game itself had stopped
    // stays silent.
    if (g_bgmPausedByDeactivate) {
      g_bgmStream->Resume();
      g_bgmPausedByDeactivate = 0;
    }
  } else if (!g_modalOpen && !g_bgmPausedByDeactivate && Sound_IsPlaying(0)) {
    g_bgmStream->Pause();
    g_bgmPausedByDeactivate = 1;
  }
}

int ConfirmQuit() {
  // While this is set, the focus moving to the box neither pauses the music nor minimises a
  // full-screen window. It must be cleared on the way out, or later deactivations would be
  // ignored.
  g_modalOpen = 1;
  const int answer = plat::MessageBox(g_hMainWnd, "終了しますか", "終了確認", plat::kBoxOkCancel | plat::kBoxIconQuestion);
  g_modalOpen = 0;
  return answer == plat::kIdOk ? 1 : 0;
}

int ConfirmTitle() {
  g_modalOpen = 1;
  const int answer =
      plat::MessageBox(g_hMainWnd, "タイトル画面へ戻りますか", "終了確認", plat::kBoxOkCancel | plat::kBoxIconQuestion);
  g_modalOpen = 0;
  // Any answer but OK counts as no.
  return answer == plat::kIdOk ? 1 : 0;
}

int SetDesktopMode(plat::Window* window, int on) {
  if (on != 1) {
    plat::display::RestoreMode();
    plat::SetWindowTopmost(window, false);
    return 1;
  }
  const int depth = plat::display::BitsPerPixel(window);
  bool found = false;
  // EnumMode writes straight into g_fullScreenDevMode, so the loop must stop at the match or the
  // next mode would overwrite it. An index without a mode does not end the search.
  for (int i = 0; i < 1000 && !found; ++i) {
    found = plat::display::EnumMode(i, &g_fullScreenDevMode) && g_fullScreenDevMode.width == 800 &&
            g_fullScreenDevMode.height == 600 && g_fullScreenDevMode.bitsPerPixel == depth;
  }
  if (!found || !plat::display::ChangeMode(g_fullScreenDevMode)) return 0;
  FitWindowToScreen(window);
  return 1;
}

// With a frame of 4, a caption of 20 and no menu, the window goes to -4, -24 with a size of
// 812x632. KeepWindowFitted computes the same corner; if the two differed, it would move the
// window on every tick.
void FitWindowToScreen(plat::Window* window) {
  const plat::FrameMetrics m = plat::GetFrameMetrics();
  const int menu = g_debugMode ? m.menu : 0;
  // The client area covers 804x604 from the screen origin.
  plat::MoveWindow(window, -m.frameX, -(m.frameY + m.caption + menu), 2 * m.frameX + 804,
                   2 * m.frameY + m.caption + menu + 604);
  plat::SetWindowTopmost(window, true);
}

void ApplyScreenSetting() {
  // Only 1 means full screen: any other value in the settings file is the
  // window, so the flag never says "switched" while the desktop is not.
  const int on = g_settings[4] == 1 ? 1 : 0;
  // Applying unchanged settings must not switch the mode or move the window again.
  if (g_desktopModeSwitched == on) return;
  g_desktopModeSwitched = on;
  SetDesktopMode(g_hMainWnd, on);
}
