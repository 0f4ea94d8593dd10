#!/usr/bin/env bash
# The scripts and maths_check refuse a bad argument before they do anything:
# exit code 2, a message that names the argument and the usage on standard
# error, nothing on standard output, and nothing installed, built, run or
# written. --help prints the usage on standard output with exit code 0.
#
#   arguments.sh shell SCRIPTS_FOLDER     the shell scripts
#   arguments.sh python SCRIPTS_FOLDER    the Python scripts (skipped, exit
#                                         code 77, without python3)
#   arguments.sh maths_check MATHS_CHECK  the program
#
# The scripts run from a copy of their folder in a scratch folder, with
# apt-get, dpkg-query, sudo, cmake and ctest replaced by stand-ins that only
# note that they ran: a script that goes on past a bad argument leaves a
# note, and installs and builds nothing.
set -euo pipefail
group=$1 target=$2

# Each case: the command (a script of the folder, or the program) and its
# arguments, as shell words; after the bar, what the refusal must say, or
# "usage" for --help.
case "$group" in
  shell)
    cases=(
      "run-tests.sh --exhaustiv | unknown option '--exhaustiv'"
      "run-tests.sh --Long | unknown option '--Long'"
      "run-tests.sh '' | unknown option ''"
      "run-tests.sh --long extra | unknown option 'extra'"
      "run-tests.sh --long --all | one option at most, not 2 (--long --all)"
      "run-tests.sh --help --long | --help takes no other argument"
      "run-tests.sh --help | usage"
      "run-benchmark.sh --long | unknown argument '--long'"
      "run-benchmark.sh --help | usage"
      "install-deps.sh --glyph | unknown option '--glyph'"
      "install-deps.sh --bounds --help | --help takes no other argument"
      "install-deps.sh --help | usage"
      "build.sh -DBENCH_BUILD_BENCHMARKS=ON --help | --help takes no other argument"
      "build.sh --help | usage"
    )
    ;;
  python)
    command -v python3 >/dev/null || { echo "SKIP: no python3"; exit 77; }
    cases=(
      "gen_glyphs.py table.cpp extra | unrecognized arguments: extra"
      "gen_glyphs.py --output table.cpp | unrecognized arguments: --output"
      "gen_glyphs.py --help | usage"
      "gen_maths_constants.py --bogus | unrecognized arguments: --bogus"
      "gen_maths_constants.py --help | usage"
      "single_function_bounds.py --he | unrecognized arguments: --he"
      "single_function_bounds.py --help | usage"
    )
    ;;
  maths_check)
    cases=(
      "maths_check --range abc 100 | --range's FROM must be a whole number from 0 to 0x7fffffff, not 'abc'"
      "maths_check --function sin --range 0 16 --threads 2x | --threads must be a whole number from 1 to 1024, not '2x'"
      "maths_check --help | usage"
    )
    ;;
  *) echo "arguments.sh: unknown group '$group'" >&2; exit 2 ;;
esac

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin" "$scratch/work"
if [ "$group" = maths_check ]; then
  cp "$target" "$scratch/work/maths_check"
else
  cp -r "$target" "$scratch/work/scripts"
fi
for stand_in in apt-get dpkg-query sudo cmake ctest; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/ran"\n' "$stand_in" "$scratch" > "$scratch/bin/$stand_in"
  chmod +x "$scratch/bin/$stand_in"
done
export PATH="$scratch/bin:$PATH"
unset DISPLAY

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
for case in "${cases[@]}"; do
  words=${case%% | *} said=${case#* | }
  eval "set -- $words"
  command=$1
  shift
  [ "$group" = maths_check ] || command="scripts/$command"
  before=$(cd "$scratch/work" && find . | sort)
  code=0
  (cd "$scratch/work" && exec "./$command" "$@") >"$scratch/out" 2>"$scratch/err" || code=$?
  out=$(cat "$scratch/out") err=$(cat "$scratch/err")
  if [ "$said" = usage ]; then
    [ "$code" -eq 0 ] || fail "$words: exit code $code, not 0"
    [[ "$out" == usage:* ]] || fail "$words: no usage on standard output: '$out'"
    [ -z "$err" ] || fail "$words: wrote to standard error: '$err'"
  else
    [ "$code" -eq 2 ] || fail "$words: exit code $code, not 2"
    [[ "$err" == *"$said"* ]] || fail "$words: the message does not say \"$said\": '$err'"
    [[ "$err" == *usage:* ]] || fail "$words: no usage on standard error: '$err'"
    [ -z "$out" ] || fail "$words: wrote to standard output: '$out'"
  fi
  if [ -e "$scratch/ran" ]; then
    fail "$words: went on past its arguments, to $(head -n 1 "$scratch/ran")"
    rm "$scratch/ran"
  fi
  [ "$(cd "$scratch/work" && find . | sort)" = "$before" ] || fail "$words: wrote a file"
done
[ "$failed" -eq 0 ] || exit 1
echo "PASS"
