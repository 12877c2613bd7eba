# Shared by the tests of the real window under Xvfb (sourced, not run):
# a work folder cleaned up at exit, an X server, the screen's pixels and the
# game's window.
# Display numbers name abstract sockets, which X servers that other people's
# tests start on this machine share with ours (and so does the game's
# single-instance name): in a network namespace of its own, when one may be
# made, a test's clients reach only its own server.
if [[ -z "${MIREFALL_XVFB_ISOLATED:-}" ]] && unshare -n true 2>/dev/null; then
  export MIREFALL_XVFB_ISOLATED=1
  exec unshare -n bash "$0" "$@"
fi
build="${MIREFALL_BUILD_DIR:?}"
source_dir="${MIREFALL_SOURCE_DIR:?}"
work="$(mktemp -d)"
pids=()
# A program that does not end on SIGTERM within two seconds is killed, so
# that a failing test ends with its message instead of waiting for ever.
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for _ in $(seq 20); do
    local alive=0
    for p in "${pids[@]}"; do kill -0 "$p" 2>/dev/null && alive=1; done
    ((alive)) || break
    sleep 0.1
  done
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# A failure also shows what the programs under test printed.
fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do
    [[ -s "$log" ]] && { echo "--- ${log##*/}" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}

# Starts Xvfb (1024x768, or the size given as WIDTHxHEIGHT) and points
# DISPLAY at it; the real SDL backend, no sound.
start_xvfb() {
  exec 3> "$work/display"
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -fbdir "$work" -nolisten tcp > "$work/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$work/display")"
  export SDL_AUDIODRIVER=dummy
  unset SDL_VIDEODRIVER
}

# Starts openbox, a window manager as on a desktop (it minimises windows and
# gives them the focus), and waits until it manages the screen.
start_openbox() {
  openbox > "$work/openbox.log" 2>&1 &
  pids+=($!)
  # Read whole, not through grep -q: under pipefail a grep that stops early
  # fails the pipe.
  wm_up() { [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *window* ]]; }
  for _ in $(seq 100); do wm_up && break; sleep 0.1; done
}

# The screen's pixels: Xvfb keeps them in an XWD file in the work folder.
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
black() { read -r r g b < <(pixel "$1" "$2"); (( r + g + b == 0 )); }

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
