#!/usr/bin/env bash
# Starts on a data folder: a second game on the same folder says so (in the terminal and
# in a message box) and exits with 1,
# and the first plays on with its log untouched; a database address with a password
# reaches neither the terminal nor hexaletra.log with it; a folder where the save file
# cannot be written shows the player a notice.
#   data_folder.sh <hexaletra binary> <source dir>
set -euo pipefail

BIN="$(realpath "$1")"
SRC="$(realpath "$2")"

E2E_ARGS=("$@")
# shellcheck source=game_session.bash
source "$(dirname "$0")/game_session.bash"
e2e_needs python3 import convert xwininfo
e2e_workspace

"$BIN" --data-dir "$DATA" --cache-dir "$WORK/cache" --db "$SRC/content/hexaletra.json" \
  --site "file://$SRC/content/site" --ads none >"$LOG" 2>&1 &
GAME_PID=$!
e2e_wait_for_day
cp "$DATA/hexaletra.log" "$WORK/first.log"

# The second start on the same folder: it says why in a message box of its own, and
# exits once the box is closed.
timeout 30 "$BIN" --data-dir "$DATA" --cache-dir "$WORK/cache2" --db "$SRC/content/hexaletra.json" \
  --site "file://$SRC/content/site" --ads none >"$WORK/second.out" 2>&1 &
SECOND=$!
E2E_PIDS+=("$SECOND")
box=""
for _ in $(seq 100); do
  # (the box's title is UTF-8 only, which xdotool's search does not read)
  box="$(xwininfo -root -tree | awk '/"Hexaletra ya est/ {print $1; exit}')"
  [ -n "$box" ] && break
  kill -0 "$SECOND" 2>/dev/null || break
  sleep 0.2
done
[ -n "$box" ] || fail "the second start showed no message box: $(cat "$WORK/second.out")"
import -window "$box" "$SHOTS/second-start.png" || true
# Enter presses its button (no window manager here: the focus is given by hand).
xdotool windowfocus "$box" 2>/dev/null || true
sleep 0.3
xdotool key Return 2>/dev/null || true
set +e
wait "$SECOND"
status=$?
set -e
[ "$status" -eq 1 ] || fail "the second start on the same data folder exited with $status, not 1: $(cat "$WORK/second.out")"
grep -qF "another game is using the data folder $DATA" "$WORK/second.out" ||
  fail "the second start did not say why: $(cat "$WORK/second.out")"
kill -0 "$GAME_PID" 2>/dev/null || fail "the first game ended"
cmp -s "$DATA/hexaletra.log" "$WORK/first.log" || fail "the second start touched the first game's log"
grep -qF "Total Words: " "$DATA/hexaletra.log" || fail "the first game's log lost its lines"
echo "e2e: a second start on $DATA was refused: $(head -1 "$WORK/second.out")"

# A lock that cannot be taken (a folder where the lock file goes, a dangling symbolic link):
# the game does not start, and says why, before it writes anything to the folder.
for kind in folder link; do
  DATAL="$WORK/data-lock-$kind"
  mkdir -p "$DATAL"
  if [ "$kind" = folder ]; then mkdir "$DATAL/hexaletra.lock"; else ln -s "$WORK/nowhere" "$DATAL/hexaletra.lock"; fi
  set +e
  timeout 30 "$BIN" --data-dir "$DATAL" --cache-dir "$WORK/cache-lock" --db "$SRC/content/hexaletra.json" \
    --site "file://$SRC/content/site" --ads none >"$WORK/lock-$kind.out" 2>&1
  status=$?
  set -e
  [ "$status" -eq 1 ] || fail "a start with a $kind as lock file exited with $status, not 1: $(cat "$WORK/lock-$kind.out")"
  grep -qF "cannot lock the data folder $DATAL" "$WORK/lock-$kind.out" ||
    fail "the start with a $kind as lock file did not say why: $(cat "$WORK/lock-$kind.out")"
  [ ! -e "$DATAL/save.db" ] && [ ! -e "$DATAL/hexaletra.log" ] && [ ! -e "$WORK/nowhere" ] ||
    fail "the start with a $kind as lock file wrote to the folder: $(ls -A "$DATAL" "$WORK")"
  echo "e2e: a $kind as lock file: $(head -1 "$WORK/lock-$kind.out")"
done

# A database address with a password: the start-up line names the database without it.
PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
DATA2="$WORK/data2"
"$BIN" --data-dir "$DATA2" --cache-dir "$WORK/cache3" --db "http://bob:s3cr3tpw@127.0.0.1:$PORT/hexaletra" \
  --site "file://$SRC/content/site" --ads none >"$WORK/third.out" 2>&1 &
THIRD=$!
E2E_PIDS+=("$THIRD")
end=$((SECONDS + 20))
until grep -qF ": content " "$DATA2/hexaletra.log" 2>/dev/null; do
  [ "$SECONDS" -lt "$end" ] || fail "no start-up line from the game on $DATA2"
  sleep 0.2
done
sleep 1
end_process "$THIRD"
grep -qF ": content http://127.0.0.1:$PORT/hexaletra" "$DATA2/hexaletra.log" ||
  fail "the start-up line does not name the database: $(grep -F ': content ' "$DATA2/hexaletra.log")"
if grep -qF "s3cr3tpw" "$WORK/third.out" "$DATA2/hexaletra.log"; then
  fail "the password reached the output: $(grep -hF s3cr3tpw "$WORK/third.out" "$DATA2/hexaletra.log" | head -3)"
fi

end_process "$GAME_PID"
GAME_PID=""

# A save file that cannot be written (here a folder stands where it goes): the game plays
# on, and a notice over the scene tells the player that progress is not kept.
DATA3="$WORK/data3"
mkdir -p "$DATA3/save.db"
LOG="$WORK/fourth.out"
"$BIN" --data-dir "$DATA3" --cache-dir "$WORK/cache4" --db "$SRC/content/hexaletra.json" \
  --site "file://$SRC/content/site" --ads none >"$LOG" 2>&1 &
GAME_PID=$!
wait_for 20 "game window" e2e_find_window
wait_for 40 "save notice line" has_line "saving fails: the player is told"
sleep 0.5
wait_for 10 "the game window's size" e2e_window_geometry
WW=$WIDTH WH=$HEIGHT
shot save-notice
# The notice is a dark box across the canvas, centred 430 units below its top edge.
x=$((60 * WW / 1080)) y=$((430 * WH / 1920))
colour=$(convert "$SHOTS/save-notice.png" -format "%[fx:int(255*p{$x,$y}.r+0.5)],%[fx:int(255*p{$x,$y}.g+0.5)],%[fx:int(255*p{$x,$y}.b+0.5)]" info:)
[ "$colour" = "51,51,51" ] || fail "no notice at the top of the window (the pixel at $x,$y is $colour)"
[ "$(count_lines "saving fails: the player is told")" -eq 1 ] || fail "the notice was told more than once"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
end_process "$GAME_PID"
echo "e2e: data_folder passed"
