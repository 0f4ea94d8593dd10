#!/usr/bin/env bash
# golden_record --routine NAME gives the header and NAME's row exactly as the
# kept table holds them, for a routine outside the sequence (run alone) and
# one of it (the sequence run up to its call). A bad argument is refused with
# exit code 2, a message that names it and the usage on standard error, and
# nothing on standard output; --help prints the usage on standard output.
#
#   record_one_routine.sh GOLDEN_RECORD TABLE ROUTINE...
set -euo pipefail
record=$1 table=$2
shift 2
fail() { echo "FAIL: $*" >&2; exit 1; }

for routine in "$@"; do
  made=$("$record" --routine "$routine")
  kept=$(head -n 1 "$table"; grep -P "^[0-9]+\t$routine\t" "$table")
  [ "$made" = "$kept" ] || fail "the made row differs from the kept one:
made: $made
kept: $kept"
done

# Each case: the arguments, then what the refusal must say.
routine=$1
messages=$(mktemp)
trap 'rm -f "$messages"' EXIT
cases=(
  "--routine no_such_routine|unknown routine 'no_such_routine' (the routine names are listed in workloads/routines.h)"
  "--routine|--routine needs a routine name"
  "--bogus|unknown argument '--bogus'"
  "--routine $routine extra|unknown argument 'extra'"
  "--routine $routine --routine $routine|--routine given twice"
  "--help --routine $routine|--help takes no other argument"
)
for case in "${cases[@]}"; do
  arguments=${case%%|*} said=${case#*|}
  code=0
  out=$("$record" $arguments 2>"$messages") || code=$?
  err=$(cat "$messages")
  [ "$code" -eq 2 ] && [ -z "$out" ] || fail "'$arguments' gave exit code $code and output '$out'"
  [[ "$err" == "golden_record: $said"$'\n'usage:* ]] || fail "'$arguments' said '$err', not '$said' and the usage"
done
help=$("$record" --help) || fail "--help gave exit code $?"
[[ "$help" == usage:* ]] || fail "--help printed '$help'"
echo "PASS"
