#!/usr/bin/env bash
# Builds every target with AddressSanitizer and UndefinedBehaviorSanitizer and runs all tests; then
# runs every example through the engine driver built with the same sanitizers at a Release build's
# optimisation, where the compiler makes code a Debug build does not.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD=${BUILD_DIR:-build-test}
JOBS=$(nproc)
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DVELKASPOR_SANITIZE=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS"
(cd "$BUILD" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$JOBS")

OPTIMISED="$BUILD-optimised"
cmake -S . -B "$OPTIMISED" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKASPOR_SANITIZE=ON -DVELKASPOR_DESKTOP=OFF \
    -DVELKASPOR_TESTS=OFF -DVELKASPOR_BENCH=OFF >/dev/null
cmake --build "$OPTIMISED" -j "$JOBS" --target velkaspor-run
examples=$(mktemp -d)
trap 'rm -rf "$examples"' EXIT
cp examples/* "$examples"/
for case in "$examples"/*.vkc; do
    if ! ASAN_OPTIONS=detect_leaks=1 "$OPTIMISED/app/velkaspor-run" "$case" >/dev/null; then
        echo "The optimised sanitizer build failed on $(basename "$case")" >&2
        exit 1
    fi
done
echo "Every example runs in the optimised sanitizer build"
