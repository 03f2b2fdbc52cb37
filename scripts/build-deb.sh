#!/usr/bin/env bash
# Builds the Debian packages hexaletra and hexaletra-content with Debian's own tools
# (debhelper, dpkg-buildpackage -us -uc -b) from a copy of this tree, so the tree itself
# is left as it was; the .deb files land in build-deb/ (or $DEB_DIR).
# Needs the build dependencies of debian/control: bash scripts/install-deps.sh --package.
#   bash scripts/build-deb.sh && sudo apt install ./build-deb/hexaletra_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
DEB_DIR="${DEB_DIR:-build-deb}"
mkdir -p "$DEB_DIR"
DEB_DIR="$(cd "$DEB_DIR" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The files of the repository as they are now (committed or not, never the build folders).
mkdir "$work/hexaletra"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard | xargs -0 tar -cf - --no-recursion 2>/dev/null |
    tar -xf - -C "$work/hexaletra"
else
  tar -cf - --exclude='./build*' --exclude=node_modules . | tar -xf - -C "$work/hexaletra"
fi

jobs="${DEB_JOBS:-$(nproc)}"
(cd "$work/hexaletra" &&
  DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b)
for f in "$work"/*.deb; do
  cp "$f" "$DEB_DIR/"
  echo "build-deb: $DEB_DIR/$(basename "$f")"
done
cp "$work"/*.changes "$work"/*.buildinfo "$DEB_DIR/" 2>/dev/null || true
