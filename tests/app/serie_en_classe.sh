#!/usr/bin/env bash
# serie_en_classe.sh PROGRAMME: a class of three in a folder of its own, the program started for it, and
# serie_en_classe.py playing a series as a pupil of it.
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/../accessibility/classe_privee.sh"
printf 'Zoé\nTom\nLéa\n' >"$classe/eleves.txt"
export PESARINE_CLASSE=$classe
sur_le_bus "$1" "$ici/serie_en_classe.py" --classe "$classe"
