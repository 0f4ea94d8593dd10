#!/usr/bin/env bash
# Configures and builds the project into build/ (Release). Extra arguments go
# to the CMake configure step: CMake refuses an option it does not know, but
# only warns of a -D variable that the project does not use.
set -euo pipefail

usage() {
  cat <<'TEXT'
usage: scripts/build.sh [CMAKE_ARGUMENT...] | --help
Configures the project into build/ (Release), with the arguments given passed
to CMake (e.g. -DBENCH_BUILD_BENCHMARKS=ON), and builds it.
TEXT
}
for argument in "$@"; do
  [ "$argument" = --help ] || continue
  if [ $# -ne 1 ]; then
    echo "build.sh: --help takes no other argument" >&2
    usage >&2
    exit 2
  fi
  usage
  exit 0
done

cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build build -j "$(nproc)"
