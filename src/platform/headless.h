// Control of the headless backend, for tests and the harness: scripted input
// and box answers, recorded boxes, the front image and the refresh clock.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/display_mode.h"
#include "platform/ui.h"
#include "platform/window.h"

namespace plat::headless {

struct BoxRecord {
  std::string text;     // CP932, as the game passed it
  std::string caption;  // CP932
  unsigned flags = 0;
  int answer = 0;
};

// Every box shown since the last Reset, in order.
const std::vector<BoxRecord>& Boxes();
// Answers for the next boxes, in order; a box with no scripted answer gets
// the default button (OK, Cancel of OK/Cancel, No of Yes/No).
void QueueBoxAnswer(int answer);

// Input: cursor in client coordinates, buttons and keys become the window
// messages a real window would get.
void SetCursor(int x, int y);
void PressButton(bool left);
void ReleaseButton(bool left);
void PressKey(WParam key);   // key down message (the key stays down)
void ReleaseKey(WParam key);
void PostClose();            // the close button
void SetActive(bool active); // the window system gives or takes the focus

// The window's persistent front image: 800x600 top-down B, G, R, A.
const std::vector<uint8_t>& FrontImage();
int PresentCount();          // presents since Reset
int FullPresentCount();
int VerticalBlankWaits();

// ---- windows ----
bool IsTopmost(Window* window);
bool IsVisible(Window* window);  // shown and not hidden since

// ---- display modes (platform/display_mode.h) ----
// The modes the screen offers and the desktop's own one, which is in force
// now. By default: 1920x1080, 1280x720, 800x600 at 16 and 32 bits, 640x480,
// with 1920x1080 at 32 bits on the desktop.
void SetDisplayModes(const std::vector<display::Mode>& modes, const display::Mode& desktop);
// While set, every mode change is refused.
void RefuseModeChanges(bool refuse);

// ---- popup menus and the menu bar (platform/ui.h) ----
struct MenuItemRecord {
  std::string text;  // CP932
  int id = 0;
  bool grayed = false;
  bool separator = false;
};
struct MenuRecord {
  std::vector<MenuItemRecord> items;
  int x = 0, y = 0;  // screen point
  int answer = 0;    // the id chosen, 0 for none
};
// Every popup menu shown since the last Reset, in order.
const std::vector<MenuRecord>& Menus();
// The items chosen in the next popup menus, in order; 0 dismisses the menu.
// An unscripted menu, or an answer naming a greyed item or an id the menu
// lacks, chooses nothing.
void QueueMenuAnswer(int id);
// The menu bar of the window, null when it has none.
const ui::Menu* MenuBar(Window* window);

// ---- dialogs ----
// What the player does in one modal dialog, step by step. The dialog's
// procedure sees each step as it would the player's.
struct DialogStep {
  enum class Kind { kSetText, kSelect, kPress };
  Kind kind = Kind::kPress;
  int id = 0;
  std::string text;  // CP932, for kSetText
  int index = 0;     // for kSelect
  static DialogStep SetText(int id, std::string textCp932);
  static DialogStep Select(int listId, int index);
  static DialogStep Press(int buttonId);  // also kIdCancel for Escape
};
using DialogAnswer = std::vector<DialogStep>;
struct DialogRecord {
  std::string name;   // the template's name
  std::string title;  // CP932, as it was at the end
  intptr_t endCode = 0;
  std::map<int, std::string> texts;  // control id -> text at the end (CP932)
};
// The answers of the next modal dialogs, in order. An unscripted dialog gets
// Escape (a press of kIdCancel); a dialog that the steps leave open ends
// with -1, as one that could not be made.
void QueueDialogAnswer(DialogAnswer answer);
// Every modal dialog run since the last Reset, in order.
const std::vector<DialogRecord>& Dialogs();

// Back to a fresh start: no windows, nothing recorded or scripted, the
// default display modes.
void Reset();

}  // namespace plat::headless
