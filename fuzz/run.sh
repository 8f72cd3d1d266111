#!/usr/bin/env bash
# Builds the fuzzing harnesses with clang (into build-fuzz/) and runs each of them for the
# given number of seconds (default 60), one after the other, on a working copy of its seed
# corpus (fuzz/corpus/<harness>/ is read, never written). The input of a fault is left in
# build-fuzz/findings/; the script fails when any harness found one.
#   bash fuzz/run.sh [seconds]
# With FUZZ_REPLAY=1 each harness only runs the inputs of its corpus once.
# Options for libFuzzer may follow the seconds (for instance -jobs=4 -workers=4).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
bash "$here/scripts/setup.sh" fuzz
jobs=$(nproc 2>/dev/null || echo 4)
build="$here/build-fuzz"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=None \
    "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only" >/dev/null
fi
cmake --build "$build" -j "$jobs" >"$build/build.log" 2>&1 || { tail -n 50 "$build/build.log"; exit 1; }

mkdir -p "$build/findings" "$build/work"
# A leak, a sanitizer report, an input slower than FUZZ_TIMEOUT seconds (1 by default) or more
# than 2 GB of memory is a fault.
timeout=${FUZZ_TIMEOUT:-1}
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for program in "$build"/*_fuzz; do
  name=$(basename "$program" _fuzz)
  seeds="$here/fuzz/corpus/$name"
  work="$build/work/$name"
  mkdir -p "$work" "$seeds"
  if [ "${FUZZ_REPLAY:-0}" = 1 ]; then echo "== $name: its corpus"; else echo "== $name: ${seconds} s"; fi
  if [ "${FUZZ_REPLAY:-0}" = 1 ]; then
    # Each input of the corpus once, nothing new: the same inputs on every machine.
    limit=-runs=0
  else
    limit=-max_total_time="$seconds"
  fi
  if ! "$program" "$work" "$seeds" "$limit" -timeout="$timeout" -rss_limit_mb=2048 \
       -artifact_prefix="$build/findings/$name-" -print_final_stats=1 "$@" >"$build/work/$name.log" 2>&1; then
    tail -n 60 "$build/work/$name.log"
    echo "== $name found a fault; the input is in $build/findings/"
    status=1
    continue
  fi
  grep -E "^stat::number_of_executed_units|^Done " "$build/work/$name.log" || true
done
exit $status
