#!/usr/bin/env bash
# Checks (or with --fix, applies) the project's clang-format style, one
# clang-format per core.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 200 clang-format -i
else
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 200 clang-format --dry-run --Werror
fi
