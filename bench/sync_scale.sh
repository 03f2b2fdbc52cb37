#!/usr/bin/env bash
# The days' content and the progress sync on loopback, against PouchDB Server (the tests'
# one, tests/servers), started afresh for each run so that its memory is that run's.
#   1. The content: the bundled year published with hexaletra-content, then every DAYS
#      document and CONFIG:DATA fetched as the game fetches them (GET, Accept: application/json):
#      bytes of each answer's body and headers, gzip -6 of the body (what a server or CDN
#      that compresses sends), and the caching headers the server sends.
#   2. bench_sync_scale (a day of play of many players, the syncs of a player with a year)
#      against a fresh server, `runs` times; after each run the server's memory (VmRSS, and
#      VmHWM: its peak) and the size of its folder of databases.
# The databases are on disk (LevelDB, a folder a database) unless IN_MEMORY=1.
#   cmake --build build -j4 --target bench_sync_scale hexaletra-content
#   bash bench/sync_scale.sh build 3
#   bash bench/sync_scale.sh build 1 --benchmark_filter=Year
set -euo pipefail
BUILD="$(realpath "${1:-build}")"
RUNS="${2:-3}"
shift $(($# < 2 ? $# : 2))
SRC="$(cd "$(dirname "$0")/.." && pwd)"
BENCH="${BENCH:-$BUILD/bench/bench_sync_scale}"  # BENCH=... for another build of it
CONTENT_TOOL="$BUILD/tools/content/hexaletra-content"
SERVER="$SRC/tests/servers/node_modules/pouchdb-server/bin/pouchdb-server"
for f in "$BENCH" "$CONTENT_TOOL" "$SERVER"; do
  [ -e "$f" ] || { echo "missing $f (build the targets above; npm ci in tests/servers)" >&2; exit 1; }
done
# A thousand databases on disk are a few thousand open files in one process.
ulimit -n 65536 2>/dev/null || ulimit -n "$(ulimit -Hn)"

WORK=""
PID=""
cleanup() {
  if [ -n "$PID" ]; then kill "$PID" 2>/dev/null || true; wait "$PID" 2>/dev/null || true; fi
  [ -n "$WORK" ] && rm -rf "$WORK"
  PID="" WORK=""
}
trap cleanup EXIT

start_server() {
  WORK="$(mktemp -d)"
  PORT="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
  (cd "$WORK" && exec node "$SERVER" --host 127.0.0.1 --port "$PORT" --no-stdout-logs \
     ${IN_MEMORY:+--in-memory} >/dev/null 2>&1) &
  PID=$!
  for _ in $(seq 300); do
    curl -sf "http://127.0.0.1:$PORT/" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "PouchDB Server did not answer on port $PORT" >&2
  exit 1
}

server_memory() {
  awk '/^VmRSS|^VmHWM/ {printf "%s %d MB  ", $1, $2 / 1024}' "/proc/$PID/status"
}

echo "== The days' content"
start_server
DB="http://127.0.0.1:$PORT/hexaletra"
"$CONTENT_TOOL" publish "$SRC/content/hexaletra.json" --db "$DB" >"$WORK/publish.txt" 2>&1 ||
  { cat "$WORK/publish.txt" >&2; exit 1; }
ids="$(python3 -c 'import json, sys; print("\n".join(d["_id"] for d in json.load(open(sys.argv[1]))["docs"]))' \
  "$SRC/content/hexaletra.json")"
: >"$WORK/sizes.txt"
for id in $ids; do
  curl -s -H 'Accept: application/json' -A Hexaletra -o "$WORK/body" \
    -w '%{size_download} %{size_header} %{size_request}' "$DB/$id" >"$WORK/line"
  echo "$id $(cat "$WORK/line") $(gzip -6c "$WORK/body" | wc -c)" >>"$WORK/sizes.txt"
done
awk '$1 ~ /^DAYS:/ { n++; b += $2; h += $3; q += $4; z += $5; if ($2 > max) max = $2; if (min == "" || $2 < min) min = $2 }
     $1 == "CONFIG:DATA" { printf "CONFIG:DATA: body %d B, response headers %d B, request %d B, gzip %d B\n", $2, $3, $4, $5 }
     END { printf "DAYS (%d documents): body mean %.0f B (min %d, max %d), response headers mean %.0f B, request mean %.0f B, gzip mean %.0f B\n",
                  n, b / n, min, max, h / n, q / n, z / n }' "$WORK/sizes.txt"
echo "Caching headers of a day document:"
curl -s -D - -o /dev/null -H 'Accept: application/json' "$DB/DAYS:20220401" |
  grep -iE '^(etag|cache-control|expires|last-modified|content-encoding|vary):' || echo "  (none)"
echo "With Accept-Encoding: gzip: $(curl -s -H 'Accept-Encoding: gzip' -o /dev/null -w '%{size_download}' "$DB/DAYS:20220401") B body"
cleanup

for run in $(seq "$RUNS"); do
  echo "== Sync run $run of $RUNS ($(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg))"
  start_server
  HEXALETRA_SYNC_SERVER="http://127.0.0.1:$PORT" HEXALETRA_SYNC_SERVER_PID="$PID" "$BENCH" "$@"
  echo "server after the run: $(server_memory)folder $(du -sb "$WORK" | cut -f1) bytes in $(find "$WORK" -type f | wc -l) files"
  cleanup
done
