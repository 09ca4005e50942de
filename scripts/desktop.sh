#!/usr/bin/env bash
# Builds the desktop program (Release, Qt 6) and starts it.
#   scripts/desktop.sh [CASE]      (a case file .vkc or a job file .vkj to open)
# Shares build/ with run-example.sh: either can run first.
set -euo pipefail
# A relative case path is meant from the caller's folder, which is left below.
if [ $# -gt 0 ] && [ -n "$1" ] && [ "${1#/}" = "$1" ] && [ "${1#-}" = "$1" ]; then
    first="$PWD/$1"
    shift
    set -- "$first" "$@"
fi
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVELKASPOR_TESTS=OFF -DVELKASPOR_BENCH=OFF \
    -DVELKASPOR_DESKTOP=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target velkaspor
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display: set DISPLAY, or QT_QPA_PLATFORM=offscreen to start without one." >&2
    exit 2
fi
exec "$BUILD/app/velkaspor" "$@"
