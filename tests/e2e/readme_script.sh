#!/usr/bin/env bash
# Checks of the README's scripted run, the first code block under
# "### Scripting a run", read from README.md as it stands there.
#
#   readme_script.sh recognise README REFERENCE_HELPER WORK_DIR
#       the block's result_shown, with `import` standing in for the screen:
#       it recognises the result screen (the page REFERENCE_HELPER draws,
#       shown at two screen pixels per page pixel), and not a run whose
#       frames change between screenshots (a full-screen cyan frame, then
#       one with black top rows), nor either frame alone.
#   readme_script.sh run README BENCH WORK_DIR
#       the whole block in a scratch folder whose build/bench is BENCH. It
#       starts its own virtual display :7, which must be free. Passes when
#       the block ends by itself with "bench ended with exit code 0", leaves
#       the result screen in result.png and leaves neither the program nor
#       the display running.
set -euo pipefail

mode=$1 readme=$2 program=$3 work=$4
limit=${README_SCRIPT_LIMIT:-1500}   # seconds the whole block may take

fail() { echo "FAIL: $*" >&2; exit 1; }

# The block: the first run of indented lines after the heading, unindented.
block=$(awk '/^### Scripting a run$/ { inside = 1; next }
             inside && /^    / { sub(/^    /, ""); print; seen = 1; next }
             inside && seen { exit }' "$readme")
[ -n "$block" ] || fail "no code block under \"### Scripting a run\" in $readme"

rm -rf "$work"
mkdir -p "$work"

# Whether a PNG shows the result screen's marks, as the block reads them.
count() { convert "$1" -crop "$2" +repage txt:- | grep -ci "#$3" || true; }
shows_result() { [ "$(count "$1" 634x2+4+4 00AAAA)" -eq 1268 ] && [ "$(count "$1" 640x4+0+0 000000)" -eq 2560 ]; }

case "$mode" in
  recognise)
    function=$(printf '%s\n' "$block" | awk '/^result_shown\(\) \{/ { inside = 1 }
                                             inside { print } inside && /^\}$/ { exit }')
    [ -n "$function" ] || fail "no result_shown in the block"
    "$program" "$work/page.png" || fail "no reference page"
    convert "$work/page.png" -filter point -resize 200% "$work/result_screen.png"
    shows_result "$work/result_screen.png" || fail "the reference is not the result screen"
    convert -size 640x400 xc:'#00AAAA' "$work/cyan.png"
    convert -size 640x400 xc:black "$work/black.png"

    # `import` gives the frames listed in $work/frames one by one (the last
    # one again once they are used up), to a file or to standard output.
    mkdir -p "$work/bin"
    cat >"$work/bin/import" <<'STUB'
#!/usr/bin/env bash
frames=$STUB_WORK/frames
shown=$(($(cat "$STUB_WORK/shown" 2>/dev/null || echo 0) + 1))
echo "$shown" >"$STUB_WORK/shown"
frame=$(sed -n "${shown}p" "$frames")
[ -n "$frame" ] || frame=$(tail -n 1 "$frames")
target=${*: -1}
if [ "$target" = "png:-" ]; then cat "$STUB_WORK/$frame.png"; else cp "$STUB_WORK/$frame.png" "$target"; fi
STUB
    chmod +x "$work/bin/import"

    # One call of result_shown on the frames given; its exit status.
    recognised() {
      printf '%s\n' "$@" >"$work/frames"
      rm -f "$work/shown"
      (cd "$work" && PATH="$work/bin:$PATH" STUB_WORK="$work" bash -c "$function
result_shown")
    }
    recognised result_screen || fail "result_shown does not recognise the result screen"
    ! recognised cyan black || fail "result_shown takes a cyan frame and a black one for the result"
    ! recognised black cyan || fail "result_shown takes a black frame and a cyan one for the result"
    ! recognised cyan || fail "result_shown takes a cyan frame for the result"
    ! recognised black || fail "result_shown takes a black frame for the result"
    echo "PASS: the README's scripted run recognises the result screen only"
    ;;
  run)
    if DISPLAY=:7 xdpyinfo >/dev/null 2>&1; then
      fail "display :7 is already in use; the README's block needs it free"
    fi
    mkdir -p "$work/build"
    ln -s "$(readlink -f "$program")" "$work/build/bench"
    printf '%s\n' "$block" >"$work/block.sh"
    status=0
    (cd "$work" && timeout -k 10 "$limit" bash block.sh) >"$work/output" 2>&1 || status=$?
    cat "$work/output"
    [ "$status" -ne 124 ] && [ "$status" -ne 137 ] || fail "the block did not end within $limit s"
    [ "$status" -eq 0 ] || fail "the block ended with status $status"
    [ "$(tail -n 1 "$work/output")" = "bench ended with exit code 0" ] ||
      fail "the block's last line is not \"bench ended with exit code 0\""
    [ -s "$work/result.png" ] || fail "no result.png"
    shows_result "$work/result.png" || fail "result.png does not show the result screen"
    ! DISPLAY=:7 xdpyinfo >/dev/null 2>&1 || fail "display :7 still answers after the block"
    for running in $(pgrep -x bench || true); do
      [ "$(readlink "/proc/$running/cwd" || true)" != "$work" ] ||
        fail "the program is still running after the block"
    done
    echo "PASS: the README's scripted run"
    ;;
  *)
    fail "unknown mode $mode"
    ;;
esac
