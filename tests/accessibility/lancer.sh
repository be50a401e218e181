#!/usr/bin/env bash
# lancer.sh PROGRAMME SCRIPT.py [ARGUMENT...], inside dbus-run-session and xvfb-run: starts the accessibility bus
# and its registry, then the program with its arguments, then the script that reads it as a screen reader does.
set -euo pipefail
programme=$1 script=$2
shift 2
echec() { echo "FAILED: $*" >&2; exit 1; }
[[ -x /usr/libexec/at-spi-bus-launcher ]] || echec "at-spi2-core is missing (scripts/paquets-tests.txt)"

pids=()
fin() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap fin EXIT

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 </dev/null &
pids+=($!)
for _ in $(seq 100); do
    adresse=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        2>/dev/null | tr -d ' ') && [[ -n "$adresse" ]] && break
    sleep 0.05
done
[[ -n "${adresse:-}" ]] || echec "the accessibility bus does not answer"
/usr/libexec/at-spi2-registryd >/dev/null 2>&1 </dev/null &
pids+=($!)
# The program registers with the registry as it starts: the registry must hold its name on the bus first.
for _ in $(seq 200); do
    dbus-send --bus="$adresse" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry 2>/dev/null | grep -q true && break
    sleep 0.05
done
dbus-send --bus="$adresse" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry | grep -q true ||
    echec "the accessibility registry does not start"

# A screen reader, say, that must hear the program from its start (lancer_orca.sh).
eval "${PESARINE_AVANT_PROGRAMME:-}"

# Without a screen reader running, the toolkit publishes nothing unless asked to.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$programme" "$@" &
pids+=($!)
/usr/bin/python3 "$script"
