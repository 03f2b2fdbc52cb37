# What the script tests of hexaletra-content share; sourced, not run (ctest runs the *.sh
# files of this folder). Arguments of the script: the build folder and the source folder.
#   BUILD, SRC, TOOL       the two folders and the content tool
#   WORK                   a temporary folder, removed at exit
#   fail <why>             counts a failed check and says why; the script goes on
#   finish <name>          "<name>: all checks passed" when none failed; exits 1 when any did
set -uo pipefail
BUILD="$1"
SRC="$2"
TOOL="$BUILD/tools/content/hexaletra-content"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
finish() {
  [ "$failures" -eq 0 ] && echo "$1: all checks passed"
  exit $((failures > 0))
}
