#!/usr/bin/env bash
# essai_racine_neuve.sh SUITE
# Runs the README's test command (./tester.sh, warnings as errors) from a clean clone of this repository's HEAD in a
# freshly bootstrapped Debian SUITE (bookworm: Debian 12, trixie: Debian 13), as on a newcomer's machine: nothing
# comes from this machine but the clone, and every package comes from the Debian archive.
#
# Needs root, debootstrap, git and access to the archive (MIROIR=... to choose a mirror). The bootstrapped base is
# kept in /var/cache/pesarine/racines/SUITE.tar and reused for a week (RACINE_NEUVE=1 bootstraps it again); each run
# unpacks it into a new folder of /var/tmp, removed at the end (GARDER=1 keeps it to look at). See racine_neuve.sh.
set -euo pipefail

racine_depot=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$racine_depot/scripts/commun.sh"
source "$racine_depot/scripts/racine_neuve.sh"

(($# == 1)) || echec "usage: $0 bookworm|trixie"
suite=$1
case $suite in bookworm | trixie) ;; *) echec "unknown suite $suite (bookworm or trixie)" ;; esac
racine_exiger git
racine_isoler "$@"
debut=$(date +%s)

racine_preparer "$suite"

# The committed tree only: what a newcomer clones.
git clone --quiet --no-local "$racine_depot" "$racine/root/main"
git -C "$racine/root/main" log -1 --format='Clone of %h: %s'

etape "./tester.sh in Debian $suite, warnings as errors"
statut=0
dans_la_racine PESARINE_OPTIONS_CMAKE=-DPESARINE_ERREURS_AVERTISSEMENTS=ON \
    bash -c 'cd /root/main && . /etc/os-release && echo "$PRETTY_NAME" && ./tester.sh' || statut=$?
fin_etape
echo "Debian $suite: $(($(date +%s) - debut)) s in all"
((statut == 0)) || echec "./tester.sh failed in a fresh Debian $suite (status $statut)"
echo "Passed: the README's test command in a fresh Debian $suite."
