#!/usr/bin/env bash
# Builds the client and runs it. Without --data-dir it plays from a small
# sample installation written beside the program at first start, and without
# --server (and --data-dir) against the demo server the program starts on
# 127.0.0.1. Other arguments go to the client (--server HOST:PORT, --headless,
# --dump-frame FILE, --fullscreen).
# The build tree (build-release) and its configuration (the preset "release":
# optimised, with the standard headers precompiled, in unity batches) are
# those of scripts/test.sh, so CI builds and tests exactly what this command
# runs; this command builds only the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
build=${BUILD_DIR:-build-release}
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target client
exec "$build/app/client" "$@"
