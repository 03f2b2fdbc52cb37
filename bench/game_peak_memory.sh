#!/usr/bin/env bash
# Peak memory (VmHWM) of the real game under Xvfb, and the size of its save file, on
# today's day as the bundled year holds it, on the largest day the game accepts (every
# text field at 64 KiB, 1,000 words today and yesterday, the document just under 1 MiB),
# and on a 7.5 MB day beyond the limits (refused: the game keeps retrying, nothing loads).
# The list of today's words is open (PALABRAS) while memory is read.
#   xvfb-run -a -s "-screen 0 1280x1024x24" bash bench/game_peak_memory.sh build/hexaletra
set -euo pipefail
BIN="$(realpath "$1")"
SRC="$(cd "$(dirname "$0")/.." && pwd)"
WORK="$(mktemp -d)"
PID=""
trap '[ -n "$PID" ] && kill "$PID" 2>/dev/null; rm -rf "$WORK"' EXIT

python3 - "$SRC/content/hexaletra.json" "$WORK" <<'PY'
import datetime, json, sys
path, work = sys.argv[1], sys.argv[2]
content = json.load(open(path, encoding="utf-8"))
t = datetime.date.today()
key = "DAYS:" + ("2023" if t.month <= 3 else "2022") + t.strftime("%m%d")
docs = content["docs"]
at = next((i for i, d in enumerate(docs) if d["_id"] == key), None)
if at is None:
    at = next(i for i, d in enumerate(docs) if d["_id"] == "DAYS:20220401")
day = docs[at]

def write(name, doc):
    docs[at] = doc
    with open(f"{work}/{name}.json", "w", encoding="utf-8") as f:
        json.dump(content, f, ensure_ascii=False, separators=(",", ":"))

write("bundled", day)
field = 64 * 1024
entry = "X" * 64
largest = dict(day)
largest.update({"DAY_ID": "D" * field, "YEAR": "Y" * field, "HISTORY": "H" * field,
                "DICCIO": ",".join([entry] * 999), "YESTERDAY": ",".join([entry] * 999)})
size = len(json.dumps(largest, ensure_ascii=False, separators=(",", ":")))
largest["EXTRA"] = "E" * (1024 * 1024 - size - 64)
write("largest", largest)
over = dict(day)
over["DICCIO"] = ",".join(["PALABRA"] * 937500)  # 7.5 MB of words
write("over", over)
PY

run() {  # run <name> <line that ends the start-up>
  local data="$WORK/data-$1"
  "$BIN" --data-dir "$data" --cache-dir "$WORK/cache" --db "$WORK/$1.json" \
    --site "file://$SRC/content/site" --ads none >"$WORK/$1.out" 2>&1 &
  PID=$!
  for _ in $(seq 300); do grep -q -- "$2" "$WORK/$1.out" 2>/dev/null && break; sleep 0.2; done
  grep -q -- "$2" "$WORK/$1.out" || { echo "$1: no \"$2\" line"; tail -5 "$WORK/$1.out"; exit 1; }
  sleep 3
  local win
  win="$(xdotool search --name '^Hexaletra$' | head -n 1)"
  eval "$(xdotool getwindowgeometry --shell "$win")"
  xdotool mousemove --window "$win" $((675 * WIDTH / 1080)) $((1835 * HEIGHT / 1920)) click 1
  sleep 3
  local hwm
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$PID/status")
  kill -TERM "$PID"
  wait "$PID" || true
  PID=""
  printf '%-8s document %8d bytes  peak %7d KiB  save.db %7d bytes  %s\n' "$1" \
    "$(python3 -c 'import json,sys; d=json.load(open(sys.argv[1]))["docs"]; print(max(len(json.dumps(x)) for x in d))' "$WORK/$1.json")" \
    "$hwm" "$(stat -c %s "$data/save.db" 2>/dev/null || echo 0)" "$(grep -m1 -o -- "$2.*" "$WORK/$1.out" | cut -c1-90)"
}
run bundled "Total Words: "
run largest "Total Words: "
run over "refused: "
