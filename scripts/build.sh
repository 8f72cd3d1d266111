#!/usr/bin/env bash
# Configures (once) and builds the project into build/; with --sanitize as its first word,
# the build with the address and undefined-behaviour sanitizers into build-asan/.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
jobs=$(nproc 2>/dev/null || echo 4)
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
