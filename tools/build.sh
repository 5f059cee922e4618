#!/bin/sh
# Configures and builds into a build folder:
#   tools/build.sh DIR [--target NAME] [cmake options]
# --target builds only that target (and what it needs); default everything.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
target=""
if [ "${1:-}" = "--target" ]; then
    target=$2
    shift 2
fi
# LUMIVARRA_JOBS caps parallelism (several builds sharing one machine); never more than nproc.
jobs=$(nproc 2>/dev/null || echo 2)
if [ -n "${LUMIVARRA_JOBS:-}" ] && [ "$LUMIVARRA_JOBS" -lt "$jobs" ]; then jobs=$LUMIVARRA_JOBS; fi
cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
if [ -n "$target" ]; then
    cmake --build "$dir" -j"$jobs" --target "$target"
else
    cmake --build "$dir" -j"$jobs"
fi
