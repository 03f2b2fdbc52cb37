#!/usr/bin/env bash
# The real game against a bare SDL2 loop (clear and present at 60 frames a second, the
# reference), side by side under Xvfb: both windows 540 x 960, both running all the time;
# for several rounds the game goes through each screen and the CPU time of both processes
# is measured from /proc over the same seconds. Prints per screen the CPU per sixtieth of a
# second of each (ms a frame at the 60 fps cap), their ratio, the presents and loop frames
# (wake-ups) a second, and at the end the peak memory of both.
#   xvfb-run -a -s "-screen 0 1280x1100x24" bash bench/game_frame_cost.sh build [seconds] [rounds]
set -euo pipefail
BUILD="$(realpath "$1")"
SECS="${2:-5}"
ROUNDS="${3:-3}"
source "$(dirname "$0")/game_bench.bash"
GAME_PID=""; BARE_PID=""
trap 'kill $GAME_PID $BARE_PID 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$WORK"' EXIT

HEXALETRA_FRAME_STATS="$WORK/bare.stats" HEXALETRA_BENCH_FRAMES=100000000 \
  "$BUILD/bench/bench_frame_cost" --benchmark_filter='BM_BareLoop/draws:0/' >"$WORK/bare.out" 2>&1 &
BARE_PID=$!
game_args "$WORK/data"
HEXALETRA_FRAME_STATS="$WORK/game.stats" "$GAME" "${GAME_ARGS[@]}" >"$WORK/out" 2>&1 &
GAME_PID=$!
for _ in $(seq 100); do grep -q "Total Words: " "$WORK/out" 2>/dev/null && break; sleep 0.2; done
sleep 3
BARE_WIN="$(xdotool search --name '^Bare SDL2 loop$' | head -n 1 || true)"
if [ -z "$BARE_WIN" ] || ! find_window; then
  echo "game_frame_cost: a window did not open (bare loop: ${BARE_WIN:-none})" >&2
  tail -n 3 "$WORK/out" "$WORK/bare.out" >&2
  exit 1
fi
# Side by side, not over each other.
xdotool windowmove "$WIN" 0 0
xdotool windowmove "$BARE_WIN" 600 0
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
counts() { cat "$1" 2>/dev/null || echo "frames 0 presents 0"; }
HZ=$(getconf CLK_TCK)
RESULTS="$WORK/results"
measure() {  # measure <screen>
  local g0 b0 g1 b1 gs0 bs0 gs1 bs1
  g0=$(ticks "$GAME_PID"); b0=$(ticks "$BARE_PID"); gs0=$(counts "$WORK/game.stats"); bs0=$(counts "$WORK/bare.stats")
  sleep "$SECS"
  g1=$(ticks "$GAME_PID"); b1=$(ticks "$BARE_PID"); gs1=$(counts "$WORK/game.stats"); bs1=$(counts "$WORK/bare.stats")
  echo "$1 $((g1 - g0)) $((b1 - b0)) $gs0 $gs1 $bs0 $bs1" >>"$RESULTS"
}
for round in $(seq "$ROUNDS"); do
  tap 135 1835; measure home
  tap 405 1835; measure play
  tap 160 1605; measure hints
  tap 540 1186; tap 675 1835; measure words
  # The profile settles a few seconds after the tab change: the still screen is measured after.
  tap 945 1835; sleep 3; measure profile
  tap 135 1835; sleep 31; measure home-idle
done
echo "$(uptime)"
printf '%-10s %10s %10s %7s %14s %14s %12s\n' screen "game ms" "bare ms" ratio "game pres/s" "bare pres/s" "game wake/s"
# Columns of a result line: screen, game ticks, bare ticks, then "frames F presents P" four times.
awk -v hz="$HZ" -v s="$SECS" '
  { n[$1]++; g[$1] += $2; b[$1] += $3; gf[$1] += $9 - $5; gp[$1] += $11 - $7; bp[$1] += $19 - $15; order[$1] = NR }
  END {
    for (k in n) {
      t = s * n[k]; gm = g[k] / hz * 1000 / (t * 60); bm = b[k] / hz * 1000 / (t * 60)
      printf "%-10s %10.2f %10.2f %7.2f %14.1f %14.1f %12.1f\n", k, gm, bm, (bm > 0 ? gm / bm : 0), gp[k] / t, bp[k] / t, gf[k] / t
    }
  }' "$RESULTS" | sort -k1,1
echo "peak memory: game $(awk '/VmHWM/ {print $2, $3}' "/proc/$GAME_PID/status"), bare loop $(awk '/VmHWM/ {print $2, $3}' "/proc/$BARE_PID/status")"
