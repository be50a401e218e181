#!/usr/bin/env bash
# windows.sh [--tests | --qt]
# Builds La Pesarine for 64-bit Windows on Debian 12, and its installer build-windows/pesarine-VERSION-installation.exe.
#   1. installs what is missing (scripts/paquets-windows.txt): mingw-w64, Wine, NSIS...;
#   2. takes the static Qt for Windows from its cache, built there the first time (scripts/qt_windows.sh);
#   3. cross-builds the program and its tests into build-windows/, and makes the installer.
# --tests then runs, under 64-bit Wine on a private Xvfb: the cross-built tests, a check of the real window, and the
# installer's silent install and uninstall, against the identity CMake wrote into build-windows/identite.sh. --qt
# stops after Qt.
# PESARINE_CACHE=FOLDER chooses Qt's cache; PESARINE_TACHES=N the number of parallel jobs (2 by default).
set -euo pipefail

debut_script=$(date +%s)
racine=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
construction="$racine/build-windows"
taches=${PESARINE_TACHES:-2}

mode=installateur
case "${1:-}" in
    "") ;;
    --tests) mode=tests ;;
    --qt) mode=qt ;;
    *) echo "usage: $0 [--tests | --qt]" >&2; exit 2 ;;
esac

source "$racine/scripts/commun.sh"
etape "Debian packages"
"$racine/scripts/installer_paquets.sh" paquets-windows

# ---- Qt for Windows ------------------------------------------------------------------------------------------------

etape "static Qt for Windows (scripts/qt_windows.sh)"
"$racine/scripts/qt_windows.sh"
qt=$("$racine/scripts/qt_windows.sh" --dossier)
[[ "$mode" == qt ]] && { fin_etape; exit 0; }

# ---- The program for Windows ---------------------------------------------------------------------------------------

etape "the program for Windows: configuration ($construction)"
mkdir -p "$construction"
options_cmake=()
# Continuous integration treats the compiler's warnings as errors, as on Linux.
[[ "$mode" == tests ]] && options_cmake+=(-DPESARINE_ERREURS_AVERTISSEMENTS=ON)
# Optimised as the Linux build is (-O2), without its debugging information: g++ 12 at -O3 warns wrongly of
# overlapping copies in std::string (-Wrestrict, GCC bug 105329).
cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$racine/scripts/wine.sh" "${options_cmake[@]}" >"$construction/configuration.log" 2>&1 \
    || { cat "$construction/configuration.log"; echec "configuration of the Windows build"; }
tail -n 1 "$construction/configuration.log"
# The program's name, version, identifier and publisher, as CMake has them.
# shellcheck source=/dev/null # written by CMake
source "$construction/identite.sh"
nom=$PESARINE_NOM_APPLICATION
version=$PESARINE_VERSION
installateur="$construction/pesarine-$version-installation.exe"

if [[ "$mode" == tests ]]; then
    etape "$nom $version for Windows: build of the program, its tests and the installer (-j$taches)"
    nice cmake --build "$construction" --parallel "$taches"
else
    etape "$nom $version for Windows: build of the program and the installer (-j$taches)"
fi
nice cmake --build "$construction" --parallel "$taches" --target installateur
[[ -f "$installateur" ]] || echec "$installateur is missing"
taille() { numfmt --to=iec --suffix=B "$(stat -c %s "$1")"; }
echo "Program: $construction/pesarine.exe ($(taille "$construction/pesarine.exe"), $(taille \
    "$construction/installateur/pesarine.exe") stripped)"
echo "Installer: $installateur ($(taille "$installateur"))"
if [[ "$mode" != tests ]]; then
    fin_etape
    exit 0
fi

# ---- Tests under Wine ----------------------------------------------------------------------------------------------

wine=/usr/lib/wine/wine64
export WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="

# A private X server for Wine's windows, ended with the script.
affichage=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$affichage" 2>/dev/null &
xvfb=$!
serveurs_wine=()
terminer() {
    local prefixe
    for prefixe in "${serveurs_wine[@]}"; do
        WINEPREFIX=$prefixe /usr/lib/wine/wineserver -k 2>/dev/null || true
    done
    kill "$xvfb" 2>/dev/null || true
    rm -f "$affichage"
}
trap terminer EXIT
for _ in $(seq 100); do
    [[ -s "$affichage" ]] && break
    sleep 0.1
done
[[ -s "$affichage" ]] || echec "Xvfb did not start"
export DISPLAY=":$(cat "$affichage")"

# Waits up to $2 seconds for a mapped window whose title matches $1; prints its id.
attendre_fenetre() {
    local fin=$((SECONDS + $2)) id
    while ((SECONDS < fin)); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.02
    done
    return 1
}

etape "tests under Wine (prefix $construction/wine)"
export WINEPREFIX="$construction/wine"
serveurs_wine+=("$WINEPREFIX")
statut=0
ctest --test-dir "$construction" --output-on-failure -j "$taches" || statut=$?
((statut == 0)) || echec "tests failed under Wine"

