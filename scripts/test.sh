#!/usr/bin/env bash
# Builds once, optimised (-O2) with AddressSanitizer and UndefinedBehaviorSanitizer,
# the tests and benchmarks included, and runs every test there, so warnings and
# results that only the optimiser brings out show up.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
build=${BUILD_DIR:-build-test}
jobs=$(nproc)
t0=$(date +%s)
# Line tables only (-g1): the sanitizers' reports keep file and line, and the
# build is about a third faster than with full debug information. Asserts stay on.
# A unity build compiles a folder's sources eight at a time, so the headers,
# templates and fixtures they share are compiled once per batch, not per file.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLIENT_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1" -DCLIENT_TESTS=ON -DCLIENT_BENCH=ON \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 >/dev/null
cmake --build "$build" -j "$jobs"
t1=$(date +%s)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
ctest --test-dir "$build" -j "$jobs" --output-on-failure || status=$?
t2=$(date +%s)
echo "build: $((t1 - t0)) s, tests: $((t2 - t1)) s"
exit $status
