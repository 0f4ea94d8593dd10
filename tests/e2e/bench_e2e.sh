#!/usr/bin/env bash
# End-to-end checks of the product on a virtual display, run by CTest through
# tests/with_xvfb.sh with a 640 x 400 screen, so the full-screen window shows
# the 80 x 25 text screen at one screen pixel per cell pixel and the 320 x 200
# pages at two. The program runs with its home and cache folders in WORK_DIR,
# which must stay empty: it writes nothing to disk.
#
#   bench_e2e.sh full  BENCH CLOSE_HELPER REFERENCE_HELPER WORK_DIR
#       banner shown; a key starts the run; on the way the routines' own
#       640-pixel pages in 16 colours are shown; the result screen with
#       "Result: " and a figure; a key brings the prompt; a last key ends
#       with exit 0.
#   bench_e2e.sh close BENCH CLOSE_HELPER REFERENCE_HELPER WORK_DIR
#       closing the window during the run ends with exit 0 and no result; so
#       does the window destroyed by another client at the banner (the
#       program started with arguments for the window toolkit, which never
#       sees them) and during the run.
set -euo pipefail

mode=$1 bench=$2 close_helper=$3 reference_helper=$4 work=$5
title="QUORVANTIX Bench test"
run_limit=${BENCH_E2E_RUN_LIMIT:-1500}   # seconds allowed for the timed run
mkdir -p "$work"
rm -f "$work"/*.png
rm -rf "$work/home"
mkdir -p "$work/home"

pid=""
fail() {
  echo "FAIL: $*" >&2
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}

shot() { import -window root "PNG24:$work/$1.png" 2>/dev/null; }

# Number of pixels of colour HEX (RRGGBB) in the area WxH+X+Y of a screenshot.
count_colour() {
  convert "$work/$1.png" -crop "$2" +repage txt:- | grep -ci "#$3" || true
}

# Waits up to $1 seconds for the condition "$2" (a command) to hold.
wait_until() {
  local limit=$1
  shift
  local waited=0
  while ! "$@"; do
    sleep 0.5
    waited=$((waited + 1))
    [ $((waited / 2)) -ge "$limit" ] && return 1
    kill -0 "$pid" 2>/dev/null || return 1
  done
  return 0
}

running() { kill -0 "$pid" 2>/dev/null; }

# Waits up to $1 seconds for the bench process to end; its code goes to $code.
end_within() {
  local limit=$1 waited=0
  while running; do
    sleep 0.2
    waited=$((waited + 1))
    [ "$waited" -ge $((limit * 5)) ] && fail "the program did not end within ${limit} s"
  done
  code=0
  wait "$pid" || code=$?
  pid=""
}

banner_shown() { shot banner && [ "$(count_colour banner 640x16+0+16 55FFFF)" -gt 0 ]; }
# Text screen rows are 16 pixels high: row r covers y 16(r-1) to 16r-1.
check_banner() {
  local band
  for band in "640x16+0+16 55FFFF" "640x64+0+48 FFFFFF" "640x64+0+128 FFFF55" \
              "640x48+0+208 FF55FF" "640x64+0+272 FF5555" "640x16+0+352 55FFFF"; do
    set -- $band
    [ "$(count_colour banner "$1" "$2")" -gt 0 ] || fail "banner: no #$2 in $1"
  done
  # Rows 24 and 25 stay black: the banner never scrolls.
  [ "$(count_colour banner 640x32+0+368 000000)" -eq 20480 ] || fail "banner: rows 24-25 not blank"
}

# The result screen: the top edge of its cyan outline, page row 2 from
# column 2 to 318, under two black page rows (a routine's page may have cyan
# anywhere, but not this line on a black band).
result_shown() {
  shot result && [ "$(count_colour result 634x2+4+4 00AAAA)" -eq 1268 ] &&
    [ "$(count_colour result 640x4+0+0 000000)" -eq 2560 ]
}

# Whether the screenshot shows a page 640 pixels wide (on the 640-pixel
# screen a 320-pixel page has every pixel twice across, so it equals its
# copy sampled down to half the width and back) in at least 8 colours, as
# the mode-12 and mode-9 routines draw.
wide_colour_page() {
  local colours differing
  colours=$(convert "$work/$1.png" -format %k info:)
  differing=$(convert "$work/$1.png" -sample 50%x100% -sample 200%x100% png:- |
    compare -metric AE "$work/$1.png" - null: 2>&1 || true)
  [ "$colours" -ge 8 ] && [ "${differing%%.*}" -gt 0 ]
}

# While the run goes on: the result screen yet, and a wide page in many
# colours seen on the way (kept in $work/wide.png).
result_shown_watching_pages() {
  if result_shown; then return 0; fi
  if [ ! -e "$work/wide.png" ] && [ -e "$work/result.png" ] && wide_colour_page result; then
    cp "$work/result.png" "$work/wide.png"
  fi
  return 1
}

# Starts the program (with any arguments given) and finds its window.
start_bench() {
  HOME="$work/home" XDG_CACHE_HOME="$work/home/cache" "$bench" "$@" &
  pid=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --name "^$title\$" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || fail "no window titled \"$title\""
  wait_until 20 banner_shown || fail "the banner did not appear"
}

# The banner waits for a key; the key starts the run.
start_run() {
  check_banner
  sleep 1
  shot still
  [ "$(count_colour still 640x64+0+128 FFFF55)" -gt 0 ] || fail "the run started without a key"
  xdotool key --window "$window" space 2>/dev/null
}

progress_shown() { shot progress && [ "$(count_colour progress 640x16+0+0 AA5500)" -gt 0 ]; }

# Destroys the window as another client may (not a request to close).
destroy_window() { xdotool windowclose "$window" 2>/dev/null || fail "could not destroy the window"; }

# Nothing was written under the program's home and cache folders.
check_nothing_written() {
  local written
  written=$(find "$work/home" -mindepth 1 | head -5)
  [ -z "$written" ] || fail "the program wrote to disk: $written"
}

case "$mode" in
  full)
    start_bench
    start_run
    wait_until "$run_limit" result_shown_watching_pages || fail "the result screen did not appear"
    [ -e "$work/wide.png" ] || fail "no 640-pixel page in 16 colours was shown during the run"
    # "Result: " in columns 10 to 17 of row 15 exactly as drawn on the page.
    "$reference_helper" "$work/reference.png" || fail "no reference image"
    convert "$work/reference.png" -crop 64x8+72+112 +repage -filter point -resize 200% \
      "$work/label_expected.png"
    convert "$work/result.png" -crop 128x16+144+224 +repage "$work/label_shown.png"
    differing=$(compare -metric AE "$work/label_expected.png" "$work/label_shown.png" null: 2>&1 || true)
    [ "$differing" = "0" ] || fail "\"Result: \" differs from the page's text ($differing pixels)"
    # The figure from column 18 in light grey; nothing left of column 10.
    [ "$(count_colour result 320x16+272+224 AAAAAA)" -gt 0 ] || fail "no figure after the label"
    [ "$(count_colour result 140x16+0+224 AAAAAA)" -eq 0 ] || fail "text left of column 10"
    [ "$(count_colour result 632x16+4+384 AAAAAA)" -eq 0 ] || fail "prompt shown too early"
    sleep 1.5
    running || fail "the result wait ended without a key"
    xdotool key --window "$window" space 2>/dev/null
    prompt_shown() { shot prompt && [ "$(count_colour prompt 640x16+0+384 AAAAAA)" -gt 0 ]; }
    wait_until 10 prompt_shown || fail "no \"Press any key to continue\" after the key"
    sleep 0.5
    running || fail "the program ended before its last key"
    xdotool key --window "$window" space 2>/dev/null
    end_within 10
    [ "$code" = "0" ] || fail "exit code $code after the last key"
    ;;
  close)
    start_bench
    start_run
    wait_until 20 progress_shown || fail "the run did not start"
    "$close_helper" "$window" || fail "could not ask the window to close"
    saw_result=0
    for _ in $(seq 50); do
      running || break
      if result_shown 2>/dev/null; then saw_result=1; fi
      sleep 0.2
    done
    end_within 10
    [ "$code" = "0" ] || fail "exit code $code after closing the window"
    [ "$saw_result" = "0" ] || fail "a result was shown after the window closed"

    start_bench -display :4242 -iconic
    destroy_window
    end_within 5
    [ "$code" = "0" ] || fail "exit code $code after the window was destroyed at the banner"

    start_bench
    start_run
    wait_until 20 progress_shown || fail "the run did not start"
    destroy_window
    end_within 5
    [ "$code" = "0" ] || fail "exit code $code after the window was destroyed during the run"
    ;;
  *)
    fail "unknown mode $mode"
    ;;
esac
check_nothing_written
echo "PASS: $mode"
