#!/usr/bin/env bash
# Configures and builds the browser build with Emscripten into build-web/ (or $WEB_BUILD_DIR).
# Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
WEB_BUILD_DIR="${WEB_BUILD_DIR:-build-web}"
# Debian's emcc runs its JavaScript tools with node and needs Debian's acorn, which a
# node from elsewhere does not look for.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
emcmake cmake -S . -B "$WEB_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$WEB_BUILD_DIR" -j"$(nproc)"
