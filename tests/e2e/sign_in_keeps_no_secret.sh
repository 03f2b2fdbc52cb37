#!/usr/bin/env bash
# Signing in to sync from AJUSTES, in the real window under Xvfb against PouchDB Server on
# loopback: the SINCRONIZAR row opens the form, the name and a password with a blank in it
# are typed on the keyboard (the password shows masked), the account is signed up and the
# day syncs; a found word goes up too. Then no credential is anywhere but in the credential
# file: not in a line of the game's output, not in hexaletra.log, not in the save database
# (nor its journal), not in any other file of the data folder, neither as typed nor as the
# Basic authorization it travels as. The credential file is owner-only. A restart syncs
# without signing in again; "cerrar sesión" forgets the file and keeps the progress.
# Screenshots of the row, the form and its status line go to SHOTS.
#   sign_in_keeps_no_secret.sh <hexaletra binary> <source dir>
set -euo pipefail

BIN="$(realpath "$1")"
SRC="$(realpath "$2")"

E2E_ARGS=("$@")
# shellcheck source=game_session.bash
source "$(dirname "$0")/game_session.bash"
# shellcheck source=pouch_server.bash
source "$(dirname "$0")/pouch_server.bash"
e2e_needs sqlite3 python3 node
e2e_workspace

NAME=ana
PASSWORD='hexa secreto 42'
# CouchDB's per-user database of "ana" (userdb- and the hex of the name), made as the
# operator's CouchDB would (couch_peruser); PouchDB Server makes none itself.
USERDB=userdb-616e61

pouch_start
[ "$(pouch_status PUT "/$USERDB")" = 201 ] || fail "the player's database could not be made"

# A plain word of today's list that the keyboard types as it is.
WORD=$(python3 - "$SRC/content/hexaletra.json" <<'PY'
import datetime, json, sys
docs = {d["_id"]: d for d in json.load(open(sys.argv[1], encoding="utf-8"))["docs"]}
t = datetime.date.today()
key = ("2023" if t.month <= 3 else "2022") + t.strftime("%m%d")
day = docs.get("DAYS:" + key) or docs["DAYS:20220401"]
words = (day["MAINWORD"] + "," + day["DICCIO"]).upper().replace(" ", "").split(",")
print(next(w for w in words[1:] if w and all("A" <= c <= "Z" for c in w)))
PY
)

start_game() {
  "$BIN" --data-dir "$DATA" --cache-dir "$WORK/cache" --db "$SRC/content/hexaletra.json" \
    --site "file://$SRC/content/site" --sync-server "$POUCH_URL" --ads none >"$LOG" 2>&1 &
  GAME_PID=$!
  e2e_wait_for_day
}

# Canvas points (1080 x 1920, y down). AJUSTES is 1010 units tall on a machine that cannot
# vibrate, and its SINCRONIZAR row sits above its first switch; the form is 1300 tall.
SETTINGS_X=140 SETTINGS_Y=70
SYNC_ROW_X=800 SYNC_ROW_Y=543
NAME_FIELD_Y=600
SIGN_OUT_Y=810

start_game
click $SETTINGS_X $SETTINGS_Y 1
shot sync-settings
click $SYNC_ROW_X $SYNC_ROW_Y 1.2
click 540 $NAME_FIELD_Y 0.5
xdotool type --delay 60 "$NAME"
xdotool key Return
xdotool type --delay 60 "$PASSWORD"
sleep 0.5
shot sync-form
# Enter to the address (left empty: the game's server), Enter again signs in.
xdotool key Return
sleep 0.3
xdotool key Return
wait_for 20 "the sign-up" has_line "Sync: a new player signed up on $POUCH_URL"
wait_for 20 "the first sync" has_line "Sync: done with $POUCH_URL/$USERDB"
sleep 1
shot sync-status

# The form and AJUSTES close with Escape; a word found on JUGAR goes up as well.
xdotool key Escape
sleep 0.8
xdotool key Escape
sleep 0.8
click 405 1835 1  # the PLAY tab
xdotool type --delay 60 "${WORD,,}"
xdotool key Return
wait_for 10 "the verdict on $WORD" has_line "Word found: $WORD,"
wait_for 20 "the word's sync" bash -c "[ \$(grep -cF 'Sync: done with' '$LOG') -ge 2 ]"
docs=$(pouch_request GET "/$USERDB/_all_docs?include_docs=true")
grep -qF "\"$WORD\"" <<<"$docs" || fail "the server's documents lack $WORD: $docs"
stop_game

# Where the password may be: in the credential file, owner-only, and nowhere else.
CREDENTIALS="$DATA/credentials.json"
[ -f "$CREDENTIALS" ] || fail "no credential file in the data folder"
mode=$(stat -c %a "$CREDENTIALS")
[ "$mode" = 600 ] || fail "the credential file's permissions are $mode, not 600"
grep -qF "$PASSWORD" "$CREDENTIALS" || fail "the credential file does not hold the password"
BASIC=$(printf '%s' "$NAME:$PASSWORD" | base64 -w0)
# grep: 0 found, 1 not found, anything else a file it could not read (which fails too).
for secret in "$PASSWORD" "$BASIC"; do
  status=0
  grep -rlF --exclude=credentials.json -e "$secret" "$DATA" || status=$?
  [ "$status" -eq 1 ] || fail "a credential is in the files above, or a file could not be read (grep: $status)"
  status=0
  grep -qF -e "$secret" "$LOG" || status=$?
  [ "$status" -eq 1 ] || fail "a credential is in the game's output (grep: $status)"
done
echo "e2e: files checked: $(cd "$DATA" && find . -type f ! -name credentials.json | sort | tr '\n' ' ')"
[ -s "$DATA/hexaletra.log" ] && [ -s "$DATA/save.db" ] || fail "the log or the save is missing: nothing was checked"
echo "e2e: the password is only in the credential file (mode $mode)"

# A restart syncs with the kept login, without signing in; signing out forgets it.
start_game
wait_for 20 "the restart's sync" has_line "Sync: done with $POUCH_URL/$USERDB"
has_line "Sync: signing in" && fail "the restart signed in again"
click $SETTINGS_X $SETTINGS_Y 1
click $SYNC_ROW_X $SYNC_ROW_Y 1.2
shot sync-signed-in
click 540 $SIGN_OUT_Y 1
wait_for 10 "the sign-out" has_line "Sync: signed out; the progress stays on this device"
[ ! -e "$CREDENTIALS" ] || fail "the credential file is still there after cerrar sesión"
stop_game
[ "$(saved todayScore)" -ge "${#WORD}" ] || fail "the progress did not stay after the sign-out"
status=0
grep -qF -e "$PASSWORD" "$LOG" || status=$?
[ "$status" -eq 1 ] || fail "a credential is in the game's output (grep: $status)"
echo "e2e: passed"
