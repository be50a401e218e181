#!/usr/bin/env bash
# avec_openbox.sh PROGRAMME, inside xvfb-run: runs a test program under Debian's openbox window manager,
# which hands the keyboard from window to window as a desktop does.
# The X server must run with -noreset (CMakeLists.txt): without it, the server resets whenever its last client
# leaves, and openbox, connecting while one of the checks below leaves, is refused and never starts.
set -euo pipefail
echec() { echo "FAILED: $*" >&2; exit 1; }
command -v openbox >/dev/null || echec "openbox is missing (scripts/paquets-tests.txt)"
journal=$(mktemp)
openbox --sm-disable >"$journal" 2>&1 </dev/null &
gestionnaire=$!
trap 'kill $gestionnaire 2>/dev/null || true; rm -f "$journal"' EXIT
# Openbox names itself on the root window once it manages the screen.
debut=$SECONDS
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! kill -0 $gestionnaire 2>/dev/null; then
        cat "$journal" >&2
        echec "openbox stopped before managing the screen"
    fi
    ((SECONDS - debut < 30)) || echec "openbox does not manage the screen within 30 s"
    sleep 0.05
done
"$@"
