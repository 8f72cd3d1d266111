#!/usr/bin/env bash
# Builds the program when needed and runs it with the given arguments in the current folder.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
# The library's databases (Databases/magnetic_data.txt) are in the repository's data folder.
if [ -z "${KESTRANE:-}" ]; then
    export KESTRANE="$here/data"
fi
bash "$here/scripts/build.sh" --target mirvante >/dev/null
exec "$here/build/mirvante" "$@"
