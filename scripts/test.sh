#!/usr/bin/env bash
# Builds everything and runs all tests.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
cd "$here/build"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 4)"
