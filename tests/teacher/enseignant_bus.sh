#!/usr/bin/env bash
# enseignant_bus.sh PROGRAMME: a class of two, one of whom played two series, opened in the teacher's window,
# and read by enseignant_bus.py as a screen reader does.
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/../accessibility/classe_privee.sh"
mkdir -p "$classe/resultats/Zoe"
printf 'Zoé\r\nTom\r\n' >"$classe/eleves.txt"
entete=$'\xef\xbb\xbf'"élève;série;pesée;masse du paquet (g);poids sur le plateau;réponse;résultat;secondes"
printf '%s\r\n' "$entete" \
    "Zoé;2026-12-01T10:00:00+01:00;1;235;200+20+10+5;253;faux;20" \
    "Zoé;2026-12-01T10:00:00+01:00;1;235;200+20+10+5;235;juste;30" >"$classe/resultats/Zoe/20261201-100000_poste_00000001.csv"
printf '%s\r\n' "$entete" \
    "Zoé;2026-12-08T10:00:00+01:00;1;7;5+2;7;juste;10" \
    "Zoé;2026-12-08T10:00:00+01:00;2;12;10+2;12;juste;20" >"$classe/resultats/Zoe/20261208-100000_poste_00000002.csv"

sur_le_bus "$1" "$ici/enseignant_bus.py" --enseignant --classe "$classe"
