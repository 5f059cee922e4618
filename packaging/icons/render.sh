#!/bin/sh
# Renders the app icon at the sizes the desktop uses, and the Android
# launcher icons (needs librsvg2-bin). The PNGs are committed; run this after
# changing lumivarra.svg.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
for size in 48 64 128 256 512; do
    rsvg-convert -w "$size" -h "$size" "$here/lumivarra.svg" -o "$here/lumivarra-$size.png"
done
res="$here/../../android/app/src/main/res"
for pair in mdpi:48 hdpi:72 xhdpi:96 xxhdpi:144 xxxhdpi:192; do
    density=${pair%%:*}
    size=${pair##*:}
    mkdir -p "$res/mipmap-$density"
    rsvg-convert -w "$size" -h "$size" "$here/lumivarra.svg" -o "$res/mipmap-$density/ic_launcher.png"
done
