#!/usr/bin/env bash
# racine_neuve.sh: a freshly bootstrapped Debian root, for the scripts that try the program as a new machine gets it
# (essai_racine_neuve.sh, essai_debian_neuf.sh), which source it after commun.sh. In turn:
#   racine_exiger [OUTIL...]   fails unless run as root with debootstrap, unshare, chroot, tar and the given tools;
#   racine_isoler ARGUMENT...  runs the calling script again, with the same arguments, in private mount and process
#                              namespaces, and returns at once when it already runs there: the root's mounts, and
#                              every process started in the root, end with the script whatever happens;
#   racine_preparer SUITE      makes the root, in a new folder of /var/tmp ($racine): Debian SUITE's minimal system
#                              (bookworm: Debian 12, trixie: Debian 13), its archive's sources, the host's name
#                              servers, and /dev, /dev/shm, /proc and /sys mounted;
#   dans_la_racine [NOM=VALEUR...] COMMANDE...
#                              runs a command in the root, as root, with a clean environment (and the given variables).
# The root is removed when the script ends (GARDER=1 keeps it to look at), with the files listed in racine_a_retirer.
# The bootstrapped base of each suite is kept in /var/cache/pesarine/racines/SUITE.tar and reused for a week
# (RACINE_NEUVE=1 bootstraps it again). MIROIR=... chooses the Debian mirror.

miroir=${MIROIR:-http://deb.debian.org/debian}
racine=
racine_a_retirer=()

racine_exiger() {
    (($(id -u) == 0)) || echec "run as root (debootstrap, chroot, mounts)"
    local outil
    for outil in debootstrap unshare chroot tar "$@"; do
        command -v "$outil" >/dev/null || echec "$outil not found (scripts/paquets-ci.txt: debootstrap, git)"
    done
}

racine_isoler() {
    [[ -n "${PESARINE_ESPACE_PRIVE:-}" ]] && return 0
    exec env PESARINE_ESPACE_PRIVE=1 unshare --mount --propagation private --pid --fork --mount-proc -- "$0" "$@"
}

# Detached at once even if a program started in the root (an accessibility bus, say) still holds them: every process
# of the namespace ends with the script anyway.
racine_nettoyer() {
    if [[ -n "$racine" ]]; then
        umount -R -l "$racine/dev" "$racine/proc" "$racine/sys" 2>/dev/null || true
        if [[ -n "${GARDER:-}" ]]; then
            echo "Root kept: $racine"
        else
            rm -rf --one-file-system "$racine" || echo "Cannot remove $racine" >&2
        fi
    fi
    ((${#racine_a_retirer[@]} == 0)) || rm -rf --one-file-system "${racine_a_retirer[@]}"
}
trap racine_nettoyer EXIT

racine_preparer() {
    local suite=$1 cache=/var/cache/pesarine/racines base amorce
    [[ -n "${PESARINE_ESPACE_PRIVE:-}" ]] || echec "racine_preparer outside the private namespaces (racine_isoler)"

    # The base: debootstrap's minimal system, nothing more. Its tarball is written whole or not at all, by one run at a
    # time: another one waits for it.
    base=$cache/$suite.tar
    mkdir -p "$cache"
    exec 7>"$cache/$suite.verrou"
    flock 7
    if [[ -n "${RACINE_NEUVE:-}" || ! -f "$base" || -n "$(find "$base" -mtime +7)" ]]; then
        etape "Bootstrapping a minimal Debian $suite ($miroir)"
        amorce=$(mktemp -d /var/tmp/pesarine-amorce.XXXXXX)
        racine_a_retirer+=("$amorce" "$amorce.journal")
        debootstrap --variant=minbase "$suite" "$amorce" "$miroir" >"$amorce.journal" 2>&1 \
            || { tail -n 30 "$amorce.journal"; echec "debootstrap"; }
        tar -C "$amorce" --numeric-owner -cf "$base.partiel" .
        mv "$base.partiel" "$base"
        rm -rf --one-file-system "$amorce" "$amorce.journal"
    else
        etape "Minimal Debian $suite bootstrapped on $(date -r "$base" +%F), from $base"
    fi
    flock -u 7
    exec 7>&-

    racine=$(mktemp -d "/var/tmp/pesarine-$suite.XXXXXX")
    tar -C "$racine" --numeric-owner -xf "$base"
    chmod 755 "$racine" # apt downloads as its own user
    cat >"$racine/etc/apt/sources.list" <<EOF
deb $miroir $suite main
deb $miroir $suite-updates main
deb http://security.debian.org/debian-security $suite-security main
EOF
    rm -f "$racine"/etc/apt/sources.list.d/*
    cp /etc/resolv.conf "$racine/etc/resolv.conf"
    mount --rbind /dev "$racine/dev"
    mount -t tmpfs tmpfs "$racine/dev/shm"
    mount -t proc proc "$racine/proc"
    mount -t sysfs sysfs "$racine/sys"
}

dans_la_racine() {
    chroot "$racine" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 HOME=/root TERM=dumb \
        DEBIAN_FRONTEND=noninteractive "$@"
}
