#!/usr/bin/env bash
# Formatting check: every tracked *.cpp and *.h as clang-format 14 writes it
# with the root's .clang-format. Fails listing the files that differ.
#   .ci/formato.sh [FICHERO...]
set -euo pipefail
cd "$(dirname "$0")/.."

formateador=""
for c in clang-format-14 clang-format; do
    if command -v "$c" >/dev/null && "$c" --version | grep -q 'version 14\.'; then
        formateador=$c
        break
    fi
done
if [ -z "$formateador" ]; then
    echo "formato: hace falta clang-format 14 (en Debian 12: apt-get install clang-format)" >&2
    exit 2
fi

if [ $# -gt 0 ]; then
    ficheros=("$@")
else
    mapfile -t ficheros < <(git ls-files '*.cpp' '*.h')
fi
distintos=()
for f in "${ficheros[@]}"; do
    [ -f "$f" ] || continue
    "$formateador" --dry-run --Werror "$f" >/dev/null 2>&1 || distintos+=("$f")
done

if [ ${#distintos[@]} -gt 0 ]; then
    echo "formato: ${#distintos[@]} ficheros no tienen el formato de .clang-format:" >&2
    printf '  %s\n' "${distintos[@]}" >&2
    echo "Para corregirlos: $formateador -i FICHERO..." >&2
    exit 1
fi
echo "formato: bien (${#ficheros[@]} ficheros, $formateador)"
