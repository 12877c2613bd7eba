#!/usr/bin/env bash
# The data-name test under strace: while the game reads every table full of
# names that lead out of its folder, no file system call names anything in
# the folder beside it that the names point at ("esc"), nor climbs with "..".
set -euo pipefail
build="${MIREFALL_BUILD_DIR:?}"
command -v strace >/dev/null || { echo "strace is missing"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The test makes its folders under $work: the game, and "esc" beside it.
status=0
TMPDIR="$work" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  strace -f -qq -e trace=%file -o "$work/trace" "$build/tests/e2e_data_names_test" >"$work/out" 2>&1 || status=$?
# The path each call names (its first quoted argument), between the marks.
sed -nE 's/^[0-9]+ +[a-z0-9_]+\((AT_FDCWD, )?"([^"]*)".*/\2/p' "$work/trace" |
  sed -n '/\/readers-begin$/,/\/readers-end$/p' >"$work/paths"
grep -q '/readers-end$' "$work/paths" || fail "the readers did not run"
grep -q '/game/fish/point01.dat$' "$work/paths" || fail "the trace shows no table of the game"
if grep -E "^$work/mirefall-test-[^/]*/esc(/|\$)|(^|/|\\\\)\.\.(/|\\\\|\$)" "$work/paths" >"$work/outside"; then
  sort -u "$work/outside" | head -20 >&2
  fail "files outside the game folder were looked at"
fi
((status == 0)) || { cat "$work/out"; fail "the test failed"; }
echo "no file outside the game folder was looked at ($(wc -l <"$work/paths") paths)"
