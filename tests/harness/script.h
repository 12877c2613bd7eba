// The harness's input script: what happens at which step.
#pragma once
#include <string>
#include <vector>

namespace harness {

struct ScriptEvent {
  int tick = 0;
  std::string action;  // cursor, down, up, click, key, keyup, close, answer, menu, shot, active, inactive, button, name
  std::vector<std::string> args;
};

// One event per line: "<tick> <action> [args...]"; '#' starts a comment.
// Returns false with a message for a line it cannot read.
bool ParseScript(const std::string& text, std::vector<ScriptEvent>* out, std::string* error);
// Carries out the events of one tick against the headless platform. Shots
// are written into shotDir as <name>. Returns an error ("step N: ...") when
// a button to press is not on the open panel or a shot cannot be written,
// else "".
std::string ApplyEvents(const std::vector<ScriptEvent>& events, int tick, const std::string& shotDir);

}  // namespace harness
