#!/usr/bin/env bash
# Installs what is needed, builds, and runs the test suites. By default the
# suites that are neither "long" nor "exhaustive"; --long runs the suites
# labelled "long", --all every suite but the exhaustive tier, and
# --exhaustive the tier labelled "exhaustive" (tools/maths_check over every
# argument of the single functions, built for it).
set -euo pipefail
cd "$(dirname "$0")/.."
select=(-LE 'long|exhaustive')
configure=()
case "${1:-}" in
  --long) select=(-L long) ;;
  --all) select=(-LE exhaustive) ;;
  --exhaustive) select=(-L exhaustive) configure=(-DBENCH_BUILD_MATHS_CHECK=ON) ;;
esac
scripts/install-deps.sh
scripts/build.sh "${configure[@]}"
ctest --test-dir build --output-on-failure -j "$(nproc)" "${select[@]}"
