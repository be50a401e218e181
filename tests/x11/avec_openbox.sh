#!/usr/bin/env bash
# avec_openbox.sh PROGRAMME, inside xvfb-run: runs a test program under Debian's openbox window manager,
# which hands the keyboard from window to window as a desktop does.
# The X server must run with -noreset (CMakeLists.txt): without it, the server resets whenever its last client
# leaves, and a client connecting meanwhile is refused.
set -euo pipefail
echec() { echo "FAILED: $*" >&2; exit 1; }
command -v openbox >/dev/null || echec "openbox is missing (scripts/paquets-tests.txt)"
dossier=$(mktemp -d)
# Openbox runs its start-up command once it has started, windows and focus included, just before it handles its first
# event; the property it sets on the root window says only that it has begun.
openbox --sm-disable --startup "touch $dossier/pret" >"$dossier/journal" 2>&1 </dev/null &
gestionnaire=$!
trap 'kill $gestionnaire 2>/dev/null || true; rm -rf "$dossier"' EXIT
debut=$SECONDS
until [[ -e $dossier/pret ]]; do
    if ! kill -0 $gestionnaire 2>/dev/null; then
        cat "$dossier/journal" >&2
        echec "openbox stopped before managing the screen"
    fi
    ((SECONDS - debut < 30)) || echec "openbox does not manage the screen within 30 s"
    sleep 0.05
done
"$@"
