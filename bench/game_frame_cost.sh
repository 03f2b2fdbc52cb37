#!/usr/bin/env bash
# The real game against bare SDL2 loops (clear and present at 60 frames a second, the
# reference), side by side under Xvfb, all running all the time: the bare loop twice, with
# Mesa's default rasteriser threads and with LP_NUM_THREADS=0, and beside them a bare SDL2 +
# SDL_ttf program drawing one text (bench/bare_text_loop.cpp, the reference for memory).
# For several rounds the game goes through its screens as a player moves them (the home
# pulse with the window focused, typing 10 keys a second, scrolling the words 10 steps a
# second) and at rest; the CPU time of every process is measured from /proc over the same
# seconds. Prints per screen the CPU per sixtieth of a second (ms a frame at the 60 fps
# cap) of the game and of both bare loops, the game's ratio to the cheaper of the two, its
# presents and loop frames (wake-ups) a second and the thousands of pixels it drew a
# present; then the peak memory of each program.
#   xvfb-run -a -s "-screen 0 2300x1100x24" bash bench/game_frame_cost.sh build [seconds] [rounds]
set -euo pipefail
BUILD="$(realpath "$1")"
SECS="${2:-5}"
ROUNDS="${3:-3}"
source "$(dirname "$0")/game_bench.bash"
GAME_PID=""; BARE_PID=""; BARE0_PID=""; TEXT_PID=""; INPUT_PID=""
trap 'kill $GAME_PID $BARE_PID $BARE0_PID $TEXT_PID $INPUT_PID 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$WORK"' EXIT

bare_loop() {  # bare_loop <stats file>
  exec env HEXALETRA_FRAME_STATS="$1" HEXALETRA_BENCH_FRAMES=100000000 \
    "$BUILD/bench/bench_frame_cost" --benchmark_filter='BM_BareLoop/draws:0/' >"$1.out" 2>&1
}
bare_loop "$WORK/bare.stats" &
BARE_PID=$!
LP_NUM_THREADS=0 bare_loop "$WORK/bare0.stats" &
BARE0_PID=$!
"$BUILD/bench/bare_text_loop" >"$WORK/text.out" 2>&1 &
TEXT_PID=$!
game_args "$WORK/data"
HEXALETRA_FRAME_STATS="$WORK/game.stats" "$GAME" "${GAME_ARGS[@]}" >"$WORK/out" 2>&1 &
GAME_PID=$!
for _ in $(seq 100); do grep -q "Total Words: " "$WORK/out" 2>/dev/null && break; sleep 0.2; done
sleep 3
window_of() { xdotool search --all --pid "$1" --name "$2" 2>/dev/null | head -n 1 || true; }
BARE_WIN="$(window_of "$BARE_PID" '^Bare SDL2 loop$')"
BARE0_WIN="$(window_of "$BARE0_PID" '^Bare SDL2 loop$')"
TEXT_WIN="$(window_of "$TEXT_PID" '^Bare SDL2 text$')"
if [ -z "$BARE_WIN" ] || [ -z "$BARE0_WIN" ] || [ -z "$TEXT_WIN" ] || ! find_window; then
  echo "game_frame_cost: a window did not open (bare loops: ${BARE_WIN:-none} ${BARE0_WIN:-none}, text: ${TEXT_WIN:-none})" >&2
  tail -n 3 "$WORK/out" "$WORK"/*.stats.out "$WORK/text.out" >&2
  exit 1
fi
# Side by side, not over each other.
xdotool windowmove "$WIN" 0 0
xdotool windowmove "$BARE_WIN" 560 0
xdotool windowmove "$BARE0_WIN" 1120 0
xdotool windowmove "$TEXT_WIN" 1680 0
xdotool windowfocus "$WIN"
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
counts() { awk '{print $2, $4, ($6 == "" ? 0 : $6)}' "$1" 2>/dev/null || echo "0 0 0"; }  # frames presents pixels
HZ=$(getconf CLK_TCK)
RESULTS="$WORK/results"
measure() {  # measure <screen>
  local g0 b0 z0 g1 b1 z1 gs0 gs1
  g0=$(ticks "$GAME_PID"); b0=$(ticks "$BARE_PID"); z0=$(ticks "$BARE0_PID"); gs0=$(counts "$WORK/game.stats")
  sleep "$SECS"
  g1=$(ticks "$GAME_PID"); b1=$(ticks "$BARE_PID"); z1=$(ticks "$BARE0_PID"); gs1=$(counts "$WORK/game.stats")
  echo "$1 $((g1 - g0)) $((b1 - b0)) $((z1 - z0)) $gs0 $gs1" >>"$RESULTS"
}
# Input as a player gives it, 10 a second for the measured seconds (and a little more).
N=$((SECS * 10 + 10))
# The day's words of the bundled year (the day of the same month and day), typed letter by
# letter and deleted again, as a player tries words: only words of plain letters A-Z.
TODAY="$(sed -n 's/.*TODAY: \([0-9]*\).*/\1/p' "$WORK/out" | head -n 1)"
KEYS="$(python3 - "$SRC/content/hexaletra.json" "${TODAY:4:4}" "$N" <<'PY'
import json, sys
docs = json.load(open(sys.argv[1]))["docs"]
day = next((d for d in docs if d["_id"].startswith("DAYS:") and d["_id"].endswith(sys.argv[2])), None)
words = [w for w in (day or {}).get("DICCIO", "").split(",") if w.isascii() and w.isalpha()] or ["A"]
keys = []
while len(keys) < int(sys.argv[3]):
    for w in words:
        keys += [c.lower() for c in w] + ["BackSpace"] * len(w)
