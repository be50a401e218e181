#!/usr/bin/env bash
# commun.sh: what the project's scripts share, sourced by them (scripts/ and tests/install/).
#   echec MESSAGE...  says what failed, on standard error, and ends the script with status 1;
#   etape TITRE       starts a step: prints its title and the time, and how long the step before it took;
#   fin_etape         prints how long the current step took (etape calls it for the one before).

echec() {
    echo "FAILED: $*" >&2
    exit 1
}

debut_etape=0
nom_etape=
etape() {
    fin_etape
    printf '\n== %s (%s)\n' "$1" "$(date +%T)"
    nom_etape=$1
    debut_etape=$(date +%s)
}
fin_etape() {
    if ((debut_etape)); then
        echo "-- $nom_etape: $(($(date +%s) - debut_etape)) s"
    fi
    debut_etape=0
}
