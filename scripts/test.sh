#!/usr/bin/env bash
# Installs what is needed, builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
# The integration tests' servers and the word list's frequency list, from the project's
# own lock files.
for dir in tests/servers tools/content/sources; do
  if [ -f "$dir/package-lock.json" ]; then
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  fi
done
BUILD_DIR="${BUILD_DIR:-build}" bash scripts/build.sh -DHEXALETRA_WERROR=ON
cd "${BUILD_DIR:-build}"
ctest --output-on-failure -j"$(nproc)" --timeout 600
