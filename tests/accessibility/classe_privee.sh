# Sourced by the class tests' wrappers: a folder of their own for one run, removed at the end, with the account's
# folders in it (where the rows wait while the class folder cannot be written) and an empty class folder, $classe.
# sur_le_bus PROGRAMME SCRIPT.py [ARGUMENT...] then starts the program with its arguments under a private X server
# and accessibility bus, and the script that reads it.
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
export HOME="$travail/maison" XDG_CONFIG_HOME="$travail/maison/config" XDG_DATA_HOME="$travail/maison/donnees"
mkdir -p "$HOME"
classe="$travail/CE2 A"
mkdir -p "$classe"

sur_le_bus() {
    dbus-run-session -- xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -noreset" \
        "$(dirname "${BASH_SOURCE[0]}")/lancer.sh" "$@"
}
