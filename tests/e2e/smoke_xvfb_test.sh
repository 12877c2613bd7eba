#!/usr/bin/env bash
# Smoke test of the real SDL backend under Xvfb, as a player would start it:
# the window appears with its title, a second copy exits 0 at once while the
# first stays, neither Escape nor the close button closes the window, and in
# debug mode the menu bar is drawn above the game area and opens its menu.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"

"$source_dir/scripts/make-game" "$build" "$work/game"

# The window system's close button: the WM_DELETE_WINDOW request a window
# manager sends (Xvfb runs none).
close_button() {
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
d = x.XOpenDisplay(None)
e = Event()
e.xclient.type = 33  # ClientMessage
e.xclient.window = int(sys.argv[1])
e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.xclient.format = 32
e.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, int(sys.argv[1]), 0, 0, ctypes.byref(e))
x.XFlush(d)
x.XCloseDisplay(d)
PY
}

start_xvfb

cd "$work/game"
./mirefall > "$work/first.log" 2>&1 &
first=$!
pids+=("$first")

window="$(find_window)"
[[ -n "$window" ]] || fail "no window titled Mirefall"

read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
[[ "$width" == 800 && "$height" == 600 ]] || fail "client area is ${width}x${height}, not 800x600"

start=$(date +%s%N)
timeout 10 ./mirefall > "$work/second.log" 2>&1 || fail "the second copy exited with $?"
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
(( elapsed_ms < 5000 )) || fail "the second copy took ${elapsed_ms} ms"
kill -0 "$first" 2>/dev/null || fail "the first copy ended"
count="$(xdotool search --name '^Mirefall$' | wc -l)"
[[ "$count" == 1 ]] || fail "$count windows titled Mirefall"

xdotool key --window "$window" Escape
sleep 0.5
kill -0 "$first" 2>/dev/null || fail "Escape ended the game"
close_button "$window"
sleep 0.5
kill -0 "$first" 2>/dev/null || fail "the close button ended the game"
[[ -n "$(xdotool search --name '^Mirefall$' 2>/dev/null)" ]] || fail "the close button closed the window"
kill "$first"
wait "$first" 2>/dev/null || true

# Debug mode (the marker in the folder the game starts from): the menu bar
# above the game area, and a click on its first title opens that menu.
mkdir -p "デバッグ"
: > "デバッグ/deb_str.bin"
./mirefall > "$work/debug.log" 2>&1 &
pids+=($!)
window="$(find_window)"
[[ -n "$window" ]] || fail "no window in debug mode"
sleep 1
read -r wx wy < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
bright $((wx + 400)) $((wy + 10)) || fail "no menu bar above the game area: $(pixel $((wx + 400)) $((wy + 10)))"
bright $((wx + 40)) $((wy + 50)) && fail "the game area is bright before the menu opens"
xdotool mousemove $((wx + 20)) $((wy + 10))
sleep 0.3
xdotool click 1
sleep 0.5
bright $((wx + 40)) $((wy + 50)) || fail "the debug menu did not open: $(pixel $((wx + 40)) $((wy + 50)))"
echo "smoke test passed"
