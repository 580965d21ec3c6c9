/*
 * Prints schedules on the console, either fresh from a run or loaded from a file, and lists the
 * algorithm catalogue. Planificar and Plan both reach MuestraProcesadores, which walks the CPUs
 * and then the TAPIs and prints their intervals in time order. Planificar goes on to
 * GuardaYVerifica, whose result becomes the exit code. A failed load or run returns early, before
 * a schedule is printed.
 */
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "algoritmos/base/algoritmo.h"
#include "algoritmos/catalogo/catalogo.h"
#include "grafo/grafo.h"
#include "herramientas/ejecucion_consola.h"
#include "herramientas/entrada.h"
#include "herramientas/subcomandos.h"

namespace {

const char* Clase(int tipo) {
    switch (tipo) {
        case 0:
            return "CPU";
        case 1:
            return "CPU/TAPI";
        case 2:
            return "TAPI";
        case 3:
            return "comunicación CPU";
        case 4:
            return "comunicación TAPI";
        default:
            return "?";
    }
}

// Indices count from 0 inside and from 1 on screen. With a graph of 5 nodes, proceso 2 prints as
// tarea 3 with its name, and proceso 5 as tarea 6 marked as communication. Without a graph, or
// with a negative proceso, no name is added.
void MuestraProcesador(const char* clase, int k, const CProcesador& p, const TGrafo* grafo) {
    std::vector<const CIntervalo*> lista;
    for (int i = 0; i < p.NIntervalos(); ++i) lista.push_back(p.Intervalo(i));
    // The processor is const, so pointers are sorted rather than its intervals; the stable sort
    // keeps intervals with equal starts in stored order.
    std::stable_sort(lista.begin(), lista.end(), [](const CIntervalo* a, const CIntervalo* b) {
        return a->inicio < b->inicio;
    });
    fmt::print("{} {}: carga {}\n", clase, k + 1, p.Ocupacion());
    for (const CIntervalo* iv : lista) {
        std::string nombre;
        if (grafo && iv->proceso >= 0 && iv->proceso < grafo->Nodos()) {
            nombre = " \"" + grafo->Datos(iv->proceso).nombre + "\"";
        } else if (grafo && iv->proceso >= grafo->Nodos()) {
            // Beyond the graph: a communication task of the schedule.
            nombre = " (comunicación)";
        }
        fmt::print("  tarea {}{}: {} - {} {}\n", iv->proceso + 1, nombre, iv->inicio, iv->fin,
                   Clase(iv->tipo));
    }
}

void MuestraProcesadores(const CAlgoritmo& alg, const TGrafo* grafo) {
    for (int k = 0; k < alg.nCPU; ++k) MuestraProcesador("CPU", k, alg.ProcesadorCPU(k), grafo);
    for (int k = 0; k < alg.nTAPI; ++k) MuestraProcesador("TAPI", k, alg.ProcesadorTAPI(k), grafo);
}

void MuestraPlan(const CAlgoritmo& alg, const TGrafo* grafo) {
    fmt::print("Algoritmo: {}\n", alg.Nombre());
    fmt::print("Tiempo total: {}\n", alg.Tiempo());
    MuestraProcesadores(alg, grafo);
}

}  // namespace

int Algoritmos() {
    for (const Planificador& a : Catalogo()) fmt::print("{:<25}{}\n", a.nombre, a.texto);
    return kExito;
}

int Planificar(const OpcionesPlanificar& op) {
    Planificacion e;
    // On failure e is not used; the code below relies on alg, temporal and algoritmo being set on
    // success.
    if (const int r = EjecutaAlgoritmo(op, e); r != kExito) return r;
    CAlgoritmo* alg = e.alg.get();
    fmt::print("Algoritmo: {}\n", alg->Nombre());
    if (e.previo) {
        fmt::print("Planificación previa: {}, tiempo total {}\n", e.previo->Nombre(),
                   e.previo->Tiempo());
    }
    fmt::print("Tiempo total: {}\n", alg->Tiempo());
    if (e.temporal->sorteo) fmt::print("Semilla: {}\n", e.semilla);
    if (e.algoritmo->costeInterrupcion) {
        fmt::print("Coste de interrupción: {}\n", alg->costeInterrupcion);
    }
    MuestraProcesadores(*alg, e.grafo.get());
    // Counted as the chart's general line counts them; the schedule file
    // keeps the counters of the run.
    const int interrupciones = alg->nInterrupciones, comunicaciones = alg->nComunicaciones;
    // This overwrites the two counters in alg, hence the copies taken before it and put back
    // before GuardaYVerifica runs.
    alg->CuentaInterrupciones();
    fmt::print("Interrupciones: {}\nComunicaciones: {}\n", alg->nInterrupciones,
               alg->nComunicaciones);
    alg->nInterrupciones = interrupciones;
    alg->nComunicaciones = comunicaciones;
    return GuardaYVerifica(op, e);
}

int Plan(const std::string& fichero, const std::string& rutaGrafo) {
    std::unique_ptr<TGrafo> grafo;
    if (!rutaGrafo.empty()) {
        grafo = CargaGrafo(rutaGrafo);
        if (!grafo) return kEntradaIncorrecta;
    }
    // Declared after grafo, so it is destroyed first and the raw pointer handed to it below stays
    // valid for its whole life.
    CAlgoritmo alg;
    if (!CargaPlan(fichero, alg)) return kEntradaIncorrecta;
    if (grafo) alg.Grafo(grafo.get());
    MuestraPlan(alg, grafo.get());
    return kExito;
}
