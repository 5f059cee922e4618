#!/bin/sh
# Puts the sources the Android build compiles into android/app/jni/ (SDL2,
# SDL2_ttf, FreeType, libogg, libvorbis, glm, nlohmann/json), SDL's Java
# activity into android/app/src/main/java/org/libsdl/app/ and the shipped
# fonts into android/app/fonts/. They are Debian's
# source packages, the same versions the desktop build links against, so it
# needs source entries in apt's lists ("Types: deb deb-src" in
# /etc/apt/sources.list.d/debian.sources) and dpkg-dev. Run it once, then
# build with Gradle (README, "Android").
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
jni="$root/android/app/jni"
java="$root/android/app/src/main/java/org/libsdl/app"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

command -v dpkg-source >/dev/null || { echo "android-deps: needs dpkg-dev (apt-get install dpkg-dev)" >&2; exit 1; }

# Debian source package -> folder name below app/jni/.
set -- libsdl2:SDL2 libsdl2-ttf:SDL2_ttf freetype:freetype libogg:ogg libvorbis:vorbis glm:glm nlohmann-json3:json
mkdir -p "$jni"
for pair in "$@"; do
    package=${pair%%:*}
    folder=${pair##*:}
    if [ -e "$jni/$folder" ]; then
        echo "android-deps: $folder already there"
        continue
    fi
    echo "android-deps: $package -> app/jni/$folder"
    (cd "$work" && apt-get source --download-only "$package" >/dev/null && dpkg-source -x ./"$package"_*.dsc "$folder" >/dev/null) || {
        echo "android-deps: could not get the source of $package (are deb-src entries enabled? apt-get update?)" >&2
        exit 1
    }
    rm -f "$work"/*.dsc "$work"/*.tar.* "$work"/*.diff.*
    mv "$work/$folder" "$jni/$folder"
done

# SDL's activity and helpers, from the same SDL2 source.
if [ ! -e "$java/SDLActivity.java" ]; then
    src="$jni/SDL2/android-project/app/src/main/java/org/libsdl/app"
    if [ ! -d "$src" ]; then
        echo "android-deps: $src is missing; copy org/libsdl/app from SDL2's android-project of the same version" >&2
        exit 1
    fi
    mkdir -p "$java"
    cp "$src"/*.java "$java/"
fi
# The fonts the app draws with (the list the Linux package and the web page
# ship, cmake/Sources.cmake), from Debian's font packages, with their
# licences: the Gradle build packs them into the content's resources/Fonts.
fonts="$root/android/app/fonts"
mkdir -p "$fonts"
list=$(sed -n '/^set(SHIPPED_FONTS /,/)/p' "$root/cmake/Sources.cmake" | sed 's/^set(SHIPPED_FONTS//; s/)//')
for font in $list; do
    file="/usr/share/fonts/truetype/$font"
    [ -f "$file" ] || { echo "android-deps: $file is missing (apt-get install fonts-comfortaa fonts-quicksand)" >&2; exit 1; }
    cp "$file" "$fonts/"
done
packages=$(sed -n 's/^set(SHIPPED_FONT_PACKAGES \(.*\))$/\1/p' "$root/cmake/Sources.cmake")
for package in $packages; do
    cp "/usr/share/doc/$package/copyright" "$fonts/$package.copyright"
done
echo "android-deps: done; now: cd android && gradle assembleDebug"
