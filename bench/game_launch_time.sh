#!/usr/bin/env bash
# Launch to playable of the real game under Xvfb, on the bundled year: from the moment the
# game is started to its log line "Playable: presses reach the screens" (the first frame
# whose input reaches the screens, not the start-up cover), against the sum of the waits
# the game must make: the splash's 5 s and its 0.5 s transition, the 1 s before the day
# fetch, the cover's 0.5 s pause and 1 s fade (8.0 s). Runs alternate between a fresh data
# folder and a copy of one with a saved game (today's main word found in an earlier run).
# Prints each run and the medians, split at the log lines that mark the steps: to the
# splash (window, save file, content, sounds), the splash (5.5 s), the game scene to the
# started day (1 s), the started day to playable (1.5 s).
#   xvfb-run -a -s "-screen 0 1280x1100x24" bash bench/game_launch_time.sh build [runs]
set -euo pipefail
export LC_ALL=C  # a decimal point in $EPOCHREALTIME
BUILD="$(realpath "$1")"
RUNS="${2:-5}"
source "$(dirname "$0")/game_bench.bash"
GAME_PID=""; READER_PID=""
trap 'kill $GAME_PID $READER_PID 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$WORK"' EXIT
WAITS=8.0

# launch <data folder> <output>: starts the game with each line of its output stamped with
# the seconds since the start; returns once it is playable (GAME_PID runs on).
launch() {
  rm -f "$WORK/lines"; mkfifo "$WORK/lines"
  local t0=$EPOCHREALTIME
  (while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done <"$WORK/lines" |
     awk -v t0="$t0" '{ $1 = sprintf("%.4f", $1 - t0); print; fflush() }' >"$2") &
  READER_PID=$!
  game_args "$1"
  "$GAME" "${GAME_ARGS[@]}" >"$WORK/lines" 2>&1 &
  GAME_PID=$!
  for _ in $(seq 300); do grep -q "Playable: " "$2" 2>/dev/null && return 0; sleep 0.1; done
  echo "no \"Playable\" line within 30 s:"; tail -5 "$2"; exit 1
}
stop() {
  kill -TERM "$GAME_PID"; wait "$GAME_PID" || true
  wait "$READER_PID" || true
  GAME_PID=""; READER_PID=""
}

# The saved game: today's main word found, the progress saved, the game ended.
read -r MAINWORD < <(python3 - "$SRC/content/hexaletra.json" <<'PY'
import datetime, json, sys
docs = {d["_id"]: d for d in json.load(open(sys.argv[1], encoding="utf-8"))["docs"]}
t = datetime.date.today()
key = ("2023" if t.month <= 3 else "2022") + t.strftime("%m%d")
print((docs.get("DAYS:" + key) or docs["DAYS:20220401"])["MAINWORD"].lower())
PY
)
launch "$WORK/saved" "$WORK/saving.out"
find_window
tap 405 1835 1
xdotool type --delay 80 "$MAINWORD"
xdotool key Return
sleep 2.5  # the score routine saves one second after the word
stop
[ -s "$WORK/saved/save.db" ] || { echo "no saved game"; exit 1; }

# mark <output> <text>: the seconds at the first line that holds the text.
mark() { awk -v t="$2" 'index($0, t) { print $1; exit }' "$1"; }
printf '%-6s %3s %10s %10s %10s %10s %10s %10s\n' game run "to splash" splash "to day" "to play" total "over"
for run in $(seq "$RUNS"); do
  for kind in fresh saved; do
    data="$WORK/data-$kind-$run"
    [ "$kind" = saved ] && cp -a "$WORK/saved" "$data"
    launch "$data" "$WORK/$kind-$run.out"
    stop
    out="$WORK/$kind-$run.out"
    splash=$(mark "$out" ": content ")  # the splash scene loads right after this line
    scene=$(mark "$out" "YESTERDAY: ")
    day=$(mark "$out" "Total Words: ")
    playable=$(mark "$out" "Playable: ")
    awk -v k="$kind" -v r="$run" -v a="$splash" -v b="$scene" -v c="$day" -v d="$playable" -v w="$WAITS" \
      'BEGIN { printf "%-6s %3d %10.0f %10.0f %10.0f %10.0f %10.0f %10.0f\n", k, r, a * 1000, (b - a) * 1000,
               (c - b) * 1000, (d - c) * 1000, d * 1000, (d - w) * 1000 }' | tee -a "$WORK/results"
  done
done
echo "$(uptime)"
echo "medians, ms (waits: splash 5500, to day 1000, to play 1500, total $WAITS s):"
for kind in fresh saved; do
  awk -v k="$kind" '$1 == k' "$WORK/results" | python3 -c '
import statistics, sys
rows = [list(map(float, l.split()[2:])) for l in sys.stdin]
print("%-6s %3s %s" % (sys.argv[1], "", " ".join("%10.0f" % statistics.median(c) for c in zip(*rows))))' "$kind"
done
