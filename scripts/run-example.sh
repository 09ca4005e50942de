#!/usr/bin/env bash
# Builds the engine driver (Release) and runs a bundled example case through it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVELKASPOR_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target velkaspor-run
CASE=${1:-examples/first_look.vkc}
set +e
"$BUILD/app/velkaspor-run" "$CASE"
status=$?
set -e
report="${CASE%.*}.res"
echo
echo "Report: $report"
exit $status