print(" ".join(keys[: int(sys.argv[3])]))
PY
)"
typing() {  # ten keys a second
  # shellcheck disable=SC2086
  xdotool key --delay 100 $KEYS
}
scrolling() {  # the wheel over the word lists, ten steps a second, down then up
  xdotool mousemove --window "$WIN" $((540 * WIDTH / 1080)) $((1100 * HEIGHT / 1920))
  local left=$N
  while [ "$left" -gt 0 ]; do
    xdotool click --delay 100 --repeat 15 5
    xdotool click --delay 100 --repeat 15 4
    left=$((left - 30))
  done
}
while_doing() {  # while_doing <input function> <screen>
  "$1" & INPUT_PID=$!
  sleep 0.5; measure "$2"
  wait "$INPUT_PID" 2>/dev/null || true; INPUT_PID=""
  sleep 1
}
for round in $(seq "$ROUNDS"); do
  tap 135 1835; measure home
  tap 405 1835; measure play
  while_doing typing typing
  tap 160 1605; measure hints
  tap 540 1350; tap 675 1835; sleep 2; measure words
  while_doing scrolling scrolling
  # The profile settles a few seconds after the tab change: the still screen is measured after.
  tap 945 1835; sleep 3; measure profile
  tap 135 1835; sleep 31; measure home-idle
done
echo "$(uptime)"
printf '%-10s %9s %9s %9s %7s %12s %12s %11s\n' screen "game ms" "bare ms" "bare0 ms" ratio "game pres/s" "game wake/s" "kpx/present"
# Columns of a result line: screen, game, bare and bare0 ticks, then the game's frames,
# presents and pixels drawn before and after.
awk -v hz="$HZ" -v s="$SECS" '
  { n[$1]++; g[$1] += $2; b[$1] += $3; z[$1] += $4; gf[$1] += $8 - $5; gp[$1] += $9 - $6; gx[$1] += $10 - $7 }
  END {
    for (k in n) {
      t = s * n[k]; f = hz * t * 60 / 1000
      gm = g[k] / f; bm = b[k] / f; zm = z[k] / f; cheap = (bm < zm ? bm : zm)
      printf "%-10s %9.2f %9.2f %9.2f %7.2f %12.1f %12.1f %11.1f\n", k, gm, bm, zm, (cheap > 0 ? gm / cheap : 0),
        gp[k] / t, gf[k] / t, (gp[k] > 0 ? gx[k] / gp[k] / 1000 : 0)
    }
  }' "$RESULTS" | sort -k1,1
hwm() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }
G=$(hwm "$GAME_PID"); B=$(hwm "$BARE_PID"); Z=$(hwm "$BARE0_PID"); T=$(hwm "$TEXT_PID")
echo "peak memory (kB): game $G, bare loop $B, bare loop LP_NUM_THREADS=0 $Z, bare SDL2 + SDL_ttf text $T;" \
  "game / text $(awk -v g="$G" -v t="$T" 'BEGIN { printf "%.2f", g / t }')"
