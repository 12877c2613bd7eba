#!/usr/bin/env bash
# The real game under Xvfb ended by a termination or an interrupt signal, as
# a log-off or Ctrl+C ends it: on the title screen, with the name dialog
# open and while an outside movie player runs, it ends within a second,
# exits 0 and has written its read marks and flag files on the way out, as a
# confirmed quit does; the player and what it started are ended too.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"

"$source_dir/scripts/make-game" "$build" "$work/game"
start_xvfb

files=(data/sys/hd.dat data/sys/cg.dat data/sys/ev.dat data/sys/ff.dat)
cd "$work/game"
cp -r title "$work/sample_title"
printf '#GetName\n#End\n' > "$work/dialog.txt"
printf '#PlayMovie "intro"\n#End\n' > "$work/movie.txt"
# The stand-in player: it starts a program of its own and waits for it.
printf '#!/bin/sh\nsleep 30 &\necho $! > "$(dirname "$0")/sleep.pid"\necho $$ > "$(dirname "$0")/player.pid"\nwait\n' > play.bin
chmod +x play.bin
# Job control: the game starts with the default signal handling a program
# started from a terminal has (background jobs would ignore SIGINT).
set -m
# Starts the game and waits for its window. The game is one copy per
# display: a copy still ending from an earlier run makes this one end at
# once, and it is started again.
start_game() {
  local log="$1"
  for _ in $(seq 20); do
    ./mirefall > "$log" 2>&1 &
    game=$!
    pids+=("$game")
    for _ in $(seq 100); do
      timeout 5 xdotool search --name '^Mirefall$' > /dev/null 2>&1 && return 0
      kill -0 "$game" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$game" 2>/dev/null && return 1
    wait "$game" 2>/dev/null || true
    sleep 1
  done
  return 1
}
# The name dialog's light face at the middle of the screen (the window is
# centred on it; the dialog on the window).
dialog_open() { bright 340 430 && bright 680 430; }
gone() { ! kill -0 "$1" 2> /dev/null || [[ "$(ps -o stat= -p "$1")" == Z* ]]; }

for scene in title dialog movie; do
  for signal in TERM INT; do
    case="SIG$signal on the $scene"
    if [[ "$scene" == title ]]; then
      rm -rf title && cp -r "$work/sample_title" title
    else
      "$build/tools/mirefall-asm" -o title/title "$work/$scene.txt"
    fi
    rm -f player.pid sleep.pid
    start_game "$work/$scene-$signal.log" || fail "$case: no window titled Mirefall"
    case "$scene" in
      title) sleep 1 ;;
      dialog)
        for _ in $(seq 100); do dialog_open && break; sleep 0.1; done
        dialog_open || fail "$case: the name dialog did not open"
        ;;
      movie)
        for _ in $(seq 100); do [[ -s sleep.pid ]] && break; sleep 0.1; done
        [[ -s sleep.pid ]] || fail "$case: the player did not start"
        ;;
    esac
    # Whatever is there now was written at the start: only the ending can
    # write them again.
    rm -f "${files[@]}"
    kill -s "$signal" "$game"
    for _ in $(seq 10); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game" 2>/dev/null && fail "$case: the game is still running after a second"
    status=0
    wait "$game" || status=$?
    (( status == 0 )) || fail "$case: the game exited with $status"
    for f in "${files[@]}"; do
      [[ -s "$f" ]] || fail "$case: $f was not written at the end"
    done
    [[ "$(stat -c %s data/sys/hd.dat)" == 40000 ]] || fail "$case: hd.dat is $(stat -c %s data/sys/hd.dat) bytes"
    if [[ "$scene" == movie ]]; then
      gone "$(cat player.pid)" || fail "$case: the player still runs"
      gone "$(cat sleep.pid)" || fail "$case: the program the player started still runs"
    fi
  done
done
echo "signal exit test passed"
