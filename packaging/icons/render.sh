#!/bin/sh
# Renders the app icon at the sizes the desktop uses (needs librsvg2-bin).
# The PNGs are committed; run this after changing lumivarra.svg.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
for size in 48 64 128 256 512; do
    rsvg-convert -w "$size" -h "$size" "$here/lumivarra.svg" -o "$here/lumivarra-$size.png"
done
