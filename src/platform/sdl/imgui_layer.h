// The Dear ImGui layer drawn inside the game window: its context, the
// Japanese font, the input from SDL events, the frames, and the loop of
// modal elements (boxes, dialogs, popup menus).
#pragma once
#include <SDL.h>

#include <functional>

#include "platform/sdl/sdl_window.h"

namespace plat::sdl {

// Makes the layer for the window on first use; false when it cannot be
// drawn (no renderer).
bool UiReady(Window* host);
// Draws the UI over the frame: the menu bar, the modeless dialogs and the
// modal elements, the one on top taking the input. RedrawWindow calls it.
void DrawUi(Window* host);
// True while a modal element or a modeless dialog is on screen.
bool UiShowsDialogs(Window* host);
// True while the UI draws over the game area: dialogs, or a menu of the
// menu bar open.
bool UiCoversGameArea(Window* host);
// Runs a modal element: draw is called inside every UI frame until done
// returns true, the host goes away or an end signal comes. Meanwhile queued messages are
// dispatched (the quit message stays for the main loop), the frame is
// repainted and the input goes to the UI only. The window that draw begins
// first is given the focus while the element is the top one.
void RunModal(Window* host, const std::function<void()>& draw, const std::function<bool()>& done);
// Work that can run a procedure (which may open another modal element):
// done after the current UI frame, never inside it.
void AfterFrame(std::function<void()> action);
// Runs the work left by the frames drawn so far (the event pump calls it).
void RunAfterFrameActions();
// Pixels of one dialog unit across and down.
float DialogUnitX();
float DialogUnitY();
// The point of the window's logical area under a screen point, and back.
void ScreenToLogical(Window* host, int screenX, int screenY, float* x, float* y);
void LogicalToScreen(Window* host, float x, float y, int* screenX, int* screenY);

// Drawn by the other UI files inside each frame.
void DrawMenuBar(Window* host);
void DrawModelessDialogs(Window* host);

}  // namespace plat::sdl
