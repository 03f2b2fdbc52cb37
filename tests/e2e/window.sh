#!/usr/bin/env bash
# The game window under Xvfb: a portrait window with the canvas fitted into it, a click
# on a letter tile and a key reach the scene, a resize letterboxes the canvas, SIGTERM
# ends the game cleanly; without a display the game says so and exits with 1.
# Arguments: the hexaletra executable, the source folder.
set -uo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "${1:-}" = "--inside" ]; then
  game="$2"; work="$3"
  HEXALETRA_START_SCENE=Demo "$game" --data-dir "$work/data" --cache-dir "$work/cache" --ads none >"$work/game.out" 2>"$work/game.err" &
  pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Hexaletra$' | head -1)
  [ -n "$wid" ] || { kill "$pid"; fail "no window titled Hexaletra"; }

  geometry() { eval "$(xdotool getwindowgeometry --shell "$wid")"; }
  # The screen point over a canvas point (canvas 1080 x 1920, y up), for the window as it is.
  screen_point() {
    awk -v cx="$1" -v cy="$2" -v x="$X" -v y="$Y" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
      s = w / 1080; if (h / 1920 < s) s = h / 1920;
      ox = int((w - 1080 * s) / 2); oy = int((h - 1920 * s) / 2);
      printf "%d %d\n", x + ox + cx * s, y + oy + (1920 - cy) * s }'
  }
  pixel() {  # file x y -> r,g,b
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:
  }
  shot() { timeout 30 import -window root "$work/$1.png"; }
  xdotool() { timeout 15 xdotool "$@"; }
  word_line() {  # the word line's strip of a screenshot
    read -r ax ay < <(screen_point 60 1500); read -r bx by < <(screen_point 1020 1360)
    convert "$work/$1.png" -crop "$((bx - ax))x$((by - ay))+$ax+$ay" +repage "$work/$1-word.png"
  }

  # The first frames, however long a loaded machine takes to draw them (at most 20 s).
  for _ in $(seq 1 40); do
    geometry
    shot before
    read -r cx cy < <(screen_point 540 960)
    [ "$(pixel "$work/before.png" "$cx" "$cy")" = "235,40,75" ] && break
    sleep 0.5
  done
  [ "$HEIGHT" -gt "$WIDTH" ] || fail "window ${WIDTH}x${HEIGHT} is not portrait"
  [ "$(pixel "$work/before.png" "$cx" "$cy")" = "235,40,75" ] || fail "centre tile not in the accent colour: $(pixel "$work/before.png" "$cx" "$cy")"
  word_line before

  # A click on the upper-left tile ("R") writes it on the word line.
  read -r tx ty < <(screen_point 417 1171)
  xdotool mousemove "$tx" "$ty" click 1
  sleep 0.7
  shot clicked
  word_line clicked
  changed=$(compare -metric AE "$work/before-word.png" "$work/clicked-word.png" null: 2>&1 || true)
  [ "${changed%%.*}" -gt 200 ] || fail "the click did not change the word line ($changed pixels)"

  # Backspace takes it away again: the word line is as it was.
  xdotool key --window "$wid" BackSpace
  sleep 0.7
  shot removed
  word_line removed
  left=$(compare -metric AE "$work/before-word.png" "$work/removed-word.png" null: 2>&1 || true)
  [ "${left%%.*}" -lt 20 ] || fail "Backspace did not clear the word line ($left pixels differ)"

  # A landscape window: bars beside the canvas, the tiles still where the canvas puts them.
  xdotool windowsize "$wid" 900 600
  sleep 1
  geometry
  shot wide
  [ "$(pixel "$work/wide.png" $((X + 10)) $((Y + HEIGHT / 2)))" = "22,22,26" ] || fail "no bar beside the canvas"
  read -r cx cy < <(screen_point 540 960)
  [ "$(pixel "$work/wide.png" "$cx" "$cy")" = "235,40,75" ] || fail "centre tile misplaced after the resize"

  kill -TERM "$pid"
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "still running 10 s after SIGTERM"; }
  wait "$pid"; rc=$?
  [ "$rc" -eq 0 ] || fail "exit status $rc after SIGTERM"
  grep -q "signal 15: quitting" "$work/data/hexaletra.log" || fail "the quit was not logged"
  exit 0
fi

game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Without a display: a clear message and status 1, not an invisible game.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --data-dir "$work/d0" --cache-dir "$work/c0" \
  >"$work/nodisplay.out" 2>"$work/nodisplay.err" </dev/null &
nd=$!
for _ in $(seq 1 100); do kill -0 "$nd" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$nd" 2>/dev/null; then kill -KILL "$nd"; fail "without a display the game kept running"; fi
wait "$nd"; rc=$?
[ "$rc" -eq 1 ] || fail "without a display: exit status $rc"
grep -q "cannot open the game window" "$work/nodisplay.err" || fail "no message without a display: $(cat "$work/nodisplay.err")"

command -v Xvfb >/dev/null || fail "Xvfb is missing (bash scripts/install-deps.sh --tests)"
bash "$(dirname "$0")/../support/with_xvfb.sh" 1280x1024x24 bash "$0" --inside "$game" "$work" || {
  echo "--- game output"; cat "$work/game.out" "$work/game.err" 2>/dev/null; exit 1; }
echo "PASS"
