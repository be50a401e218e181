#!/usr/bin/env bash
# reglages_bus.sh PROGRAMME LANCEUR: a class whose teacher fixed the maximum at 200 and hid the chronometer, the
# pupil's program started for it under a private X server and accessibility bus (LANCEUR), read by reglages_bus.py.
set -euo pipefail
programme=$1 lanceur=$2
ici=$(cd "$(dirname "$0")" && pwd)
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

export HOME="$travail/maison" XDG_CONFIG_HOME="$travail/maison/config" XDG_DATA_HOME="$travail/maison/donnees"
mkdir -p "$HOME"
classe="$travail/CE2 A"
mkdir -p "$classe"
printf 'Zoé\nTom\n' >"$classe/eleves.txt"
printf '[classe]\nmaximum=200\nchronometre=cache\n' >"$classe/reglages.ini"

dbus-run-session -- xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -noreset" \
    "$lanceur" "$programme" "$ici/reglages_bus.py" --classe "$classe"
