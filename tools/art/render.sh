#!/bin/sh
# Renders every SVG under tools/art/<Folder>/ to content/resources/<Folder>/<name>.png
# (the test scenes' art, folders EngineTest and Test*, to tests/data/content/resources/).
# The PNGs are committed, so a plain build needs no rsvg-convert; run this after
# changing an SVG (needs librsvg2-bin).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../content/resources"
find "$here" -name '*.svg' | while read -r svg; do
    rel=${svg#"$here"/}
    case $rel in
        EngineTest/* | Test*/*) png="$here/../../tests/data/content/resources/${rel%.svg}.png" ;;
        *) png="$out/${rel%.svg}.png" ;;
    esac
    mkdir -p "$(dirname "$png")"
    rsvg-convert "$svg" -o "$png"
done
