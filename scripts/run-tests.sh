#!/usr/bin/env bash
# Installs what is needed, builds, and runs the test suites. The suites
# labelled "long" run only with --long (or --all for everything).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
select=(-LE long)
case "${1:-}" in
  --long) select=(-L long) ;;
  --all) select=() ;;
esac
ctest --test-dir build --output-on-failure -j "$(nproc)" "${select[@]}"
