#!/usr/bin/env bash
# valider_metainfo.sh FICHIER.metainfo.xml
# An error or a warning fails; infos pass (the home page is plain http).
set -euo pipefail

if ! command -v appstreamcli >/dev/null; then
    echo "appstreamcli not found: install appstream (scripts/paquets-tests.txt)." >&2
    exit 1
fi
[[ -f "$1" ]] || { echo "$1 not found." >&2; exit 1; }

statut=0
sortie=$(appstreamcli validate --no-net --explain "$1" 2>&1) || statut=$?
echo "$sortie"
if ((statut != 0)) || grep -q '^[EW]: ' <<<"$sortie"; then
    echo "appstreamcli rejects $1 (status $statut)." >&2
    exit 1
fi
