// Dialogs: their controls' state and the calls of their procedures, the same
// for both backends.
#include <algorithm>
#include <charconv>
#include <memory>

#include "platform/ui.h"
#include "platform/ui_internal.h"

namespace plat::ui {
namespace {

// Dialogs in the order made. Each is held by pointer, so its address stays the same when the
// vector grows; only erasing it ends its life.
std::vector<std::unique_ptr<Dialog>>& Registry() {
  static std::vector<std::unique_ptr<Dialog>> dialogs;
  return dialogs;
}

// Drops the dialogs whose windows were destroyed.
void Prune() {
  std::erase_if(Registry(), [](const std::unique_ptr<Dialog>& d) { return !IsWindowAlive(d->window); });
}

// Creates the window first, so a failure leaves the registry untouched. Texts and positions are
// copied into the controls, but the template itself is kept by pointer and must outlive the
// dialog. The procedure gets kMsgInitDialog from the callers afterwards, when lookups by window
// already find the record.
Dialog* Make(Window* owner, const DialogTemplate& source, WndProc proc, bool modal) {
  Window* window = CreateDialogWindow(owner, proc);
  if (window == nullptr) return nullptr;
  static unsigned made = 0;
  auto dialog = std::make_unique<Dialog>();
  dialog->serial = ++made;
  dialog->window = window;
  dialog->owner = owner;
  dialog->source = &source;
  dialog->title = source.title;
  dialog->modal = modal;
  for (const ControlTemplate& c : source.controls) {
    Control control;
    control.id = c.id;
    control.kind = c.kind;
    control.text = c.text ? c.text : "";
    control.x = c.x, control.y = c.y, control.width = c.width, control.height = c.height;
    dialog->controls.push_back(std::move(control));
  }
  Registry().push_back(std::move(dialog));
  return Registry().back().get();
}

Control* FindListBox(Window* window, int id) {
  Control* c = FindControl(DialogOf(window), id);
  return c && c->kind == ControlKind::kListBox ? c : nullptr;
}

}  // namespace

// The alive check comes first because the record of a destroyed window stays registered until the
// next Prune.
Dialog* DialogOf(Window* window) {
  if (!IsWindowAlive(window)) return nullptr;
  for (const auto& d : Registry()) {
    if (d->window == window) return d.get();
  }
  return nullptr;
}

// The first match wins, so of several controls sharing an id such as -1 only the first is
// reachable.
Control* FindControl(Dialog* dialog, int id) {
  if (dialog == nullptr) return nullptr;
  for (Control& c : dialog->controls) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

int DefaultButtonId(const Dialog& dialog) {
  for (const Control& c : dialog.controls) {
    if (c.kind == ControlKind::kDefaultButton) return c.id;
  }
  return kIdOk;
}

// The pointers hold only until a later Prune or ForgetDialogs frees the records, so don't keep
// them across calls that run procedures.
std::vector<Dialog*> LiveDialogs() {
  Prune();
  std::vector<Dialog*> out;
  for (const auto& d : Registry()) out.push_back(d.get());
  return out;
}

// An ended dialog gets no further commands. The id is cut to 16 bits, so -1 would arrive as 65535.
void SendDialogCommand(Dialog* dialog, int id) {
  if (dialog && !dialog->ended) SendMessage(dialog->window, kMsgCommand, static_cast<WParam>(id & 0xFFFF), 0);
}

void ForgetDialogs() { Registry().clear(); }

intptr_t DialogBox(Window* owner, const DialogTemplate& source, WndProc proc, LParam param) {
  Prune();
  Dialog* dialog = Make(owner, source, proc, true);
  if (dialog == nullptr) return -1;
  // Keep the window, not the record: a procedure may destroy the dialog, and any nested dialog
  // call then prunes its record.
  Window* window = dialog->window;
  SendOwnerActivation(owner, false);
  SendMessage(window, kMsgInitDialog, 0, param);
  RunModalDialog(window);
  // A procedure that destroyed its own dialog ended it without a code.
  dialog = DialogOf(window);
  // Read the code before DestroyWindow, since DialogOf finds nothing once the window is dead.
  const intptr_t code = dialog && dialog->ended ? dialog->endCode : -1;
  DestroyWindow(window);
  Prune();
  SendOwnerActivation(owner, true);
  return code;
}

Window* CreateModelessDialog(Window* owner, const DialogTemplate& source, WndProc proc, LParam param) {
  Prune();
  Dialog* dialog = Make(owner, source, proc, false);
  if (dialog == nullptr) return nullptr;
  Window* window = dialog->window;
  SendMessage(window, kMsgInitDialog, 0, param);
  return window;
}

// Only records the result; DialogBox destroys the window after its loop returns. A second call
// overwrites the code, and modeless dialogs ignore it.
void EndDialog(Window* window, intptr_t code) {
  Dialog* dialog = DialogOf(window);
  if (dialog == nullptr || !dialog->modal) return;
  dialog->ended = true;
  dialog->endCode = code;
}

void CenterDialog(Window* window) {
  if (Dialog* dialog = DialogOf(window)) dialog->centred = true;
}

void SetItemText(Window* window, int id, const char* textCp932) {
  if (Control* c = FindControl(DialogOf(window), id)) c->text = textCp932 ? textCp932 : "";
}

std::string GetItemText(Window* window, int id) {
  const Control* c = FindControl(DialogOf(window), id);
  return c ? c->text : std::string();
}

// Spaces around the number are trimmed and the whole rest must parse: " +12 " gives 12, while
// "12a" fails because parsing stops before the end. On failure *out keeps its old value.
bool GetItemInt(Window* window, int id, int* out) {
  const std::string text = GetItemText(window, id);
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const size_t last = text.find_last_not_of(' ');
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  if (*begin == '+') ++begin;  // from_chars takes only a minus sign
  int value = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || begin == end) return false;
  *out = value;
  return true;
}

void ListReset(Window* window, int id) {
  if (Control* c = FindListBox(window, id)) {
    c->lines.clear();
    c->selection = -1;
  }
}

void ListInsert(Window* window, int id, int index, const char* textCp932) {
  Control* c = FindListBox(window, id);
  if (c == nullptr) return;
  const int count = static_cast<int>(c->lines.size());
  const int at = index < 0 || index > count ? count : index;
  c->lines.insert(c->lines.begin() + at, textCp932 ? textCp932 : "");
  if (c->selection >= at) ++c->selection;
}

int ListCount(Window* window, int id) {
  const Control* c = FindListBox(window, id);
  return c ? static_cast<int>(c->lines.size()) : 0;
}

int ListGetSelection(Window* window, int id) {
  const Control* c = FindListBox(window, id);
  return c ? c->selection : -1;
}

void ListSetSelection(Window* window, int id, int index) {
  if (Control* c = FindListBox(window, id)) {
    c->selection = index >= 0 && index < static_cast<int>(c->lines.size()) ? index : -1;
  }
}

}  // namespace plat::ui
