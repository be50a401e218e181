#!/usr/bin/env bash
# lancer_orca.sh PROGRAMME SCRIPT.py, inside dbus-run-session and xvfb-run: a window manager (openbox) and the Orca
# screen reader, which writes every line it speaks to a debug log ($ORCA_JOURNAL, for the script), then the program
# and the script (lancer.sh). Orca runs in a home of its own, so that its settings are the fresh ones of a new
# account (no setup wizard), and with no speech service: its log says what it would speak, and when it interrupts
# its speech. Skipped (77) where Orca is not installed.
set -euo pipefail
command -v orca >/dev/null || { echo "SKIPPED: orca is not installed (scripts/paquets-tests.txt)"; exit 77; }
travail=$(mktemp -d)
export ORCA_JOURNAL="$travail/orca.log" PESARINE_AVANT_PROGRAMME
# GARDER=1 keeps the folder, with Orca's whole log, to look at.
trap '[[ -n "${GARDER:-}" ]] || rm -rf "$travail"' EXIT

# Started by lancer.sh once the accessibility bus and its registry answer, before the program.
PESARINE_AVANT_PROGRAMME=$(cat <<FIN
openbox --sm-disable >/dev/null 2>&1 </dev/null &
pids+=(\$!)
mkdir -p "$travail/maison"
# No speech service is started: the speech client is not allowed to start one.
mkdir -p "$travail/maison/.config/speech-dispatcher"
echo DisableAutoSpawn >"$travail/maison/.config/speech-dispatcher/speechd.conf"
# Orca refuses to start while any other Orca of the account runs, anywhere on the machine (another test, a desktop's
# own), which it looks for with pgrep: this one is told of none.
mkdir -p "$travail/outils"
printf '#!/bin/sh\nexit 1\n' >"$travail/outils/pgrep"
chmod +x "$travail/outils/pgrep"
# Its log goes to a terminal (script), which Python writes line by line, as the script reads it: to a file, Orca's last
# lines would wait in its buffer.
HOME="$travail/maison" XDG_CONFIG_HOME= XDG_DATA_HOME= PATH="$travail/outils:\$PATH" \\
    script --quiet --flush --command "orca --debug-file=/dev/stdout" "$ORCA_JOURNAL" >/dev/null 2>&1 </dev/null &
pids+=(\$!)
# Orca is listening once it has greeted.
for _ in \$(seq 300); do grep -q "SPEECH OUTPUT" "$ORCA_JOURNAL" 2>/dev/null && break; sleep 0.05; done
grep -q "SPEECH OUTPUT" "$ORCA_JOURNAL" 2>/dev/null || { tail -n 20 "$ORCA_JOURNAL" >&2; echec "Orca does not start"; }
FIN
)
"$(dirname "${BASH_SOURCE[0]}")/lancer.sh" "$@"
