# PouchDB Server on loopback for the end-to-end scripts; sourced after game_session.bash
# (its E2E_PIDS end the server with the game), not run (its name ends in .bash).
#   pouch_start                   starts it in WORK/pouch; POUCH_PORT, POUCH_URL, POUCH_PID
#   pouch_request <method> <path> [body]   prints the status, a blank and the body
#   pouch_status <method> <path> [body]    prints the status only

pouch_request() {
  python3 - "$POUCH_PORT" "$@" <<'PY'
import http.client, sys
port, method, path = sys.argv[1], sys.argv[2], sys.argv[3]
body = sys.argv[4].encode() if len(sys.argv) > 4 else None
try:
    c = http.client.HTTPConnection("127.0.0.1", int(port), timeout=10)
    c.request(method, path, body=body, headers={"Content-Type": "application/json"} if body else {})
    r = c.getresponse()
    print(r.status)
    print()
    print(r.read().decode("utf-8", "replace"))
except OSError as e:
    print(0)
    print()
    print(e)
PY
}
pouch_status() { pouch_request "$@" | head -n 1; }

pouch_start() {
  local script="$SRC/tests/servers/node_modules/pouchdb-server/bin/pouchdb-server"
  [ -f "$script" ] || fail "PouchDB Server is not installed: run npm ci in tests/servers"
  mkdir -p "$WORK/pouch"
  POUCH_PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  POUCH_URL="http://127.0.0.1:$POUCH_PORT"
  (cd "$WORK/pouch" && exec node "$script" --in-memory --host 127.0.0.1 --port "$POUCH_PORT") \
    >"$WORK/pouch/output.txt" 2>&1 </dev/null &
  POUCH_PID=$!
  E2E_PIDS+=("$POUCH_PID")
  local end=$((SECONDS + 30))
  until [ "$(pouch_status GET /)" = 200 ]; do
    kill -0 "$POUCH_PID" 2>/dev/null || fail "PouchDB Server ended at start: $(tail -n 5 "$WORK/pouch/output.txt")"
    [ "$SECONDS" -lt "$end" ] || fail "PouchDB Server did not answer within 30 s"
    sleep 0.2
  done
}
