#!/usr/bin/env bash
# reglages_bus.sh PROGRAMME: a class whose teacher fixed the maximum at 200 and hid the chronometer, the pupil's
# program started for it, and reglages_bus.py reading it.
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/../accessibility/classe_privee.sh"
printf 'Zoé\nTom\n' >"$classe/eleves.txt"
printf '[classe]\nmaximum=200\nchronometre=cache\n' >"$classe/reglages.ini"
sur_le_bus "$1" "$ici/reglages_bus.py" --classe "$classe"
