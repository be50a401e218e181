#!/bin/sh
# lecture_seule.sh DOSSIER PROGRAMME [ARGUMENT...]
# Runs PROGRAMME, its standard input passed on, while DOSSIER is read-only to it: a read-only bind mount in a private
# mount namespace (root ignores a folder's permissions, so they would not do). SIGUSR1 to this script takes the
# mount away, and DOSSIER is writable again. Prints "read-only" and "writable" as it does; exits with 77 when no
# private mount namespace can be made here (a container that forbids it).
set -u
dossier=$1
if [ "${LECTURE_SEULE_DANS_ESPACE:-}" != 1 ]; then
    if [ "$(id -u)" = 0 ]; then
        options=--mount
    else
        options="--map-root-user --mount"
    fi
    # shellcheck disable=SC2086
    unshare $options true 2>/dev/null || { echo "no private mount namespace" >&2; exit 77; }
    # shellcheck disable=SC2086
    LECTURE_SEULE_DANS_ESPACE=1 exec unshare $options --propagation private sh "$0" "$@"
fi
shift
if ! mount --bind "$dossier" "$dossier" || ! mount -o remount,bind,ro "$dossier"; then
    echo "no read-only bind mount" >&2
    exit 77
fi
echo read-only
trap 'umount "$dossier" && echo writable' USR1
# An asynchronous command's input would be /dev/null: the script's own goes to it through descriptor 3.
exec 3<&0
"$@" <&3 3<&- &
enfant=$!
while :; do
    wait "$enfant"
    statut=$?
    # A trapped signal ends wait early; the program still runs.
    kill -0 "$enfant" 2>/dev/null || exit "$statut"
done
