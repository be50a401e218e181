#!/usr/bin/env bash
# serie_en_classe.sh PROGRAMME LANCEUR: a class of three in a folder of its own, the program started for it under a
# private X server and accessibility bus (LANCEUR), and serie_en_classe.py playing a series as a pupil of it.
set -euo pipefail
programme=$1 lanceur=$2
ici=$(cd "$(dirname "$0")" && pwd)
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

# The account's own folders too: the rows wait there while the class folder cannot be written.
export HOME="$travail/maison" XDG_CONFIG_HOME="$travail/maison/config" XDG_DATA_HOME="$travail/maison/donnees"
mkdir -p "$HOME"
export PESARINE_CLASSE="$travail/CE2 A"
mkdir -p "$PESARINE_CLASSE"
printf 'Zoé\nTom\nLéa\n' >"$PESARINE_CLASSE/eleves.txt"

dbus-run-session -- xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -noreset" \
    "$lanceur" "$programme" "$ici/serie_en_classe.py" --classe "$PESARINE_CLASSE"
