#!/usr/bin/env bash
# The profile of moving frames of the real game under Xvfb, with valgrind's callgrind (perf
# does not run on every machine): the home screen with its emblem pulsing, then the play
# screen with the tips icon pulsing, and typing on it ten keys a second. Start-up is not counted: the instrumentation is
# switched on once the game is playable, for a number of seconds a screen. Mesa's
# rasteriser runs in the game's thread (LP_NUM_THREADS=0) so that its pixel work shows in
# the call tree. Prints per screen the frames and presents counted, the instructions a
# frame, the share of each library (the game's own code, libc, Mesa, SDL, the shaders Mesa
# compiled at run time) and the top of the profile; keeps the callgrind files in OUT.
#   xvfb-run -a -s "-screen 0 1280x1100x24" bash bench/game_profile.sh build [seconds] [out folder]
set -euo pipefail
BUILD="$(realpath "$1")"
SECS="${2:-20}"
OUT="$(mkdir -p "${3:-/tmp/hexaletra-profile}" && realpath "${3:-/tmp/hexaletra-profile}")"
source "$(dirname "$0")/game_bench.bash"
PID=""
trap 'kill $PID 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$WORK"' EXIT
rm -f "$OUT"/callgrind.*

game_args "$WORK/data"
LP_NUM_THREADS=0 HEXALETRA_FRAME_STATS="$WORK/stats" valgrind --tool=callgrind --instr-atstart=no \
  --callgrind-out-file="$OUT/callgrind.out" "$GAME" "${GAME_ARGS[@]}" >"$WORK/out" 2>&1 &
PID=$!
for _ in $(seq 600); do grep -q "Playable: " "$WORK/out" && break; sleep 0.5; done
grep -q "Playable: " "$WORK/out" || { echo "the game did not start:"; tail "$WORK/out"; exit 1; }
find_window
counts() { awk '{print $1, $2, $3, $4}' "$WORK/stats" 2>/dev/null || echo "frames 0 presents 0"; }  # the pixels drawn aside
profile() {  # profile <screen>: the seconds of that screen, dumped as callgrind.out.<n>
  local before after
  callgrind_control -z "$PID" >/dev/null 2>&1
  before=$(counts)
  callgrind_control -i on "$PID" >/dev/null 2>&1
  sleep "$SECS"
  callgrind_control -i off "$PID" >/dev/null 2>&1
  after=$(counts)
  callgrind_control -d "$1" "$PID" >/dev/null 2>&1
  echo "$1 $before $after" >>"$WORK/frames"
}
tap 135 1835 3; profile home  # the pulses rest after 30 s without input: each screen begins with a press
tap 405 1835 3; profile play
# Typing ten keys a second on the play screen: a few letters of a word and deleted again.
xdotool key --delay 100 $(for _ in $(seq $((SECS + 2))); do echo c a s a BackSpace BackSpace BackSpace BackSpace n o; done) &
TYPIST=$!
sleep 0.5; profile typing
kill "$TYPIST" 2>/dev/null || true; wait "$TYPIST" 2>/dev/null || true
kill -TERM "$PID"; wait "$PID" || true; PID=""
echo "$(uptime)"

n=0
while read -r screen _ f0 _ p0 _ f1 _ p1; do
  n=$((n + 1))
  file="$OUT/callgrind.out.$n"
  frames=$((f1 - f0))
  echo
  echo "== $screen: $frames frames, $((p1 - p0)) presents in $SECS s under callgrind ($file)"
  callgrind_annotate --auto=no --threshold=100 "$file" | python3 -c '
import collections, re, sys
frames = max(1, int(sys.argv[1]))
by, total = collections.Counter(), 0
for line in sys.stdin:
    m = re.match(r"\s*([\d,]+) \(\s*[\d.]+%\)\s+(.*)$", line)
    if not m:
        continue
    ir, what = int(m.group(1).replace(",", "")), m.group(2)
    if "PROGRAM TOTALS" in what:
        total = ir
        continue
    ob = re.search(r"\[([^\]]*)\]\s*$", what)
    # Without an object: code of the game inlined from another of its files (or headers).
    name = ob.group(1).rsplit("/", 1)[-1] if ob else ("hexaletra" if "hexaletra::" in what else "unattributed")
    if name == "???":
        name = "code compiled at run time (Mesa shaders)"
    elif name == "hexaletra":
        name = "the game"
    by[name] += ir
print("%.1f M instructions a frame" % (total / frames / 1e6))
for name, ir in by.most_common(8):
    print("  %5.1f %%  %s" % (100.0 * ir / total, name))
' "$frames"
  echo "  top functions, inclusive:"
  callgrind_annotate --auto=no --inclusive=yes "$file" | grep -E '^ *[0-9,]+ \(' | grep -v 'PROGRAM TOTALS' |
    sed -n '1,40p' | grep -E 'hexaletra::|SDL_|gl[A-Z]|XPutImage|memcpy' | head -n 16 | cut -c1-160
done <"$WORK/frames"
