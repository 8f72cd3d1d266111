#!/usr/bin/env bash
# Configures (once) and builds the project into build/; with --sanitize as its first word,
# the build with the address and undefined-behaviour sanitizers into build-asan/.
# MIRVANTE_JOBS, when set, is the number of compile jobs at once (default: one a core).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=${MIRVANTE_JOBS:-}
if [ -z "$jobs" ]; then
  jobs=$(nproc 2>/dev/null || echo 4)
elif ! [[ "$jobs" =~ ^[1-9][0-9]{0,3}$ ]]; then
  echo "MIRVANTE_JOBS must be a whole number of jobs from 1 to 9999, not \"$jobs\"." >&2
  exit 2
fi
bash "$here/scripts/setup.sh"
dir="$here/build"
options=(-DCMAKE_BUILD_TYPE=Release)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  dir="$here/build-asan"
  # -O1 without debug information: several times quicker to build than an optimised build
  # with it, and the reports still name the functions (frame pointers are kept).
  options=(-DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1 -DMIRVANTE_SANITIZE=ON -DMIRVANTE_BENCH=OFF)
fi
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$dir" "${options[@]}" >/dev/null
fi
cmake --build "$dir" -j "$jobs" "$@"
