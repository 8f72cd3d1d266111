#!/usr/bin/env bash
# Builds the fuzzing harnesses with clang (into build-fuzz/) and runs each of them on a working
# copy of its seed corpus (fuzz/corpus/<harness>/ is read, never written). The input of a fault
# is left in build-fuzz/findings/; the script fails when any harness found one.
#   bash fuzz/run.sh [seconds]   each harness for the given number of seconds (default 60),
#                                exploring; what it finds new stays in build-fuzz/work/<harness>/
#                                for the next run
# Options for libFuzzer may follow the seconds (for instance -jobs=4 -workers=4).
# Two fixed runs, each harness starting from its committed corpus alone and bounded by a
# count of executions, not by the clock (the new inputs of the second can still differ a
# little between machines: coverage follows time-dependent texts and the folder's name):
#   FUZZ_REPLAY=1 bash fuzz/run.sh   each input of the corpus once, nothing new
#   FUZZ_CI=1 bash fuzz/run.sh       the corpus, then new inputs from seed 1 up to the number
#                                    of executions fuzz/ci-runs gives the harness (about 20 s
#                                    each on one core); CI's short run
# FUZZ_SEED=n starts the CI run's new inputs from seed n instead of 1 (to try other inputs
# of the same length locally).
# FUZZ_PARALLEL=n runs n harnesses at a time (default 1); FUZZ_TIMEOUT=s makes an input a
# fault when it takes more than s seconds (default 1).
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

replay=${FUZZ_REPLAY:-0}
ci=${FUZZ_CI:-0}
parallel=${FUZZ_PARALLEL:-1}
mkdir -p "$build/findings" "$build/work"
# A leak, a sanitizer report, an input slower than FUZZ_TIMEOUT seconds or more than 2 GB of
# memory is a fault.
timeout=${FUZZ_TIMEOUT:-1}
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The number of executions of a harness in the CI run.
ci_runs() {
  local runs
  runs=$(awk -v h="$1" '$1 == h { print $2 }' "$here/fuzz/ci-runs")
  if [ -z "$runs" ]; then
    echo "== $1 has no line in fuzz/ci-runs" >&2
    return 1
  fi
  echo "$runs"
}

# One harness; its log in build-fuzz/work/<harness>.log and its outcome (0 clean, 1 a fault)
# in build-fuzz/work/<harness>.status.
run_harness() {
  local program=$1 name work
  local limit=()
  name=$(basename "$program" _fuzz)
  local seeds="$here/fuzz/corpus/$name"
  mkdir -p "$seeds"
  if [ "$replay" = 1 ] || [ "$ci" = 1 ]; then
    # A fresh working folder: what earlier runs found must not change this one.
    work="$build/work/fixed/$name"
    rm -rf "$work"
  else
    work="$build/work/$name"
  fi
  mkdir -p "$work"
  if [ "$replay" = 1 ]; then
    limit=(-runs=0)
  elif [ "$ci" = 1 ]; then
    local runs
    runs=$(ci_runs "$name") || { echo 1 >"$build/work/$name.status"; return; }
    # No reloading of the corpus on a clock.
    limit=(-seed="${FUZZ_SEED:-1}" -runs="$runs" -reload=0)
  else
    limit=(-max_total_time="$seconds")
  fi
  if "${fixed[@]}" "$program" "$work" "$seeds" "${limit[@]}" -timeout="$timeout" -rss_limit_mb=2048 \
       -artifact_prefix="$build/findings/$name-" -print_final_stats=1 "${extra[@]}" >"$build/work/$name.log" 2>&1; then
    echo 0 >"$build/work/$name.status"
  else
    echo 1 >"$build/work/$name.status"
  fi
}

extra=("$@")
# The fixed runs without address-space randomisation where the system allows it: with it, two
# runs from the same seed try different inputs after a while (the addresses reach what the
# fuzzer learns from); without it, and without reloading, they try the same.
fixed=()
if { [ "$replay" = 1 ] || [ "$ci" = 1 ]; } && setarch "$(uname -m)" -R true 2>/dev/null; then
  fixed=(setarch "$(uname -m)" -R)
fi
names=()
for program in "$build"/*_fuzz; do
  name=$(basename "$program" _fuzz)
  names+=("$name")
  rm -f "$build/work/$name.status"
  if [ "$replay" = 1 ]; then echo "== $name: its corpus";
  elif [ "$ci" = 1 ]; then echo "== $name: its corpus and $(ci_runs "$name" || echo '?') executions from seed ${FUZZ_SEED:-1}";
  else echo "== $name: ${seconds} s"; fi
  run_harness "$program" &
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
done
wait

status=0
for name in "${names[@]}"; do
  log="$build/work/$name.log"
  if [ "$(cat "$build/work/$name.status" 2>/dev/null || echo 1)" != 0 ]; then
    tail -n 60 "$log" 2>/dev/null || true
    echo "== $name found a fault; the input is in $build/findings/"
    status=1
    continue
  fi
  echo "== $name: $(grep -E "^stat::number_of_executed_units" "$log" | awk '{print $2}') executions; $(grep -E "^Done " "$log" || true)"
done
exit $status
