#!/usr/bin/env bash
# Builds La Pesarine (installing what is missing) and runs every test; no display is needed.
# The window as a Wayland client, under private compositors (label wayland), runs last, as a stage of its own.
set -euo pipefail
listes_paquets=(paquets paquets-tests)
source "$(dirname "$0")/scripts/preparer.sh"
statut=0
ctest --test-dir "$construction" --output-on-failure -j "$(nproc)" -LE wayland || statut=$?
debut=$SECONDS
printf '\n==== The window on Wayland: Weston nested in Xvfb, and GNOME'"'"'s compositor (mutter), headless\n'
ctest --test-dir "$construction" --output-on-failure -j "$(nproc)" -L wayland || statut=$?
echo "Wayland stage: $((SECONDS - debut)) s"
exit "$statut"
