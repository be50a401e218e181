#!/usr/bin/env bash
# paquet_deb.sh CONSTRUCTION SORTIE ATTENDUS VERSION_PAQUET
# Builds the Debian package with CPack and checks its fields, its dependencies and its contents. VERSION_PAQUET is the
# package's full version, the program's and the Debian revision (2.1-1), as CMake knows them.
set -euo pipefail

construction=$1 sortie=$2 attendus=$3 version_paquet=$4

# shellcheck source=SCRIPTDIR/../../scripts/commun.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/commun.sh"

for outil in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog file readelf; do
    command -v "$outil" >/dev/null || echec "$outil not found (scripts/paquets.txt: dpkg-dev, file, g++)"
done

rm -rf "$sortie"
cpack --config "$construction/CPackConfig.cmake" -G DEB -B "$sortie" >"$sortie.journal" 2>&1 \
    || { cat "$sortie.journal"; echec "cpack -G DEB"; }
paquets=("$sortie"/*.deb)
((${#paquets[@]} == 1)) && [[ -f "${paquets[0]}" ]] || echec "cpack did not make exactly one .deb in $sortie"
deb=${paquets[0]}
dpkg-deb -I "$deb"

[[ "$(dpkg-deb -f "$deb" Package)" == pesarine ]] || echec "the package is not named pesarine"
[[ "$(dpkg-deb -f "$deb" Version)" == "$version_paquet" ]] \
    || echec "version $(dpkg-deb -f "$deb" Version) instead of $version_paquet"
[[ -n "$(dpkg-deb -f "$deb" Maintainer)" ]] || echec "no Maintainer"

dependances=$(dpkg-deb -f "$deb" Depends)
# libqt6widgets6 comes from dpkg-shlibdeps; the others are loaded at run time and must be declared.
for requis in libqt6widgets6 libc6 qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core; do
    grep -Eq "(^|, )$requis( |,|$)" <<<"$dependances" || echec "Depends lacks $requis: $dependances"
done

contenu=$(dpkg-deb -c "$deb")
if grep -v '^[-d][rwx-]\{9\} root/root ' <<<"$contenu"; then
    echec "some files are not owned by root/root, or are neither files nor folders"
fi
if ! diff -u <(sed 's|^|./usr/|' "$attendus" | sort) <(awk '$1 !~ /^d/ { print $6 }' <<<"$contenu" | sort); then
    echec "the package's contents (+) are not the expected ones (-)"
fi

extrait="$sortie/extrait"
dpkg-deb -x "$deb" "$extrait"

# The program as Debian builds its own: position-independent, relocations read-only and bound at start, a stack
# protector, and stripped of the compiler's notes.
programme="$extrait/usr/bin/pesarine"
elf=$(readelf -hlSdW --dyn-syms "$programme")
grep -Eq '^ *Type: +DYN' <<<"$elf" || echec "the program is not a position-independent executable (PIE)"
grep -q 'GNU_RELRO' <<<"$elf" || echec "the program has no read-only relocations (RELRO)"
grep -Eq '\(FLAGS\) +BIND_NOW|\(FLAGS_1\) +Flags:.* NOW' <<<"$elf" || echec "the program is not linked with -z now"
grep -q ' __stack_chk_fail' <<<"$elf" || echec "the program has no stack protector"
if grep -Eo '\] \.(comment|note|symtab|debug_[a-z]+) ' <<<"$elf"; then
    echec "the program keeps needless sections"
fi

# The package's changelog is the repository's, and its newest entry is this package.
zcat "$extrait/usr/share/doc/pesarine/changelog.Debian.gz" >"$sortie/changelog"
[[ "$(dpkg-parsechangelog -l "$sortie/changelog" -S Version)" == "$version_paquet" ]] \
    || echec "changelog.Debian.gz does not start with version $version_paquet"
[[ "$(head -n1 "$extrait/usr/share/doc/pesarine/copyright")" \
    == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] \
    || echec "the copyright file is not in Debian's machine-readable format"

echo "$deb: passes every check."
