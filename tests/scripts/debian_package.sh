#!/usr/bin/env bash
# The Debian packages: built from this tree with scripts/build-deb.sh, checked by lintian
# (no error) and appstreamcli, their dependencies resolvable by apt on this system, then
# installed with dpkg into a throwaway root, the installed game run from there on its
# installed data (--version, then its day headless under Xvfb as an ordinary user),
# and purged again: nothing of the packages may be left in the root.
# Arguments: the build folder (unused), the source folder. Skipped (77) without root or
# without the packaging tools (bash scripts/install-deps.sh --package).
set -uo pipefail
source_dir="$2"

fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || { echo "SKIP: dpkg --root installs need root"; exit 77; }
for tool in dpkg-buildpackage dh lintian appstreamcli Xvfb; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (bash scripts/install-deps.sh --tests)"; exit 77; }
done

work="$(mktemp -d)"
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
start=$SECONDS

# Build.
DEB_DIR="$work/debs" DEB_JOBS="${DEB_JOBS:-$(( ($(nproc) + 1) / 2 ))}" bash "$source_dir/scripts/build-deb.sh" \
  >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; fail "the packages did not build"; }
game_deb=$(ls "$work"/debs/hexaletra_*.deb 2>/dev/null | head -1)
tool_deb=$(ls "$work"/debs/hexaletra-content_*.deb 2>/dev/null | head -1)
[ -n "$game_deb" ] && [ -n "$tool_deb" ] || fail "no hexaletra and hexaletra-content packages: $(ls "$work/debs")"
echo "built in $((SECONDS - start)) s: $(basename "$game_deb") $(basename "$tool_deb")"

# Lint: errors fail, warnings are listed.
lintian --fail-on error --tag-display-limit 0 "$game_deb" "$tool_deb" >"$work/lintian.log" 2>&1
lint=$?
sed 's/^/lintian: /' "$work/lintian.log"
[ "$lint" -eq 0 ] || fail "lintian reports errors"

# What the game package holds, where a player's system looks for it.
dpkg-deb -c "$game_deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/contents"
for path in /usr/bin/hexaletra /usr/share/hexaletra/hexaletra.json /usr/share/applications/hexaletra.desktop \
            /usr/share/icons/hicolor/scalable/apps/hexaletra.svg /usr/share/icons/hicolor/48x48/apps/hexaletra.png \
            /usr/share/icons/hicolor/256x256/apps/hexaletra.png /usr/share/metainfo/org.hexaletra.hexaletra.metainfo.xml \
            /usr/share/man/man6/hexaletra.6.gz; do
  grep -qx "$path" "$work/contents" || fail "$(basename "$game_deb") lacks $path"
done
dpkg-deb -c "$tool_deb" >"$work/tool-contents"
grep -q '/usr/bin/hexaletra-content$' "$work/tool-contents" || fail "hexaletra-content lacks its binary"
# The runtime libraries come from the build (shlibs), not from a hand-written list.
depends=$(dpkg-deb -f "$game_deb" Depends)
for lib in libsdl2 libcurl libsqlite3 libicu libc6; do
  grep -q "$lib" <<<"$depends" || fail "Depends has no $lib: $depends"
done
# apt could install both here (every dependency resolvable), without changing anything.
apt-get -s -o Debug::NoLocking=1 install "$game_deb" "$tool_deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt cannot resolve the packages' dependencies"; }

# Install into a throwaway root: its own dpkg database, the system's libraries.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers" "$root/var/log"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg=(dpkg --root="$root" --log=/dev/null --force-depends --force-script-chrootless)
"${dpkg[@]}" -i "$game_deb" "$tool_deb" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "dpkg -i failed"; }
appstreamcli validate --no-net "$root/usr/share/metainfo/org.hexaletra.hexaletra.metainfo.xml" >"$work/as.log" 2>&1 ||
  { cat "$work/as.log"; fail "the installed metainfo does not validate"; }
man --warnings -l "$root/usr/share/man/man6/hexaletra.6.gz" >/dev/null 2>"$work/man.log"
[ ! -s "$work/man.log" ] || { cat "$work/man.log"; fail "the man page has warnings"; }

version=$("$root/usr/bin/hexaletra" --version) || fail "hexaletra --version failed"
grep -q "1\.0\.0" <<<"$version" || fail "hexaletra --version says: $version"
"$root/usr/bin/hexaletra-content" --help >/dev/null || fail "hexaletra-content --help failed"

# The installed game as a player (not root) on the installed data: until its day is loaded
# (at most 60 s on a busy machine), then a few seconds more, then SIGTERM.
player=nobody
home="$work/home"
mkdir -p "$home"
chown "$player" "$home"
cat >"$work/play.sh" <<'PLAY'
"$@" >"$OUT" 2>"$ERR" &
game=$!
for _ in $(seq 1 120); do
  grep -q "Total Words: " "$OUT" && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.5
done
sleep 3
kill -TERM "$game" 2>/dev/null
wait "$game"
PLAY
runuser -u "$player" -- env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
  OUT="$home/game.out" ERR="$home/game.err" HEXALETRA_VERBOSE=1 \
  bash "$source_dir/tests/support/with_xvfb.sh" 540x960x24 bash "$work/play.sh" "$root/usr/bin/hexaletra" --ads none
status=$?
cp "$home/game.out" "$home/game.err" "$work/"
[ "$status" -eq 0 ] || { cat "$work/game.err"; fail "the installed game ended with $status"; }
grep -q "content $root/usr/share/hexaletra/hexaletra.json" "$work/game.out" ||
  { cat "$work/game.out" "$work/game.err"; fail "the game did not play the installed data"; }
grep -q "Total Words: " "$work/game.out" || { cat "$work/game.out" "$work/game.err"; fail "the day did not load"; }
[ -f "$home/data/hexaletra/save.db" ] || fail "the player's progress is not in the player's data folder"

# Remove: nothing of the packages stays, only the root's own dpkg folders.
"${dpkg[@]}" --purge hexaletra-content hexaletra >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "dpkg --purge failed"; }
left=$(cd "$root" && find . -mindepth 1 ! -path './var' ! -path './var/lib' ! -path './var/log' ! -path './var/lib/dpkg' \
  ! -path './var/lib/dpkg/*')
[ -z "$left" ] || fail "the purge left behind: $left"
grep -q "hexaletra" "$root/var/lib/dpkg/status" && grep -A2 "^Package: hexaletra" "$root/var/lib/dpkg/status" | grep -q "installed" &&
  fail "dpkg still lists hexaletra as installed"

echo "debian_package: passed in $((SECONDS - start)) s"
