#!/usr/bin/env bash
# scripts/serve-web.js against hostile requests and files: links that lead out of the site,
# a NUL in the path, a file it may not read, a file over 2 GiB (streamed, by ranges), and
# after each one the server still answers.
#   serve_web.sh <build dir> <source dir>
set -euo pipefail
SRC="$(realpath "$2")"
command -v node >/dev/null && command -v curl >/dev/null || { echo "serve_web: needs node and curl"; exit 77; }

WORK=$(mktemp -d /tmp/hexaletra-serve-web-XXXXXX)
chmod 755 "$WORK"
SERVER=""
cleanup() {
  [ -n "$SERVER" ] && kill "$SERVER" 2>/dev/null && wait "$SERVER" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
  echo "serve_web: FAILED: $*" >&2
  echo "--- server output:" >&2
  cat "$WORK/server.out" >&2 || true
  exit 1
}

SITE="$WORK/site"
mkdir -p "$SITE/inside" "$WORK/outside"
echo "the page" >"$SITE/index.html"
echo "a secret" >"$WORK/outside/secret.txt"
ln -s "$WORK/outside/secret.txt" "$SITE/linked.txt"
ln -s "$WORK/outside" "$SITE/linked-folder"
ln -s "$SITE/index.html" "$SITE/inside/page-link.html"   # a link that stays inside is served
echo "not for you" >"$SITE/unreadable.txt"
chmod 000 "$SITE/unreadable.txt"
truncate -s 2200M "$SITE/large.bin"                       # sparse: no disk taken
printf 'END' | dd of="$SITE/large.bin" bs=1 seek=$((2200 * 1024 * 1024 - 3)) conv=notrunc status=none
mkfifo "$SITE/fifo.txt"

# As root every file is readable: the server then runs as nobody, as a real host would.
run=(node "$SRC/scripts/serve-web.js" "$SITE" 0)
if [ "$(id -u)" -eq 0 ]; then
  chmod -R a+rX "$SITE" "$WORK/outside"
  chmod 000 "$SITE/unreadable.txt"
  run=(setpriv --reuid=65534 --regid=65534 --clear-groups "${run[@]}")
fi
"${run[@]}" >"$WORK/server.out" 2>&1 &
SERVER=$!
for _ in $(seq 100); do
  grep -q "^serving " "$WORK/server.out" && break
  kill -0 "$SERVER" 2>/dev/null || fail "the server did not start"
  sleep 0.1
done
URL=$(sed -n 's/^serving \(\S*\)$/\1/p' "$WORK/server.out")
URL="${URL%/}"
[ -n "$URL" ] || fail "the server did not say where it listens"

# status <path> [curl options]: the HTTP status of one request (000 when none came).
status() {
  local p="$1"
  shift
  curl -s -o "$WORK/body" -w '%{http_code}' --max-time 20 --path-as-is "$@" "$URL$p" || true
}
up() {
  kill -0 "$SERVER" 2>/dev/null || fail "the server ended after $1"
  [ "$(curl -s -o /dev/null -w '%{http_code}' --max-time 20 "$URL/")" = 200 ] || fail "the server does not answer after $1"
}
expect() {  # expect <status> <path> [curl options]
  local want="$1" p="$2"
  shift 2
  local got
  got=$(status "$p" "$@")
  [ "$got" = "$want" ] || fail "GET $p answered $got, not $want: $(head -c 200 "$WORK/body" 2>/dev/null)"
  up "GET $p"
}

expect 200 /index.html
expect 200 /inside/page-link.html
expect 404 /linked.txt
grep -q secret "$WORK/body" && fail "the linked file's text was served"
expect 404 /linked-folder/secret.txt
expect 404 /../outside/secret.txt
expect 404 /%2e%2e/outside/secret.txt
expect 400 /%00
expect 400 /a%00b.txt
expect 400 /%E0%A4%A
expect 403 /unreadable.txt
expect 404 /fifo.txt
expect 404 /inside
expect 405 /index.html -X POST
echo "serve_web: links out of the site, NUL, a bad escape, an unreadable file, a FIFO and a POST were refused; the server stayed up"

# The file over 2 GiB: its size, its last bytes by a range, and the server answers others
# while a slow client reads it.
size=$(curl -sI --max-time 20 "$URL/large.bin" | tr -d '\r' | sed -n 's/^[Cc]ontent-[Ll]ength: //p')
[ "$size" = $((2200 * 1024 * 1024)) ] || fail "HEAD /large.bin gave Content-Length $size"
up "HEAD /large.bin"
expect 206 /large.bin -r $((2200 * 1024 * 1024 - 3))-
[ "$(cat "$WORK/body")" = END ] || fail "the last three bytes of /large.bin are $(od -c "$WORK/body" | head -2)"
expect 416 /large.bin -r $((3000 * 1024 * 1024))-
curl -s -o /dev/null --limit-rate 200k --max-time 30 "$URL/large.bin" &
slow=$!
sleep 1
expect 200 /index.html
kill "$slow" 2>/dev/null || true
wait "$slow" 2>/dev/null || true
up "a client that left in the middle of /large.bin"
echo "serve_web: a file of 2200 MiB is streamed and served by ranges"
echo "serve_web: passed"
