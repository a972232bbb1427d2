#!/usr/bin/env bash
# Builds the fixtures and every fuzz target with clang, so code that only
# clang refuses fails CI. Nothing runs here: the targets' seeds and kept
# inputs are replayed by the sanitizer build's tests (fuzz_*_corpus); long
# fuzzing runs (scripts/fuzz-long.sh) happen outside CI.
#
# By default (CI) the build is a compile check: the fuzz preset's sources,
# warnings and coverage flags, without the sanitizers and at -O0 -g0, which
# change no diagnostic of clang's and cost most of its compile time. --full
# builds the preset itself, as fuzzing needs it (AddressSanitizer,
# UndefinedBehaviorSanitizer, libFuzzer coverage), everything included.
# FUZZ_BUILD_DIR names another build folder (default build-fuzz-check, or
# build-fuzz with --full), JOBS the number of compilers at once (default:
# one per core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
full=0
[ "${1:-}" = "--full" ] && full=1
# clang and its libFuzzer runtime, when a fresh machine lacks them.
scripts/install-deps.sh clang libclang-rt-dev
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
t0=$(date +%s)
if [ $full -eq 1 ]; then
  build=${FUZZ_BUILD_DIR:-build-fuzz}
  cmake --preset fuzz -B "$build" >/dev/null
  cmake --build "$build" -j "${JOBS:-$(nproc)}"
else
  build=${FUZZ_BUILD_DIR:-build-fuzz-check}
  cmake --preset fuzz -B "$build" -DCLIENT_SANITIZE=OFF \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O0 -g0" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g0" >/dev/null
  # The program itself is left out: without a sanitizer runtime nothing
  # defines the coverage callbacks outside the fuzz targets.
  targets=(fixtures $(sed -n 's/^client_add_fuzz(\([a-z0-9_]*\) .*/fuzz_\1/p' fuzz/targets.cmake))
  cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${targets[@]}"
fi
echo "fuzz build (clang$([ $full -eq 1 ] || echo ', compile check')): $(($(date +%s) - t0)) s"
