#!/bin/sh
# Installs the packages needed to build and test Lumivarra on Debian 12.
#   tools/setup.sh         the native build and its tests
#   tools/setup.sh --web   also the web page's: Emscripten, Chromium and
#                          Node.js with npm (tools/web-build.sh, tools/web-test.sh)
# Idempotent: prints nothing and changes nothing when everything is present.
# Runs apt-get as root, or through sudo when started by another user.
set -eu

PACKAGES="build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libstb-dev
nlohmann-json3-dev libglm-dev libvorbis-dev libgles-dev libegl-dev libgl1-mesa-dri libgtest-dev
googletest libbenchmark-dev fonts-dejavu-core fonts-comfortaa fonts-quicksand
xvfb xauth sox python3 libgpiod-dev clang libclang-rt-14-dev"
if [ "${1:-}" = "--web" ]; then
    PACKAGES="$PACKAGES emscripten chromium"
    # Node.js may come from elsewhere (with its own npm); Debian's otherwise.
    if ! command -v npm >/dev/null 2>&1; then PACKAGES="$PACKAGES nodejs npm"; fi
fi

missing=""
for package in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    if [ "$status" != "install ok installed" ]; then
        missing="$missing $package"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
else
    echo "setup.sh: missing packages:$missing" >&2
    echo "setup.sh: run as root or install sudo" >&2
    exit 1
fi

echo "setup.sh: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update
# shellcheck disable=SC2086  # one word per package is intended
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
