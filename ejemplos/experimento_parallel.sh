#!/usr/bin/env bash
# An experiment in parts with GNU parallel on one machine, then joined: the
# same table that one run writes.
#   ejemplos/experimento_parallel.sh PROGRAMA.json RESULTADOS.csv [PARTES] [GRAFICAS]
# Run it again after a stop: each part goes on from its last complete row.
# The join is given the program, so it refuses a part short of its last runs;
# with GRAFICAS, the plots of the joined table go to that folder.
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "Uso: $0 PROGRAMA.json RESULTADOS.csv [PARTES] [CARPETA_DE_GRAFICAS]" >&2
    exit 2
fi
programa=$1
salida=$2
partes=${3:-$(nproc)}
graficas=${4:-}
cli=${VEBRIN_CLI:-vebrin-cli}
command -v parallel >/dev/null || { echo "Falta GNU parallel (apt-get install parallel)." >&2; exit 1; }

seq 1 "$partes" | parallel --will-cite --halt now,fail=1 \
    "$cli" experimento "$programa" --salida "$salida.parte{}.csv" --parte "{}/$partes" \
    --hilos 1 --continuar
partesCsv=()
for k in $(seq 1 "$partes"); do partesCsv+=("$salida.parte$k.csv"); done
"$cli" experimento "$programa" --unir "${partesCsv[@]}" --salida "$salida" \
    ${graficas:+--graficas "$graficas"}
rm -f "${partesCsv[@]}"
