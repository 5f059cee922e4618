#!/bin/sh
# Configures and builds into a build folder: tools/build.sh DIR [cmake options]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
# LUMIVARRA_JOBS caps parallelism (several builds sharing one machine); never more than nproc.
jobs=$(nproc 2>/dev/null || echo 2)
if [ -n "${LUMIVARRA_JOBS:-}" ] && [ "$LUMIVARRA_JOBS" -lt "$jobs" ]; then jobs=$LUMIVARRA_JOBS; fi
cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j"$jobs"
