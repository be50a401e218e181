#!/usr/bin/env bash
# compositeur.sh weston|mutter COMMANDE [ARGUMENT...]
# Runs COMMANDE as the Wayland client of a private compositor, then stops the compositor and returns COMMANDE's
# status. Nothing is left behind, even when COMMANDE fails or hangs (it is stopped after LIMITE seconds, 100 unless
# set): the compositor, its helpers, the X server and the private folders all end with the script.
#   weston  Weston nested in a private X server (Xvfb), as a window of it: keys that xdotool sends to that X window
#           reach the client as a keyboard's own Wayland key events, held keys included, and the client repeats a
#           held key itself (wl_keyboard.repeat_info). The client finds the X display in DISPLAY_WESTON and Weston's
#           window, which has the X keyboard, in FENETRE_WESTON.
#   mutter  GNOME's compositor, headless with one virtual monitor, on a private session bus: it centres a modal
#           dialog on its parent and attaches it, as the desktop does. No key can be pressed there.
# COMMANDE runs with QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY and XDG_RUNTIME_DIR (a private 0700 folder) set,
# DISPLAY unset, and COMPOSITEUR naming the compositor. The compositor's log is printed when anything fails.
set -euo pipefail

echec() {
    echo "FAILED: $*" >&2
    exit 1
}
(($# >= 2)) || echec "usage: $0 weston|mutter COMMAND [ARGUMENT...]"
genre=$1
shift
case $genre in weston | mutter) ;; *) echec "unknown compositor $genre (weston or mutter)" ;; esac
limite=${LIMITE:-100}

# mutter talks to its session bus: a private one, which ends with the script.
if [[ $genre == mutter && -z ${COMPOSITEUR_BUS_PRIVE:-} ]]; then
    command -v dbus-run-session >/dev/null || echec "dbus-run-session is missing (scripts/paquets-tests.txt: dbus-daemon)"
    exec env COMPOSITEUR_BUS_PRIVE=1 dbus-run-session -- "$0" "$genre" "$@"
fi
command -v "$genre" >/dev/null || echec "$genre is missing (scripts/paquets-tests.txt)"

dossier=$(mktemp -d)
chmod 700 "$dossier"
mkdir -m 700 "$dossier/execution"
journal=$dossier/$genre.log # every *.log of the folder is shown on failure
serveur_x=
compositeur=
montrer_journal=

# Each process started here leads a group of its own (setsid, which a background job of this script may call without
# forking: $! is the group's number), its helpers included: the process is asked to stop, then
# whatever of its group lingers is killed.
arreter() {
    local pid=$1 nom=$2 i
    [[ -n $pid ]] || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && echo "$nom does not stop: killed" >&2
    kill -KILL -- "-$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

nettoyer() {
    local statut=$?
    trap - EXIT INT TERM HUP
    arreter "$compositeur" "$genre"
    arreter "$serveur_x" Xvfb
    if [[ -n $montrer_journal ]]; then
        for j in "$dossier"/*.log; do
            [[ -f $j ]] || continue
            echo "---- $(basename "$j" .log)'s log" >&2
            cat "$j" >&2
            echo "---- end of $(basename "$j" .log)'s log" >&2
        done
    fi
    rm -rf "$dossier"
    exit "$statut"
}
trap nettoyer EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

# Waits until CONDITION holds while the process PID runs, 30 seconds at most.
attendre() {
    local pid=$1 nom=$2 quoi=$3 debut=$SECONDS
    shift 3
    until "$@"; do
        kill -0 "$pid" 2>/dev/null || { montrer_journal=1; echec "$nom stopped before $quoi"; }
        ((SECONDS - debut < 30)) || { montrer_journal=1; echec "$nom did not come up within 30 s ($quoi)"; }
        sleep 0.05
    done
}
socket_pret() { [[ -S $dossier/execution/wayland-pesarine ]]; }

export XDG_RUNTIME_DIR=$dossier/execution
unset WAYLAND_DISPLAY WAYLAND_SOCKET

if [[ $genre == weston ]]; then
    command -v Xvfb >/dev/null || echec "Xvfb is missing (scripts/paquets-tests.txt: xvfb)"
    # The X server picks a free display itself and writes its number once it accepts clients.
    setsid Xvfb -displayfd 3 -screen 0 1400x1100x24 -nolisten tcp -noreset 3>"$dossier/affichage" \
        >"$dossier/xvfb.log" 2>&1 </dev/null &
    serveur_x=$!
    affichage_pret() { [[ -s $dossier/affichage ]]; }
    attendre "$serveur_x" Xvfb "its display was ready" affichage_pret
    DISPLAY=":$(head -n 1 "$dossier/affichage")"
    export DISPLAY
    # The module's name serves on Weston 10 as on 14. The software renderer, as there is no GPU to count on: Weston
    # 12 and later name it with --renderer.
    pixman=--use-pixman
    (($(weston --version | sed -n 's/^weston \([0-9]*\)\..*/\1/p') < 12)) || pixman=--renderer=pixman
    setsid weston --backend=x11-backend.so "$pixman" --no-config --socket=wayland-pesarine --idle-time=0 \
        --width=1280 --height=1024 --log="$journal" >>"$journal" 2>&1 </dev/null &
    compositeur=$!
    attendre "$compositeur" weston "its socket was made" socket_pret
    # Weston's window on the X display, once it is shown.
    fenetre=
    fenetre_prete() {
        fenetre=$(xdotool search --onlyvisible --class '^Weston Compositor$' 2>/dev/null | head -n 1)
        [[ -n $fenetre ]]
    }
    attendre "$compositeur" weston "its window was shown" fenetre_prete
    # The X keyboard goes to Weston's window from now on, before the client comes: a change of the X focus later makes
    # Weston take the keyboard from its client and, now and then, not give it back.
    xdotool windowfocus --sync "$fenetre" || { montrer_journal=1; echec "cannot give Weston's window the X keyboard"; }
    export DISPLAY_WESTON=$DISPLAY FENETRE_WESTON=$fenetre
    unset DISPLAY
else
    setsid mutter --headless --wayland --no-x11 --virtual-monitor 1280x1024 --wayland-display=wayland-pesarine \
        >"$journal" 2>&1 </dev/null &
    compositeur=$!
    attendre "$compositeur" mutter "its socket was made" socket_pret
    unset DISPLAY
fi

statut=0
COMPOSITEUR=$genre WAYLAND_DISPLAY=wayland-pesarine QT_QPA_PLATFORM=wayland \
    timeout -k 5 "$limite" "$@" || statut=$?
((statut != 124)) || echo "FAILED: $* did not end within $limite s: stopped" >&2
if ! kill -0 "$compositeur" 2>/dev/null; then
    echo "FAILED: $genre stopped while its client ran" >&2
    ((statut != 0)) || statut=1
fi
((statut == 0)) || montrer_journal=1
exit "$statut"
