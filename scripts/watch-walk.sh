#!/usr/bin/env bash
# Builds and opens the walking session in a real window: the scripted server
# runs inside the program on 127.0.0.1, the client logs in on the sample
# installation (written into watch-walk-install/), a scripted click walks the
# character and another character walks at the server's word. Close the
# window to end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
build=${BUILD_DIR:-build-watch}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLIENT_TESTS=ON \
  -DCLIENT_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target watch_walk
exec "$build/tests/e2e/watch_walk" "$@"
