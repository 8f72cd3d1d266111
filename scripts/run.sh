#!/usr/bin/env bash
# Builds the program when needed, showing the build's progress, and runs it with the given
# arguments in the current folder.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
# The library's databases (Databases/magnetic_data.txt) are in the repository's data folder.
if [ -z "${KESTRANE:-}" ]; then
    export KESTRANE="$here/data"
fi
# The build's progress goes to the error stream, so that the program's own output (which a
# job may pipe on) holds only what the program writes.
if [ -x "$here/build/mirvante" ]; then
  echo "run.sh: bringing the build in $here/build up to date ..." >&2
else
  echo "run.sh: building the program in $here/build first (some minutes; MIRVANTE_JOBS=n limits the jobs) ..." >&2
fi
if ! bash "$here/scripts/build.sh" --target mirvante >&2; then
  echo "run.sh: the build failed (its messages are above); the program was not run." >&2
  exit 1
fi
exec "$here/build/mirvante" "$@"
