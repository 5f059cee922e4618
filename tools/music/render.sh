#!/bin/sh
# Regenerates content/resources/OuterSpace.ogg from OuterSpace.score:
# builds SpaceSynth in a temporary folder, renders the loop to WAV, encodes
# it with sox (Ogg Vorbis, quality 5) and measures the result.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../content/resources/OuterSpace.ogg"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -o "$tmp/SpaceSynth" "$here/SpaceSynth.cpp"
"$tmp/SpaceSynth" "$here/OuterSpace.score" "$tmp/OuterSpace.wav"
sox "$tmp/OuterSpace.wav" -C 5 "$out"
sox "$out" -n stat
python3 "$here/check_loop.py" "$out"
