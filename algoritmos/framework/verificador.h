#pragma once

#include <string>
#include <vector>

#include "algoritmos/framework/algoritmo.h"
#include "grafo/grafo.h"

// Deliberate deviations that an algorithm may have; everything else is a fault.
struct OpcionesVerificacion {
    // Task durations are tmax (true) or tmin (false).
    bool tiempoMaximo = true;
    // A "CPU/TAPI" task may be interrupted on its CPU only: its CPU and TAPI
    // intervals need not coincide, only each add up to its duration.
    bool permitePartirCpuTapi = false;
    // A task may run longer than its duration (interruption costs add time).
    bool permiteExcesoDuracion = false;
    // A task may be left unscheduled (the schedule covers only part of the graph).
    bool permiteTareasSinPlanificar = false;
    // A task may start before a predecessor ends as long as it ends after it
    // (overlapped precedences of spatial spreading); starting before the
    // predecessor starts is still a fault.
    bool permiteSolapePrecedencias = false;
};

// Lists, in plain Spanish, every rule that the executed schedule of `plan`
// breaks over `grafo`; empty when the schedule is valid. Task numbers appear
// as number + 1, processors as "CPU k" / "TAPI k" with k + 1.
std::vector<std::string> VerificaPlan(const TGrafo& grafo, const CAlgoritmo& plan,
                                      const OpcionesVerificacion& op = {});
