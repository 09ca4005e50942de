#!/usr/bin/env bash
# Builds the engine driver (Release) and runs a bundled example case through it.
#   scripts/run-example.sh [CASE]      (default: examples/water_single_pulse.vkc)
# The examples are copied to build/example-run first, so the run's files do
# not land in the source tree; a case path given by you is run where it is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVELKASPOR_TESTS=OFF -DVELKASPOR_BENCH=OFF \
    -DVELKASPOR_DESKTOP=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target velkaspor-run
if [ $# -ge 1 ]; then
    CASE=$1
else
    mkdir -p "$BUILD/example-run"
    cp examples/* "$BUILD/example-run/"
    CASE="$BUILD/example-run/water_single_pulse.vkc"
fi
set +e
"$BUILD/app/velkaspor-run" "$CASE"
status=$?
set -e
base="${CASE%.*}"
# velkaspor-run has named the report; the other products follow.
[ -f "$base.sav" ] && echo "Save file: $base.sav"
[ -f "$base.tbl" ] && echo "Plot table: $base.tbl"
if [ $status -eq 0 ]; then
    echo
    echo "First lines of the result table:"
    sed -n '/ RESULT TABLE/,/^$/p' "$base.res" | head -9
else
    echo "The run stopped with an error: see the end of the report."
fi
exit $status
