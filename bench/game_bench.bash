# What the benches that run the real game under Xvfb share; sourced, not run. The script
# sets BUILD (the build folder) first.
#   GAME, SRC, WORK     the game to run (GAME= another build of it), the source tree, a
#                       temporary folder the script removes at its end
#   game_args <data>    GAME_ARGS: the game's arguments on the bundled year and site, without
#                       adverts, with the data folder <data> and the cache in WORK
#   find_window         WIN (the game's window, focused), WIDTH, HEIGHT; fails without one
#   tap <x> <y> [pause] a click at a canvas point (1080 x 1920, y down), then a pause
#                       (seconds, 1.5 unless told)
GAME="${GAME:-$BUILD/hexaletra}"
# The benches read the game's lines on its terminal: every line, not only warnings and errors.
export HEXALETRA_VERBOSE=1
SRC="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WORK="$(mktemp -d)"

game_args() {
  GAME_ARGS=(--data-dir "$1" --cache-dir "$WORK/cache" --db "$SRC/content/hexaletra.json"
             --site "file://$SRC/content/site" --ads none)
}

find_window() {
  WIN="$(xdotool search --name '^Hexaletra$' | head -n 1 || true)"
  [ -n "$WIN" ] || { echo "$(basename "$0"): the game's window did not open" >&2; return 1; }
  # Without a window manager nobody gives the game the focus, and an unfocused game rests
  # its decorations: focus it, as a player's click would.
  xdotool windowfocus "$WIN"
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
}

tap() {
  xdotool mousemove --window "$WIN" $(($1 * WIDTH / 1080)) $(($2 * HEIGHT / 1920)) click 1
  sleep "${3:-1.5}"
}
