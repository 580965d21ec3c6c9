#pragma once

#include <string>
#include <vector>

#include "algoritmos/base/algoritmo.h"
#include "grafo/grafo.h"

// Deliberate deviations that an algorithm may have; everything else is a fault.
// Each option names the classes that need it.
struct OpcionesVerificacion {
    // Durations are the tasks' tmax (true) or their tmin (false).
    bool tiempoMaximo = true;
    // When not empty: the duration of each task, in place of tmin/tmax: the
    // actual times drawn by CAlgoritmoTestDinamico (its Sorteadas()).
    std::vector<int> duraciones;
    // False: the time a task runs is not compared with its duration.
    bool compruebaDuraciones = true;
    // A task may run longer than its duration: the interruption costs added to
    // its time (CAlgoritmoInterrupciones, CAlgoritmoFuncionCoste).
    bool permiteExcesoDuracion = false;
    // A "CPU/TAPI" task may be interrupted on its CPU only: its two timelines need not match.
    bool permitePartirCpuTapi = false;
    // Any task may run on any kind of processor (a task's type is not checked):
    // CAlgoritmoPREC1, and the space-time family with a table given by the
    // host, which decides the kinds.
    bool permiteCualquierProcesador = false;
    // Intervals of tasks beyond the graph are communications (only overlap and
    // range checked): CAlgoritmoComunicaciones.
    bool permiteComunicaciones = false;
    // A task may be left without intervals.
    bool permiteTareasSinPlanificar = false;
    // A task need only start after its predecessors have started, not ended:
    // the dynamic test places tasks by the planned times while a predecessor
    // may run longer than planned (CAlgoritmoTestDinamico, "MAX +/- DIF").
    bool permitePrecedenciaPrevista = false;
};

// Lists, in plain Spanish, every rule that the executed schedule of `plan`
// breaks over `grafo`; empty when the schedule is valid. Tasks are shown as
// "Tarea k" and processors as "CPU k" / "TAPI k", with k = number + 1.
std::vector<std::string> VerificaPlan(const TGrafo& grafo, const CAlgoritmo& plan,
                                      const OpcionesVerificacion& op = {});
