#!/bin/sh
# Installs what is missing, builds, and starts the app (full screen; pass
# --window for a window, --help for every option).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/tools/setup.sh"
"$here/tools/build.sh" "$here/build" -DLUMIVARRA_BENCH=OFF
exec "$here/build/lumivarra" "$@"
