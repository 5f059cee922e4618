#!/bin/sh
# Checks a built package as a family would get it: unpacks the .deb into a
# scratch root (no system install), runs the installed program headless from
# another folder through the splash and the first start, and checks that it
# found its installed content and fonts and drew its screens, and that the
# installed files stay within the size budget (printed part by part).
#   tools/package-test.sh PATH/lumivarra_*.deb
set -eu
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
for f in usr/bin/lumivarra usr/share/lumivarra/content/scenes/Splash.scene \
         usr/share/lumivarra/content/resources/Fonts/Comfortaa-Bold.ttf \
         usr/share/applications/eu.kavro.Lumivarra.desktop usr/share/metainfo/eu.kavro.Lumivarra.metainfo.xml \
         usr/share/icons/hicolor/256x256/apps/lumivarra.png usr/share/doc/lumivarra/licences/fonts-comfortaa.copyright; do
    [ -e "$scratch/root/$f" ] || { echo "package-test: $f missing from the package" >&2; exit 1; }
done
# The tests' own scenes and resources never ship.
if dpkg-deb -c "$deb" | grep -E 'content/(scenes/(Test_[^/]*|EngineTest)\.scene|resources/(EngineTest|Test[A-Z][^/]*)/)'; then
    echo "package-test: test-only content in the package (it belongs in tests/data/content)" >&2; exit 1
fi
# The installed app stays within its size budget: 20 MB = 20 000 000 bytes of
# installed files (the stripped program, content, fonts and the rest). The
# program built for release takes 4.0 MB, but CI packages its unoptimised test
# build (over 10 MB), so 8 MB are kept for the program and everything else
# must fit in the other 12 MB whatever the build; the benchmark row "Package"
# measures a Release build's whole installation against the 20 MB.
bytes() { find "$@" -type f -printf '%s\n' 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }
share="$scratch/root/usr/share/lumivarra/content"
total=$(bytes "$scratch/root")
binary=$(bytes "$scratch/root/usr/bin/lumivarra")
fonts=$(bytes "$share/resources/Fonts")
content=$(( $(bytes "$share") - fonts ))
other=$(( total - binary - content - fonts ))
budget=20000000
program=8000000
echo "package-test: installed size $total bytes: program $binary, content $content, fonts $fonts, other $other"
if [ "$binary" -gt "$program" ]; then
    echo "package-test: the program takes more than its $program bytes: an unoptimised build (a release build's is checked by the benchmark)"
fi
if [ $(( total - binary )) -gt $(( budget - program )) ]; then
    echo "package-test: content, fonts and the rest install $(( total - binary )) bytes, over the $(( budget - program )) beside the program's $program; biggest files:" >&2
    find "$scratch/root" -type f -printf '%s %P\n' | sort -rn | head -n 15 >&2
    exit 1
fi
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || { echo "package-test: no SDL2 dependency declared" >&2; exit 1; }
cat > "$scratch/tour.txt" <<'TOUR'
set-pref primo_avvio 0
wait 1.2
expect-scene Splash
screenshot splash
wait 2.2
expect-scene Info_Quarvelini_PrimoAvvio
wait 0.8
screenshot first_start
quit
TOUR
mkdir -p "$scratch/elsewhere"
cd "$scratch/elsewhere"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/data" XDG_CONFIG_HOME="$scratch/home/config" XDG_CACHE_HOME="$scratch/home/cache"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
status=0
"$scratch/root/usr/bin/lumivarra" --headless --fixed-dt 0.0166667 --data-dir "$scratch/data" \
    --script "$scratch/tour.txt" --screenshot-dir "$scratch/shots" --trace "$scratch/trace.jsonl" >"$scratch/log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    echo "package-test: the installed program exited $status" >&2
    tail -n 30 "$scratch/log" >&2
    exit 1
fi
grep -q "content from $scratch/root/usr/share/lumivarra/content" "$scratch/log" "$scratch/trace.jsonl" || {
    echo "package-test: the program did not use its installed content" >&2; tail -n 30 "$scratch/log" >&2; exit 1; }
for shot in splash first_start; do
    size=$(wc -c <"$scratch/shots/$shot.png")
    # A drawn screen is hundreds of kilobytes; an empty one compresses to a few.
    [ "$size" -gt 50000 ] || { echo "package-test: $shot.png is only $size bytes" >&2; exit 1; }
done
cp "$scratch/shots/first_start.png" "${LUMIVARRA_PACKAGE_SHOT:-/dev/null}" 2>/dev/null || true
echo "package-test: $(basename "$deb") ($(wc -c <"$deb") bytes) installs and runs from its own content"
