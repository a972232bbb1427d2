#!/usr/bin/env bash
# Builds the fixtures and every fuzz target with clang, as `cmake --preset
# fuzz` configures them (AddressSanitizer, UndefinedBehaviorSanitizer,
# libFuzzer coverage), so code that only clang refuses fails CI. Nothing runs
# here: the targets' seeds and kept inputs are replayed by the sanitizer
# build's tests (fuzz_*_corpus); long fuzzing runs happen outside CI.
# FUZZ_BUILD_DIR names another build folder (default build-fuzz), JOBS the
# number of compilers at once (default: one per core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# clang and its libFuzzer runtime, when a fresh machine lacks them.
packages=(clang libclang-rt-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
build=${FUZZ_BUILD_DIR:-build-fuzz}
t0=$(date +%s)
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
echo "fuzz build (clang): $(($(date +%s) - t0)) s"
