#!/usr/bin/env bash
# Installs what is needed, builds, and runs the test suites. By default the
# suites that are neither "long" nor "exhaustive"; --long runs the suites
# labelled "long", --all every suite but the exhaustive tier, and
# --exhaustive the tier labelled "exhaustive" (tools/maths_check over every
# argument of the single functions, built for it). A bad argument is refused
# before anything is installed or built.
set -euo pipefail

usage() {
  cat <<'TEXT'
usage: scripts/run-tests.sh [--long | --all | --exhaustive | --help]
  (no option)   the default suite: every test neither "long" nor "exhaustive"
  --long        the suites labelled "long"
  --all         every suite but the exhaustive tier
  --exhaustive  the tier labelled "exhaustive" (builds build/maths_check)
  --help        print this text
Installs the packages it needs (scripts/install-deps.sh), builds into build/
and runs the chosen tests with CTest.
TEXT
}
refuse() {
  echo "run-tests.sh: $1" >&2
  usage >&2
  exit 2
}

select=(-LE 'long|exhaustive')
configure=()
for option in "$@"; do
  case "$option" in
    --long) select=(-L long) ;;
    --all) select=(-LE exhaustive) ;;
    --exhaustive) select=(-L exhaustive) configure=(-DBENCH_BUILD_MATHS_CHECK=ON) ;;
    --help) [ $# -eq 1 ] || refuse "--help takes no other argument"; usage; exit 0 ;;
    *) refuse "unknown option '$option'" ;;
  esac
done
[ $# -le 1 ] || refuse "takes one option at most, not $# ($*)"

cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh "${configure[@]}"
ctest --test-dir build --output-on-failure -j "$(nproc)" "${select[@]}"
