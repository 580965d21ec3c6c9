#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "algoritmos/base/algoritmo.h"
#include "algoritmos/base/verificador.h"
#include "grafo/grafo.h"

// The catalogue of the schedulers: one row per algorithm holds every fact
// that the factory, the selection dialog, the run layer, the experiments, the
// benchmarks and the tests read about it. Adding a scheduler is its file pair
// and one row in catalogo.cpp.

// Algorithm types, in the order of the selection dialog's radio buttons (the
// type is the row's place in the catalogue).
enum TipoAlgoritmo {
    kCaminoCritico = 0,
    kPREC1 = 1,
    kPREC1Multiprocesador = 2,
    kEspacialConHuecos = 3,
    kEspacialSinHuecos = 4,
    kEspacialConLimite = 5,
    kEspacioTemporal = 6,
    kEspacioTemporalConLimite = 7,
    kEspacioTemporalDinamico = 8,
    kEspTempInterrupciones = 9,
    kEspTempComunicaciones = 10,
    kEspTempFuncionCoste = 11,
};

// What the option of an algorithm chooses (the value handed to it: 1 for the
// first choice, 0 for the second).
enum class OpcionTiempos {
    kNinguna,    // none: the durations are fixed by the algorithm
    kTiempos,    // dialog 131: 1 maximum times (--tmax), 0 minimum times (--tmin)
    kIntervalo,  // dialog 133: 1 [MIN, MAX] (--intervalo), 0 MAX +/- DIF (--variacion)
};

// The durations that the lower bound of a run takes for its tasks.
enum class DuracionCota { kMaximo, kMinimo, kDiferencia };

struct Planificador {
    int tipo;
    const char* nombre;      // on the command line and in experiments
    const char* texto;       // the selection dialog's radio text
    const char* nombres[2];  // display names for option 1 and option 0 (one only: both)
    OpcionTiempos tiempos;
    // The processor numbers: asked in dialog 130 by the selection, and on
    // the command line from this least value (0: they are limits) to 4096.
    bool pideProcesadores;
    int minimoProcesadores;
    bool reparte;            // spreads the schedule of a previous (temporal) algorithm
    bool limites;            // takes processor limits of its own (--limite-cpu, --limite-tapi)
    bool numerada;           // reads the table as processor numbers that must exist
    bool sorteo;             // draws its durations (repeatable through a seed)
    bool cotaPorTipos;       // the tasks run on processors of their kind (the bound's terms)
    bool costeInterrupcion;  // an interrupted task pays the cost of its interruption
    bool tablaTalCual;  // a table the host gives is used as it stands, whatever the tasks' kinds
    // Builds it over `grafo` (temporal ones) with its option; one that draws
    // takes the seed of every later run, or without one seeds from the clock.
    std::unique_ptr<CAlgoritmo> (*crea)(int opcion, TGrafo* grafo, std::optional<unsigned> semilla);
    // Builds it from an algorithm that has run (those that spread): a copy of
    // its graph, table, processors and intervals.
    std::unique_ptr<CAlgoritmo> (*creaDesde)(CAlgoritmo& previo);
    // What the schedule checker must accept of a run with option `opcion`.
    OpcionesVerificacion (*desviaciones)(int opcion, const CAlgoritmo& alg);
    // The durations of its lower bound for option `opcion`.
    DuracionCota (*duracionCota)(int opcion);

    // The display name of option `opcion`.
    const char* Nombre(int opcion) const {
        return opcion == 0 && nombres[1] != nullptr ? nombres[1] : nombres[0];
    }
};

// Every row, in type order.
std::span<const Planificador> Catalogo();
// The row of a command-line name, of a type, of a display name; null for none.
const Planificador* BuscaPlanificador(std::string_view nombre);
const Planificador* PlanificadorDeTipo(int tipo);
const Planificador* PlanificadorDeNombre(std::string_view nombreVisible);
// The command-line names, separated by ", "; without those that spread a
// previous schedule when `reparten` is false.
std::string NombresDisponibles(bool reparten = true);
