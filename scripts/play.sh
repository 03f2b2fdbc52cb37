#!/usr/bin/env bash
# Installs what is needed, builds and starts the game on the bundled content.
# Extra arguments go to the game (for example --db http://127.0.0.1:5984/hexaletra).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Only the game and what it needs: the tests and benches wait for scripts/test.sh.
BUILD_TARGETS=hexaletra bash scripts/build.sh
exec ./build/hexaletra "$@"
