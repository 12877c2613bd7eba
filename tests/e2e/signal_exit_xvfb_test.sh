#!/usr/bin/env bash
# The real game under Xvfb ended by a termination or an interrupt signal, as
# a log-off or Ctrl+C ends it: it exits 0 and has written its read marks and
# flag files on the way out, as a confirmed quit does.
set -euo pipefail
build="${MIREFALL_BUILD_DIR:?}"
source_dir="${MIREFALL_SOURCE_DIR:?}"
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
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

files=(data/sys/hd.dat data/sys/cg.dat data/sys/ev.dat data/sys/ff.dat)
cd "$work/game"
# Job control: the game starts with the default signal handling a program
# started from a terminal has (background jobs would ignore SIGINT).
set -m
# Starts the game and waits for its window. The game is one copy per user on
# the machine: a copy that another test of this user runs meanwhile makes this
# one end at once, and it is started again.
start_game() {
  local log="$1"
  for _ in $(seq 20); do
    ./mirefall > "$log" 2>&1 &
    game=$!
    pids+=("$game")
    for _ in $(seq 100); do
      xdotool search --name '^Mirefall$' > /dev/null 2>&1 && return 0
      kill -0 "$game" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$game" 2>/dev/null && return 1
    wait "$game" 2>/dev/null || true
    sleep 1
  done
  return 1
}

for signal in TERM INT; do
  start_game "$work/$signal.log" || fail "SIG$signal: no window titled Mirefall"
  sleep 1
  # Whatever is there now was written at the start: only the ending can
  # write them again.
  rm -f "${files[@]}"
  kill -s "$signal" "$game"
  status=0
  for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && fail "SIG$signal: the game is still running after 10 s"
  wait "$game" || status=$?
  (( status == 0 )) || fail "SIG$signal: the game exited with $status: $(cat "$work/$signal.log")"
  for f in "${files[@]}"; do
    [[ -s "$f" ]] || fail "SIG$signal: $f was not written at the end"
  done
  [[ "$(stat -c %s data/sys/hd.dat)" == 40000 ]] || fail "SIG$signal: hd.dat is $(stat -c %s data/sys/hd.dat) bytes"
done
echo "signal exit test passed"
