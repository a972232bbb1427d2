#!/usr/bin/env bash
# Builds the client and runs it. Without --data-dir it plays from a small
# sample installation written at first start, and without --server (and
# --data-dir) against the demo server the program starts on 127.0.0.1. Other
# arguments go to the client (--server HOST:PORT, --headless, --dump-frame
# FILE, --fullscreen).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
build=${BUILD_DIR:-build-release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLIENT_TESTS=OFF \
  -DCLIENT_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target client
exec "$build/app/client" "$@"
