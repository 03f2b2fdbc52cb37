#!/usr/bin/env bash
# Serves the web site built by scripts/build-web.sh at http://127.0.0.1:8080/ (or $PORT).
set -euo pipefail
cd "$(dirname "$0")/.."
SITE="${WEB_SITE_DIR:-${WEB_BUILD_DIR:-build-web}/site}"
if [ ! -f "$SITE/index.html" ]; then
  echo "serve-web: no site in $SITE; build it first with: bash scripts/build-web.sh" >&2
  exit 1
fi
exec node scripts/serve-web.js "$SITE" "${PORT:-8080}" "${HOST:-127.0.0.1}"
