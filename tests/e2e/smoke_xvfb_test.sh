#!/usr/bin/env bash
# Smoke test of the real SDL backend under Xvfb, as a player would start it:
# the window appears with its title, a second copy exits 0 at once while the
# first stays, and Escape does not close the window.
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

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

cd "$work/game"
./mirefall > "$work/first.log" 2>&1 &
first=$!
pids+=("$first")

window=""
for _ in $(seq 100); do
  window="$(xdotool search --name '^Mirefall$' 2>/dev/null | head -n1 || true)"
  [[ -n "$window" ]] && break
  sleep 0.1
done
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
echo "smoke test passed"
