// Window, message queue, present and message boxes: the stand-in for the
// windowing and GDI calls the game makes. Texts passed in are CP932 bytes.
#pragma once
#include <cstdint>

namespace plat {

struct Window;  // opaque; one per created window

using WParam = uintptr_t;
using LParam = intptr_t;
using WndProc = intptr_t (*)(Window* window, uint32_t message, WParam wparam, LParam lparam);

// Message codes. The button messages from kMsgLButtonDown to kMsgMouseWheel
// are contiguous and exclude kMsgMouseMove, so that a range removal drops
// clicks but keeps cursor moves.
enum : uint32_t {
  kMsgNull = 0,
  kMsgDestroy,
  kMsgMove,
  kMsgSize,
  kMsgPaint,
  kMsgClose,
  kMsgQuit,
  kMsgActivateApp,  // wparam: low word 1 active, 0 inactive; high word 1 when the window
  kMsgNcActivate,   // system moved the focus, 0 around the game's own boxes and dialogs
  kMsgMouseActivate,
  kMsgGetMinMaxInfo,
  kMsgContextMenu,   // lparam: screen x in the low 16 bits, screen y in the high 16 bits
  kMsgKeyDown,       // wparam: key code
  kMsgKeyUp,
  kMsgCommand,       // wparam: command id in the low 16 bits
  kMsgQueryNewPalette,
  kMsgMouseMove,     // lparam: client x low, client y high (signed 16 bits each)
  kMsgLButtonDown,
  kMsgLButtonUp,
  kMsgLButtonDblClk,
  kMsgRButtonDown,
  kMsgRButtonUp,
  kMsgRButtonDblClk,
  kMsgMouseWheel,
  kMsgEndSession,  // the system ends the program (a termination or interrupt signal)
  kMsgUser = 0x400,
};

// wparam of kMsgSize
enum : WParam { kSizeRestored = 0, kSizeMinimized = 1, kSizeMaximized = 2, kSizeMaxShow = 3, kSizeMaxHide = 4 };

// Key codes of kMsgKeyDown and IsKeyDown.
enum : WParam {
  kKeyReturn = 0x0D,
  kKeyControl = 0x11,
  kKeyAlt = 0x12,
  kKeyEscape = 0x1B,
  kKeySpace = 0x20,
  kKeyLeft = 0x25,
  kKeyUp = 0x26,
  kKeyRight = 0x27,
  kKeyDown = 0x28,
  kKeyF10 = 0x79,
};

inline int LowWord(uintptr_t v) { return static_cast<int>(v & 0xFFFF); }
inline int HighWord(uintptr_t v) { return static_cast<int>((v >> 16) & 0xFFFF); }
inline int SignedLowWord(intptr_t v) { return static_cast<int16_t>(v & 0xFFFF); }
inline int SignedHighWord(intptr_t v) { return static_cast<int16_t>((v >> 16) & 0xFFFF); }
inline LParam MakeLParam(int low, int high) {
  return static_cast<LParam>((static_cast<uint32_t>(high & 0xFFFF) << 16) | static_cast<uint32_t>(low & 0xFFFF));
}

struct Message {
  Window* window = nullptr;
  uint32_t message = kMsgNull;
  WParam wparam = 0;
  LParam lparam = 0;
};

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Sizes of the window decoration, standing in for the system metrics.
struct FrameMetrics {
  int frameX = 0;    // width of a sizing border
  int frameY = 0;    // height of a sizing border
  int caption = 0;   // height of the caption
  int menu = 0;      // height of a menu bar
};

struct WindowDesc {
  const char* className = "";  // CP932
  const char* title = "";      // CP932
  WndProc proc = nullptr;
  int x = 0, y = 0;
  int width = 0, height = 0;   // outer size, as computed from FrameMetrics
  int clientWidth = 800, clientHeight = 600;
};

// ---- windows ----
Window* CreateMainWindow(const WindowDesc& desc);
// Runs the destroy handler (kMsgDestroy) at once; later calls do nothing.
void DestroyWindow(Window* window);
bool IsWindowAlive(Window* window);
void SetWindowTitle(Window* window, const char* titleCp932);
void ShowWindow(Window* window);
// Takes the window off the screen until the next ShowWindow. A window with
// the focus is deactivated at once, before the call returns (its procedure
// gets kMsgActivateApp and kMsgNcActivate, inactive, from the window system).
void HideWindow(Window* window);
void MinimizeWindow(Window* window);
void RestoreWindow(Window* window);
void RaiseWindow(Window* window);
bool IsWindowMinimized(Window* window);
Rect GetWindowRect(Window* window);
void MoveWindow(Window* window, int x, int y, int width, int height);
void SetWindowTopmost(Window* window, bool topmost);
FrameMetrics GetFrameMetrics();
Rect GetDesktopRect();

// ---- message queue ----
void PostMessage(Window* window, uint32_t message, WParam wparam, LParam lparam);
intptr_t SendMessage(Window* window, uint32_t message, WParam wparam, LParam lparam);
void PostQuitMessage(int exitCode);
// Looks at the queue (after turning pending system events into messages);
// with remove set, takes the message out.
bool PeekMessage(Message* out, bool remove);
// Waits for a message and takes it; false when it is the quit message.
bool GetMessage(Message* out);
intptr_t DispatchMessage(const Message& message);
// Blocks until a message is waiting.
void WaitMessage();
// Drops every queued message whose code lies in [first, last].
void RemoveMessages(uint32_t first, uint32_t last);
intptr_t DefWindowProc(Window* window, uint32_t message, WParam wparam, LParam lparam);

// ---- keyboard filter ----
// Sees every key press and release before it becomes a message; a true
// result swallows the key. Null removes the filter.
using KeyFilter = bool (*)(WParam key);
void SetKeyFilter(KeyFilter filter);

// ---- input state ----
bool IsKeyDown(WParam key);
// The cursor in the client coordinates of the game area of the window; may
// be negative or beyond the area.
void GetCursorClientPos(Window* window, int* x, int* y);

// ---- present ----
// A picture in the game's layout: bottom-up rows of B, G, R, A bytes,
// stride 4 x width. This is the "memory device context" of an image.
struct MemDC {
  uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;
  // Changes (never back to an earlier value) whenever the pixels may have
  // been written; 0: unknown. Lets a present of an unchanged picture skip
  // looking at it.
  uint64_t generation = 0;
};
// Copies the given rectangles (client coordinates, top-down), or the whole
// picture when count is 0, into the window's persistent front image and
// shows it; only what differs from the front image is copied and shown.
// Never waits for the display.
void Present(Window* window, const MemDC& source, const Rect* rects, int count);
// Waits for the start of the next refresh of the display clock.
void WaitVerticalBlank();

// ---- message boxes ----
enum : unsigned {
  kBoxOk = 0x0,
  kBoxOkCancel = 0x1,
  kBoxYesNo = 0x4,
  kBoxIconError = 0x10,
  kBoxIconQuestion = 0x20,
  kBoxIconWarning = 0x30,
  kBoxIconInfo = 0x40,
};
enum : int { kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7 };
// A modal box on the owner (may be null). The owner receives a deactivation
// before the box opens and an activation after it closes, as the game's
// window procedure expects of its own boxes.
int MessageBox(Window* owner, const char* textCp932, const char* captionCp932, unsigned flags);

// ---- time ----
void SleepMs(int ms);
// Monotonic milliseconds.
uint64_t NowMs();

}  // namespace plat
