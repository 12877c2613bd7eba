#!/usr/bin/env bash
# Full screen on a wide screen, as a player turns it on: the game area is
# scaled and letterboxed, and the name dialog and the right-click menu drawn
# over it take clicks and typing where they are drawn. Back to a window, the
# window is where it was before full screen.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"
command -v openbox > /dev/null || { echo "SKIP: no window manager (openbox) installed"; exit 77; }
command -v xwininfo > /dev/null || { echo "SKIP: no xwininfo installed"; exit 77; }

"$source_dir/scripts/make-game" "$build" "$work/game"
cd "$work/game"
start_xvfb 1920x1080
start_openbox

./mirefall > "$work/game.log" 2>&1 &
pids+=($!)
window="$(find_window)"
[[ -n "$window" ]] || fail "no window titled Mirefall"
sleep 1
xdotool windowmove "$window" 300 200
sleep 0.5

# The game area's top-left corner on the screen.
corner() { xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }'; }
full_screen() { [[ "$(xprop -id "$window" _NET_WM_STATE)" == *_NET_WM_STATE_FULLSCREEN* ]]; }
read -r left top < <(corner)
# Clicks a point of the game area (800x600), with the left button or the
# one given: in a window at its corner; in full screen scaled by 1080/600 and
# centred between bars of 240 pixels.
click() {
  if full_screen; then
    xdotool mousemove $((240 + $1 * 9 / 5)) $(($2 * 9 / 5)) click "${3:-1}"
  else
    xdotool mousemove $((left + $1)) $((top + $2)) click "${3:-1}"
  fi
  sleep 0.4
}
# A point of the game area shows the name dialog's light face.
dialog_point() {
  if full_screen; then bright $((240 + $1 * 9 / 5)) $(($2 * 9 / 5)); else bright $((left + $1)) $((top + $2)); fi
}
dialog_open() { dialog_point 220 240 && dialog_point 580 380; }

# The title screen, once it has faded in: 設定 → 表示 全画面 → 決定.
for _ in $(seq 100); do black $((left + 400)) $((top + 100)) || break; sleep 0.1; done
sleep 2
click 400 499
sleep 1.5
click 690 196
click 539 569
for _ in $(seq 50); do full_screen && break; sleep 0.1; done
full_screen || fail "the window is not full screen after the setting"
sleep 1

# はじめから, then the story's lines up to the name dialog.
click 400 349
sleep 3
for _ in $(seq 30); do
  dialog_open && break
  click 400 560
  sleep 0.6
done
dialog_open || fail "the name dialog did not open"

# The fields, typed into after a click, and OK, clicked.
click 314 290
xdotool type --delay 40 abc
click 466 290
xdotool type --delay 40 def
click 387 359
sleep 1
dialog_open && fail "the name dialog did not take the names typed into it"

# The right-click menu, where the pointer is: SYSTEM → 表示 ウィンドウ → 決定.
sleep 1
click 300 300 3
sleep 0.5
click 333 356
sleep 1.5
click 559 196
click 539 569
for _ in $(seq 50); do full_screen || break; sleep 0.1; done
full_screen && fail "the window is still full screen"
sleep 1
read -r x y < <(corner)
[[ "$x $y" == "$left $top" ]] || fail "back in a window at $x,$y, not at $left,$top where it was"
echo "full-screen dialog test passed"
