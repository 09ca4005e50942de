#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) and
# runs one of them on a copy of its seed corpus.
# Usage: scripts/fuzz.sh [TARGET] [libFuzzer options...]
#   TARGET: case_reader (default), data_file, table_import, job_file or
#           settings_file (the last two run inside the desktop program, so the
#           desktop is built too, offscreen)
# e.g. scripts/fuzz.sh -runs=1000000   or   scripts/fuzz.sh data_file -max_total_time=60
set -euo pipefail
cd "$(dirname "$0")/.."
TARGET=case_reader
case "${1:-}" in
    case_reader|data_file|table_import|job_file|settings_file) TARGET=$1; shift ;;
esac
DESKTOP=OFF
case $TARGET in job_file|settings_file) DESKTOP=ON ;; esac
BUILD=${BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKASPOR_FUZZ=ON \
    -DVELKASPOR_TESTS=OFF -DVELKASPOR_BENCH=OFF -DVELKASPOR_DESKTOP=$DESKTOP >/dev/null
cmake --build "$BUILD" -j "${FUZZ_BUILD_JOBS:-$(nproc)}" --target "fuzz_$TARGET"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
case $TARGET in
    case_reader) cp fuzz/corpus/* "$WORK/"; EXTRA=(-dict=fuzz/case.dict) ;;
    data_file) cp fuzz/data_corpus/* "$WORK/"; EXTRA=() ;;
    table_import) cp fuzz/table_corpus/* "$WORK/"; EXTRA=() ;;
    job_file) cp fuzz/job_corpus/* "$WORK/"; EXTRA=(-dict=fuzz/job.dict) ;;
    settings_file) cp fuzz/settings_corpus/* "$WORK/"; EXTRA=(-dict=fuzz/settings.dict) ;;
esac
# Qt keeps caches (fonts, styles) that outlive an input; they are no leak
# of the readers.
case $TARGET in
    job_file|settings_file) export QT_QPA_PLATFORM=offscreen
        export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan_qt.supp} ;;
esac
"$BUILD/fuzz/fuzz_$TARGET" "${EXTRA[@]}" -max_len=4096 -timeout=10 "$@" "$WORK"
