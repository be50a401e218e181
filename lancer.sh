#!/usr/bin/env bash
# Builds La Pesarine (installing what is missing) and runs it.
set -euo pipefail

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No graphical display: run ./lancer.sh from the desktop, or on a machine with no screen as 'xvfb-run ./lancer.sh'." >&2
    exit 1
fi
source "$(dirname "$0")/scripts/preparer.sh"
exec "$construction/app/pesarine"
