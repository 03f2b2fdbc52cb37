#!/usr/bin/env bash
# Dates in the real game under Xvfb, on a fake clock (faketime):
#  - 29 February 2024 plays its own document, DAYS:20230229: a word found there is still
#    found after a restart on the same date; 28 February's finds are shown against its
#    list of yesterday, and on 1 March yesterday's list is 29 February's, with its finds;
#  - in America/Santiago, 8 September 2024 began at 01:00 (the clocks skipped midnight):
#    at the end of that short day the game moves on to 9 September.
#   dates.sh <hexaletra binary> <source dir>
set -euo pipefail

BIN="$(realpath "$1")"
SRC="$(realpath "$2")"

E2E_ARGS=("$@")
# shellcheck source=game_session.bash
source "$(dirname "$0")/game_session.bash"
e2e_needs import compare sqlite3 python3 faketime
e2e_workspace
# libfaketime itself, so that the game is the process that SIGTERM reaches (faketime(1) would be).
FAKETIME_LIB="$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)"
[ -n "$FAKETIME_LIB" ] || fail "libfaketime.so.1 is missing (bash scripts/install-deps.sh --tests)"

TAB_Y=1835 TAB_PLAY=405 TAB_WORDS=675
YESTERDAY_X=300 YESTERDAY_Y=376   # PALABRAS DE AYER, on the words screen
CLOSE_X=540 CLOSE_Y=1650           # its popup's CERRAR

# launch <name> <zone> <fake start time>: the game on the bundled year, in the background.
launch() {
  LOG="$WORK/$1.out"
  TZ=$2 LD_PRELOAD="$FAKETIME_LIB" FAKETIME="@$3" "$BIN" --data-dir "$DATA" --cache-dir "$WORK/cache" --ads none \
    --db "$SRC/content/hexaletra.json" --site "file://$SRC/content/site" >"$LOG" 2>&1 &
  GAME_PID=$!
}
main_word() {  # main_word <document id>: in lower case
  python3 - "$SRC/content/hexaletra.json" "$1" <<'PY'
import json, sys
docs = {d["_id"]: d for d in json.load(open(sys.argv[1], encoding="utf-8"))["docs"]}
print(docs["DAYS:" + sys.argv[2]]["MAINWORD"].lower())
PY
}
# open_yesterday <shot>: the words screen, then its yesterday's list, into the shot.
open_yesterday() {
  local n
  click $TAB_WORDS $TAB_Y 1
  shot "$1-before"
  click $YESTERDAY_X $YESTERDAY_Y 1
  shot "$1"
  n=$(compare -metric AE "$SHOTS/$1-before.png" "$SHOTS/$1.png" null: 2>&1 || true)
  [ "${n%%.*}" -ge 20000 ] || fail "yesterday's list did not open ($n pixels changed)"
}
saved() { sqlite3 "$DATA/save.db" "SELECT value FROM entries WHERE key='$1'"; }
first_flag() { timeout 10 sqlite3 "$DATA/save.db" "SELECT substr(hex(value), 1, 8) FROM entries WHERE key='aciertos'"; }
# Yesterday's summary opens once, at the first start after a day played: closed when this
# start showed it (its date key went into the save file).
SUMMARY_BEFORE=""
note_summary() { SUMMARY_BEFORE="$(saved lastSummary)"; }
close_new_summary() {
  if [ "$(saved lastSummary)" != "$SUMMARY_BEFORE" ]; then
    sleep 1.5
    click 540 1600 1   # its CERRAR
  fi
}
# Finds the day's main word on the keyboard: 7 letters and the main word's 40 points.
find_main_word() {
  click $TAB_PLAY $TAB_Y 1
  xdotool type --delay 80 "$1"
  xdotool key Return
  # The word is saved at its verdict.
  flagged() { [ "$(first_flag)" = "01000000" ]; }
  wait_for 15 "${1^^} flagged found in the save file" flagged
}

# 28 February: its own document.
launch feb28 UTC "2024-02-28 12:00:00"
e2e_wait_for_day
has_line "YESTERDAY: 20240227 TODAY: 20240228" || fail "not on 28 February"
find_main_word "$(main_word 20230228)"
stop_game

# 29 February: its own document, DAYS:20230229, whose yesterday is 28 February's list.
note_summary
launch feb29 UTC "2024-02-29 12:00:00"
e2e_wait_for_day
close_new_summary
has_line ">>>>>>>(yesterday): 20240228 --- 20240228" || fail "28 February's flags are not yesterday's"
has_line "(LOAD yesterday)" || fail "28 February's flags are not paired with 28 February's list on 29 February"
open_yesterday leap-day-yesterday
click $CLOSE_X $CLOSE_Y 1
LEAP_WORD="$(main_word 20230229)"
find_main_word "$LEAP_WORD"
score=$(saved todayScore)
stop_game

# 29 February again: the finds, and today's score, are kept.
note_summary
launch feb29-again UTC "2024-02-29 18:00:00"
e2e_wait_for_day
close_new_summary
has_line "--------------------> 20240229 === 20240229" || fail "the start is not on 29 February's key"
[ "$(first_flag)" = "01000000" ] || fail "29 February's find was wiped at the restart"
[ "$(saved todayScore)" = "$score" ] || fail "today's score is $(saved todayScore), not $score"
click $TAB_WORDS $TAB_Y 1
shot leap-day-words
stop_game
[ "$(first_flag)" = "01000000" ] || fail "the quit save wiped 29 February's find"
echo "e2e: 29 February kept ${LEAP_WORD^^} across a restart"

# 1 March: yesterday's list is 29 February's own, with its finds.
note_summary
launch mar1 UTC "2024-03-01 12:00:00"
e2e_wait_for_day
close_new_summary
has_line ">>>>>>>(yesterday): 20240229 --- 20240229" || fail "29 February's flags are not kept as yesterday's"
has_line "Yesterday's list is that of DAYS:20230229" || fail "1 March does not show 29 February's list as yesterday's"
has_line "(LOAD yesterday)" || fail "29 February's flags are not paired with 29 February's list on 1 March"
open_yesterday march-first-yesterday
stop_game
echo "e2e: the leap day was played on its own document and its flags kept as yesterday's"

# Santiago: 8 September 2024 began at 01:00; 25 s before its end the game starts.
note_summary
launch santiago America/Santiago "2024-09-08 23:59:35"
e2e_wait_for_day
close_new_summary
has_line "YESTERDAY: 20240907 TODAY: 20240908" || fail "not on 8 September in Santiago"
click $TAB_WORDS $TAB_Y 1
shot santiago-countdown   # "NUEVAS PALABRAS EN 0:00:..", not 1:00:..
next_day() { has_line "YESTERDAY: 20240908 TODAY: 20240909"; }
wait_for 60 "the new day (9 September)" next_day
loaded_twice() { [ "$(count_lines "Total Words: ")" -ge 2 ]; }
wait_for 40 "9 September's day" loaded_twice
sleep 3
shot santiago-next-day
stop_game
echo "e2e: in Santiago the day after the short day started at its midnight"
echo "e2e: passed"
