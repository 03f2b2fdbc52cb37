#!/usr/bin/env bash
# The committed word list and main words are what the command of content/README.md
# makes from the installed sources, byte for byte and the same on a second run. The
# sources must be the ones whose checksums content/README.md records; when one is
# missing or another version, the test says which and is skipped (exit 77).
# Arguments: the build folder and the source folder.
# shellcheck source=content_tool_session.bash
source "$(dirname "$0")/content_tool_session.bash"

# The recorded checksums: the fenced sha256 block of content/README.md.
awk '/^```sha256$/ {on = 1; next} /^```$/ {on = 0} on' "$SRC/content/README.md" >"$WORK/sums"
[ -s "$WORK/sums" ] || { echo "FAIL: content/README.md records no checksums of the word list's sources"; exit 1; }
if ! (cd "$SRC" && sha256sum --quiet -c "$WORK/sums") >"$WORK/check" 2>&1; then
  echo "note: the installed sources are not the recorded ones; the word list is not rebuilt:"
  sed 's/^/  /' "$WORK/check"
  exit 77
fi

CMD=$(grep -o 'hexaletra-content words [^`]*' "$SRC/content/README.md" | head -1)
[ -n "$CMD" ] || { echo "FAIL: content/README.md names no words command"; exit 1; }
ARGS=${CMD#hexaletra-content }
ARGS=${ARGS//tools\/content\/words.txt/$WORK/words.txt}
ARGS=${ARGS//tools\/content\/main-words.txt/$WORK/main-words.txt}
ARGS=${ARGS//tools\/content\/word-forms.txt/$WORK/word-forms.txt}
for run in first second; do
  (cd "$SRC" && eval "\"$TOOL\" $ARGS") >"$WORK/out" 2>"$WORK/err" || fail "$run run failed: $(cat "$WORK/err")"
  cmp -s "$WORK/words.txt" "$SRC/tools/content/words.txt" || fail "$run run: the words differ from tools/content/words.txt"
  cmp -s "$WORK/main-words.txt" "$SRC/tools/content/main-words.txt" ||
    fail "$run run: the main words differ from tools/content/main-words.txt"
  cmp -s "$WORK/word-forms.txt" "$SRC/tools/content/word-forms.txt" ||
    fail "$run run: the word forms differ from tools/content/word-forms.txt"
done

# The recorded figures of the bundled year are what measure says of it.
(cd "$SRC" && "$TOOL" measure content/hexaletra.json) >"$WORK/measure" 2>&1 || fail "measure failed: $(cat "$WORK/measure")"
while IFS= read -r line; do
  grep -qF -- "$line" "$SRC/content/README.md" || fail "content/README.md does not record: $line"
done < <(grep -E 'in the subtitles|in written Spanish|median|attached|a fifth|centre letters|most lists' "$WORK/measure" | sed 's/^ *//')

finish word_list
