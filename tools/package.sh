#!/bin/sh
# Builds the Linux package: tools/package.sh [BUILD_DIR]
# Configures BUILD_DIR (default build-rel, Release) if needed, builds the app
# and writes BUILD_DIR/lumivarra_<version>_<arch>.deb; prints its path.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup.sh"
dir=${1:-"$here/build-rel"}
jobs=$(nproc 2>/dev/null || echo 2)
if [ -n "${LUMIVARRA_JOBS:-}" ] && [ "$LUMIVARRA_JOBS" -lt "$jobs" ]; then jobs=$LUMIVARRA_JOBS; fi
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DLUMIVARRA_BENCH=OFF >/dev/null
fi
cmake --build "$dir" --target lumivarra -j"$jobs"
(cd "$dir" && cpack -G DEB >/dev/null)
ls "$dir"/lumivarra_*.deb
