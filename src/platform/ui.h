// The in-window user interface: popup menus, the menu bar, modal and
// modeless dialogs with their controls, and the window icons. Texts passed
// in and read back are CP932 bytes. (Message boxes are in window.h.)
//
// Every modal element (a box, a dialog, a popup menu) runs its own loop:
// game frames stop, the messages of the queue are still dispatched and the
// last frame is repainted under it; the timer thread keeps counting. While it
// is open, the mouse and the keyboard go to it only, as to the owner of a
// disabled window. An end signal closes it as cancelled (a box with the
// answer of its close box, a menu with no choice).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window.h"

namespace plat::ui {

// ---- menus ----
struct MenuItem {
  const char* text = nullptr;  // CP932; null for a separator
  int id = 0;
  bool grayed = false;
};
struct MenuPopup {
  const char* title = "";  // CP932
  std::vector<MenuItem> items;
};
struct Menu {
  std::vector<MenuPopup> popups;
};

// Shows the popup's items with their top-left corner at the screen point;
// an item is chosen with the left button, Escape or a click elsewhere
// chooses nothing. A chosen item is posted to the owner as kMsgCommand with
// its id, as a menu bar choice is. Returns that id, or 0.
int TrackPopupMenu(Window* owner, const MenuPopup& popup, int screenX, int screenY);
// Shows the menu as a bar above the game area (null removes it). The window
// was made tall enough for it (FrameMetrics::menu); the game area's client
// coordinates do not move. The menu must outlive the window.
void SetMenuBar(Window* window, const Menu* menu);

// ---- icons ----
// A square picture in the game's layout (bottom-up rows of B, G, R, A).
struct Icon {
  const uint8_t* bits = nullptr;
  int size = 0;
};
void SetWindowIcons(Window* window, const Icon& large, const Icon& small);

// ---- dialogs ----
// Sent to a dialog's procedure once its controls exist, before it is shown;
// lparam is the value given to DialogBox or CreateModelessDialog.
constexpr uint32_t kMsgInitDialog = 0x0110;
// Buttons send kMsgCommand with their id in the low word of wparam. Return
// sends the default button's id (kIdOk when there is none), Escape and the
// close box send kIdCancel (window.h).

enum class ControlKind : uint8_t { kButton, kDefaultButton, kEdit, kStatic, kListBox };
struct ControlTemplate {
  int id = 0;  // -1 for a static text nobody addresses
  ControlKind kind = ControlKind::kStatic;
  const char* text = "";  // CP932
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
};
struct DialogTemplate {
  const char* name = "";   // the resource name, for logs and tests
  const char* title = "";  // CP932
  int width = 0, height = 0;  // dialog units: a quarter of the font's average width, an eighth of its height
  bool closeBox = true;
  std::vector<ControlTemplate> controls;
};

// Runs the dialog modally over owner with proc as its procedure (a window
// procedure that gets kMsgInitDialog and kMsgCommand). The owner is sent a
// deactivation before and an activation after, as around a message box.
// Returns the code given to EndDialog, -1 when the dialog cannot be made,
// kIdCancel when an end signal (end_signal.h) closed it.
intptr_t DialogBox(Window* owner, const DialogTemplate& dialog, WndProc proc, LParam param);
// Makes a modeless dialog over owner and shows it; it lives until
// DestroyWindow. Messages posted to it reach proc through the queue.
Window* CreateModelessDialog(Window* owner, const DialogTemplate& dialog, WndProc proc, LParam param);
// Ends a modal dialog with the code once its procedure returns.
void EndDialog(Window* dialog, intptr_t code);
// Moves the dialog so that it is centred on the screen of its owner.
void CenterDialog(Window* dialog);

// Controls, addressed by id; calls for an id the dialog lacks do nothing.
void SetItemText(Window* dialog, int id, const char* textCp932);
std::string GetItemText(Window* dialog, int id);
// The control's text as a signed decimal number; false when it is none or
// does not fit an int.
bool GetItemInt(Window* dialog, int id, int* out);
void ListReset(Window* dialog, int id);
// Inserts a line at index (-1 or past the end: at the end).
void ListInsert(Window* dialog, int id, int index, const char* textCp932);
int ListCount(Window* dialog, int id);
// The selected line, -1 for none.
int ListGetSelection(Window* dialog, int id);
// Selects a line; an index outside the list selects none.
void ListSetSelection(Window* dialog, int id, int index);

}  // namespace plat::ui
