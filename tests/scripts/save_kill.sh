#!/usr/bin/env bash
# Kills a saving process 300 times at random instants; after every kill the save file
# must open cleanly and hold only values that were saved. Arguments: build dir, source dir.
set -euo pipefail
build="$1"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
"$build/tests/save_kill" "$folder" "${SAVE_KILLS:-300}"
