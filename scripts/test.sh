#!/usr/bin/env bash
# Builds twice and runs the tests of both builds:
# 1. the product optimised (-O1) with AddressSanitizer and UndefinedBehaviorSanitizer,
#    asserts on, with every test, benchmark and fuzz replay; the whole suite runs there
#    (the benchmarks and the fuzz seed writers, built only here, have no unity batches);
# 2. optimised (-O2) without sanitizers and with -DNDEBUG, as players get it, with every
#    test, so a result that depends on the build shows. This is the configuration
#    (the preset "release") and the build tree (build-release) of scripts/run.sh.
#    It has no unity batches, so every source is compiled on its own there, and its
#    target header_check compiles each header on its own: a file that stops
#    compiling alone fails the build.
# NDEBUG_TESTS="" skips the second build; NDEBUG_TESTS="battle;world" runs only those
# folders' tests there. TEST_TIMES=FILE also appends the time of each build and test
# run to FILE.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
build=${BUILD_DIR:-build-test}
ndebug_build=${NDEBUG_BUILD_DIR:-build-release}
ndebug_tests=${NDEBUG_TESTS-all}
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
failed_dirs=()

t0=$(date +%s)
# Line tables only (-g1): the sanitizers' reports keep file and line in the
# product. The test and benchmark code itself is neither optimised nor given line
# tables (-O0 -g0): that took half of its compile time, the optimiser finds nothing
# there, and a failed check names its own file and line. A unity build compiles a
# folder's sources eight at a time, so the headers they share are compiled once.
# The web-service client is built, so its tests against a local responder run.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLIENT_SANITIZE=ON -DCLIENT_SHARED_LIBS=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" "-DCLIENT_TEST_CODE_FLAGS=-O0 -g0" \
  -DCLIENT_TESTS=ON -DCLIENT_BENCH=ON -DCLIENT_TEST_FOLDERS= -DCLIENT_WEB_SERVICE=ON \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 >/dev/null
cmake --build "$build" -j "$jobs"
t1=$(date +%s)
ctest --test-dir "$build" -j "$jobs" --output-on-failure || { status=$?; failed_dirs+=("$build"); }
t2=$(date +%s)
times() {
  echo "$1"
  if [ -n "${TEST_TIMES:-}" ]; then echo "$1" >>"$TEST_TIMES"; fi
}
times "sanitizer build: $((t1 - t0)) s, tests: $((t2 - t1)) s"

if [ -n "$ndebug_tests" ]; then
  targets=(all)
  only=()
  if [ "$ndebug_tests" = all ]; then
    ndebug_tests=
  else
    only=(-R '^test_')
    IFS=';' read -ra folders <<<"$ndebug_tests"
    targets=("${folders[@]/#/test_}")
  fi
  cmake --preset release -B "$ndebug_build" "-DCLIENT_TEST_FOLDERS=$ndebug_tests" >/dev/null
  cmake --build "$ndebug_build" -j "$jobs" --target "${targets[@]}"
  t3=$(date +%s)
  ctest --test-dir "$ndebug_build" -j "$jobs" --output-on-failure "${only[@]}" || { status=$?; failed_dirs+=("$ndebug_build"); }
  t4=$(date +%s)
  times "NDEBUG build: $((t3 - t2)) s, tests: $((t4 - t3)) s"
fi
# The failures scroll far above the end of a long log: name them again last, and
# run them once more so the log tells a flaky test from a broken one (the status
# stays failed either way).
for dir in "${failed_dirs[@]}"; do
  failed=$dir/Testing/Temporary/LastTestsFailed.log
  if [ -s "$failed" ]; then
    echo "failed in $dir: $(cut -d: -f2 "$failed" | tr '\n' ' ')"
    ctest --test-dir "$dir" --rerun-failed --output-on-failure | tail -n 60 || true
    echo "failed in $dir: $(cut -d: -f2 "$failed" | tr '\n' ' ')"
  fi
done
echo "build and tests: $(($(date +%s) - t0)) s"
exit $status
