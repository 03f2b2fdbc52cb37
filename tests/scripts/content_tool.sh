#!/usr/bin/env bash
# hexaletra-content from the outside: exit codes, help, check on the bundled year and
# on a broken file, the bundled year rebuilt byte for byte from the committed word list,
# credentials kept out of output.
# Arguments: the build folder and the source folder.
# shellcheck source=content_tool_session.bash
source "$(dirname "$0")/content_tool_session.bash"

# Runs the tool; expects exit code $1; keeps output in $WORK/out and $WORK/err.
expect() {
  local want="$1"; shift
  "$TOOL" "$@" >"$WORK/out" 2>"$WORK/err"
  local got=$?
  cat "$WORK/out" "$WORK/err" >>"$WORK/all"
  [ "$got" -eq "$want" ] || fail "hexaletra-content $* exited $got, expected $want: $(cat "$WORK/err")"
}

# Usage errors are 2, help is 0 on every verb.
expect 2
expect 2 frobnicate
expect 2 check
expect 2 build --out "$WORK/x.json"
expect 2 build --seed minus --out "$WORK/x.json"
expect 2 publish "$SRC/content/hexaletra.json"
for verb in "" words measure build check publish; do
  expect 0 $verb --help
  grep -q "Usage:" "$WORK/out" || fail "$verb --help prints no usage"
done

# The bundled year passes.
expect 0 check "$SRC/content/hexaletra.json"
grep -q "no faults" "$WORK/out" || fail "check of the bundled year says: $(cat "$WORK/out")"

# A broken day is named, with exit 1; an unreadable file is a failure too.
sed 's/"MAINLETTER":"\([A-Z]\)"/"MAINLETTER":"\1\1"/' "$SRC/content/hexaletra.json" | head -c 100000000 >"$WORK/broken.json"
expect 1 check "$WORK/broken.json"
grep -q '^DAYS:20220401 MAINLETTER: has 2 characters, needs one letter$' "$WORK/out" ||
  fail "check did not name the broken centre letter: $(head -3 "$WORK/out")"
expect 1 check "$WORK/none.json"
grep -q "cannot read" "$WORK/err" || fail "no message for a missing file"
expect 1 build --words "$WORK/none.txt" --seed 1 --out "$WORK/x.json"
[ ! -e "$WORK/x.json" ] || fail "a failed build left a file behind"
expect 1 words --package "$WORK/none" --out "$WORK/x.txt" --main-out "$WORK/m.txt"
grep -q "cannot read $WORK/none/commonWords.json" "$WORK/err" || fail "words with no sources: $(cat "$WORK/err")"
[ ! -e "$WORK/x.txt" ] || fail "a failed words run left a file behind"
expect 1 measure "$WORK/broken.json"
grep -q "faults" "$WORK/err" || fail "measure of a faulty file: $(cat "$WORK/err")"
[ ! -e "$WORK/x.json" ] || fail "a failed build left a file behind"

# A list too small for a year fails with a message and writes nothing.
printf 'refugio\nfuego\ngiro\n' >"$WORK/small.txt"
expect 1 build --words "$WORK/small.txt" --seed 1 --out "$WORK/x.json"
grep -q "366 are needed" "$WORK/err" || fail "small list: $(cat "$WORK/err")"
[ ! -e "$WORK/x.json" ] || fail "a failed build left a file behind"

