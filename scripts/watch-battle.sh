#!/usr/bin/env bash
# Builds and opens the whole battle in a real window: the demo server of
# --demo-whole-battle runs inside the program on 127.0.0.1, the client logs in
# on the sample installation (written into watch-battle-install/), asks to
# fight the elder, and the scripted clicks strike him twice until he falls;
# the battle ends and the map shows the reward. Close the window to end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
build=${BUILD_DIR:-build-watch}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLIENT_TESTS=ON \
  -DCLIENT_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target watch_battle
exec "$build/tests/e2e/watch_battle" "$@"
