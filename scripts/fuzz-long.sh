#!/usr/bin/env bash
# Long fuzzing runs, outside CI: each target of a clang fuzz build (see
# scripts/fuzz-build.sh) runs from its seeds and kept inputs until it has
# tried RUNS inputs (default 1,000,000) or spent SECONDS_EACH seconds
# (default: no limit), on one core each, PARALLEL targets at a time
# (default 3), at the lowest priority. Prints one line per target: inputs a
# second of its processor time, inputs run, and "ok" or the report's first
# line. Reports and the inputs that caused them are left under OUT (default
# build-fuzz/long/). An input that runs past TIMEOUT seconds (default 25) or
# a process past RSS_MB MiB (default 2048) is a report too.
# Usage: scripts/fuzz-long.sh <seed folder> [target...]
#   <seed folder>: what fuzz_make_seeds wrote (one folder per target).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seeds=${1:?usage: fuzz-long.sh <seed folder> [target...]}
seeds=$(cd "$seeds" && pwd)
shift
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
out=${OUT:-$build/long}
runs=${RUNS:-1000000}
limit=${SECONDS_EACH:-0}
timeout=${TIMEOUT:-25}
rss=${RSS_MB:-2048}
mkdir -p "$out"
out=$(cd "$out" && pwd)  # each target runs in its own folder
if [ $# -eq 0 ]; then
  set -- $(cd "$build/fuzz" && ls fuzz_* | sed 's/^fuzz_//' | sort)
fi

run_one() {
  local t=$1 dir="$out/$1"
  rm -rf "$dir" && mkdir -p "$dir/new" "$dir/art"
  local corpora=("$dir/new")
  [ -d "$seeds/$t" ] && corpora+=("$seeds/$t")
  [ -d "$root/fuzz/corpus/$t" ] && corpora+=("$root/fuzz/corpus/$t")
  local rc=0 TIMEFORMAT='%U %S'
  { time (cd "$dir" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy nice -n 19 \
    "$build/fuzz/fuzz_$t" -runs="$runs" -max_total_time="$limit" -timeout="$timeout" -rss_limit_mb="$rss" -print_final_stats=1 \
    -close_fd_mask=3 -artifact_prefix="$dir/art/" "${corpora[@]}" >"$dir/log" 2>&1) \
    || rc=$?; } 2>"$dir/cpu"
  # The rate is per second of the target's own processor time: on a loaded
  # machine the wall clock says more of the load than of the target.
  local done rate result=ok
  done=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  rate=$(awk -v n="${done:-0}" '{ t = $1 + $2; if (t > 0) printf "%d", n / t }' "$dir/cpu")
  if [ "$rc" -ne 0 ]; then
    result=$(grep -m1 -E 'ERROR: |SUMMARY: |runtime error' "$dir/log" || echo "exit $rc")
  fi
  printf '%-28s %8s/s %9s  %s\n' "$t" "${rate:-?}" "${done:-?}" "$result"
}
export -f run_one
export out seeds root build runs limit timeout rss
printf '%s\n' "$@" | xargs -P "${PARALLEL:-3}" -I{} bash -c 'run_one {}'
