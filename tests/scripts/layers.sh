#!/usr/bin/env bash
# The layers hold: an include that goes up (or sideways) fails to build, one that goes
# down builds, and no source reaches past its include path with a relative path.
# Arguments: the build directory, the source directory.
set -u
build=$1
source=$2
probes=$build/layer_probes.txt
[ -f "$probes" ] || { echo "no $probes: configure the build first"; exit 1; }
failures=0
fail() {
    echo "FAIL: $1"
    [ -z "${2:-}" ] || echo "$2" | tail -5
    failures=$((failures + 1))
}
while IFS=: read -r kind target layer header; do
    [ -n "$kind" ] || continue
    out=$(cmake --build "$build" --target "$target" 2>&1)
    rc=$?
    if [ "$kind" = up ]; then
        if [ $rc -eq 0 ]; then
            fail "$layer reaches $header, a header of a layer above it"
        elif ! grep -q "fatal error: $header: No such file or directory" <<<"$out"; then
            fail "$layer including $header failed, but not for want of the header:" "$out"
        else
            echo "ok: $layer cannot include $header"
        fi
    elif [ $rc -ne 0 ]; then
        fail "$layer cannot include $header, a header of its own layer or one below:" "$out"
    else
        echo "ok: $layer includes $header"
    fi
done <"$probes"
# A path that climbs out of a folder would pass by the include roots.
if climbing=$(grep -rn '#include "\.\./' "$source/src"); then
    fail "includes by a relative path out of their folder:" "$climbing"
fi
[ $failures -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "all layer probes hold"
