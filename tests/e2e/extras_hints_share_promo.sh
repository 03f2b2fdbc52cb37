#!/usr/bin/env bash
# The extras in the real game under Xvfb: a hint tip masks a word, a skipped house video
# gives nothing, a watched one reveals a word and another refills the tips, the share
# writes its picture, and the promotion icon fades in from an icon served on loopback and
# opens its store page through the URL opener (xdg-open replaced by a recorder on PATH).
#   extras_hints_share_promo.sh <hexaletra binary> <source dir>
set -euo pipefail

BIN="$(realpath "$1")"
SRC="$(realpath "$2")"

E2E_ARGS=("$@")
# shellcheck source=game_session.bash
source "$(dirname "$0")/game_session.bash"
e2e_needs xclip import convert sqlite3 python3
e2e_workspace
mkdir -p "$WORK/site/GAMES/HEXALETRA" "$WORK/site/icons" "$WORK/bin"
CACHE="$WORK/cache"
OPENED="$WORK/opened.txt"

# The web site on loopback: the connectivity check and a 200 x 200 promotion icon.
echo "Hexaletra" > "$WORK/site/GAMES/HEXALETRA/iTest.txt"
python3 - "$WORK/site/icons/promo.png" <<'PY'
import struct, sys, zlib
w = h = 200
rows = b"".join(b"\x00" + b"".join(bytes((230, 80 + x // 2, 40)) for x in range(w)) for _ in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) \
    + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
python3 - "$WORK/site" "$WORK/site.port" "$WORK/site.log" <<'PY' >"$WORK/site.out" 2>&1 &
import functools, http.server, sys
root, portfile, logfile = sys.argv[1:4]
class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, fmt, *args):
        with open(logfile, "a") as f:
            f.write(self.path + "\n")
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=root))
open(portfile + ".tmp", "w").write(str(server.server_port))
import os; os.rename(portfile + ".tmp", portfile)
server.serve_forever()
PY
SITE_PID=$!
E2E_PIDS+=("$SITE_PID")
for _ in $(seq 50); do [ -f "$WORK/site.port" ] && break; sleep 0.1; done
[ -f "$WORK/site.port" ] || fail "the loopback site did not start"
SITE="http://127.0.0.1:$(cat "$WORK/site.port")"
touch "$WORK/site.log"

# The bundled year with one promotion in its configuration; blanks after the commas as a
# list written by hand has them, and a Spanish one that the language filter passes over.
python3 - "$SRC/content/hexaletra.json" "$WORK/content.json" "$SITE" <<'PY'
import json, sys
src, dst, site = sys.argv[1:4]
data = json.load(open(src, encoding="utf-8"))
for d in data["docs"]:
    if d["_id"] == "CONFIG:DATA":
        d["ICONS"] = site + "/icons/promo.png, " + site + "/icons/promo.png"
        d["LANG"] = "EN,ES"
        d["URL_IOS"] = "https://apps.example.org/promo, https://apps.example.org/spanish"
        d["URL_AND"] = "https://play.example.org/promo, https://play.example.org/spanish"
json.dump(data, open(dst, "w", encoding="utf-8"), ensure_ascii=False)
PY

# xdg-open replaced by a recorder of its arguments, one a line.
cat > "$WORK/bin/xdg-open" <<SH
#!/bin/sh
for a in "\$@"; do printf '%s\n' "\$a" >> "$OPENED"; done
SH
chmod +x "$WORK/bin/xdg-open"

PATH="$WORK/bin:$PATH" "$BIN" --data-dir "$DATA" --cache-dir "$CACHE" --db "$WORK/content.json" \
  --site "$SITE" --ads house >"$LOG" 2>&1 &
GAME_PID=$!

saved() { sqlite3 "$DATA/save.db" "SELECT value FROM entries WHERE key='$1'"; }
found_words() {  # how many flags of today's array are set
  local hex
  hex=$(sqlite3 "$DATA/save.db" "SELECT hex(value) FROM entries WHERE key='aciertos'")
  python3 -c 'import sys; h=sys.argv[1]; print(sum(1 for i in range(0, len(h), 8) if h[i:i+8] != "00000000"))' "$hex"
}

e2e_wait_for_day

# Canvas points of the controls, as the game scene lays them out.
TAB_Y=1835 TAB_PLAY=405 TAB_PROFILE=945
ICONS_Y=1605 TIPS_X=160 REFILL_X=380 REVEAL_X=870
# The tips left close up around the middle: the first one left is the leftmost.
OWL_Y=790 OWL1_X=280 OWL2_X=410 OWL3_X=540
POPUP_CLOSE_X=540 POPUP_CLOSE_Y=1190 POPUP_CONFIRM_X=340
VIDEO_SKIP_X=540 VIDEO_SKIP_Y=1370
SHARE_X=280 SHARE_Y=1185
PROMO_X=540 PROMO_Y=1480

click $TAB_PLAY $TAB_Y 1

# A hint: the tip's log line carries the unmasked word; the popup shows it masked.
use_tip() {  # use_tip <owl x> <tip key>
  local before
  before=$(count_lines "WORD: ")
  click $TIPS_X $ICONS_Y 1
  click "$1" $OWL_Y 1.2
  [ "$(count_lines "WORD: ")" -eq $((before + 1)) ] || fail "tip $2 wrote no WORD line"
  [ "$(saved "$2")" = "0" ] || fail "tip $2 is not saved as used"
}
use_tip $OWL1_X tip01
shot hint
word=$(grep -F "WORD: " "$LOG" | tail -n 1 | sed 's/^WORD: //')
echo "e2e: the first hint is for $word"
click $POPUP_CLOSE_X $POPUP_CLOSE_Y 1

# The reveal video, skipped: nothing is found. Then watched to the end: one word more.
found=$(found_words)
click $REVEAL_X $ICONS_Y 1
click $POPUP_CONFIRM_X $POPUP_CLOSE_Y 1.5
shot video
click $VIDEO_SKIP_X $VIDEO_SKIP_Y 2.5
[ "$(found_words)" -eq "$found" ] || fail "a skipped video revealed a word"
click $REVEAL_X $ICONS_Y 1
click $POPUP_CONFIRM_X $POPUP_CLOSE_Y 6.5
[ "$(found_words)" -eq $((found + 1)) ] || fail "a watched video revealed no word ($(found_words) found)"
shot revealed
click $POPUP_CLOSE_X $POPUP_CLOSE_Y 2.5
echo "e2e: a watched video revealed a word; a skipped one did not"

# The last two tips, then the refill video brings all three back.
use_tip $OWL2_X tip02
click $POPUP_CLOSE_X $POPUP_CLOSE_Y 1
use_tip $OWL3_X tip03
click $POPUP_CLOSE_X $POPUP_CLOSE_Y 2.5
shot tips-used
click $REFILL_X $ICONS_Y 1
click $POPUP_CONFIRM_X $POPUP_CLOSE_Y 6.5
for key in tip01 tip02 tip03; do [ "$(saved $key)" = "1" ] || fail "$key is not refilled"; done
shot refilled
echo "e2e: a watched video refilled the three tips"

# The profile: the promotion fades in from the served icon; then the share.
click $TAB_PROFILE $TAB_Y 2
grep -qx "/icons/promo.png" "$WORK/site.log" || fail "the promotion icon was not downloaded"
shot profile-promo
# The icon's middle shows the served picture (orange to yellow), fully faded in.
pixel=$(convert "$SHOTS/profile-promo.png" -format '%[fx:int(255*p{270,742}.r)] %[fx:int(255*p{270,742}.b)]' info:)
read -r red blue <<<"$pixel"
{ [ "$red" -ge 200 ] && [ "$blue" -le 90 ]; } || fail "the promotion icon does not show its picture (red $red, blue $blue)"
click $PROMO_X $PROMO_Y 1.5
[ -f "$OPENED" ] || fail "the promotion opened nothing"
[ "$(cat "$OPENED")" = "https://apps.example.org/promo" ] || fail "the promotion opened '$(cat "$OPENED")'"
echo "e2e: the promotion icon was shown and opened its store page"

click $SHARE_X $SHARE_Y 1.5
has_line "share done: ¡He descubierto " || fail "no share line"
[ -f "$CACHE/Hexaletra.png" ] || fail "no share picture"
python3 - "$CACHE/Hexaletra.png" "$WW" "$WH" <<'PY' || fail "the share picture is not an RGB PNG of the window"
import struct, sys
b = open(sys.argv[1], "rb").read(33)
w, h, depth, colour = struct.unpack(">IIBB", b[16:26])
ok = b[:8] == b"\x89PNG\r\n\x1a\n" and (w, h) == (int(sys.argv[2]), int(sys.argv[3])) and depth == 8 and colour == 2
print("share picture:", w, "x", h, "depth", depth, "colour type", colour)
sys.exit(0 if ok else 1)
PY
cp "$CACHE/Hexaletra.png" "$SHOTS/share.png"
has_line "; text copied to the clipboard" || fail "the share sheet did not copy the text"
clip=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
[ "$clip" = "¡He descubierto 1 palabras!  ¡Supérame si puedes! ;) https://hexaletra.org" ] ||
  fail "the clipboard holds '$clip'"
echo "e2e: the share wrote an RGB PNG of the window's size"

end_process "$GAME_PID"
GAME_PID=""
end_process "$SITE_PID"
E2E_PIDS=()
echo "e2e: passed"