# The bundled year is what its README's command makes from the committed word list.
CMD=$(grep -o 'hexaletra-content build [^`]*' "$SRC/content/README.md" | head -1)
[ -n "$CMD" ] || fail "content/README.md names no build command"
ARGS=${CMD#hexaletra-content }
ARGS=${ARGS//content\/hexaletra.json/$WORK/again.json}
(cd "$SRC" && eval "\"$TOOL\" $ARGS") >"$WORK/out" 2>"$WORK/err" || fail "rebuild failed: $(cat "$WORK/err")"
cmp -s "$WORK/again.json" "$SRC/content/hexaletra.json" || fail "the README's command does not give content/hexaletra.json"
(cd "$SRC" && eval "\"$TOOL\" $ARGS") >/dev/null 2>&1
cmp -s "$WORK/again.json" "$SRC/content/hexaletra.json" || fail "a second build differs"

# History lines from a CSV reach their days; a bad row stops the build with its line.
LIST="$SRC/tools/content/words.txt"
printf 'date,year,text
2022-04-02,1931,"Se funda, en Madrid, una revista"
01-15,1920,Otra línea
' >"$WORK/history.csv"
expect 0 build --words "$LIST" --seed 3 --history "$WORK/history.csv" --out "$WORK/h.json"
grep -q '"_id":"DAYS:20220402".*"HISTORY":"Se funda, en Madrid, una revista"' "$WORK/h.json" || fail "history of 2 April"
grep -q '"_id":"DAYS:20230115".*"YEAR":"1920"' "$WORK/h.json" || fail "year of 15 January"
grep -q '"_id":"DAYS:20220403".*"YEAR":"3 de abril"' "$WORK/h.json" || fail "a day without a row keeps its date"
expect 0 check "$WORK/h.json"
printf '2022-04-02,1931,a
02-30,1,b
' >"$WORK/bad.csv"
expect 1 build --words "$LIST" --seed 3 --history "$WORK/bad.csv" --out "$WORK/h2.json"
grep -q 'line 2: date "02-30" does not exist' "$WORK/err" || fail "bad history row: $(cat "$WORK/err")"

# Publish refuses what it cannot use, and never shows a password.
expect 2 publish "$SRC/content/hexaletra.json" --db "ftp://u:s3cr3tpass@127.0.0.1/db"
expect 2 publish "$SRC/content/hexaletra.json" --db "http://u:s3cr3tpass@127.0.0.1:1/"
expect 2 publish "$SRC/content/hexaletra.json" --db "http://127.0.0.1:1/db?x=1"
expect 1 publish "$SRC/content/hexaletra.json" --db "http://u:s3cr3tpass@127.0.0.1:1/hexaletra"
grep -q "127.0.0.1:1/hexaletra" "$WORK/err" || fail "publish does not say which database failed: $(cat "$WORK/err")"
HEXALETRA_DB_PASSWORD=envs3cr3t expect 1 publish "$SRC/content/hexaletra.json" --db "http://127.0.0.1:1/hexaletra"
expect 1 publish "$WORK/broken.json" --db "http://u:s3cr3tpass@127.0.0.1:1/hexaletra"
grep -q "nothing was uploaded" "$WORK/err" || fail "publish of a faulty file: $(tail -1 "$WORK/err")"
# Usage errors that repeat an argument: a database address where the file goes, or one without --db.
expect 1 check "http://u:s3cr3tpass@127.0.0.1:1/hexaletra"
expect 2 publish "$SRC/content/hexaletra.json" "http://u:s3cr3tpass@127.0.0.1:1/hexaletra" --db "http://127.0.0.1:1/x"
grep -q "http://127.0.0.1:1/hexaletra" "$WORK/err" || fail "the usage error no longer names the argument: $(cat "$WORK/err")"
for secret in s3cr3tpass envs3cr3t; do
  if grep -q "$secret" "$WORK/all"; then fail "a password reached the output"; fi
done

# Control characters from a file reach the terminal escaped: no escape sequence, no forged line.
printf '{"docs":[{"_id":"DAYS:\\u001b]0;pwned\\u0007\\u001b[2J\\nfake: no faults"}]}' >"$WORK/esc.json"
expect 1 check "$WORK/esc.json"
if grep -q $'\x1b\|\x07' "$WORK/out" "$WORK/err"; then fail "check printed a control character from the file"; fi
if grep -q '^fake: no faults' "$WORK/out"; then fail "a line break from the file started a line of its own"; fi
grep -qF 'DAYS:\x1b]0;pwned\x07\x1b[2J\nfake: no faults' "$WORK/out" || fail "the escaped id is not shown: $(head -2 "$WORK/out")"

finish content_tool
