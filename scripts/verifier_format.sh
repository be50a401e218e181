#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as .clang-format says, and names those that drift, with
# the changes the formatter would make. With --appliquer, lays them out instead.
# The formatter is Debian 12's clang-format-14: another version lays a few lines out otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
# Continuous integration has installed it already (.ci/run); a developer's machine may lack it.
command -v clang-format-14 >/dev/null || scripts/installer_paquets.sh paquets-ci
mapfile -t fichiers < <(git ls-files '*.cpp' '*.h')
if [[ ${1-} == --appliquer ]]; then
    clang-format-14 -i "${fichiers[@]}"
    exit 0
fi
derives=0
for fichier in "${fichiers[@]}"; do
    if ! clang-format-14 --dry-run --Werror "$fichier" 2>/dev/null; then
        derives=$((derives + 1))
        echo "---- $fichier drifts from .clang-format:"
        clang-format-14 "$fichier" | diff -u "$fichier" - | head -40 || true
    fi
done
if ((derives > 0)); then
    echo "FAILED: $derives file(s) drift from .clang-format; scripts/verifier_format.sh --appliquer lays them out" >&2
    exit 1
fi
echo "All ${#fichiers[@]} C++ files follow .clang-format."
