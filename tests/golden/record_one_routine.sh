#!/usr/bin/env bash
# golden_record --routine NAME gives the header and NAME's row exactly as the
# kept table holds them; an unknown routine or argument is refused with
# exit code 2 and nothing on standard output.
#
#   record_one_routine.sh GOLDEN_RECORD TABLE ROUTINE
set -euo pipefail
record=$1 table=$2 routine=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

made=$("$record" --routine "$routine")
kept=$(head -n 1 "$table"; grep -P "^[0-9]+\t$routine\t" "$table")
[ "$made" = "$kept" ] || fail "the made row differs from the kept one:
made: $made
kept: $kept"

for arguments in "--routine no_such_routine" "--routine" "--bogus" "--routine $routine extra"; do
  code=0
  out=$("$record" $arguments 2>/dev/null) || code=$?
  [ "$code" -eq 2 ] && [ -z "$out" ] || fail "'$arguments' gave exit code $code and output '$out'"
done
echo "PASS"
