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
# The page's end-to-end driver (playwright-core, which uses Debian's chromium, never a download of its own).
(cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
BUILD_DIR="${BUILD_DIR:-build}" bash scripts/build.sh -DHEXALETRA_WERROR=ON
# The browser build's three-device test plays the desktop game just built beside the page.
WEB_BUILD_DIR="${WEB_BUILD_DIR:-build-web}" bash scripts/build-web.sh -DHEXALETRA_WERROR=ON \
  -DHEXALETRA_DESKTOP_GAME="$(realpath "${BUILD_DIR:-build}")/hexaletra"
status=0
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)" --timeout 600 || status=$?
# The browser build's tests: the core's unit tests under node, the page in headless Chromium.
ctest --test-dir "${WEB_BUILD_DIR:-build-web}" --output-on-failure -j"$(nproc)" --timeout 600 || status=$?
exit "$status"
