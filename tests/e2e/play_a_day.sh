#!/usr/bin/env bash
# Plays the real game in a window under Xvfb: waits for the day, types the day's main
# word on the keyboard, checks the save file, walks the four screens in both palettes
# with screenshots, and quits with SIGTERM, checking that the quit save ran.
#   play_a_day.sh <hexaletra binary> <source dir>
set -euo pipefail

BIN="$(realpath "$1")"
SRC="$(realpath "$2")"

E2E_ARGS=("$@")
# shellcheck source=game_session.bash
source "$(dirname "$0")/game_session.bash"
e2e_needs import compare sqlite3 python3
e2e_workspace

# Today's main word, as the game picks it: the date mapped onto the content cycle.
read -r MAINWORD TOTAL < <(python3 - "$SRC/content/hexaletra.json" <<'PY'
import datetime, json, sys
docs = {d["_id"]: d for d in json.load(open(sys.argv[1], encoding="utf-8"))["docs"]}
t = datetime.date.today()
key = ("2023" if t.month <= 3 else "2022") + t.strftime("%m%d")
day = docs.get("DAYS:" + key) or docs["DAYS:20220401"]
words = [w for w in (day["MAINWORD"] + "," + day["DICCIO"]).replace(" ", "").split(",")]
print(day["MAINWORD"].lower(), len(words))
PY
)
[ -n "$MAINWORD" ] || fail "no main word for today in the bundled content"
echo "e2e: today's main word is ${MAINWORD^^} of $TOTAL words"

"$BIN" --data-dir "$DATA" --cache-dir "$WORK/cache" --db "$SRC/content/hexaletra.json" \
  --site "file://$SRC/content/site" --ads none >"$LOG" 2>&1 &
GAME_PID=$!

e2e_wait_for_day
differ() {  # differ <a> <b> <at least this many pixels>
  local n
  n=$(compare -metric AE "$SHOTS/$1.png" "$SHOTS/$2.png" null: 2>&1 || true)
  n=${n%% *}
  [ "${n%.*}" -ge "$3" ] || fail "$1 and $2 differ in $n pixels only"
}

# Canvas points of the controls, as the game scene lays them out.
TAB_Y=1835
TAB_HOME=135 TAB_PLAY=405 TAB_WORDS=675 TAB_PROFILE=945
SETTINGS_X=140 SETTINGS_Y=70
# Under Xvfb nothing vibrates: the settings have no haptics row and the rows below close up.
THEME_X=820 THEME_Y=865
SETTINGS_CLOSE_X=540 SETTINGS_CLOSE_Y=1355

shot home-light
click $TAB_PLAY $TAB_Y 1
shot play-light-empty
xdotool type --delay 80 "$MAINWORD"
sleep 0.5
shot play-light-typed
xdotool key Return
# The word is saved at its verdict.
scored() { [ "$(saved todayScore)" = "47" ]; }
wait_for 15 "today's score of 47 in the save file" scored
shot play-light

score=$(sqlite3 "$DATA/save.db" "SELECT value FROM entries WHERE key='todayScore'")
[ "$score" = "47" ] || fail "today's score in the save file is '$score', not 47"
flags=$(sqlite3 "$DATA/save.db" "SELECT hex(value) FROM entries WHERE key='aciertos'")
[ "${flags:0:8}" = "01000000" ] || fail "the main word is not flagged found in the save file ($flags)"
[ "${#flags}" -eq $((TOTAL * 8)) ] || fail "the found-flags hold ${#flags} hex digits for $TOTAL words"
echo "e2e: the main word scored 47 and is saved"

click $TAB_WORDS $TAB_Y 1
shot words-light
click $TAB_PROFILE $TAB_Y 1
shot profile-light

# The theme switch lives in the settings popup.
click $SETTINGS_X $SETTINGS_Y 1
shot settings-light
click $THEME_X $THEME_Y 1
has_line ">>>> DARK MODE: FALSE" || fail "the theme switch did not log the dark palette"
[ "$(sqlite3 "$DATA/save.db" "SELECT value FROM entries WHERE key='dark'")" = "0" ] || fail "dark not stored"
shot settings-dark
click $SETTINGS_CLOSE_X $SETTINGS_CLOSE_Y 1
shot profile-dark
click $TAB_WORDS $TAB_Y 1
shot words-dark
click $TAB_PLAY $TAB_Y 1
shot play-dark
click $TAB_HOME $TAB_Y 1
shot home-dark

for s in home words profile play; do differ "$s-light" "$s-dark" 20000; done
differ home-light play-light 20000
differ play-light words-light 20000
differ words-light profile-light 20000
differ play-light-empty play-light-typed 500
echo "e2e: the four screens differ from each other and between the palettes"

before=$(count_lines "HI-SCORE!!! ")
stop_game
after=$(count_lines "HI-SCORE!!! ")
[ "$after" -gt "$before" ] || fail "the quit save did not run"
[ "$(sqlite3 "$DATA/save.db" "SELECT value FROM entries WHERE key='totalScore'")" = "47" ] || fail "total score lost"
echo "e2e: SIGTERM ran the quit save"
echo "e2e: passed"
