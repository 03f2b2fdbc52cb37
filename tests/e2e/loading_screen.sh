#!/usr/bin/env bash
# The loading screen of the real game under Xvfb, where the day does not load:
#  - never online (an unreachable site), SIGTERM after 14 s: the quit save writes nothing,
#    the save file of an earlier day is left byte for byte as it was;
#  - a content file without the fallback day, on 29 February (no document of its own):
#    no puzzle starts, the loading line says the day is missing, and the fetch is retried;
#  - a day document without its texts ({"MAINWORD": 7}): refused, said so, no puzzle.
#   loading_screen.sh <hexaletra binary> <source dir>
set -euo pipefail

BIN="$(realpath "$1")"
SRC="$(realpath "$2")"

E2E_ARGS=("$@")
# shellcheck source=game_session.bash
source "$(dirname "$0")/game_session.bash"
e2e_needs import sqlite3 python3 faketime
e2e_workspace
# libfaketime itself, so that the game is the process that SIGTERM reaches (faketime(1) would be).
FAKETIME_LIB="$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)"
[ -n "$FAKETIME_LIB" ] || fail "libfaketime.so.1 is missing (bash scripts/install-deps.sh --tests)"

# launch <name> <fake start time, or empty> <game options...>: the game in the background.
launch() {
  local name=$1 when=$2
  shift 2
  LOG="$WORK/$name.out"
  if [ -n "$when" ]; then
    TZ=UTC LD_PRELOAD="$FAKETIME_LIB" FAKETIME="@$when" \
      "$BIN" --data-dir "$DATA" --cache-dir "$WORK/cache" --ads none "$@" >"$LOG" 2>&1 &
  else
    "$BIN" --data-dir "$DATA" --cache-dir "$WORK/cache" --ads none "$@" >"$LOG" 2>&1 &
  fi
  GAME_PID=$!
}
entries() { sqlite3 "$DATA/save.db" "SELECT key, type, hex(value) FROM entries ORDER BY key"; }
# edited_content <file> <python lines>: the bundled year into <file>, after the lines have
# changed `content` (the parsed file).
edited_content() {
  python3 - "$SRC/content/hexaletra.json" "$1" "$2" <<'PY'
import json, sys
content = json.load(open(sys.argv[1], encoding="utf-8"))
exec(sys.argv[3])
json.dump(content, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY
}
# launch_on <name> <fake start time> <content file> <what> <log line>: the game on that
# content until it logs the line, then a screenshot <name>.
launch_on() {
  launch "$1" "$2" --db "$3" --site "file://$SRC/content/site"
  wait_for 20 "game window" e2e_find_window
  wait_for 40 "$4" has_line "$5"
  sleep 1
  wait_for 10 "the game window's size" e2e_window_geometry
  shot "$1"
}

# An earlier day, played to its load and quit: the save file holds the player's settings.
launch first "" --db "$SRC/content/hexaletra.json" --site "file://$SRC/content/site"
e2e_wait_for_day
stop_game
[ "$(sqlite3 "$DATA/save.db" "SELECT value FROM entries WHERE key='sound'")" = "1" ] || fail "no sound setting saved"
before="$(entries)"

# Never online: the loading screen stays up; SIGTERM after 14 s.
launch offline "" --db "$SRC/content/hexaletra.json" --site "http://127.0.0.1:1"
wait_for 20 "game window" e2e_find_window
# Two failed checks, 5 s apart: the loading screen has stayed up across a retry.
checked_twice() { [ "$(count_lines "Connectivity check failed")" -ge 2 ]; }
wait_for 40 "a second failed connectivity check" checked_twice
wait_for 10 "the game window's size" e2e_window_geometry
shot offline-loading
has_line "Connectivity check failed" || fail "the connectivity check did not fail"
has_line "Total Words: " && fail "the day loaded without a connection"
stop_game
has_line "Progress not loaded yet: nothing saved" || fail "the quit save did not say that it saved nothing"
has_line "HI-SCORE!!!" && fail "the quit save wrote the scores before the load"
[ "$(entries)" = "$before" ] || fail "the save file changed: $(diff <(echo "$before") <(entries) || true)"
echo "e2e: a quit on the loading screen left the save file as it was"

# A content file without the fallback day nor 29 February's, on 29 February.
edited_content "$WORK/no-fallback.json" \
  'content["docs"] = [d for d in content["docs"] if d["_id"] not in ("DAYS:20220401", "DAYS:20230229")]'
launch_on missing-fallback "2024-02-29 10:00:00" "$WORK/no-fallback.json" \
  "the missing fallback day" "DAYS:20220401 fetch failed: the fallback day is missing"
has_line "Total Words: " && fail "a puzzle started without a day document"
# The watchdog repeats the fetch after 30 s, as for a failed one.
wait_for 45 "the retry" has_line "SERVER FROZEN!!!!!!"
missed_twice() { [ "$(count_lines "the fallback day is missing")" -ge 2 ]; }
wait_for 10 "a second try" missed_twice
has_line "Total Words: " && fail "a puzzle started on the retry"
stop_game
echo "e2e: without the fallback day no puzzle started; the fetch was retried"

# 2 April's document broken: a number for the main word, and nothing else.
edited_content "$WORK/broken-day.json" '
for d in content["docs"]:
    if d["_id"] == "DAYS:20220402":
        d.clear()
        d.update({"_id": "DAYS:20220402", "MAINWORD": 7})'
launch_on broken-day "2024-04-02 10:00:00" "$WORK/broken-day.json" "the refused day" "DAYS:20220402 refused: "
has_line "MAINWORD is not text" || fail "the refusal does not name the main word"
has_line "Total Words: " && fail "a puzzle started on a broken day document"
stop_game
echo "e2e: a broken day document started no puzzle"
echo "e2e: passed"
