#!/usr/bin/env bash
# Smoke test of the real SDL backend under Xvfb, as a player would start it:
# the window appears with its title, a second copy exits 0 at once while the
# first stays; the sample game shows its title, a click starts the story up
# to its first message with the system bar, a right click opens the window's
# menu and the bar's config button the config screen; neither Escape nor
# the close button closes the window, and in debug mode the menu bar is
# drawn above the game area and opens its menu.
set -euo pipefail
build="${MIREFALL_BUILD_DIR:?}"
source_dir="${MIREFALL_SOURCE_DIR:?}"
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$source_dir/scripts/make-game" "$build" "$work/game"

# The screen's pixels: Xvfb keeps them in an XWD file in this folder.
pixel() {
  python3 - "$work/Xvfb_screen0" "$1" "$2" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", data[:100])
header_size, byte_order, bits, line, colours = h[0], h[7], h[11], h[12], h[19]
at = header_size + colours * 12 + int(sys.argv[3]) * line + int(sys.argv[2]) * (bits // 8)
p = data[at:at + 4]
r, g, b = (p[2], p[1], p[0]) if byte_order == 0 else (p[1], p[2], p[3])
print(r, g, b)
PY
}
bright() { read -r r g b < <(pixel "$1" "$2"); (( r > 180 && g > 180 && b > 180 )); }
# A dark, bluish pixel: the panels and the message window of the game.
navy() { read -r r g b < <(pixel "$1" "$2"); (( r < 80 && g < 80 && b < 110 && b >= r )); }
# Waits up to 20 s for a check of the screen to pass.
wait_for() {
  for _ in $(seq 200); do "$@" && return 0; sleep 0.1; done
  return 1
}
# A player's click: the pointer comes to rest over the spot, then the button.
click_at() { xdotool mousemove "$1" "$2"; sleep 0.3; xdotool click "${3:-1}"; }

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

find_window() {
  local w=""
  for _ in $(seq 100); do
    # A search can hang while windows come and go on a loaded server: bounded.
    w="$(timeout 5 xdotool search --name '^Mirefall$' 2>/dev/null | head -n1 || true)"
    [[ -n "$w" ]] && break
    sleep 0.1
  done
  echo "$w"
}

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -fbdir "$work" -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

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

# The sample game: the title (its logo and the first button), a new game up
# to the first message under the system bar, the window's menu on a right
# click, the config screen from the bar.
read -r wx wy < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
title_shown() { bright $((wx + 250)) $((wy + 110)) && navy $((wx + 400)) $((wy + 350)); }
wait_for title_shown || fail "no title screen: logo $(pixel $((wx + 250)) $((wy + 110))), button $(pixel $((wx + 400)) $((wy + 350)))"
click_at $((wx + 400)) $((wy + 350))
message_shown() { navy $((wx + 700)) $((wy + 560)) && bright $((wx + 126)) $((wy + 417)); }
wait_for message_shown || fail "no first message with the system bar: $(pixel $((wx + 700)) $((wy + 560))), $(pixel $((wx + 126)) $((wy + 417)))"
bright $((wx + 500)) $((wy + 345)) && fail "the scene is white where the menu is to open"
click_at $((wx + 400)) $((wy + 300)) 3
wait_for bright $((wx + 500)) $((wy + 345)) || fail "no menu on a right click: $(pixel $((wx + 500)) $((wy + 345)))"
xdotool key Escape
sleep 0.5
# Read on to the next line, then the bar's config button.
click_at $((wx + 400)) $((wy + 540))
sleep 1
click_at $((wx + 510)) $((wy + 417))
config_shown() { read -r r g b < <(pixel $((wx + 400)) $((wy + 44))); (( r > 150 && g > 120 && b < 140 )); }
wait_for config_shown || fail "the bar's config button did not open the config screen: $(pixel $((wx + 400)) $((wy + 44)))"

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
