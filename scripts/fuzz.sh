#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) and
# runs one of them on a copy of its seed corpus.
# Usage: scripts/fuzz.sh [TARGET] [libFuzzer options...]
#   TARGET: case_reader (default), data_file or table_import
# e.g. scripts/fuzz.sh -runs=1000000   or   scripts/fuzz.sh data_file -max_total_time=60
set -euo pipefail
cd "$(dirname "$0")/.."
TARGET=case_reader
case "${1:-}" in
    case_reader|data_file|table_import) TARGET=$1; shift ;;
esac
BUILD=${BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKASPOR_FUZZ=ON \
    -DVELKASPOR_TESTS=OFF -DVELKASPOR_BENCH=OFF -DVELKASPOR_DESKTOP=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target "fuzz_$TARGET"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
case $TARGET in
    case_reader) cp fuzz/corpus/* "$WORK/"; EXTRA=(-dict=fuzz/case.dict) ;;
    data_file) cp fuzz/data_corpus/* "$WORK/"; EXTRA=() ;;
    table_import) cp fuzz/table_corpus/* "$WORK/"; EXTRA=() ;;
esac
"$BUILD/fuzz/fuzz_$TARGET" "${EXTRA[@]}" -max_len=4096 -timeout=10 "$@" "$WORK"
