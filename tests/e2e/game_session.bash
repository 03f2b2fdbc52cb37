# What the end-to-end scripts that play the real game under Xvfb share; sourced, not run
# (ctest runs the *.sh files of this folder). The script sets BIN and SRC first.
#   e2e_needs <tool...>           skips without the game's scene or content, checks the tools,
#                                 and runs the script again under an Xvfb of its own (arguments in E2E_ARGS)
#   e2e_workspace                 WORK, SHOTS, DATA, LOG, GAME_PID, E2E_PIDS and the clean-up
#   fail <why>                    ends the test, with the game's last output
#   wait_for <s> <what> <cmd...>  waits for a command to succeed while the game runs
#   stop_game                     SIGTERM to the game; fails unless it exits cleanly
#   has_line, count_lines         look in the game's output
#   e2e_wait_for_day              waits for the window and for a started day; WIN, WW, WH
#   click <x> <y> [pause]         a click at a canvas point (1080 x 1920, y down from the top)
#   shot <name>                   a screenshot of the window into SHOTS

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
# Ends the game with SIGTERM, as the desktop does at logout; it must exit cleanly.
stop_game() {
  local status=0
  kill -TERM "$GAME_PID"
  wait "$GAME_PID" || status=$?
  GAME_PID=""
  [ "$status" -eq 0 ] || fail "the game exited with $status after SIGTERM"
}
has_line() { grep -qF -- "$1" "$LOG"; }
count_lines() { grep -cF -- "$1" "$LOG" || true; }

WIN=""
e2e_find_window() { WIN="$(xdotool search --name '^Hexaletra$' 2>/dev/null | head -n 1)"; [ -n "$WIN" ]; }
e2e_wait_for_day() {
  wait_for 20 "game window" e2e_find_window
  # The splash plays for 5.5 s; then the day loads and the cover fades (0.5 s + 1 s).
  wait_for 40 "day loaded" has_line "Total Words: "
  sleep 2.5
  xdotool windowfocus --sync "$WIN" 2>/dev/null || true
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  WW=$WIDTH WH=$HEIGHT
}

# A point of the 1080 x 1920 canvas (y down from the top) to a click in the window.
click() {
  local x=$(( $1 * WW / 1080 )) y=$(( $2 * WH / 1920 ))
  xdotool mousemove --window "$WIN" "$x" "$y" click 1
  sleep "${3:-0.6}"
}
shot() { import -window "$WIN" "$SHOTS/$1.png"; }
