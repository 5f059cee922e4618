#!/bin/sh
# Builds the web page into a folder (default build-web/): index.html,
# index.js, index.wasm and index.data, to be served as static files:
#   tools/web-build.sh [DIR]
#   python3 -m http.server -d build-web 8000   # then open http://127.0.0.1:8000/
# Installs Emscripten when missing (tools/setup.sh --web). Release build, the app only.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$here/build-web}
"$here/tools/setup.sh" --web
jobs=$(nproc 2>/dev/null || echo 2)
if [ -n "${LUMIVARRA_JOBS:-}" ] && [ "$LUMIVARRA_JOBS" -lt "$jobs" ]; then jobs=$LUMIVARRA_JOBS; fi
# Debian's Emscripten runs its JavaScript tools with the system's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" -j"$jobs" --target lumivarra
for f in index.html index.js index.wasm index.data; do
    if [ ! -s "$dir/$f" ]; then
        echo "web-build.sh: $dir/$f was not made" >&2
        exit 1
    fi
done
echo "$dir"
