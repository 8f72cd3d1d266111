#!/usr/bin/env bash
# Makes sure the build tools are present. Installs missing Debian packages when run as root,
# and says what is missing otherwise. With the word "fuzz" (the CI run) also clang and its fuzzer
# runtime, which only the fuzzing harnesses (fuzz/) need, and the two independent CIF readers
# (gemmi, PyCifRW) of tests/tools/cif_read.py, without which the CIF-reader checks are skipped;
# the program itself is built with g++.
set -u
need=()
command -v cmake >/dev/null 2>&1 || need+=(cmake)
command -v g++ >/dev/null 2>&1 || need+=(g++)
command -v make >/dev/null 2>&1 || need+=(make)
[ -e /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -e /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
if [ "${1:-}" = "fuzz" ]; then
  command -v clang++-14 >/dev/null 2>&1 || need+=(clang-14)
  ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || need+=(libclang-rt-14-dev)
  /usr/bin/python3 -c 'import gemmi' >/dev/null 2>&1 || need+=(python3-gemmi)
  /usr/bin/python3 -c 'import CifFile' >/dev/null 2>&1 || need+=(python3-pycifrw)
fi
if [ ${#need[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing missing packages: ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq "${need[@]}" >/dev/null || {
    echo "Could not install: ${need[*]}" >&2; exit 1; }
else
  echo "Missing packages: ${need[*]}. Install them (as root: apt-get install ${need[*]}) and run again." >&2
  exit 1
fi
