# What the end-to-end scripts that play the real game under Xvfb share; sourced, not run
# (ctest runs the *.sh files of this folder). The script sets BIN and SRC first.
#   e2e_needs <tool...>           skips without the game's scene or content, checks the tools,
#                                 and runs the script again under an Xvfb of its own (arguments in E2E_ARGS)
#   e2e_workspace                 WORK, SHOTS, DATA, LOG, GAME_PID, E2E_PIDS and the clean-up
#   fail <why>                    ends the test, with the game's last output
#   wait_for <s> <what> <cmd...>  waits for a command to succeed while the game runs
#   stop_game                     SIGTERM to the game; fails unless it exits cleanly
#   end_process <pid>             SIGTERM, SIGKILL after 20 s, whatever its exit status
#   has_line, count_lines         look in the game's output
#   e2e_wait_for_day              waits for the window and for a started day; WIN, WW, WH
#   click <x> <y> [pause]         a click at a canvas point (1080 x 1920, y down from the top)
#   shot <name>                   a screenshot of the window into SHOTS
#   saved <key>                   a value of the save file (hex for arrays)
# Every xdotool and import call is bounded (a stuck X request would hang the script), and
# so is every wait.

# The scripts read the game's lines on its terminal: every line, not only warnings and errors.
export HEXALETRA_VERBOSE=1

e2e_needs() {
  # Exit status 77 tells ctest the test was skipped.
  local needed tool
  for needed in content/hexaletra.json src/app/GameScene.cpp; do
    if [ ! -f "$SRC/$needed" ]; then
      echo "e2e: skipped: $needed is not in the tree yet, so there is no day to play"
      exit 77
    fi
  done
  if [ -z "${HEXALETRA_E2E_DISPLAY:-}" ]; then
    for tool in Xvfb xdotool "$@"; do
      command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (bash scripts/install-deps.sh --tests)"; exit 1; }
    done
    # A display of its own, which ctest's parallel scripts cannot share (with_xvfb.sh).
    exec bash "$SRC/tests/support/with_xvfb.sh" 1080x1920x24 env HEXALETRA_E2E_DISPLAY=1 bash "$0" "${E2E_ARGS[@]}"
  fi
}

e2e_workspace() {
  WORK="$(mktemp -d)"
  SHOTS="${HEXALETRA_E2E_SHOTS:-$WORK/shots}"
  mkdir -p "$SHOTS"
  DATA="$WORK/data"
  LOG="$WORK/game.out"
  GAME_PID=""
  E2E_PIDS=()  # helpers of the script (servers), ended with the game
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  local pid
  for pid in "$GAME_PID" "${E2E_PIDS[@]}"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null || true; fi
  done
  if [ -z "${HEXALETRA_E2E_KEEP:-}" ]; then rm -rf "$WORK"; else echo "e2e: kept $WORK"; fi
}

fail() {
  echo "e2e FAILED: $*"
  echo "--- game output"; tail -n 60 "$LOG" || true
  exit 1
}

wait_for() {  # wait_for <seconds> <description> <command...>
  local limit=$1 what=$2; shift 2
  local end=$((SECONDS + limit))
  until "$@"; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for $what"
    [ "$SECONDS" -lt "$end" ] || fail "no $what within ${limit}s"
    sleep 0.2
  done
}
# Ends the game with SIGTERM, as the desktop does at logout; it must exit cleanly, within 20 s.
stop_game() {
  local status=0
  kill -TERM "$GAME_PID"
  for _ in $(seq 1 200); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$GAME_PID" 2>/dev/null; then
    kill -KILL "$GAME_PID" 2>/dev/null
    fail "the game did not end within 20 s of SIGTERM"
  fi
  wait "$GAME_PID" || status=$?
  GAME_PID=""
  [ "$status" -eq 0 ] || fail "the game exited with $status after SIGTERM"
}
# end_process <pid>: SIGTERM, and SIGKILL after 20 s; its exit status is not looked at.
end_process() {
  kill -TERM "$1" 2>/dev/null || true
  for _ in $(seq 1 200); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
xdotool() { timeout 15 xdotool "$@"; }
import() { timeout 30 import "$@"; }
saved() { timeout 10 sqlite3 "$DATA/save.db" "SELECT CASE typeof(value) WHEN 'blob' THEN hex(value) ELSE value END FROM entries WHERE key='$1'" 2>/dev/null; }
has_line() { grep -qF -- "$1" "$LOG"; }
count_lines() { grep -cF -- "$1" "$LOG" || true; }

WIN=""
e2e_find_window() { WIN="$(xdotool search --onlyvisible --name '^Hexaletra$' 2>/dev/null | tail -n 1)"; [ -n "$WIN" ]; }
# The window as it is now, with its size in WIDTH and HEIGHT. The window first seen may be
# replaced while the renderer is set up (SDL can make the window anew for another kind of
# surface), so it is looked up again.
e2e_window_geometry() {
  local geometry
  e2e_find_window || return 1
  geometry="$(xdotool getwindowgeometry --shell "$WIN" 2>/dev/null)" || return 1
  eval "$geometry"
  [ -n "${WIDTH:-}" ] && [ -n "${HEIGHT:-}" ]
}
e2e_wait_for_day() {
  wait_for 20 "game window" e2e_find_window
  # The splash plays for 5.5 s; then the day loads and the cover fades (0.5 s + 1 s).
  wait_for 40 "day loaded" has_line "Total Words: "
  sleep 2.5
  wait_for 10 "the game window's size" e2e_window_geometry
  xdotool windowfocus --sync "$WIN" 2>/dev/null || true
  WW=$WIDTH WH=$HEIGHT
}

# A point of the 1080 x 1920 canvas (y down from the top) to a click in the window.
click() {
  local x=$(( $1 * WW / 1080 )) y=$(( $2 * WH / 1920 ))
  xdotool mousemove --window "$WIN" "$x" "$y" click 1
  sleep "${3:-0.6}"
}
shot() { import -window "$WIN" "$SHOTS/$1.png"; }
