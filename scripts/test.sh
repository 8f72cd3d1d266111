#!/usr/bin/env bash
# Builds everything and runs all tests twice: the normal build (build/), then the build with
# the address and undefined-behaviour sanitizers (build-asan/), where any sanitizer report
# fails the test that met it. Both builds run at the same time; the normal tests run as soon
# as their build is done.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/setup.sh"
jobs=$(nproc 2>/dev/null || echo 4)

bash "$here/scripts/build.sh" --target all >/dev/null 2>&1 &
normal=$!
bash "$here/scripts/build.sh" --sanitize >/dev/null 2>&1 &
sanitize=$!

# The normal build again in the foreground when it failed, so that its errors show.
wait "$normal" || bash "$here/scripts/build.sh"
echo "== Tests of the normal build"
(cd "$here/build" && ctest --output-on-failure -j "$jobs")

wait "$sanitize" || bash "$here/scripts/build.sh" --sanitize
echo "== Tests of the sanitizer build (address, undefined behaviour)"
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The test that asks for more memory than any machine has: under the sanitizer the allocator
# must hand back its refusal, as the system allocator does, instead of ending the program.
oom='HklArraysTest.ExhaustedMemoryIsReportedNotThrown'
cd "$here/build-asan"
ctest --output-on-failure -j "$jobs" -E "^$oom\$"
ASAN_OPTIONS="$ASAN_OPTIONS:allocator_may_return_null=1" ctest --output-on-failure -R "^$oom\$"
