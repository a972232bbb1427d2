#!/usr/bin/env bash
# Builds one watchable session (the target named first: watch_walk,
# watch_battle) and opens it in a real window; the other arguments go to it.
set -euo pipefail
target=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
# The build tree of scripts/run.sh, which holds the tests' programs too.
build=${BUILD_DIR:-build-release}
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target "$target"
exec "$build/tests/e2e/$target" "$@"
