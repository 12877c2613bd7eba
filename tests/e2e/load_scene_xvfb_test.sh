#!/usr/bin/env bash
# A load in the real window shows the saved scene alone, whatever scene was
# on the screen: a game saved at the station, then the shop with Mina
# speaking (other characters, another background), then that save loaded
# again from the bar's load screen gives, pixel for pixel, the window that
# the same load from the title gave.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"

"$source_dir/scripts/make-game" "$build" "$work/game"

# Two saves made headless (the harness plays the same ticks every time):
# slot 1 at the station just after the name dialog, slot 2 in the shop on
# the line before one of Mina's spoken ones.
{
  echo "0 name 水無瀬 湊"
  echo "400 button 10000"
  for t in 700 900 1100 1300 1500 1700 1900; do echo "$t click 400 300"; done
  echo "2050 button 10004"
  echo "2100 button 20000"
  echo "2150 button 10000"
  for t in $(seq 2300 200 3700); do echo "$t click 400 300"; done
  echo "3850 button 10004"
  echo "3900 button 20001"
  echo "3950 button 10000"
} > "$work/saves.txt"
"$build/tests/mirefall-harness" --data "$work/game" --ticks 4100 --script "$work/saves.txt" --log "$work/harness.log" ||
  fail "the harness did not make the saves"
[[ -s "$work/game/data/d00/game.dat" && -s "$work/game/data/d01/game.dat" ]] || fail "no saves in slots 1 and 2"

start_xvfb
cd "$work/game"
./mirefall > "$work/game.log" 2>&1 &
pids+=($!)
window="$(find_window)"
[[ -n "$window" ]] || fail "no window titled Mirefall"
read -r wx wy < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')

click_at() { xdotool mousemove $((wx + $1)) $((wy + $2)); sleep 0.3; xdotool click 1; }
wait_for() {
  for _ in $(seq 200); do "$@" && return 0; sleep 0.1; done
  return 1
}
# The game area's rows as the screen shows them, with the pointer away.
# Waits until two looks 0.6 s apart agree (the text fully typed).
window_pixels() {
  xdotool mousemove 1 1
  python3 - "$work/Xvfb_screen0" "$wx" "$wy" "$1" <<'PY'
import struct, sys, time
def look():
    data = open(sys.argv[1], "rb").read()
    h = struct.unpack(">25I", data[:100])
    start = h[0] + h[19] * 12
    x, y, line, step = int(sys.argv[2]), int(sys.argv[3]), h[12], h[11] // 8
    return b"".join(data[start + (y + r) * line + x * step:start + (y + r) * line + (x + 800) * step] for r in range(600))
before = look()
for _ in range(30):
    time.sleep(0.6)
    now = look()
    if now == before:
        break
    before = now
open(sys.argv[4], "wb").write(now)
PY
}
# The first row at which two looks differ and how many rows do; none when
# they are the same.
different_rows() {
  python3 - "$1" "$2" <<'PY'
import sys
a, b = open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read()
line = len(a) // 600
rows = [r for r in range(600) if a[r * line:(r + 1) * line] != b[r * line:(r + 1) * line]]
print(f"{len(rows)} rows from row {rows[0]}" if rows else "")
PY
}
bar_shown() { read -r r g b < <(pixel $((wx + 700)) $((wy + 560))); (( r < 80 && g < 80 && b < 110 )); }
# The gold of the save and load screens' head line and of the yes/no panel.
gold() { read -r r g b < <(pixel $((wx + $1)) $((wy + $2))); (( r > 180 && g > 150 && g < 190 && b > 80 && b < 115 )); }
slots_shown() { gold 600 44; }
confirm_shown() { gold 400 204; }
# From the bar (its button at x, 417) or the title, the save or load
# screen; then the slot at its place, then yes.
open_slots() {
  click_at "$1" "$2"
  wait_for slots_shown || fail "no save or load screen from $1,$2"
}
choose_slot() {
  click_at "$1" "$2"
  wait_for confirm_shown || fail "no yes/no panel for the slot at $1,$2"
  click_at 330 342
  sleep 1
  wait_for bar_shown || fail "no message window after the slot at $1,$2"
}

# The title's つづきから, slot 1: the station.
title_shown() { bright $((wx + 250)) $((wy + 110)); }
wait_for title_shown || fail "no title screen"
open_slots 400 400
choose_slot 200 140
window_pixels "$work/from_title"

# Saved again at the station from the bar, into slot 3.
open_slots 382 417
choose_slot 200 230
[[ -s "$work/game/data/d02/game.dat" ]] || fail "the bar's save did not write slot 3"

# Slot 2: the shop with Mina; one click on to her next line, which she
# speaks (her name in the name tab).
open_slots 446 417
choose_slot 590 140
mina_shown() { read -r r g b < <(pixel $((wx + 400)) $((wy + 360))); (( g > r && g > b && g > 80 )); }
wait_for mina_shown || fail "no Mina in the shop: $(pixel $((wx + 400)) $((wy + 360)))"
window_pixels "$work/shop"
click_at 400 300
sleep 2
window_pixels "$work/shop_next"
tab="$(python3 - "$work/shop" "$work/shop_next" <<'PY'
import sys
a, b = open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read()
line = len(a) // 600
print(int(any(a[r * line + 16 * 4:r * line + 150 * 4] != b[r * line + 16 * 4:r * line + 150 * 4] for r in range(440, 464))))
PY
)"
[[ "$tab" == 1 ]] || fail "the click did not go on to Mina's next line"
[[ -n "$(different_rows "$work/from_title" "$work/shop_next")" ]] || fail "the shop looks like the station"

# Slot 3 from the bar's load screen: the station as the title's load gave it.
open_slots 446 417
choose_slot 200 230
window_pixels "$work/from_shop"
rows="$(different_rows "$work/from_title" "$work/from_shop")"
[[ -z "$rows" ]] || fail "the load from the shop differs from the load from the title in $rows"
echo "load scene test passed"
