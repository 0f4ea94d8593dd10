#!/usr/bin/env bash
# Runs the README's scripted run as it stands there: the first code block
# under "### Scripting a run", read from README.md, in a scratch folder whose
# build/bench is the program under test. The block starts its own virtual
# display :7, so it must be free. Passes when the block ends by itself with
# "bench ended with exit code 0", leaves the result screen in result.png and
# leaves neither the program nor the display running.
#
#   readme_script.sh README BENCH WORK_DIR
set -euo pipefail

readme=$1 bench=$2 work=$3
limit=${README_SCRIPT_LIMIT:-1500}   # seconds the whole block may take

fail() { echo "FAIL: $*" >&2; exit 1; }

# The block: the first run of indented lines after the heading, unindented.
block=$(awk '/^### Scripting a run$/ { inside = 1; next }
             inside && /^    / { sub(/^    /, ""); print; seen = 1; next }
             inside && seen { exit }' "$readme")
[ -n "$block" ] || fail "no code block under \"### Scripting a run\" in $readme"

if DISPLAY=:7 xdpyinfo >/dev/null 2>&1; then
  fail "display :7 is already in use; the README's block needs it free"
fi

rm -rf "$work"
mkdir -p "$work/build"
ln -s "$(readlink -f "$bench")" "$work/build/bench"
printf '%s\n' "$block" >"$work/block.sh"

status=0
(cd "$work" && timeout -k 10 "$limit" bash block.sh) >"$work/output" 2>&1 || status=$?
cat "$work/output"
[ "$status" -ne 124 ] && [ "$status" -ne 137 ] || fail "the block did not end within $limit s"
[ "$status" -eq 0 ] || fail "the block ended with status $status"
[ "$(tail -n 1 "$work/output")" = "bench ended with exit code 0" ] ||
  fail "the block's last line is not \"bench ended with exit code 0\""

# result.png is the result screen: the frame's top edge under black rows.
count() { convert "$work/result.png" -crop "$1" +repage txt:- | grep -ci "#$2" || true; }
[ -s "$work/result.png" ] || fail "no result.png"
[ "$(count 634x2+4+4 00AAAA)" -eq 1268 ] && [ "$(count 640x4+0+0 000000)" -eq 2560 ] ||
  fail "result.png does not show the result screen"

# Nothing of the block is left running.
! DISPLAY=:7 xdpyinfo >/dev/null 2>&1 || fail "display :7 still answers after the block"
for running in $(pgrep -x bench || true); do
  [ "$(readlink "/proc/$running/cwd" || true)" != "$work" ] ||
    fail "the program is still running after the block"
done
echo "PASS: the README's scripted run"
