// The headless UI: popup menus and dialogs take the test's scripted answers
// at once, and every one shown is recorded.
#include <deque>
#include <map>

#include "platform/headless.h"
#include "platform/headless/headless_internal.h"
#include "platform/ui.h"
#include "platform/ui_internal.h"

namespace plat {
namespace {

struct UiState {
  std::vector<headless::MenuRecord> menus;
  std::deque<int> menuAnswers;
  // The menus are borrowed, not copied: a Menu must outlive its entry here, because MenuBar hands
  // the same pointer out again.
  std::map<Window*, const ui::Menu*> menuBars;
  std::vector<headless::DialogRecord> dialogs;
  std::deque<headless::DialogAnswer> dialogAnswers;
};

UiState& U() {
  static UiState state;
  return state;
}

// An item without text is a separator and cannot be chosen, whatever its id. The first item with
// text and a matching id decides, so a greyed one hides a later duplicate.
bool Chooses(const ui::MenuPopup& popup, int id) {
  for (const ui::MenuItem& item : popup.items) {
    if (item.text && item.id == id) return !item.grayed;
  }
  return false;
}

void Apply(ui::Dialog* dialog, const headless::DialogStep& step) {
  using Kind = headless::DialogStep::Kind;
  switch (step.kind) {
    case Kind::kSetText: ui::SetItemText(dialog->window, step.id, step.text.c_str()); break;
    case Kind::kSelect: ui::ListSetSelection(dialog->window, step.id, step.index); break;
    case Kind::kPress: ui::SendDialogCommand(dialog, step.id); break;
  }
}

}  // namespace

namespace ui {

// Each call uses up one queued answer, even one that turns out not to be selectable. With 5 queued
// and item 5 greyed, the call returns 0, records 0 and posts nothing, and the next menu takes the
// next answer.
int TrackPopupMenu(Window* owner, const MenuPopup& popup, int screenX, int screenY) {
  UiState& u = U();
  int answer = 0;
  if (!u.menuAnswers.empty()) {
    answer = u.menuAnswers.front();
    u.menuAnswers.pop_front();
  }
  // A greyed item or an id the menu lacks cannot be chosen: nothing is.
  if (!Chooses(popup, answer)) answer = 0;
  headless::MenuRecord record;
  for (const MenuItem& item : popup.items) {
    record.items.push_back({item.text ? item.text : "", item.id, item.grayed, item.text == nullptr});
  }
  record.x = screenX;
  record.y = screenY;
  record.answer = answer;
  u.menus.push_back(record);
  // The command is posted, not sent, so the owner's procedure sees it only when the queue is
  // pumped, after this call has returned the same id.
  if (answer != 0 && IsWindowAlive(owner)) PostMessage(owner, kMsgCommand, static_cast<WParam>(answer), 0);
  return answer;
}

void SetMenuBar(Window* window, const Menu* menu) {
  // Passing null removes the entry, which is how MenuBar comes to return null for the window.
  if (menu) U().menuBars[window] = menu;
  else U().menuBars.erase(window);
  // The bar takes its height from the client area, as a window system's does.
  SendMessage(window, kMsgSize, kSizeRestored, MakeLParam(800, 600));
}

void SetWindowIcons(Window*, const Icon&, const Icon&) {}

void RunModalDialog(Window* window) {
  Dialog* dialog = DialogOf(window);
  if (dialog == nullptr) return;
  // Copied before the steps run, because a step can make the dialog go away and the record still
  // needs its name.
  const std::string name = dialog->source->name;
  // A dialog that has already ended skips the script, so the queued answer is left for the next
  // one, but it is still recorded below.
  if (!dialog->ended) {
    // Unscripted, a dialog gets Escape; one that still stays open is given up.
    headless::DialogAnswer answer{headless::DialogStep::Press(kIdCancel)};
    if (!U().dialogAnswers.empty()) {
      answer = std::move(U().dialogAnswers.front());
      U().dialogAnswers.pop_front();
    }
    for (const headless::DialogStep& step : answer) {
      dialog = DialogOf(window);
      // A step runs the dialog's own code, which may end or destroy it, so the dialog is looked up
      // afresh before each step. The steps left over are dropped and do not pass to the next
      // dialog.
      if (dialog == nullptr || dialog->ended) break;
      Apply(dialog, step);
    }
    dialog = DialogOf(window);
    // Reached with the dialog still open when the script held no step that ended it, for example a
    // lone SetText or an empty answer.
    if (dialog && !dialog->ended) {
      dialog->ended = true;
      dialog->endCode = -1;
    }
  }
  headless::DialogRecord record;
  record.name = name;
  if (dialog) {
    record.title = dialog->title;
    record.endCode = dialog->endCode;
    // The map holds one text per id, so of several controls sharing an id the last one's text
    // remains.
    for (const Control& c : dialog->controls) record.texts[c.id] = c.text;
  } else {
    // The window vanished during the steps, so the record has only its name and -1, with no title
    // and no texts.
    record.endCode = -1;
  }
  U().dialogs.push_back(std::move(record));
}

}  // namespace ui

namespace headless {

DialogStep DialogStep::SetText(int id, std::string text) { return DialogStep{Kind::kSetText, id, std::move(text), 0}; }
DialogStep DialogStep::Select(int id, int index) { return DialogStep{Kind::kSelect, id, {}, index}; }
DialogStep DialogStep::Press(int id) { return DialogStep{Kind::kPress, id, {}, 0}; }

const std::vector<MenuRecord>& Menus() { return U().menus; }
void QueueMenuAnswer(int id) { U().menuAnswers.push_back(id); }

const ui::Menu* MenuBar(Window* window) {
  const auto it = U().menuBars.find(window);
  return it == U().menuBars.end() ? nullptr : it->second;
}

const std::vector<DialogRecord>& Dialogs() { return U().dialogs; }
void QueueDialogAnswer(DialogAnswer answer) { U().dialogAnswers.push_back(std::move(answer)); }

// Assigning a new state also invalidates references into the old records, so tests should copy
// what they need from Menus() and Dialogs() before a Reset.
void ResetUi() { U() = UiState{}; }

}  // namespace headless
}  // namespace plat
