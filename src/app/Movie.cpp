#include "app/Movie.h"

#include <string>
#include <vector>

#include "app/App.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/window.h"

int PlayMovieExternal(const char* nameCp932) { return RunAndWait("play.bin", nameCp932); }

// Drops what arrived for the window while the player ran: the clicks and
// keys meant for the movie and the paints of a hidden window. Closing and
// quitting, activation and posted commands stay. One pass over what is
// queued, so it always ends.
static void DropInputMadeMeanwhile() {
  plat::Message message;
  plat::PeekMessage(&message, false);  // takes in what the window system holds
  plat::RemoveMessages(plat::kMsgPaint, plat::kMsgPaint);
  plat::RemoveMessages(plat::kMsgContextMenu, plat::kMsgKeyUp);
  plat::RemoveMessages(plat::kMsgMouseMove, plat::kMsgMouseWheel);
}

int RunAndWait(const char* programCp932, const char* argumentCp932) {
  // Only the program in the game's folder is run, never one found on the
  // search path, and with an argument vector: no shell sees the name.
  const std::string program = plat::ResolvePath((std::string(g_baseDir) + programCp932).c_str());
  std::vector<std::string> args{program};
  if (argumentCp932) args.push_back(plat::Cp932ToUtf8(argumentCp932));
  plat::HideWindow(g_hMainWnd);
  // The main thread waits here: no frame, no message; the timer and the
  // music go on.
  const int status = plat::RunProcessAndWait(program, args);
  if (status >= 0) DropInputMadeMeanwhile();
  plat::ShowWindow(g_hMainWnd);
  plat::RestoreWindow(g_hMainWnd);
  if (status < 0) return 0;
  plat::PostMessage(g_hMainWnd, plat::kMsgPaint, 0, 0);
  return 1;
}

int MoviePoll(int) { return 1; }
