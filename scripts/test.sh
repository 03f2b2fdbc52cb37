#!/usr/bin/env bash
# Installs what is needed, builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
# The integration tests' servers, from the project's own lock file.
if [ -f tests/servers/package-lock.json ]; then
  (cd tests/servers && npm ci --no-audit --no-fund --loglevel=error)
fi
BUILD_DIR="${BUILD_DIR:-build}" bash scripts/build.sh -DHEXALETRA_WERROR=ON
cd "${BUILD_DIR:-build}"
ctest --output-on-failure -j"$(nproc)" --timeout 600
