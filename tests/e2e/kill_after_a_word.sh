#!/usr/bin/env bash
# A found word survives a kill -9 at any moment after its verdict: plays the real game in
# a window under Xvfb on a real save file, types a word of today's list, waits for the
# game's line of that word's verdict and kills the game with SIGKILL 0, 0.1 and 0.5 s
# later, one word each, while its points still show (for 1 s); after each kill
# the save file holds the word's flag, today's score and the day's row, and a restarted
# game plays on from them.
#   kill_after_a_word.sh <hexaletra binary> <source dir>
set -euo pipefail

BIN="$(realpath "$1")"
SRC="$(realpath "$2")"

E2E_ARGS=("$@")
# shellcheck source=game_session.bash
source "$(dirname "$0")/game_session.bash"
e2e_needs sqlite3 python3
e2e_workspace

# Three words of today's list that the keyboard types as they are (plain capitals), and
# their indexes in the list, as the game picks the day: the date mapped onto the cycle.
mapfile -t PICKED < <(python3 - "$SRC/content/hexaletra.json" <<'PY'
import datetime, json, sys
docs = {d["_id"]: d for d in json.load(open(sys.argv[1], encoding="utf-8"))["docs"]}
t = datetime.date.today()
key = ("2023" if t.month <= 3 else "2022") + t.strftime("%m%d")
day = docs.get("DAYS:" + key) or docs["DAYS:20220401"]
words = (day["MAINWORD"] + "," + day["DICCIO"]).upper().replace(" ", "").split(",")
plain = [(i, w) for i, w in enumerate(words) if w and all("A" <= c <= "Z" for c in w)]
for i, w in plain[1:4]:
    print(i, w)
PY
)
[ "${#PICKED[@]}" -eq 3 ] || fail "today's list has fewer than three plain words after the first: ${PICKED[*]}"

start_game() {
  "$BIN" --data-dir "$DATA" --cache-dir "$WORK/cache" --db "$SRC/content/hexaletra.json" \
    --site "file://$SRC/content/site" --ads none >"$LOG" 2>&1 &
  GAME_PID=$!
  e2e_wait_for_day
}

saved() { sqlite3 "$DATA/save.db" "$1"; }
# The flag of word $1 in the saved found-flags: 32-bit little-endian integers.
saved_flag() {
  local hex
  hex=$(saved "SELECT hex(value) FROM entries WHERE key='aciertos'")
  echo "${hex:$(($1 * 8)):8}"
}

# The moments of the kills (KILL_DELAYS may name up to three others, to try one alone).
read -r -a DELAYS <<<"${KILL_DELAYS:-0 0.1 0.5}"
points=0
found=0
for i in "${!DELAYS[@]}"; do
  delay=${DELAYS[$i]}
  read -r index word <<<"${PICKED[$i]}"
  start_game
  click 405 1835 1  # the PLAY tab
  xdotool type --delay 60 "${word,,}"
  xdotool key Return
  # The verdict's line, looked for every 10 ms.
  end=$((SECONDS + 10))
  until grep -qF "Word found: $word," "$LOG"; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before the verdict on $word"
    [ "$SECONDS" -lt "$end" ] || fail "no verdict on $word within 10 s"
    sleep 0.01
  done
  sleep "$delay"
  kill -KILL "$GAME_PID"
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=""
  found=$((found + 1))
  points=$((points + ${#word}))
  flag=$(saved_flag "$index")
  [ "$flag" = "01000000" ] || fail "killed ${delay}s after the verdict, $word (word $index) is not saved as found ('$flag')"
  score=$(saved "SELECT value FROM entries WHERE key='todayScore'")
  [ "$score" -ge "$points" ] || fail "killed ${delay}s after the verdict on $word, today's score is saved as $score"
  row=$(saved "SELECT found FROM days")
  [ "$row" = "$found" ] || fail "killed ${delay}s after the verdict on $word, the day's row holds '$row' words, not $found"
  echo "e2e: killed ${delay}s after the verdict on $word: saved as found, score $score, day's row of $row words"
done

# A restart plays on from what was saved: the words are found, and a quit keeps them.
start_game
grep -qF "Statistics: days played 1," "$LOG" || fail "the restarted game does not count the day played"
stop_game
for i in "${!DELAYS[@]}"; do
  read -r index word <<<"${PICKED[$i]}"
  [ "$(saved_flag "$index")" = "01000000" ] || fail "$word lost its flag after the restart"
done
echo "e2e: passed"
