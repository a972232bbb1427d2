#!/usr/bin/env bash
# Builds the benchmarks optimised (Release, no sanitizers) in their own build
# folder and runs every bench_* binary; arguments go to each of them, e.g.
# --benchmark_filter=Blit or --benchmark_repetitions=5.
#
# --goals (first argument) runs only the goal rows (BM_Goal_*), each binary
# pinned to one core (BENCH_CPU, default the last), and prints a table of
# goal, time, instructions per iteration and verdict; the remaining
# arguments go to the binaries. JOBS sets the build's parallel jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
goals=0
if [ "${1:-}" = "--goals" ]; then
  goals=1
  shift
fi
scripts/install-deps.sh
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
build=${BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLIENT_SANITIZE=OFF \
  -DCLIENT_TESTS=OFF -DCLIENT_BENCH=ON -DCLIENT_FUZZ=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
# Some benchmarks draw or play through SDL; no window or sound device is needed.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mapfile -t benches < <(find "$build/bench" -type f -name 'bench_*' -perm -u+x | sort)
if [ ${#benches[@]} -eq 0 ]; then
  echo "no bench_* binaries under $build/bench" >&2
  exit 1
fi
if [ $goals -eq 1 ]; then
  exec python3 scripts/bench_goals.py --cpu "${BENCH_CPU:-$(($(nproc) - 1))}" "${benches[@]}" \
    -- --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
fi
status=0
for b in "${benches[@]}"; do
  # A binary none of whose benchmarks match the filter is skipped (listing
  # prints nothing then); a listing that fails runs the binary as usual.
  if listed=$("$b" "$@" --benchmark_list_tests=true 2>/dev/null) && [ -z "$listed" ]; then
    continue
  fi
  echo "== $(basename "$b")"
  "$b" "$@" || status=$?
done
exit $status
