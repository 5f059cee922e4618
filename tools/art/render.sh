#!/bin/sh
# Renders every SVG under tools/art/<Folder>/ to content/resources/<Folder>/<name>.png
# (the test scenes' art, folders EngineTest and Test*, to tests/data/content/resources/).
# The opaque full-screen backdrops listed in jpeg_width are written as
# <name>.jpg instead, at the width the screen needs (a 1920x1080 view; wider
# screens scale them up a little through ScreenCover), quality 90 with full
# colour resolution (no banding in the sky gradients, coloured stars stay
# crisp). The outputs are committed, so a plain build needs no generator;
# run this after changing an SVG (needs librsvg2-bin, and python3-pil for
# the JPEGs).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../content/resources"

jpeg_width() {
    case $1 in
        Backgrounds/Starfield | Mass/Background | Dimension/Background) echo 1920 ;;
        *) echo "" ;;
    esac
}

find "$here" -name '*.svg' | while read -r svg; do
    rel=${svg#"$here"/}
    case $rel in
        EngineTest/* | Test*/*) png="$here/../../tests/data/content/resources/${rel%.svg}.png" ;;
        *) png="$out/${rel%.svg}.png" ;;
    esac
    mkdir -p "$(dirname "$png")"
    width=$(jpeg_width "${rel%.svg}")
    if [ -n "$width" ]; then
        jpg="${png%.png}.jpg"
        rsvg-convert -w "$width" "$svg" -o "$jpg.tmp.png"
        /usr/bin/python3 -c 'import sys; from PIL import Image
Image.open(sys.argv[1]).convert("RGB").save(sys.argv[2], "JPEG", quality=90, subsampling=0, optimize=True)' "$jpg.tmp.png" "$jpg"
        rm -f "$jpg.tmp.png" "$png"
    else
        rsvg-convert "$svg" -o "$png"
    fi
done
