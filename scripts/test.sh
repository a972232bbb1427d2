#!/usr/bin/env bash
# Builds the product twice in one tree and runs every test against both:
# - optimised (-O2) with -DNDEBUG, as players get it: the program scripts/run.sh
#   starts (the preset "release", build tree build-release, shared with it);
# - its sanitized twin (-O1, asserts on, AddressSanitizer and UBSan; libraries
#   <name>_san), with every test again (CTest names "san.<test>") and the fuzz
#   targets' replays of their seeds and kept inputs.
# The test code is compiled once and linked to both. The benchmarks are built
# and run briefly against the optimised product; header_check compiles each
# header on its own.
# TEST_FOLDERS="battle;world" builds and runs only those folders' tests (and
# the fuzz replays, benchmarks and the program's checks are left out).
# TEST_TIMES=FILE also appends the time of the build and of the test run to
# FILE.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
build=${BUILD_DIR:-build-release}
folders=${TEST_FOLDERS:-}
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0

t0=$(date +%s)
cmake --preset release -B "$build" "-DCLIENT_TEST_FOLDERS=$folders" >/dev/null
targets=(all)
only=()
if [ -n "$folders" ]; then
  # The test programs the configuration holds now are those of the folders.
  mapfile -t targets < <(ninja -C "$build" -t targets all |
    sed -n 's|^\(tests/[^:]*/test_[A-Za-z0-9_]*\): .*|\1|p')
  targets+=(write_test_sample)
  only=(-R '^(san\.)?(test_|e2e_|write_test_sample)')
fi
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
t1=$(date +%s)
ctest --test-dir "$build" -j "$jobs" --output-on-failure "${only[@]}" || status=$?
t2=$(date +%s)
times() {
  echo "$1"
  if [ -n "${TEST_TIMES:-}" ]; then echo "$1" >>"$TEST_TIMES"; fi
}
times "build (both products, tests once): $((t1 - t0)) s, tests (both): $((t2 - t1)) s"
# The failures scroll far above the end of a long log: name them again last, and
# run them once more so the log tells a flaky test from a broken one (the status
# stays failed either way).
failed=$build/Testing/Temporary/LastTestsFailed.log
if [ "$status" -ne 0 ] && [ -s "$failed" ]; then
  echo "failed: $(cut -d: -f2 "$failed" | tr '\n' ' ')"
  ctest --test-dir "$build" --rerun-failed --output-on-failure | tail -n 60 || true
  echo "failed: $(cut -d: -f2 "$failed" | tr '\n' ' ')"
fi
echo "build and tests: $(($(date +%s) - t0)) s"
exit $status
