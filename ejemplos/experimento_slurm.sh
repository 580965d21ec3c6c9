#!/usr/bin/env bash
# An experiment on a Slurm cluster: each array task runs one part, a last job
# joins them.
#   ejemplos/experimento_slurm.sh PROGRAMA.json RESULTADOS.csv [PARTES] [GRAFICAS]
# Run it on the login node; it submits PARTES array tasks (8 by default) and
# the join, which waits for all of them. A task that is run again (requeued
# or resubmitted) goes on from its last complete row. The join is given the
# program, so it refuses a part short of its last runs; with GRAFICAS, the
# plots of the joined table go to that folder.
#SBATCH --job-name=vebrin-experimento
#SBATCH --cpus-per-task=4
#SBATCH --output=vebrin-experimento-%A_%a.log
set -euo pipefail
programa=$1
salida=$2
partes=${3:-8}
graficas=${4:-}
cli=${VEBRIN_CLI:-vebrin-cli}

if [ -n "${SLURM_ARRAY_TASK_ID:-}" ]; then
    # One array task: its part, on the cores Slurm gave it.
    exec "$cli" experimento "$programa" --salida "$salida.parte$SLURM_ARRAY_TASK_ID.csv" \
        --parte "$SLURM_ARRAY_TASK_ID/$SLURM_ARRAY_TASK_COUNT" \
        --hilos "${SLURM_CPUS_PER_TASK:-1}" --continuar
fi

trabajo=$(sbatch --parsable --array=1-"$partes" "$0" "$programa" "$salida" "$partes" "$graficas")
partesCsv=()
for k in $(seq 1 "$partes"); do partesCsv+=("$salida.parte$k.csv"); done
sbatch --dependency=afterok:"${trabajo%%;*}" --job-name=vebrin-unir \
    --wrap "$(printf '%q ' "$cli" experimento "$programa" --unir "${partesCsv[@]}" \
        --salida "$salida" ${graficas:+--graficas "$graficas"})"
echo "Enviadas $partes partes (trabajo $trabajo) y la unión en $salida."
