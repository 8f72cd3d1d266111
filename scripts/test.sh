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

# Checks of files the program may not write (a read-only folder or file): modes do not bind
# the superuser, so a run as root leaves them out of the ctest run and runs them as the
# unprivileged user nobody, where that user can reach the tree (the builds are made in it);
# elsewhere they run with the rest (and skip as root).
unprivileged_tests=(
  test_src_tolva_id:TolvaId.AFileThatCannotBeWrittenChangesNeither
  test_src_fst_writer:FstWriterTest.AFolderWithoutWritePermissionKeepsItsFile
  test_cli_latex_guide_cli:LatexGuideCli.FolderWithoutWritePermissionIsTold
  test_src_settings:SettingsTest.TheFileIsOnlyRead
  test_src_squeeze:SqueezeFileTest.AFileThatCannotBeOpenedChangesNothing
  test_base_units:UnitsTest.AWholeFileIsRefusedInAReadOnlyFolderOrOverAReadOnlyFile
  test_cli_whole_files:WholeFilesReadOnly.AFolderOrFileWithoutWritePermissionIsNamedAsTheCause
  test_cli_unreadable_inputs:UnreadableInputs.AFileWithoutReadPermissionNamesTheCause
  test_base_units:UnitsTest.ARewriteOfAFileThatCannotBeWrittenLeavesItAndItsUnitAsTheyWere
  test_src_output_cif:OutputCifTest.AFileThatCannotBeGivenBackCostsTheRefusedLinesAlone
  test_cli_whole_files:WholeFilesReadOnly.ASessionCifMadeReadOnlyGoesOnTakingTheLaterItems
)
as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
exclude_unprivileged=""
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null 2>&1 &&
   "${as_nobody[@]}" test -r "$here/scripts/test.sh" -a -x "$here/tests/data" 2>/dev/null; then
  for entry in "${unprivileged_tests[@]}"; do
    exclude_unprivileged="$exclude_unprivileged|^${entry#*:}\$"
  done
fi
run_unprivileged() {  # build folder
  [ -n "$exclude_unprivileged" ] || return 0
  echo "-- The read-only folder and file checks, as the user nobody"
  local home failed=0 entry
  home=$(mktemp -d)
  chown nobody:nogroup "$home"
  for entry in "${unprivileged_tests[@]}"; do
    (cd "$home" && HOME="$home" TMPDIR="$home" "${as_nobody[@]}" "$1/tests/${entry%%:*}" --gtest_filter="${entry#*:}" \
      --gtest_brief=1) || failed=1
  done
  rm -rf "$home"
  return $failed
}

# A build that failed in the background runs again in the foreground, so that its errors
# show, after the free disk and memory, which a failure of the machine's and not of the
# code's shows in.
retry_build() {  # what failed, then build.sh's words
  echo "== The $1 build failed in the background; free disk and memory now:"
  df -h "$here" | tail -n 1
  grep '^MemAvailable:' /proc/meminfo || true
  shift
  bash "$here/scripts/build.sh" "$@"
}
wait "$normal" || retry_build normal
echo "== Tests of the normal build"
(cd "$here/build" && ctest --output-on-failure -j "$jobs" ${exclude_unprivileged:+-E "${exclude_unprivileged#|}"})
run_unprivileged "$here/build"

wait "$sanitize" || retry_build sanitizer --sanitize
echo "== Tests of the sanitizer build (address, undefined behaviour)"
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The tests of refused allocations (more memory than any machine has, or an address space
# held tight): under the sanitizer the allocator must hand back its refusal, as the system
# allocator does, instead of ending the program.
refused='^(HklArraysTest.ExhaustedMemoryIsReportedNotThrown|AtomListStorage.AFailedAllocationGivesAnEmptyListAndItsMessage|MatrixRank.FailuresGiveRankZeroWithTheFlag|SortMemory.AWorkArrayThatCannotBeHadIsReported|Rmerge.ScratchThatCannotBeHadStopsWithTheAllocationReport)$'
# A sanitizer test process holds some 400 MB of its own, as does each program run it starts:
# no more tests at once than the memory free now holds, one a gigabyte (the fuzzing
# harnesses may still be building beside them).
free_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)
sanitize_jobs=$jobs
if [ -n "$free_kb" ] && [ $((free_kb / 1048576)) -lt "$sanitize_jobs" ]; then
  sanitize_jobs=$((free_kb / 1048576))
fi
[ "$sanitize_jobs" -ge 1 ] || sanitize_jobs=1
cd "$here/build-asan"
ctest --output-on-failure -j "$sanitize_jobs" -E "$refused${exclude_unprivileged}"
ASAN_OPTIONS="$ASAN_OPTIONS:allocator_may_return_null=1" ctest --output-on-failure -R "$refused"
run_unprivileged "$here/build-asan"
