#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) and
# runs the case reader's target. Usage: scripts/fuzz.sh [libFuzzer options...]
# e.g. scripts/fuzz.sh -runs=1000000   or   scripts/fuzz.sh -max_total_time=60
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKASPOR_FUZZ=ON \
    -DVELKASPOR_TESTS=OFF -DVELKASPOR_BENCH=OFF -DVELKASPOR_DESKTOP=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target fuzz_case_reader
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp fuzz/corpus/* "$WORK/"
"$BUILD/fuzz/fuzz_case_reader" -dict=fuzz/case.dict -max_len=4096 -timeout=10 "$@" "$WORK"
