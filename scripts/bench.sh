#!/usr/bin/env bash
# Builds the benchmarks optimised (Release, no sanitizers) in their own build
# folder and runs every bench_* binary; arguments go to each of them, e.g.
# --benchmark_filter=Blit or --benchmark_repetitions=5.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
build=${BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLIENT_SANITIZE=OFF \
  -DCLIENT_TESTS=OFF -DCLIENT_BENCH=ON -DCLIENT_FUZZ=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
# Some benchmarks draw or play through SDL; no window or sound device is needed.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mapfile -t benches < <(find "$build/bench" -type f -name 'bench_*' -perm -u+x | sort)
if [ ${#benches[@]} -eq 0 ]; then
  echo "no bench_* binaries under $build/bench" >&2
  exit 1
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
