#!/bin/sh
# Installs what is missing, builds, and runs the whole test suite headless.
#   tools/test.sh             normal build (build/)
#   tools/test.sh --sanitize  address + undefined-behaviour sanitizers (build-asan/)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup.sh"
jobs=$(nproc 2>/dev/null || echo 2)

# Hermetic runs: no user folders, no audio or display devices.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

if [ "${1:-}" = "--sanitize" ]; then
    dir="$here/build-asan"
    "$here/tools/build.sh" "$dir" -DLUMIVARRA_SANITIZE=ON -DLUMIVARRA_BENCH=OFF
    # Mesa's software rasteriser leaks by design; leak checking would only report it.
    export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
    dir="$here/build"
    "$here/tools/build.sh" "$dir"
fi
cd "$dir"
ctest --output-on-failure -j"$jobs" --timeout 300
