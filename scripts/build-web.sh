#!/usr/bin/env bash
# Builds the browser build with Emscripten into build-web/ (or $WEB_BUILD_DIR) and puts
# the web site together in <build dir>/site (or $WEB_SITE_DIR): the page, its script, the
# program (hexaletra.js, hexaletra.wasm), the fonts subset to the game's letters (woff2),
# the bundled year, the manifest, the icons and the service worker that keeps them all
# for offline play. Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
WEB_BUILD_DIR="${WEB_BUILD_DIR:-build-web}"
SITE="${WEB_SITE_DIR:-$WEB_BUILD_DIR/site}"
# Debian's emcc runs its JavaScript tools with node and needs Debian's acorn, which a
# node from elsewhere does not look for.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
emcmake cmake -S . -B "$WEB_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel "$@" >/dev/null
cmake --build "$WEB_BUILD_DIR" -j"$(nproc)"

rm -rf "$SITE.new"
mkdir -p "$SITE.new/fonts" "$SITE.new/icons"
# The bundled site first (its connectivity check): the game's own page is the site's page here.
cp -r content/site/. "$SITE.new/"
cp src/web/site/index.html src/web/site/page.js src/web/site/access.js src/web/site/manifest.webmanifest "$SITE.new/"
cp src/web/site/icons/*.png "$SITE.new/icons/"
cp "$WEB_BUILD_DIR/src/web/hexaletra.js" "$WEB_BUILD_DIR/src/web/hexaletra.wasm" "$SITE.new/"
cp content/hexaletra.json "$SITE.new/"

# DejaVu Sans, the desktop's font, cut down to Latin-1, Latin Extended-A and the
# punctuation the game writes.
FONTS=/usr/share/fonts/truetype/dejavu
LETTERS="U+0020-007E,U+00A0-017F,U+2013-2014,U+2018-201E,U+2022,U+2026,U+20AC,U+21BB"
for face in DejaVuSans DejaVuSans-Bold; do
  pyftsubset "$FONTS/$face.ttf" --unicodes="$LETTERS" --layout-features='kern,liga' \
    --flavor=woff2 --output-file="$SITE.new/fonts/$face.woff2"
done

# The service worker's list of files, each with the SHA-256 of its bytes, and a version
# that changes with any of them. Not the icons: the browser fetches the page's icon and the
# manifest's past the worker (and keeps an installed game's icon itself).
files=$(cd "$SITE.new" && find . -type f ! -name sw.js ! -path './icons/*' | sed 's|^\./||' | LC_ALL=C sort)
version=$(cd "$SITE.new" && cat $files | sha256sum | cut -c1-16)
list=$(cd "$SITE.new" && sep=""; for f in $files; do
  printf '%s["%s", "%s"]' "$sep" "$f" "$(sha256sum "$f" | cut -c1-64)"; sep=", "; done)
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" src/web/site/sw.js > "$SITE.new/sw.js"

rm -rf "$SITE"
mv "$SITE.new" "$SITE"
echo "build-web: the site is in $SITE"
