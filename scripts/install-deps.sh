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
# tests and of tools/maths_check. --benchmarks: the comparison libraries of
# the benchmarks; --glyphs: the console fonts that scripts/gen_glyphs.py
# reads (the build uses the committed table); --bounds: mpmath, for
# scripts/single_function_bounds.py and scripts/gen_maths_constants.py.
for option in "$@"; do
  case "$option" in
    --benchmarks) packages+=(libopencv-dev) ;;
    --glyphs) packages+=(console-setup-linux) ;;
    --bounds) packages+=(python3-mpmath) ;;
    *) echo "install-deps.sh: unknown option $option (use --benchmarks, --glyphs, --bounds)" >&2; exit 2 ;;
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
