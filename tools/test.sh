#!/bin/sh
# Installs what is missing, builds, and runs the whole test suite headless.
#   tools/test.sh             plain build (build-test/)
#   tools/test.sh --sanitize  address + undefined-behaviour sanitizers (build-asan/)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup.sh"
# LUMIVARRA_JOBS caps parallelism (several builds sharing one machine); never more than nproc.
jobs=$(nproc 2>/dev/null || echo 2)
if [ -n "${LUMIVARRA_JOBS:-}" ] && [ "$LUMIVARRA_JOBS" -lt "$jobs" ]; then jobs=$LUMIVARRA_JOBS; fi

# Hermetic runs: no user folders, no audio or display devices.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

if [ "${1:-}" = "--sanitize" ]; then
    dir="$here/build-asan"
    # -O1 with line tables: readable sanitizer reports at a fraction of -O2's build time.
    "$here/tools/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DLUMIVARRA_SANITIZE=ON -DLUMIVARRA_BENCH=OFF
    # Mesa's software rasteriser leaks by design; leak checking would only report it.
    export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    # The screen-shape layouts run in one language per scene here (both in the plain pass).
    export LUMIVARRA_SHAPES_ONE_LANGUAGE=1
else
    dir="$here/build-test"
    # Unoptimised and without debug info: the suite is fast either way, and this
    # halves the build time on small machines.
    "$here/tools/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g0"
fi
cd "$dir"
ctest --output-on-failure -j"$jobs" --timeout 300
