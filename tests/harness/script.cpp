/*
 * Reads an input script into events and plays them on the headless platform, tick by tick.
 * ParseScript checks the action, the number of its arguments and the names of buttons, keys and
 * answers before a run begins. ApplyEvents, called with each tick, relies on that and looks the
 * names up without handling a miss. A new action therefore needs an entry in the arity table as
 * well as a branch in ApplyEvents; with the entry alone it would be accepted and do nothing.
 */
#include "harness/script.h"

#include <map>
#include <sstream>

#include "harness/harness.h"
#include "harness/panels.h"
#include "platform/headless.h"
#include "platform/text.h"

namespace harness {
namespace {

const std::map<std::string, plat::WParam>& Keys() {
  static const std::map<std::string, plat::WParam> keys = {
      {"return", plat::kKeyReturn}, {"escape", plat::kKeyEscape}, {"space", plat::kKeySpace},
      {"left", plat::kKeyLeft},     {"right", plat::kKeyRight},   {"up", plat::kKeyUp},
      {"down", plat::kKeyDown},     {"ctrl", plat::kKeyControl},  {"alt", plat::kKeyAlt},
      {"f10", plat::kKeyF10},
  };
  return keys;
}

const std::map<std::string, int>& Answers() {
  static const std::map<std::string, int> answers = {
      {"ok", plat::kIdOk}, {"cancel", plat::kIdCancel}, {"yes", plat::kIdYes}, {"no", plat::kIdNo}};
  return answers;
}

// Number of arguments each action takes.
const std::map<std::string, size_t>& Arity() {
  // This is also the list of known actions: ParseScript refuses a word that is not in it.
  static const std::map<std::string, size_t> arity = {
      {"cursor", 2}, {"down", 1}, {"up", 1},     {"click", 2},  {"key", 1},      {"keyup", 1},
      {"close", 0},  {"answer", 1}, {"menu", 1}, {"shot", 1}, {"active", 0}, {"inactive", 0},
      {"button", 1}, {"name", 2},
  };
  return arity;
}

// ApplyEvents compares only with "left" and takes anything else as the right button, so a misspelt
// word has to be caught here.
bool IsButton(const std::string& s) { return s == "left" || s == "right"; }

// Nine digits at most keep the later std::stoi within a 32-bit int: 999999999 fits, while ten
// digits might not.
bool IsNumber(const std::string& s) {
  return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
}

// The name dialog's edit boxes (family, given).
constexpr int kFamilyEdit = 1012, kGivenEdit = 1004;

// A menu answer: an item id (1..65535), or "none" to dismiss the menu.
bool ReadMenuAnswer(const std::string& s, int* id) {
  if (s == "none") {
    *id = 0;
    return true;
  }
  // Five digits cannot overflow std::stoi; "70000" gets past this line and is refused by the range
  // below. "0" is refused there too, as 0 stands for "none".
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 5) return false;
  *id = std::stoi(s);
  return *id >= 1 && *id <= 0xFFFF;
}

}  // namespace

// Appends to out without clearing it; after a failure out still holds the events of the lines
// before the bad one.
bool ParseScript(const std::string& text, std::vector<ScriptEvent>* out, std::string* error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Blank and comment lines are counted too, so that the number in a message is the line in the
    // file.
    ++number;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    ScriptEvent e;
    if (!(words >> e.tick)) {
      // The stream also reaches its end on a lone "-" or a number too large for an int, so the
      // line must hold nothing but blanks to be skipped. The "\r" lets empty lines of a file with
      // CRLF ends pass.
      if (words.eof() && line.find_first_not_of(" \t\r") == std::string::npos) continue;
      *error = "line " + std::to_string(number) + ": expected a tick number";
      return false;
    }
    words >> e.action;
    for (std::string arg; words >> arg;) e.args.push_back(arg);
    const auto arity = Arity().find(e.action);
    // The order matters: the table entry is read only if one was found, and the checks below read
    // args[0] only while ok says that the count is right.
    bool ok = arity != Arity().end() && arity->second == e.args.size() && e.tick >= 0;
    if (ok && (e.action == "down" || e.action == "up")) ok = IsButton(e.args[0]);
    if (ok && (e.action == "key" || e.action == "keyup")) ok = Keys().count(e.args[0]) != 0;
    if (ok && e.action == "answer") ok = Answers().count(e.args[0]) != 0;
    int id = 0;
    if (ok && e.action == "menu") ok = ReadMenuAnswer(e.args[0], &id);
    if (ok && e.action == "button") ok = IsNumber(e.args[0]);
    if (!ok) {
      *error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
      return false;
    }
    out->push_back(e);
  }
  return true;
}

// Goes through the whole list at each call, so the script need not be sorted by tick; events of
// the same tick run in file order. An error returns at once and leaves out the rest of that tick.
// A second call with the same tick would carry out its events again.
std::string ApplyEvents(const std::vector<ScriptEvent>& events, int tick, const std::string& shotDir) {
  namespace h = plat::headless;
  for (const ScriptEvent& e : events) {
    if (e.tick != tick) continue;
    if (e.action == "cursor") {
      h::SetCursor(std::stoi(e.args[0]), std::stoi(e.args[1]));
    } else if (e.action == "down") {
      h::PressButton(e.args[0] == "left");
    } else if (e.action == "up") {
      h::ReleaseButton(e.args[0] == "left");
    } else if (e.action == "click") {
      h::SetCursor(std::stoi(e.args[0]), std::stoi(e.args[1]));
      h::PressButton(true);
      h::ReleaseButton(true);
    } else if (e.action == "key") {
      h::PressKey(Keys().at(e.args[0]));
    } else if (e.action == "keyup") {
      h::ReleaseKey(Keys().at(e.args[0]));
    } else if (e.action == "close") {
      h::PostClose();
    } else if (e.action == "answer") {
      h::QueueBoxAnswer(Answers().at(e.args[0]));
    } else if (e.action == "menu") {
      int id = 0;
      // The result can be ignored because ParseScript has accepted the same word; "none" gives 0.
      ReadMenuAnswer(e.args[0], &id);
      h::QueueMenuAnswer(id);
    } else if (e.action == "shot") {
      const std::string path = shotDir + "/" + e.args[0];
      if (!WriteFrontImage(path)) return "step " + std::to_string(tick) + ": cannot write the shot " + path;
    } else if (e.action == "active" || e.action == "inactive") {
      h::SetActive(e.action == "active");
    } else if (e.action == "button") {
      int x = 0, y = 0;
      std::string error;
      // The place is looked up only now, since the open panel depends on the state the game has
      // reached; ParseScript could check no more than the digits.
      if (!ButtonCentre(std::stoi(e.args[0]), &x, &y, &error)) return "step " + std::to_string(tick) + ": " + error;
      h::SetCursor(x, y);
      h::PressButton(true);
      h::ReleaseButton(true);
    } else if (e.action == "name") {
      // The script's names are converted from UTF-8 to code page 932. Arguments are split at
      // blanks, so neither name can contain a space.
      h::QueueDialogAnswer({h::DialogStep::SetText(kFamilyEdit, plat::Utf8ToCp932(e.args[0])),
                            h::DialogStep::SetText(kGivenEdit, plat::Utf8ToCp932(e.args[1])),
                            h::DialogStep::Press(plat::kIdOk)});
    }
  }
  return "";
}

}  // namespace harness
