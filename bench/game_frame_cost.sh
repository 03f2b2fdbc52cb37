#!/usr/bin/env bash
# CPU time per frame and peak memory of the real game under Xvfb, on each screen after
# the start-up has settled, measured from /proc over a fixed number of seconds.
#   xvfb-run -a -s "-screen 0 1280x1024x24" bash bench/game_frame_cost.sh build/hexaletra [seconds]
set -euo pipefail
BIN="$(realpath "$1")"
SECS="${2:-10}"
SRC="$(cd "$(dirname "$0")/.." && pwd)"
WORK="$(mktemp -d)"
trap 'kill "$PID" 2>/dev/null || true; rm -rf "$WORK"' EXIT

"$BIN" --data-dir "$WORK/data" --cache-dir "$WORK/cache" --db "$SRC/content/hexaletra.json" \
  --site "file://$SRC/content/site" --ads none >"$WORK/out" 2>&1 &
PID=$!
for _ in $(seq 100); do grep -q "Total Words: " "$WORK/out" 2>/dev/null && break; sleep 0.2; done
sleep 3
WIN="$(xdotool search --name '^Hexaletra$' | head -n 1)"
eval "$(xdotool getwindowgeometry --shell "$WIN")"
tap() { xdotool mousemove --window "$WIN" $(( $1 * WIDTH / 1080 )) $(( $2 * HEIGHT / 1920 )) click 1; sleep 1.5; }
ticks() { awk '{print $14 + $15}' "/proc/$PID/stat"; }
HZ=$(getconf CLK_TCK)
measure() {
  local a b
  a=$(ticks); sleep "$SECS"; b=$(ticks)
  # The loop is capped at 60 frames a second.
  awk -v t=$((b - a)) -v hz="$HZ" -v s="$SECS" -v name="$1" \
    'BEGIN { printf "%-8s %.2f ms CPU per frame (%d%% of one core)\n", name, t / hz * 1000 / (s * 60), t / hz / s * 100 }'
}
measure HOME
tap 405 1835; measure PLAY
tap 675 1835; measure WORDS
tap 945 1835; measure PROFILE
grep -E "VmHWM|VmRSS" "/proc/$PID/status"
