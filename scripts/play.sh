#!/usr/bin/env bash
# Installs what is needed, builds and starts the game on the bundled content.
# Extra arguments go to the game (for example --db http://127.0.0.1:5984/hexaletra).
# Run through sudo, it installs and builds as root and plays as the user who called sudo,
# with that user's home (progress) and display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Only the game and what it needs: the tests and benches wait for scripts/test.sh.
BUILD_TARGETS=hexaletra bash scripts/build.sh
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
  uid="$(id -u "$SUDO_USER")"
  keep=("HOME=$(getent passwd "$SUDO_USER" | cut -d: -f6)" "USER=$SUDO_USER" "PATH=$PATH")
  for var in DISPLAY XAUTHORITY WAYLAND_DISPLAY; do
    if [ -n "${!var:-}" ]; then keep+=("$var=${!var}"); fi
  done
  if [ -d "/run/user/$uid" ]; then keep+=("XDG_RUNTIME_DIR=/run/user/$uid"); fi
  exec runuser -u "$SUDO_USER" -- env -i "${keep[@]}" ./build/hexaletra "$@"
fi
exec ./build/hexaletra "$@"
