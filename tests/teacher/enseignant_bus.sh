#!/usr/bin/env bash
# enseignant_bus.sh PROGRAMME LANCEUR: a class of two, one of whom played two series, opened in the teacher's window
# under a private X server and accessibility bus (LANCEUR), and read by enseignant_bus.py as a screen reader does.
set -euo pipefail
programme=$1 lanceur=$2
ici=$(cd "$(dirname "$0")" && pwd)
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

export HOME="$travail/maison" XDG_CONFIG_HOME="$travail/maison/config" XDG_DATA_HOME="$travail/maison/donnees"
mkdir -p "$HOME"
classe="$travail/CE2 A"
mkdir -p "$classe/resultats/Zoe"
printf 'Zoé\r\nTom\r\n' >"$classe/eleves.txt"
entete=$'\xef\xbb\xbf'"élève;série;pesée;masse du paquet (g);poids sur le plateau;réponse;résultat;secondes"
printf '%s\r\n' "$entete" \
    "Zoé;2026-12-01T10:00:00+01:00;1;235;200+20+10+5;253;faux;20" \
    "Zoé;2026-12-01T10:00:00+01:00;1;235;200+20+10+5;235;juste;30" >"$classe/resultats/Zoe/20261201-100000_poste_00000001.csv"
printf '%s\r\n' "$entete" \
    "Zoé;2026-12-08T10:00:00+01:00;1;7;5+2;7;juste;10" \
    "Zoé;2026-12-08T10:00:00+01:00;2;12;10+2;12;juste;20" >"$classe/resultats/Zoe/20261208-100000_poste_00000002.csv"

dbus-run-session -- xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -noreset" \
    "$lanceur" "$programme" "$ici/enseignant_bus.py" --enseignant --classe "$classe"
