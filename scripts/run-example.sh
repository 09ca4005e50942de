#!/usr/bin/env bash
# Builds the engine driver (Release) and runs a bundled example case through it.
#   scripts/run-example.sh [CASE]      (default: examples/water_single_pulse.vkc)
# The examples are copied to build/example-run first, so the run's files do
# not land in the source tree; a case path given by you is run where it is,
# as you typed it from the folder you are in.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
bash "$ROOT/scripts/deps.sh"
BUILD=${BUILD_DIR:-build}
case $BUILD in
    /*) ;;
    *) BUILD="$ROOT/$BUILD" ;;
esac
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVELKASPOR_TESTS=OFF -DVELKASPOR_BENCH=OFF \
    -DVELKASPOR_DESKTOP=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target velkaspor-run
if [ $# -ge 1 ]; then
    CASE=$1
else
    mkdir -p "$BUILD/example-run"
    cp "$ROOT"/examples/* "$BUILD/example-run/"
    CASE="$BUILD/example-run/water_single_pulse.vkc"
fi
set +e
announced=$("$BUILD/app/velkaspor-run" "$CASE")
status=$?
set -e
# velkaspor-run names the report only when it was written; the other
# products follow.
[ -n "$announced" ] && echo "$announced"
base="${CASE%.*}"
[ -f "$base.sav" ] && echo "Save file: $base.sav"
[ -f "$base.tbl" ] && echo "Plot table: $base.tbl"
if [ $status -eq 0 ]; then
    echo
    echo "First lines of the result table:"
    # Read to its end, not cut off by head: under pipefail a writer cut off
    # early would fail the script with SIGPIPE, depending on timing.
    sed -n '/ RESULT TABLE/,/^$/p' "$base.res" | sed -n '1,9p'
elif [ -n "$announced" ]; then
    echo "The run stopped with an error: see the end of the report."
fi
exit $status
