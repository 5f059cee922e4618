#!/bin/sh
# The web page in a real browser: installs what is missing (Emscripten,
# Chromium, Node.js; tools/setup.sh --web), builds the page
# (tools/web-build.sh), installs the pinned test driver (playwright-core,
# tools/web/package-lock.json) and runs tools/web/web-test.mjs, which serves
# the page on 127.0.0.1, taps through it in headless Chromium with touch
# events and reloads it. Screenshots go to DIR/web-test/.
#   tools/web-test.sh [DIR]     (default build-web/)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$here/build-web}
start=$(date +%s)
"$here/tools/web-build.sh" "$dir" >/dev/null
built=$(date +%s)
echo "web-test.sh: page built in $((built - start)) s"
if [ ! -d "$here/tools/web/node_modules/playwright-core" ]; then
    (cd "$here/tools/web" && npm ci --no-audit --no-fund --loglevel=error)
fi
# Hermetic: the browser's profile is a new folder; no user settings.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" \
    node "$here/tools/web/web-test.mjs" "$dir" "$dir/web-test"
echo "web-test.sh: browser test in $(($(date +%s) - built)) s"
