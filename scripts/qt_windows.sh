#!/usr/bin/env bash
# qt_windows.sh [--dossier]
# A static Qt for 64-bit Windows, built on Debian 12 from Debian's own qt6-base source (apt-get source), once: it is
# kept in a cache outside the clone (/var/cache/pesarine, or ~/.cache/pesarine for a user who cannot write there), in
# a folder named by the Qt version and a hash of the options below, of the Debian Qt and mingw-w64 versions and of
# cmake/mingw-w64-x86_64.cmake, and reused while they match (about 30 min on two cores the first time).
# scripts/windows.sh calls it, after installing the packages of scripts/paquets-windows.txt, which it needs.
# --dossier only prints the folder where that Qt is (or will be), building nothing.
# PESARINE_CACHE=FOLDER chooses the cache; PESARINE_TACHES=N the number of parallel jobs (2 by default).
set -euo pipefail

racine=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$racine/scripts/commun.sh"
taches=${PESARINE_TACHES:-2}

case "${1:-}" in
    "" | --dossier) ;;
    *) echo "usage: $0 [--dossier]" >&2; exit 2 ;;
esac

for paquet in qt6-base-dev g++-mingw-w64-x86-64-posix; do
    dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q "install ok installed" \
        || echec "$paquet is not installed: scripts/installer_paquets.sh paquets-windows installs it"
done

# Qt's source is the one of the Qt installed here, whose tools (moc, rcc, uic...) serve the cross-build.
version_debian_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev)
version_qt=${version_debian_qt%%+*}
version_qt=${version_qt%%-*}

# Static and release; only what the program and its tests use (Core, Gui, Widgets, Test, the windows and offscreen
# platforms); the libraries Windows lacks taken from Qt's own copies. Debian's source has no wintab headers, hence no
# tablet events (the program has no use for a pen).
options_qt=(
    -static -release
    -nomake tests -nomake examples
    -no-opengl -no-feature-vulkan -no-dbus
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-printsupport
    -no-feature-tabletevent
    -no-feature-direct2d1_1
    -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -no-libjpeg
)
chaine_mingw="$racine/cmake/mingw-w64-x86_64.cmake"
version_mingw=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)

if [[ -n "${PESARINE_CACHE:-}" ]]; then
    cache=$PESARINE_CACHE
elif mkdir -p /var/cache/pesarine 2>/dev/null && [[ -w /var/cache/pesarine ]]; then
    cache=/var/cache/pesarine
else
    cache="${XDG_CACHE_HOME:-$HOME/.cache}/pesarine"
fi
mkdir -p "$cache"
# The folder's name: change nothing here without knowing that every cache built before is then built again.
empreinte=$( { echo "$version_debian_qt $version_mingw"; printf '%s\n' "${options_qt[@]}"; cat "$chaine_mingw"; } \
    | sha256sum | cut -c1-12)
qt="$cache/qt-windows-$version_qt-$empreinte"

if [[ "${1:-}" == --dossier ]]; then
    echo "$qt"
    exit 0
fi

root=()
[[ $(id -u) -eq 0 ]] || root=(sudo)

construire_qt() {
    local sources="$cache/sources" arbre
    mkdir -p "$sources"
    arbre="$sources/qt6-base-${version_debian_qt%-*}"
    if [[ ! -f "$arbre/.pesarine-complet" ]]; then
        etape "qt6-base $version_debian_qt source (apt-get source)"
        if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base$'; then
            # No deb-src entry: a copy of the machine's Debian entries, for sources.
            if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
                sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
                    | "${root[@]}" tee /etc/apt/sources.list.d/pesarine-deb-src.sources >/dev/null
            fi
            if [[ -f /etc/apt/sources.list ]] && grep -q '^deb ' /etc/apt/sources.list; then
                sed -n 's/^deb /deb-src /p' /etc/apt/sources.list \
                    | "${root[@]}" tee /etc/apt/sources.list.d/pesarine-deb-src.list >/dev/null
            fi
            "${root[@]}" apt-get update -q
        fi
        rm -rf "$arbre"
        (cd "$sources" && apt-get source -q --only-source "qt6-base=$version_debian_qt")
        touch "$arbre/.pesarine-complet"
    fi

    etape "static Qt $version_qt for Windows: configuration ($qt)"
    local construction_qt="$cache/construction-qt-$version_qt-$empreinte"
    rm -rf "$construction_qt" "$qt"
    mkdir -p "$construction_qt" "$qt"
    # Qt records the toolchain file it was built with: a copy kept with it outlives the clone.
    cp "$chaine_mingw" "$qt/mingw-w64-x86_64.cmake"
    (cd "$construction_qt" && "$arbre/configure" -prefix "$qt" "${options_qt[@]}" -- -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$qt/mingw-w64-x86_64.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$cache/qt-configuration.log" 2>&1 \
        || { tail -n 40 "$cache/qt-configuration.log"; echec "Qt configuration (log: $cache/qt-configuration.log)"; }

    etape "static Qt $version_qt for Windows: build (-j$taches, log: $cache/qt-construction.log)"
    nice -n 19 cmake --build "$construction_qt" --parallel "$taches" >"$cache/qt-construction.log" 2>&1 \
        || { tail -n 40 "$cache/qt-construction.log"; echec "Qt build (log: $cache/qt-construction.log)"; }
    cmake --install "$construction_qt" >"$cache/qt-installation.log" 2>&1 \
        || { tail -n 20 "$cache/qt-installation.log"; echec "Qt installation"; }
    rm -rf "$construction_qt"
    touch "$qt/.pesarine-complet"
    fin_etape
}

# Two runs at once (continuous integration and a developer) build Qt once: the second waits for the first.
exec 8>"$cache/qt-windows.verrou"
flock 8
if [[ -f "$qt/.pesarine-complet" ]]; then
    echo "Qt for Windows already built: $qt"
else
    construire_qt
fi
flock -u 8
