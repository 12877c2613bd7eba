// The headless backend: no window system. The test scripts input and box
// answers; presents land in a front image the test reads.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/display_mode.h"
#include "platform/front_image.h"
#include "platform/headless.h"
#include "platform/headless/headless_internal.h"
#include "platform/instance_internal.h"
#include "platform/message_queue.h"
#include "platform/text.h"
#include "platform/ui_internal.h"
#include "platform/window.h"

namespace plat {

// Keeps windows, scripted input and recorded output in one static State that the platform calls
// and the headless controls share. Activation, size and move changes are sent straight to a
// window, while scripted input, paint and close requests are posted to TheQueue and wait until the
// program peeks them. Scripted input goes to the first live window; box answers are instead taken
// by MessageBox as each box opens. Reset frees the windows, so a Window pointer obtained earlier
// must not be used after it, not even with IsWindowAlive.
struct Window {
  WndProc proc = nullptr;
  bool alive = true;
  bool minimized = false;
  bool visible = false;
  bool topmost = false;
  bool dialog = false;  // made for a dialog, and made anew for a later one once destroyed
  Rect rect;
  std::string title;
};

namespace {


struct State {
  // Freed only by a reset: a destroyed window stays a stale handle that
  // IsWindowAlive can still look at.
  std::vector<std::unique_ptr<Window>> windows;
  std::vector<headless::BoxRecord> boxes;
  std::deque<int> answers;
  std::vector<uint8_t> front = std::vector<uint8_t>(kFrontWidth * kFrontHeight * 4, 0);
  int presents = 0;
  int fullPresents = 0;
  int vblankWaits = 0;
  int cursorX = 0, cursorY = 0;
  bool keys[256] = {};
  // Focus of the application as a whole, not of one window. ShowWindow, HideWindow and
  // SendOwnerActivation consult it.
  bool active = true;
  KeyFilter keyFilter = nullptr;
};

State& S() {
  static State state;
  return state;
}

// Picks by position in the list, so while the first window lives, dialogs made after it get no
// scripted input.
Window* MainWindow() {
  for (const auto& w : S().windows) {
    if (w->alive) return w.get();
  }
  return nullptr;
}

// With no live window the event is dropped, not kept for a window created later.
void PostToMain(uint32_t message, WParam wparam, LParam lparam) {
  if (Window* w = MainWindow()) TheQueue().Post(Message{w, message, wparam, lparam});
}

// fromSystem: the window system moved the focus (not one of the game's boxes).
void SendActivation(Window* window, bool active, bool fromSystem) {
  if (window == nullptr || !window->alive) return;
  // Bit 0 is the new state and bit 16 the origin: focus given by the system is 0x10001, focus lost
  // to a message box is 0.
  const WParam wparam = (active ? 1 : 0) | (fromSystem ? 0x10000 : 0);
  SendMessage(window, kMsgActivateApp, wparam, 0);
  SendMessage(window, kMsgNcActivate, wparam, 0);
}

}  // namespace

Window* CreateMainWindow(const WindowDesc& desc) {
  // Each window has its own allocation, so the returned pointer stays valid when the vector grows.
  Window* w = S().windows.emplace_back(std::make_unique<Window>()).get();
  w->proc = desc.proc;
  w->rect = Rect{desc.x, desc.y, desc.x + desc.width, desc.y + desc.height};
  w->title = Cp932ToUtf8(desc.title);
  return w;
}

void DestroyWindow(Window* window) {
  if (window == nullptr || !window->alive) return;
  // Cleared first, so a handler that destroys the window again returns at once. The procedure is
  // then called directly below, since LiveWindowProc already answers null for this window.
  window->alive = false;
  TheQueue().RemoveWindow(window);
  if (window->proc) window->proc(window, kMsgDestroy, 0, 0);
}

bool IsWindowAlive(Window* window) { return window != nullptr && window->alive; }
void SetWindowTitle(Window* window, const char* titleCp932) {
  // A dialog's title stays in CP932 for its record, while the window's own copy is UTF-8.
  if (ui::Dialog* dialog = ui::DialogOf(window)) dialog->title = titleCp932;
  if (window) window->title = Cp932ToUtf8(titleCp932);
}

void ShowWindow(Window* window) {
  if (!IsWindowAlive(window)) return;
  window->minimized = false;
  window->visible = true;
  SendActivation(window, S().active, true);
  SendMessage(window, kMsgSize, kSizeRestored, MakeLParam(800, 600));
  PostMessage(window, kMsgPaint, 0, 0);
}

void HideWindow(Window* window) {
  if (!IsWindowAlive(window) || !window->visible) return;
  window->visible = false;
  // The application keeps its focus flag, so showing the window again activates it.
  if (S().active) SendActivation(window, false, true);
}

void MinimizeWindow(Window* window) {
  if (!IsWindowAlive(window) || window->minimized) return;
  window->minimized = true;
  SendMessage(window, kMsgSize, kSizeMinimized, 0);
}

void RestoreWindow(Window* window) {
  if (!IsWindowAlive(window) || !window->minimized) return;
  window->minimized = false;
  SendMessage(window, kMsgSize, kSizeRestored, MakeLParam(800, 600));
  PostMessage(window, kMsgPaint, 0, 0);
}

void RaiseWindow(Window* window) {}
bool IsWindowMinimized(Window* window) { return window != nullptr && window->minimized; }
Rect GetWindowRect(Window* window) { return window ? window->rect : Rect{}; }

void MoveWindow(Window* window, int x, int y, int width, int height) {
  if (!IsWindowAlive(window)) return;
  window->rect = Rect{x, y, x + width, y + height};
  SendMessage(window, kMsgMove, 0, MakeLParam(x, y));
}

void SetWindowTopmost(Window* window, bool topmost) {
  if (window) window->topmost = topmost;
}

FrameMetrics GetFrameMetrics() { return FrameMetrics{4, 4, 23, 20}; }
Rect GetDesktopRect() { return Rect{0, 0, 1920, 1080}; }

WndProc LiveWindowProc(Window* window) { return IsWindowAlive(window) ? window->proc : nullptr; }

bool PeekMessage(Message* out, bool remove) {
  // Polled before the peek: a knock from a second copy may restore the window, and the paint that
  // posts can then be returned by this same call.
  PollInstanceRequests();
  return TheQueue().Peek(out, remove);
}

bool GetMessage(Message* out) {
  // An empty queue does not block; the caller gets a blank Message instead.
  if (!PeekMessage(out, true)) *out = Message{};
  return out->message != kMsgQuit;
}

// Nothing can arrive while the test waits, so waiting returns at once.
void WaitMessage() {}

void RemoveMessages(uint32_t first, uint32_t last) { TheQueue().RemoveRange(first, last); }

intptr_t DefWindowProc(Window* window, uint32_t message, WParam wparam, LParam lparam) {
  if (message == kMsgRButtonUp && IsWindowAlive(window)) {
    // The context menu request follows a right-button release, in screen coordinates.
    const Rect client = display::ClientScreenRect(window);
    // The words are read as signed because a release can lie left of or above the client area:
    // with client.left at 100, an x of 0xFFFF counts as -1 and gives 99.
    PostMessage(window, kMsgContextMenu, 0,
                MakeLParam(client.left + SignedLowWord(lparam), client.top + SignedHighWord(lparam)));
  }
  return 0;
}

void SetKeyFilter(KeyFilter filter) { S().keyFilter = filter; }

bool IsKeyDown(WParam key) { return key < 256 && S().keys[key]; }

void GetCursorClientPos(Window* window, int* x, int* y) {
  *x = S().cursorX;
  *y = S().cursorY;
}

void Present(Window* window, const MemDC& source, const Rect* rects, int count) {
  State& s = S();
  ++s.presents;
  if (count == 0) ++s.fullPresents;
  UpdateFrontImage(s.front.data(), source, rects, count);
}

void WaitVerticalBlank() { ++S().vblankWaits; }

int MessageBox(Window* owner, const char* textCp932, const char* captionCp932, unsigned flags) {
  State& s = S();
  int answer;
  // A scripted answer is returned unchecked, even if the box has no such button. It is taken
  // before the owner hears of the box, so a box opened by the owner's handler uses the next
  // answer. For the defaults only the low four flag bits count.
  if (!s.answers.empty()) {
    answer = s.answers.front();
    s.answers.pop_front();
  } else if ((flags & 0xF) == kBoxYesNo) {
    answer = kIdNo;
  } else if ((flags & 0xF) == kBoxOkCancel) {
    answer = kIdCancel;
  } else {
    answer = kIdOk;
  }
  ui::SendOwnerActivation(owner, false);
  // Recorded before the owner is reactivated, so its handler already finds this box in Boxes().
  s.boxes.push_back(headless::BoxRecord{textCp932 ? textCp932 : "", captionCp932 ? captionCp932 : "", flags, answer});
  ui::SendOwnerActivation(owner, true);
  return answer;
}

namespace ui {

Window* CreateDialogWindow(Window* owner, WndProc proc) {
  Window* w = nullptr;
  // Only slots of destroyed dialogs are reused, so a stale main window handle stays dead, but an
  // old dialog handle may come alive again as a later dialog.
  for (const auto& dead : S().windows) {
    if (!dead->alive && dead->dialog) w = dead.get();
  }
  if (w == nullptr) w = S().windows.emplace_back(std::make_unique<Window>()).get();
  *w = Window{};
  w->proc = proc;
  w->dialog = true;
  w->visible = true;
  w->rect = GetWindowRect(owner);
  return w;
}

// The owner comes back active only when the application still has the focus.
void SendOwnerActivation(Window* owner, bool active) { SendActivation(owner, active && S().active, false); }

}  // namespace ui

void SleepMs(int) {}

uint64_t NowMs() {
  // Time moves 1 ms per call and SleepMs adds nothing, so a loop waiting for 50 ms ends after
  // about 50 calls. Reset does not rewind it.
  static uint64_t fake = 0;
  return fake += 1;
}

namespace headless {

const std::vector<BoxRecord>& Boxes() { return S().boxes; }
void QueueBoxAnswer(int answer) { S().answers.push_back(answer); }

void SetCursor(int x, int y) {
  S().cursorX = x;
  S().cursorY = y;
  PostToMain(kMsgMouseMove, 0, MakeLParam(x, y));
}

void PressButton(bool left) { PostToMain(left ? kMsgLButtonDown : kMsgRButtonDown, 0, MakeLParam(S().cursorX, S().cursorY)); }
void ReleaseButton(bool left) { PostToMain(left ? kMsgLButtonUp : kMsgRButtonUp, 0, MakeLParam(S().cursorX, S().cursorY)); }

void PressKey(WParam key) {
  // Set before the filter runs, so a key the filter swallows still reads as held in IsKeyDown.
  if (key < 256) S().keys[key] = true;
  if (!(S().keyFilter && S().keyFilter(key))) PostToMain(kMsgKeyDown, key, 0);
}

void ReleaseKey(WParam key) {
  if (key < 256) S().keys[key] = false;
  // The filter gets only the key, with no sign of whether it was pressed or released.
  if (!(S().keyFilter && S().keyFilter(key))) PostToMain(kMsgKeyUp, key, 0);
}

void PostClose() { PostToMain(kMsgClose, 0, 0); }

void SetActive(bool active) {
  // Stored before the activation is sent, because handlers may show windows or open boxes that
  // read it.
  S().active = active;
  audio::SetAppActive(active);
  SendActivation(MainWindow(), active, true);
}

const std::vector<uint8_t>& FrontImage() { return S().front; }
int PresentCount() { return S().presents; }
int FullPresentCount() { return S().fullPresents; }
int VerticalBlankWaits() { return S().vblankWaits; }
bool IsTopmost(Window* window) { return window != nullptr && window->topmost; }
bool IsVisible(Window* window) { return IsWindowAlive(window) && window->visible; }

void Reset() {
  State& s = S();
  // Done while the windows still exist, since dialogs point to them. No window receives
  // kMsgDestroy here.
  ui::ForgetDialogs();
  s.windows.clear();
  s.boxes.clear();
  s.answers.clear();
  // Filled in place, so the size and references from FrontImage stay valid.
  std::fill(s.front.begin(), s.front.end(), 0);
  s.presents = s.fullPresents = s.vblankWaits = 0;
  s.cursorX = s.cursorY = 0;
  std::fill(std::begin(s.keys), std::end(s.keys), false);
  s.active = true;
  s.keyFilter = nullptr;
  audio::SetAppActive(true);
  TheQueue().Clear();
  ResetUi();
  ResetDisplayModes();
}

}  // namespace headless
}  // namespace plat

namespace plat {
// Process 4242 gets "-headless-4242", which MakeAddress appends to the instance name.
std::string InstanceScope() { return "-headless-" + std::to_string(::getpid()); }
}  // namespace plat
