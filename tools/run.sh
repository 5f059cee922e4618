#!/bin/sh
# Installs what is missing, builds the app (only the app: not the tests or
# the benchmarks), and starts it (full screen; pass --window for a window,
# --help for every option). --help needs no build once the app is built.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
app="$here/build/lumivarra"
for arg in "$@"; do
    case "$arg" in
        --help|-h) if [ -x "$app" ]; then exec "$app" "$@"; fi ;;
    esac
done
"$here/tools/setup.sh"
"$here/tools/build.sh" "$here/build" --target lumivarra -DLUMIVARRA_BENCH=OFF
exec "$app" "$@"
