#!/usr/bin/env bash
# Compiles the fixtures and every fuzz target with clang, so code that only
# clang refuses fails CI. Nothing runs here: the targets' seeds and kept
# inputs are replayed by the sanitized twin's tests (fuzz_*_corpus); long
# fuzzing runs (scripts/fuzz-long.sh) happen outside CI.
#
# By default (CI) this is a compile check of the fuzz targets' and the
# fixtures' own sources only: the fuzz preset's warnings and coverage flags,
# without the sanitizers and at -O0 -g0, which change no diagnostic of
# clang's, and without the product they link (gcc compiles it twice already).
# --full builds the preset itself, as fuzzing needs it (AddressSanitizer,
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
  cmake --preset fuzz -B "$build" -DCLIENT_SANITIZE=OFF -DCLIENT_PCH=OFF \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O0 -g0" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g0" >/dev/null
  # The compile commands of the fuzz targets and of the fixtures, nothing
  # else: building their objects through ninja would build what they link.
  python3 - "$build" "${JOBS:-$(nproc)}" <<'PY'
import concurrent.futures, json, os, shlex, subprocess, sys
build, jobs = sys.argv[1], int(sys.argv[2])
commands = []
for c in json.load(open(os.path.join(build, "compile_commands.json"))):
    args = shlex.split(c["command"])
    out = c.get("output") or args[args.index("-o") + 1]
    if out.startswith(("fuzz/CMakeFiles/fuzz_", "fixtures/CMakeFiles/fixtures.dir/")):
        os.makedirs(os.path.join(c["directory"], os.path.dirname(out)), exist_ok=True)
        commands.append((c["command"], c["directory"], out))
if len(commands) < 100:
    sys.exit(f"fuzz-build: only {len(commands)} sources found to compile")
def compile_one(item):
    command, directory, out = item
    done = subprocess.run(command, shell=True, cwd=directory, capture_output=True, text=True)
    return out, done.returncode, done.stdout + done.stderr
failed = 0
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    for out, code, text in pool.map(compile_one, commands):
        if code != 0:
            failed += 1
            print(f"FAILED: {out}\n{text}", flush=True)
print(f"fuzz-build: {len(commands)} sources compiled, {failed} failed")
sys.exit(1 if failed else 0)
PY
fi
echo "fuzz build (clang$([ $full -eq 1 ] || echo ', compile check')): $(($(date +%s) - t0)) s"
