#!/usr/bin/env bash
# installer.sh CONSTRUCTION PREFIXE ATTENDUS IDENTIFIANT VERSION
# Installs the build into an empty prefix, checks that exactly the files of ATTENDUS are there and that the desktop
# entry, the metainfo and the icons point at one another, then starts the installed program on a private Xvfb.
set -euo pipefail

construction=$1 prefixe=$2 attendus=$3 identifiant=$4 version=$5

# shellcheck source=SCRIPTDIR/../../scripts/commun.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/commun.sh"

rm -rf "$prefixe"
cmake --install "$construction" --prefix "$prefixe" >"$prefixe.journal" || { cat "$prefixe.journal"; echec "cmake --install"; }

if ! diff -u <(sort "$attendus") <(cd "$prefixe" && find . ! -type d | sed 's|^\./||' | sort); then
    echec "the installed files (+) are not the expected ones (-)"
fi

bureau="$prefixe/share/applications/$identifiant.desktop"
metainfo="$prefixe/share/metainfo/$identifiant.metainfo.xml"
# A key of the entry's main group, not of its actions.
cle() { sed -n "/^\[Desktop Entry\]/,/^\[Desktop Action/s/^$1=//p" "$bureau"; }

[[ -x "$prefixe/bin/$(cle Exec)" ]] || echec "Exec=$(cle Exec) is not an executable installed in bin/"
[[ "$(cle Icon)" == "$identifiant" ]] || echec "Icon=$(cle Icon) instead of $identifiant"
grep -q "<launchable type=\"desktop-id\">$identifiant.desktop</launchable>" "$metainfo" \
    || echec "the metainfo does not launch $identifiant.desktop"
grep -q "<binary>$(cle Exec)</binary>" "$metainfo" || echec "the metainfo does not provide $(cle Exec)"
grep -q "<release version=\"$version\"" "$metainfo" || echec "the metainfo does not announce version $version"

# The width and the height are the big-endian words at bytes 16 and 20 of a PNG file.
for icone in "$prefixe"/share/icons/hicolor/*x*/apps/"$identifiant".png; do
    taille=$(basename "$(dirname "$(dirname "$icone")")")
    read -r l1 l2 l3 l4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$icone")
    reelle="$(((l1 << 24) + (l2 << 16) + (l3 << 8) + l4))x$(((h1 << 24) + (h2 << 16) + (h3 << 8) + h4))"
    [[ "$reelle" == "$taille" ]] || echec "$icone measures $reelle instead of $taille"
done

# The installed program starts: its window is shown, and the installed desktop entry recognises it. A window is a
# sign of life that a loaded machine cannot fake nor miss, where "still running after a few seconds" could be both.
"$(dirname "$0")/fenetre_x11.sh" "$prefixe/bin/pesarine" "$bureau" || echec "the installed program did not open its window"
echo "Complete install in $prefixe; the installed program opens its window."
