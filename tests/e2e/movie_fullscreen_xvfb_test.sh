#!/usr/bin/env bash
# A movie in full screen, under a window manager as on a desktop (it
# minimises windows and gives them the focus): the game hides its window for
# the outside player and afterwards comes back shown, full screen and drawn,
# not minimised.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"
command -v openbox > /dev/null || { echo "SKIP: no window manager (openbox) installed"; exit 77; }

"$source_dir/scripts/make-game" "$build" "$work/game"
cd "$work/game"
# The title script plays a movie at once; the fake player takes half a second.
printf '#PlayMovie "intro"\n#End\n' > "$work/title.txt"
"$build/tools/mirefall-asm" -o title/title "$work/title.txt"
printf '#!/bin/sh\necho "$1" > "$(dirname "$0")/played.txt"\nsleep 0.5\n' > play.bin
chmod +x play.bin
# The full-screen setting: int 4 of the settings block.
python3 - <<'PY'
import struct
with open("data/sys/sys.dat", "r+b") as f:
    f.seek(16)
    f.write(struct.pack("<i", 1))
PY

start_xvfb
start_openbox

./mirefall > "$work/game.log" 2>&1 &
pids+=($!)
window="$(find_window)"
[[ -n "$window" ]] || fail "no window titled Mirefall"
for _ in $(seq 100); do [[ -s played.txt ]] && break; sleep 0.1; done
[[ "$(cat played.txt 2>/dev/null)" == intro ]] || fail "the player did not run"
sleep 2
state="$(xprop -id "$window" WM_STATE | awk '/window state/ { print $3 }')"
[[ "$state" == Normal ]] || fail "the window is ${state:-withdrawn} after the movie"
[[ "$(xprop -id "$window" _NET_WM_STATE)" == *_NET_WM_STATE_FULLSCREEN* ]] || fail "the window is not full screen"
black 512 100 && fail "the window shows nothing after the movie"
echo "movie test passed"
