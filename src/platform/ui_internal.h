// The dialog model shared by both backends: the controls' state lives here,
// the backends only show it and feed it the user's input.
#pragma once
#include <string>
#include <vector>

#include "platform/ui.h"
#include "platform/window.h"

namespace plat::ui {

struct Control {
  int id = 0;
  ControlKind kind = ControlKind::kStatic;
  std::string text;                // CP932
  std::vector<std::string> lines;  // list box lines, CP932
  int selection = -1;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  // A backend's copy of an edit field's text while the player types (UTF-8),
  // and the text it was made from: a text the procedure sets replaces it.
  std::string editing;
  std::string editingFrom;
  bool scrollToSelection = false;  // a backend moved the selection: show it
  bool keepFocus = false;          // a backend: the edit field takes back the focus it let go
};

struct Dialog {
  Window* window = nullptr;
  Window* owner = nullptr;
  const DialogTemplate* source = nullptr;
  std::string title;  // CP932
  std::vector<Control> controls;
  bool modal = false;
  bool ended = false;
  intptr_t endCode = 0;
  bool centred = false;  // CenterDialog was asked since the last show
  unsigned serial = 0;   // one number per dialog made, never used again
};

// The dialog of a window, null when the window is none.
Dialog* DialogOf(Window* window);
Control* FindControl(Dialog* dialog, int id);
// The id Return sends: the default button's, else kIdOk.
int DefaultButtonId(const Dialog& dialog);
// Every dialog alive, in the order made (a modal one over those before it).
std::vector<Dialog*> LiveDialogs();
// Sends the command of a control or key to the dialog's procedure.
void SendDialogCommand(Dialog* dialog, int id);
// Drops every dialog without running anything (the headless backend's
// reset, which deletes the windows).
void ForgetDialogs();

// ---- provided by each backend ----
// A window without a system window of its own, drawn inside its owner.
Window* CreateDialogWindow(Window* owner, WndProc proc);
// Runs the modal loop until the dialog of the window has ended (at once when
// it ended while it was set up) or its window is gone. Look the dialog up
// again after anything that can run procedures.
void RunModalDialog(Window* dialog);
// The deactivation or activation that the owner of a box or dialog gets.
void SendOwnerActivation(Window* owner, bool active);

}  // namespace plat::ui
