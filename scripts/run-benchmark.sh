#!/usr/bin/env bash
# Installs what is needed, builds, and starts the benchmark window. It takes
# no argument but --help; any other is refused before anything is installed
# or built.
set -euo pipefail

usage() {
  cat <<'TEXT'
usage: scripts/run-benchmark.sh [--help]
Installs the packages it needs (scripts/install-deps.sh), builds into build/
and starts build/bench.
TEXT
}
refuse() {
  echo "run-benchmark.sh: $1" >&2
  usage >&2
  exit 2
}
for argument in "$@"; do
  case "$argument" in
    --help) [ $# -eq 1 ] || refuse "--help takes no other argument"; usage; exit 0 ;;
    *) refuse "unknown argument '$argument' (it takes none but --help)" ;;
  esac
done

cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/bench
