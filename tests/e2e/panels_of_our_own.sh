#!/usr/bin/env bash
# The panels beyond the day's play in the real game under Xvfb, with screenshots in both
# palettes: the rank ladder from the rank line; the hint grid of the words screen; the meaning of a found word of today's
# list, opened through the URL opener (xdg-open replaced by a recorder on PATH); the
# high-contrast palette, its texts' contrast measured on the screenshots.
#   panels_of_our_own.sh <hexaletra binary> <source dir>
set -euo pipefail

BIN="$(realpath "$1")"
SRC="$(realpath "$2")"

E2E_ARGS=("$@")
# shellcheck source=game_session.bash
source "$(dirname "$0")/game_session.bash"
e2e_needs import convert identify python3
e2e_workspace
mkdir -p "$WORK/bin"
OPENED="$WORK/opened.txt"
# xdg-open replaced by a recorder of its arguments, one a line.
cat > "$WORK/bin/xdg-open" <<SH
#!/bin/sh
for a in "\$@"; do printf '%s\n' "\$a" >> "$OPENED"; done
SH
chmod +x "$WORK/bin/xdg-open"

read -r MAINWORD < <(python3 - "$SRC/content/hexaletra.json" <<'PY'
import datetime, json, sys
docs = {d["_id"]: d for d in json.load(open(sys.argv[1], encoding="utf-8"))["docs"]}
t = datetime.date.today()
key = ("2023" if t.month <= 3 else "2022") + t.strftime("%m%d")
day = docs.get("DAYS:" + key) or docs["DAYS:20220401"]
print(day["MAINWORD"].lower())
PY
)

PATH="$WORK/bin:$PATH" "$BIN" --data-dir "$DATA" --cache-dir "$WORK/cache" --db "$SRC/content/hexaletra.json" \
  --site "file://$SRC/content/site" --ads house >"$LOG" 2>&1 &
GAME_PID=$!
e2e_wait_for_day

# Canvas points of the controls, as the game scene lays them out.
TAB_Y=1835 TAB_PLAY=405 TAB_WORDS=675 TAB_PROFILE=945
# Under Xvfb nothing vibrates: the settings have no haptics row and the rows below close up.
SETTINGS_X=140 SETTINGS_Y=70 THEME_X=820 THEME_Y=865 CONTRAST_Y=975 SETTINGS_CLOSE_X=540 SETTINGS_CLOSE_Y=1355
RANK_X=400 RANK_Y=227 LADDER_CLOSE_Y=1520
GRID_X=780 GRID_Y=375 GRID_CLOSE_Y=1600
FIRST_WORD_X=230 FIRST_WORD_Y=500 CONFIRM_X=340 DISMISS_X=740 POPUP_BUTTONS_Y=1190

click $TAB_PLAY $TAB_Y 1
xdotool type --delay 60 "$MAINWORD"
xdotool key Return
main_found() { [ "$(saved aciertos | cut -c1-8)" = "01000000" ]; }
wait_for 15 "the main word saved" main_found

panels() {  # panels <palette>
  click $TAB_PLAY $TAB_Y 1
  click $RANK_X $RANK_Y 1
  shot "ladder-$1"
  click 540 $LADDER_CLOSE_Y 1
  click $TAB_WORDS $TAB_Y 1
  click $GRID_X $GRID_Y 1
  shot "hints-$1"
  click 540 $GRID_CLOSE_Y 1
  click $FIRST_WORD_X $FIRST_WORD_Y 1
  shot "meaning-$1"
}
panels light
click $CONFIRM_X $POPUP_BUTTONS_Y 1.5
[ -f "$OPENED" ] || fail "the meaning opened nothing"
[ "$(cat "$OPENED")" = "https://dle.rae.es/$MAINWORD" ] || fail "the meaning opened '$(cat "$OPENED")'"
echo "e2e: the main word's meaning opened its page of the dictionary"
click $SETTINGS_X $SETTINGS_Y 1
click $THEME_X $THEME_Y 1
click $SETTINGS_CLOSE_X $SETTINGS_CLOSE_Y 1
panels dark
click $DISMISS_X $POPUP_BUTTONS_Y 1

# The high-contrast palette, from its own switch in the settings.
click $SETTINGS_X $SETTINGS_Y 1
click $THEME_X $CONTRAST_Y 1
has_line ">>>> HIGH CONTRAST: TRUE" || fail "the contrast switch did not log"
shot settings-contrast
click $SETTINGS_CLOSE_X $SETTINGS_CLOSE_Y 1
for tab in home:135 play:$TAB_PLAY words:$TAB_WORDS profile:$TAB_PROFILE; do
  click "${tab#*:}" $TAB_Y 1
  shot "${tab%%:*}-contrast"
done
panels contrast
click $DISMISS_X $POPUP_BUTTONS_Y 1
# Every text measured on the screenshots reaches 4.5:1 (3:1 when large).
python3 "$SRC/scripts/contrast_ratios.py" "$SHOTS" --check contrast >"$WORK/contrast.md" ||
  fail "a text of the high-contrast palette is under its threshold: $(cat "$WORK/contrast.md")"
echo "e2e: every measured text of the high-contrast palette reaches its contrast"

end_process "$GAME_PID"
GAME_PID=""
echo "e2e: passed"
