#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Non-interactive and idempotent: packages already present are left alone.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libmpfr-dev
  freeglut3-dev libglew-dev libglu1-mesa-dev
  xvfb xauth xdotool imagemagick x11-utils
)
# libmpfr-dev is the multiple-precision reference of the single functions'
# tests and of tools/maths_check. The options add what only a developer
# tool needs (the build uses the committed glyph table).
usage() {
  cat <<'TEXT'
usage: scripts/install-deps.sh [--benchmarks] [--glyphs] [--bounds] | --help
Installs with apt-get the Debian packages that the build and the tests need
(packages already present are left alone), and with
  --benchmarks  OpenCV, the benchmarks' comparison
  --glyphs      the console fonts that scripts/gen_glyphs.py reads
  --bounds      mpmath, for scripts/single_function_bounds.py and
                scripts/gen_maths_constants.py
  --help        print this text
TEXT
}
refuse() {
  echo "install-deps.sh: $1" >&2
  usage >&2
  exit 2
}
for option in "$@"; do
  case "$option" in
    --benchmarks) packages+=(libopencv-dev) ;;
    --glyphs) packages+=(console-setup-linux) ;;
    --bounds) packages+=(python3-mpmath) ;;
    --help) [ $# -eq 1 ] || refuse "--help takes no other argument"; usage; exit 0 ;;
    *) refuse "unknown option '$option'" ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