etape "start-up under Wine, from the launch to the window mapped, beside a bare window"
# One start of each first, for Wine's own start-up in this prefix; then five of each, alternating.
mesurer() {
    local programme=$1 titre=$2 debut fin pid
    debut=$(date +%s%N)
    "$racine/scripts/wine.sh" "$programme" >/dev/null 2>&1 &
    pid=$!
    attendre_fenetre "$titre" 30 >/dev/null || { kill "$pid"; echec "no window \"$titre\""; }
    fin=$(date +%s%N)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo $(((fin - debut) / 1000000))
}
mediane() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
programme="$construction/pesarine.exe"
nue="$construction/bench_fenetre_nue.exe"
mesurer "$programme" "^$nom" >/dev/null
mesurer "$nue" '^Fenêtre nue' >/dev/null
temps_programme=()
temps_nue=()
for _ in 1 2 3 4 5; do
    temps_programme+=("$(mesurer "$programme" "^$nom")")
    temps_nue+=("$(mesurer "$nue" '^Fenêtre nue')")
done
m_programme=$(mediane "${temps_programme[@]}")
m_nue=$(mediane "${temps_nue[@]}")
echo "$nom: ${m_programme} ms (median of ${temps_programme[*]})"
echo "bare window: ${m_nue} ms (median of ${temps_nue[*]})"
echo "ratio: $(awk -v a="$m_programme" -v b="$m_nue" 'BEGIN { printf "%.2f", a / b }')"
echo "pesarine.exe: $(taille "$programme"), $(taille "$construction/installateur/pesarine.exe") stripped"

etape "installer under Wine: silent install into a fresh prefix, start, silent uninstall"
export WINEPREFIX="$construction/wine-installation"
rm -rf "$WINEPREFIX"
serveurs_wine+=("$WINEPREFIX")
"$wine" wineboot --init >/dev/null 2>&1
/usr/lib/wine/wineserver -w
dossier="$WINEPREFIX/drive_c/Program Files/$nom"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
raccourci="$menu/$nom.lnk"
raccourci_enseignant="$menu/$PESARINE_NOM_ENSEIGNANT.lnk"
# A class folder that a teacher made beside the program: uninstalling leaves it, with its results, alone.
classe="$WINEPREFIX/drive_c/users/Public/Documents/CE2 A"
mkdir -p "$classe/resultats/Zoe_0123456789ab"
printf 'Zoé\r\n' >"$classe/eleves.txt"
printf 'lignes\r\n' >"$classe/resultats/Zoe_0123456789ab/serie.csv"
cle="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$PESARINE_IDENTIFIANT"
"$wine" "$installateur" /S || echec "the installer failed ($?)"
/usr/lib/wine/wineserver -w
for fichier in "$dossier/pesarine.exe" "$dossier/COPYING.txt" "$dossier/desinstaller.exe" "$raccourci" \
    "$raccourci_enseignant"; do
    [[ -f "$fichier" ]] || echec "installed, but ${fichier#"$WINEPREFIX/"} is missing"
    echo "  ${fichier#"$WINEPREFIX/"}"
done
# What "Programs and Features" shows, and what deployment tools run to uninstall.
# Exported as a .reg file (UTF-16): "reg query" would write the console's code page.
"$wine" reg export "$cle" "Z:$construction/inscription.reg" /y >/dev/null 2>&1 || echec "no key $cle"
inscription=$(iconv -f UTF-16 -t UTF-8 "$construction/inscription.reg" | tr -d '\r')
valeur() {
    sed -n "s/^\"$1\"=\"\(.*\)\"\$/\1/p" <<<"$inscription" | sed -e 's/\\"/"/g' -e 's/\\\\/\\/g'
}
attendu() {
    [[ "$(valeur "$1")" == "$2" ]] || echec "$1 is \"$(valeur "$1")\", expected \"$2\""
    echo "  $1 = $2"
}
windows_dossier="C:\\Program Files\\$nom"
attendu DisplayName "$nom"
attendu DisplayVersion "$version"
attendu Publisher "$PESARINE_EDITEUR"
attendu DisplayIcon "$windows_dossier\\pesarine.exe,0"
attendu UninstallString "\"$windows_dossier\\desinstaller.exe\""
attendu QuietUninstallString "\"$windows_dossier\\desinstaller.exe\" /S"
"$wine" "$windows_dossier\\pesarine.exe" >/dev/null 2>&1 &
pid=$!
attendre_fenetre "^$nom" 60 >/dev/null || echec "the installed program did not open its window"
echo "  the installed program opened its window"
kill "$pid"
wait "$pid" 2>/dev/null || true
# What a deployment tool runs: the quoted program of QuietUninstallString, with its arguments.
desinstallation=$(valeur QuietUninstallString)
[[ "$desinstallation" =~ ^\"([^\"]+)\"\ (.*)$ ]] || echec "QuietUninstallString: $desinstallation"
# shellcheck disable=SC2086 # the arguments, split as Windows would
"$wine" "${BASH_REMATCH[1]}" ${BASH_REMATCH[2]} || echec "the uninstaller failed"
/usr/lib/wine/wineserver -w
[[ ! -e "$dossier" ]] || echec "uninstalled, but ${dossier#"$WINEPREFIX/"} is left: $(ls "$dossier")"
[[ ! -e "$raccourci" ]] || echec "uninstalled, but the Start-menu entry is left"
[[ ! -e "$raccourci_enseignant" ]] || echec "uninstalled, but the teacher's Start-menu entry is left"
[[ -f "$classe/eleves.txt" && -f "$classe/resultats/Zoe_0123456789ab/serie.csv" ]] \
    || echec "uninstalling touched the class folder"
"$wine" reg query "$cle" >/dev/null 2>&1 && echec "uninstalled, but the key $cle is left"
echo "  uninstalled: the folder, both Start-menu entries and the uninstall key are gone; the class folder is left"
fin_etape
echo "Passed, in $(($(date +%s) - debut_script)) s."
