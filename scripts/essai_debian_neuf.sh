#!/usr/bin/env bash
# essai_debian_neuf.sh SUITE [PAQUET.deb]
# Installs the Debian package (by default the one ./paquet.sh left in build/) on a freshly bootstrapped Debian SUITE
# (bookworm: Debian 12, trixie: Debian 13), as a school's machine would get it, then checks that its files are where
# the desktop looks for them and that the program opens its window there, under Xvfb, as an ordinary user. The names
# it looks for come from the program's identity, as CMake wrote it into build/identite.sh.
# Needs root, debootstrap and access to the Debian archive (MIROIR=... to choose a mirror); takes a few minutes and
# about 1.5 GB in /var/tmp, removed at the end (GARDER=1 keeps the root to look at it). See racine_neuve.sh.
set -euo pipefail

racine_depot=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$racine_depot/scripts/commun.sh"
source "$racine_depot/scripts/racine_neuve.sh"

(($# == 1 || $# == 2)) || echec "usage: $0 bookworm|trixie [PAQUET.deb]"
suite=$1
case $suite in bookworm | trixie) ;; *) echec "unknown suite $suite (bookworm or trixie)" ;; esac
if (($# == 2)); then
    paquet=$(realpath "$2")
else
    paquets=("$racine_depot"/build/pesarine_*.deb)
    [[ -f "${paquets[0]}" ]] || echec "no package in build/: run ./paquet.sh first, or give the .deb"
    paquet=${paquets[0]}
fi
[[ -f "$paquet" ]] || echec "$paquet not found"
identite="$racine_depot/build/identite.sh"
[[ -f "$identite" ]] || echec "no $identite: run ./paquet.sh first"
# shellcheck source=/dev/null # written by CMake
source "$identite"
# shellcheck disable=SC2119 # no tool besides those of every root
racine_exiger
racine_isoler "$@"

# The package as it is now: a build during the bootstrap may replace it.
copie=$(mktemp /var/tmp/pesarine-paquet.XXXXXX)
racine_a_retirer+=("$copie")
cp "$paquet" "$copie"

racine_preparer "$suite"

etape "Installing the package with apt-get, as on a school's machine"
cp "$copie" "$racine/tmp/pesarine.deb"
dans_la_racine apt-get update -q
installes() { dans_la_racine dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed'; }
avant=$(installes)
dans_la_racine apt-get install -y -q /tmp/pesarine.deb | tail -n 3
dans_la_racine dpkg-query -W -f='${Status} ${Version}\n' pesarine | grep -q '^install ok installed ' \
    || echec "pesarine is not installed"
echo "The package brought in $(($(installes) - avant)) packages, itself included; $(du -sh --exclude=proc --exclude=sys --exclude=dev "$racine" | cut -f1) in all."

etape "The files where the desktop looks for them"
identifiant=$PESARINE_IDENTIFIANT
bureau=/usr/share/applications/$identifiant.desktop
for fichier in /usr/bin/pesarine "$bureau" "/usr/share/metainfo/$identifiant.metainfo.xml" \
    /usr/share/icons/hicolor/{32x32,48x48,256x256}/apps/$identifiant.png \
    "/usr/share/icons/hicolor/scalable/apps/$identifiant.svg" /usr/share/man/man6/pesarine.6.gz \
    /usr/share/doc/pesarine/copyright /usr/share/doc/pesarine/changelog.Debian.gz; do
    [[ -f "$racine$fichier" ]] || echec "$fichier is missing"
    echo "  $fichier"
done
# A key of the entry's main group, not of its actions.
cle() { sed -n "/^\[Desktop Entry\]/,/^\[Desktop Action/s/^$1=//p" "$racine$bureau"; }
executable=$(cle Exec)
[[ "$(dans_la_racine sh -c "command -v '$executable'")" == /usr/bin/pesarine ]] \
    || echec "Exec=$executable is not found in the PATH"
icone=$(cle Icon)
[[ -f "$racine/usr/share/icons/hicolor/48x48/apps/$icone.png" ]] || echec "Icon=$icone is not in the hicolor theme"

etape "The program opens its window, started by a pupil"
dans_la_racine apt-get install -y -q --no-install-recommends xvfb xauth x11-utils | tail -n 1
dans_la_racine useradd --create-home eleve
# The check and the helper it sources, laid out as in the repository.
mkdir -p "$racine/tmp/essai/tests/install" "$racine/tmp/essai/scripts"
cp "$racine_depot/tests/install/fenetre_x11.sh" "$racine/tmp/essai/tests/install/"
cp "$racine_depot/scripts/commun.sh" "$racine/tmp/essai/scripts/"
chmod -R a+rX "$racine/tmp/essai"
dans_la_racine runuser -u eleve -- env HOME=/home/eleve xvfb-run --auto-servernum \
    --server-args="-screen 0 1280x1024x24 -noreset" \
    /tmp/essai/tests/install/fenetre_x11.sh /usr/bin/pesarine "$bureau" || echec "the window did not open"
fin_etape

echo "Passed: the package installs on a fresh Debian $suite and the program starts there."
