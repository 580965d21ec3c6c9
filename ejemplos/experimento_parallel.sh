#!/usr/bin/env bash
# An experiment in parts with GNU parallel on one machine, then joined: the
# same table that one run writes.
#   ejemplos/experimento_parallel.sh PROGRAMA.json RESULTADOS.csv [PARTES]
# Run it again after a stop: each part goes on from its last complete row.
set -euo pipefail
programa=$1
salida=$2
partes=${3:-$(nproc)}
cli=${VEBRIN_CLI:-vebrin-cli}

seq 1 "$partes" | parallel --halt now,fail=1 \
    "$cli" experimento "$programa" --salida "$salida.parte{}.csv" --parte "{}/$partes" \
    --hilos 1 --continuar
partesCsv=()
for k in $(seq 1 "$partes"); do partesCsv+=("$salida.parte$k.csv"); done
"$cli" experimento --unir "${partesCsv[@]}" --salida "$salida"
rm -f "${partesCsv[@]}"
