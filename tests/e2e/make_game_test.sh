#!/usr/bin/env bash
# Making the game folder again replaces the game's own files and keeps what
# the game wrote: saves, thumbnails, flags, read marks and settings.
set -euo pipefail
build="${MIREFALL_BUILD_DIR:?}"
source_dir="${MIREFALL_SOURCE_DIR:?}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

game="$work/game"
"$source_dir/scripts/make-game" "$build" "$game"
[[ -x "$game/mirefall" ]] || fail "no executable"
original_basic="$(md5sum <"$game/sys/basic.dat")"

# A folder the player has written little or nothing to is made again too.
"$source_dir/scripts/make-game" "$build" "$game" || fail "a folder without saves was not made again"
printf 'flags' >"$game/data/sys/ff.dat"
"$source_dir/scripts/make-game" "$build" "$game" || fail "a folder without a quick save was not made again"
[[ "$(cat "$game/data/sys/ff.dat")" == flags ]] || fail "fish flags lost"

# What a player leaves behind, and a game file changed by hand.
printf 'save' >"$game/data/d07/game.dat"
mkdir -p "$game/data/D12" && printf 'upper' >"$game/data/D12/GAME.DAT"
printf 'thumb' >"$game/data/d07/s.dat"
printf 'quick' >"$game/data/dqq/game.dat"
printf 'settings' >"$game/data/sys/sys.dat"
printf 'marks' >"$game/data/sys/hd.dat"
printf 'flags' >"$game/data/sys/cg.dat"
printf 'broken' >"$game/sys/basic.dat"
printf 'stray' >"$game/stray.txt"

"$source_dir/scripts/make-game" "$build" "$game"
[[ "$(cat "$game/data/d07/game.dat")" == save ]] || fail "slot save lost"
[[ "$(cat "$game/data/d07/s.dat")" == thumb ]] || fail "thumbnail lost"
[[ "$(cat "$game/data/D12/GAME.DAT")" == upper ]] || fail "a save named in capitals lost"
[[ "$(cat "$game/data/dqq/game.dat")" == quick ]] || fail "quick save lost"
[[ "$(cat "$game/data/sys/sys.dat")" == settings ]] || fail "settings lost"
[[ "$(cat "$game/data/sys/hd.dat")" == marks ]] || fail "read marks lost"
[[ "$(cat "$game/data/sys/cg.dat")" == flags ]] || fail "flags lost"
[[ "$(md5sum <"$game/sys/basic.dat")" == "$original_basic" ]] || fail "a game file was not replaced"
[[ ! -e "$game/stray.txt" ]] || fail "a file that is neither the game's nor the player's was kept"
[[ -z "$(ls -A "$work" | grep -v '^game$')" ]] || fail "a temporary folder was left: $(ls -A "$work")"
echo ok
