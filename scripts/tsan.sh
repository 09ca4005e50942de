#!/usr/bin/env bash
# Builds the programs and the tests that start analyses with ThreadSanitizer
# and runs those tests: no run's worker may touch the case data the
# interface holds, nor the interface the worker's. The first race stops the test.
#   scripts/tsan.sh [extra ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD=${BUILD_DIR:-build-tsan}
JOBS=${JOBS:-$(nproc)}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DVELKASPOR_TSAN=ON -DVELKASPOR_DESKTOP=ON \
    -DVELKASPOR_BENCH=OFF >/dev/null
TARGETS=(velkaspor-run test_runs test_program test_jobs test_layout test_graph_mouse)
cmake --build "$BUILD" -j "$JOBS" --target "${TARGETS[@]}"
# The tests that start a run: the analysis and job tests, every way a run
# ends with the timers that fire behind its boxes, Stop, the user's case
# kept through a job, resizing and page switching during a run, the
# drawings deferred to a run's end.
PATTERN='^(AnalysisRun|ComparisonBlock|Job|Progress|LongTitle|RunResize|EveryWay/RunEndings|RunCopy|RunStop|DroppedLines\.ARunJob|LayoutTest\.AResizeDuringARun|GraphMouse\.DeferredDrawings)'
cd "$BUILD"
# Qt is not built with ThreadSanitizer: the suppressions name only its own
# and the system libraries' internals.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/../tests/tsan_qt.supp ${TSAN_OPTIONS:-}"
ctest --output-on-failure -j "$JOBS" -R "$PATTERN" "$@"
