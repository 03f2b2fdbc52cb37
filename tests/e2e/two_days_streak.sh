#!/usr/bin/env bash
# Two days across a midnight in the real game under Xvfb, on a clock that starts a little
# before midnight (libfaketime): the first day's main word, the new-day reload, the second
# day's main word after yesterday's summary, and the streak of two days read on the
# profile, in the log line it writes and in the save file's history of days.
#   two_days_streak.sh <hexaletra binary> <source dir>
set -euo pipefail

BIN="$(realpath "$1")"
SRC="$(realpath "$2")"

E2E_ARGS=("$@")
# shellcheck source=game_session.bash
source "$(dirname "$0")/game_session.bash"
e2e_needs faketime import sqlite3 python3
e2e_workspace

# The clock starts at 23:59:15 of today; both days' main words, as the game picks them.
FIRST_DAY="$(date +%Y-%m-%d)"
read -r WORD1 WORD2 KEY1 KEY2 < <(python3 - "$SRC/content/hexaletra.json" "$FIRST_DAY" <<'PY'
import datetime, json, sys
docs = {d["_id"]: d for d in json.load(open(sys.argv[1], encoding="utf-8"))["docs"]}
first = datetime.date.fromisoformat(sys.argv[2])
def main_word(t):
    key = ("2023" if t.month <= 3 else "2022") + t.strftime("%m%d")
    day = docs.get("DAYS:" + key) or docs["DAYS:20220401"]
    return day["MAINWORD"].lower()
second = first + datetime.timedelta(days=1)
print(main_word(first), main_word(second), first.strftime("%Y%m%d"), second.strftime("%Y%m%d"))
PY
)
echo "e2e: $KEY1 plays ${WORD1^^}, $KEY2 plays ${WORD2^^}"

# SDL's frame timing keeps the real monotonic clock; the calendar sees the faked one.
FAKETIME_DONT_FAKE_MONOTONIC=1 faketime "$FIRST_DAY 23:59:15" \
  "$BIN" --data-dir "$DATA" --cache-dir "$WORK/cache" --db "$SRC/content/hexaletra.json" \
  --site "file://$SRC/content/site" --ads none >"$LOG" 2>&1 &
GAME_PID=$!

TAB_Y=1835 TAB_PLAY=405 TAB_PROFILE=945
e2e_wait_for_day
has_line "TODAY: $KEY1" || fail "the game did not start on $KEY1"
click $TAB_PLAY $TAB_Y 1
xdotool type --delay 60 "$WORD1"
xdotool key Return
history() { timeout 10 sqlite3 "$DATA/save.db" "SELECT group_concat(date || ':' || found, ' ') FROM (SELECT * FROM days ORDER BY date)" 2>/dev/null; }
first_row() { [ "$(history)" = "$KEY1:1" ]; }
wait_for 15 "the first day's row in the save file" first_row
days=$(history)
[ "$days" = "$KEY1:1" ] || fail "the history holds '$days' after the first day's word"
echo "e2e: the first day's word is in the history"

# Midnight: the new-day notice, the cover and the reload of the scene for the new day.
wait_for 60 "the reload for $KEY2" has_line "TODAY: $KEY2"
second_load() { [ "$(count_lines "Total Words: ")" -ge 2 ]; }
wait_for 30 "the second day loaded" second_load
sleep 3
# The new day opens with yesterday's summary.
shot summary-yesterday
click 540 1600 1
click $TAB_PLAY $TAB_Y 1
xdotool type --delay 60 "$WORD2"
xdotool key Return
both_rows() { [ "$(history)" = "$KEY1:1 $KEY2:1" ]; }
wait_for 15 "the second day's row in the save file" both_rows
click $TAB_PROFILE $TAB_Y 1.5
shot profile-streak
line=$(grep -F "Statistics: " "$LOG" | tail -n 1)
case "$line" in
  *"days played 2, streak 2, best streak 2"*) ;;
  *) fail "the profile shows '$line'" ;;
esac
days=$(history)
[ "$days" = "$KEY1:1 $KEY2:1" ] || fail "the history holds '$days'"
echo "e2e: the profile shows a streak of two days across the midnight"

end_process "$GAME_PID"
GAME_PID=""
echo "e2e: passed"
