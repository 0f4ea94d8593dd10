#!/usr/bin/env bash
# Runs a command on a virtual display of its own. Xvfb picks a display number
# that is free (-displayfd) and writes it once it accepts connections; the
# command starts only after that and after the display has answered a query.
# The server does not reset when its last client leaves (a reset refuses
# connections for a moment). It ends with the command, whose exit code this
# script gives.
#
#   with_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
set -euo pipefail
screen=$1
shift

scratch=$(mktemp -d)
server=""
finish() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap finish EXIT
trap 'exit 143' TERM INT

mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$scratch/display" 2>"$scratch/log" &
server=$!
number=""
if ! read -r -t 60 number <"$scratch/display" || [ -z "$number" ]; then
  echo "with_xvfb: the X server did not start: $(cat "$scratch/log")" >&2
  exit 1
fi
export DISPLAY=":$number"
if ! xdpyinfo >/dev/null 2>&1; then
  echo "with_xvfb: the X server on $DISPLAY does not answer" >&2
  exit 1
fi
status=0
"$@" || status=$?
if [ "$status" -ne 0 ] && [ -s "$scratch/log" ]; then
  echo "with_xvfb: the X server on $DISPLAY said:" >&2
  tail -n 20 "$scratch/log" >&2
fi
exit "$status"
