#!/usr/bin/env bash
# Installs what building, playing and testing Hexaletra needs on Debian 12.
# Run as root or through sudo. Safe to run again.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "install-deps: run as root or install sudo" >&2; exit 1; fi
fi

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcurl4-openssl-dev libsqlite3-dev libicu-dev libpng-dev libfontconfig-dev
  nlohmann-json3-dev libcli11-dev libhunspell-dev zlib1g-dev
  fonts-dejavu-core fontconfig
  xdg-utils
)
# Building and checking the Debian packages (scripts/build-deb.sh).
PACKAGING=(debhelper lintian appstream)
TEST_PACKAGES=(
  "${PACKAGING[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev libx11-dev xvfb xauth xdotool x11-utils xclip imagemagick nodejs npm sqlite3 python3
  googletest emscripten chromium fonttools python3-brotli
  faketime
  # the word list's sources, which a script test rebuilds the list from
  hunspell-es wamerican lttoolbox apertium-spa-cat
)

want=("${PACKAGES[@]}")
if [ "${1:-}" = "--tests" ]; then want+=("${TEST_PACKAGES[@]}"); fi
if [ "${1:-}" = "--package" ]; then want+=("${PACKAGING[@]}"); fi

missing=()
for p in "${want[@]}"; do
  # Node.js may come from another source with its own npm; then Debian's is not needed.
  if { [ "$p" = npm ] || [ "$p" = nodejs ]; } && command -v "${p/nodejs/node}" >/dev/null 2>&1; then continue; fi
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
fi
