#!/usr/bin/env bash
# Runs a command under an Xvfb of its own and ends the server after it; exits with the
# command's status.
#   bash tests/support/with_xvfb.sh WIDTHxHEIGHTxDEPTH command [arguments]
#
# The server picks a free display itself (-displayfd) and takes it atomically, so commands
# started at the same moment never share one. (xvfb-run -a looks for a free number first
# and starts the server after: two started at once from the same number can both take it,
# and the first to end takes the other's screen away.)
set -uo pipefail
SCREEN="$1"
shift
command -v Xvfb >/dev/null || { echo "with_xvfb: Xvfb is missing (bash scripts/install-deps.sh --tests)" >&2; exit 1; }
DIR="$(mktemp -d)"
# -noreset: by default the server resets itself each time its last client leaves (a game
# killed or closed, an xdotool call), and a game started during that reset finds no display.
# No descriptor of ours goes to the server: an Xvfb that outlives this script must not hold
# the caller's output open (ctest waits for its end).
Xvfb -displayfd 3 -screen 0 "$SCREEN" -nolisten tcp -noreset 3>"$DIR/display" </dev/null >/dev/null 2>"$DIR/xvfb.log" &
XVFB=$!
# Ends the server, by force after 5 s.
end_xvfb() {
  kill "$XVFB" 2>/dev/null
  for _ in $(seq 1 50); do kill -0 "$XVFB" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$XVFB" 2>/dev/null
  wait "$XVFB" 2>/dev/null
  rm -rf "$DIR"
}
trap end_xvfb EXIT
for _ in $(seq 1 200); do
  [ -s "$DIR/display" ] && break
  kill -0 "$XVFB" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$DIR/display" ]; then
  echo "with_xvfb: Xvfb did not start:" >&2
  cat "$DIR/xvfb.log" >&2
  exit 1
fi
DISPLAY=":$(head -n 1 "$DIR/display")" "$@"
