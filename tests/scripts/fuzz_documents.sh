#!/usr/bin/env bash
# Builds the document fuzz target with clang in a folder of its own under the build
# folder and runs it for a bounded number of inputs from the seed corpus in fuzz/corpus.
# Arguments: the build folder and the source folder. FUZZ_RUNS overrides the count.
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
SRC="$(cd "$2" && pwd)"
RUNS="${FUZZ_RUNS:-200000}"
FUZZ_BUILD="$BUILD/fuzz-build"
command -v clang++ >/dev/null || { echo "FAIL: clang++ is needed for the fuzz target"; exit 1; }

cmake -S "$SRC" -B "$FUZZ_BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHEXALETRA_FUZZ=ON -DHEXALETRA_GAME=OFF -DHEXALETRA_TESTS=OFF -DHEXALETRA_BENCH=OFF >"$FUZZ_BUILD.configure.log" 2>&1 \
  || { cat "$FUZZ_BUILD.configure.log"; echo "FAIL: configuring the fuzz build"; exit 1; }
cmake --build "$FUZZ_BUILD" --target fuzz_documents -j15 >"$FUZZ_BUILD.build.log" 2>&1 \
  || { tail -50 "$FUZZ_BUILD.build.log"; echo "FAIL: building the fuzz target"; exit 1; }

# A working corpus that grows during the run; the seeds in the source tree stay as they are.
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cp "$SRC"/fuzz/corpus/* "$WORK/"
cd "$WORK"
if "$FUZZ_BUILD/fuzz/fuzz_documents" -runs="$RUNS" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 "$WORK" >"$WORK/fuzz.log" 2>&1; then
  grep -E "^(Done|stat::number_of_executed_units|stat::peak_rss_mb)" "$WORK/fuzz.log" || true
  echo "fuzz_documents: $RUNS inputs, no crash"
else
  tail -60 "$WORK/fuzz.log"
  ls "$WORK"/crash-* "$WORK"/leak-* "$WORK"/timeout-* 2>/dev/null && cp "$WORK"/crash-* "$WORK"/leak-* "$WORK"/timeout-* "$BUILD/" 2>/dev/null || true
  echo "FAIL: fuzz_documents found a problem (the input is copied into $BUILD)"
  exit 1
fi
