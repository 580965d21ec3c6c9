#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "algoritmos/base/algoritmo.h"
#include "algoritmos/base/verificador.h"
#include "algoritmos/catalogo/catalogo.h"
#include "grafo/grafo.h"
#include "grafo/matriz.h"

// The run of an algorithm by its catalogue name with its options, for every
// host (the command line, the experiments, the editor): the options checked,
// the table set up, the algorithm built and run (one that spreads a schedule
// after the temporal algorithm it spreads), its messages collected. Nothing is
// printed and nothing ends the process: a failure is a typed error with its
// Spanish message.

// The options of a run, as `vebrin-cli planificar` takes them.
struct OpcionesEjecucion {
    std::string algoritmo = "cordalio";
    bool tmin = false;
    bool tiempoDado = false;     // --tmax or --tmin given
    bool variacion = false;      // dinamico: "Utilizar MAX +/- DIF"
    bool intervaloDado = false;  // --intervalo or --variacion given
    bool haySemilla = false;
    unsigned semilla = 0;
    int cpu = 1;
    int tapi = 1;
    std::string previo = "cordalio";  // what a spatial one spreads
    bool previoDado = false;
    int limiteCpu = 0;  // espacial-limite
    int limiteTapi = 0;
    bool limiteCpuDado = false;
    bool limiteTapiDado = false;
    // The distribution table the host gives; without one, the algorithm's own
    // (every task to the first processor of its kinds), or with `rotacion`
    // each task to the next processor of its kind, in turn.
    std::optional<TMatrizInt> tabla;
    bool rotacion = false;
};

enum class ClaseFallo {
    kUso,        // options that do not go together (the command line's bad usage)
    kEntrada,    // a value, the graph or the table that cannot be run
    kFallo,      // the algorithm could not schedule the graph
    kCancelada,  // the host cancelled the run
};

struct ErrorEjecucion {
    ClaseFallo clase;
    std::string mensaje;
};

// What a run leaves: its graph, the algorithm with the schedule and, for one
// that spreads, the temporal algorithm that ran first.
struct Planificacion {
    std::unique_ptr<TGrafo> grafo;
    std::unique_ptr<CAlgoritmo> previo;
    std::unique_ptr<CAlgoritmo> alg;
    const Planificador* algoritmo = nullptr;
    const Planificador* temporal = nullptr;  // the one run on the graph
    int opcion = 1;                          // that of the temporal one
    unsigned semilla = 0;                    // of the dynamic test
    bool tablaDada = false;
};

struct ResultadoEjecucion {
    std::optional<ErrorEjecucion> error;  // empty: `plan` holds the schedule
    Planificacion plan;
    // What the algorithms said on the way (their message boxes), in order.
    std::vector<std::string> mensajes;
    explicit operator bool() const { return !error; }
};

// How a host follows and stops a long run. `progreso` is called on the run's
// thread, at decision instants, with the tasks placed so far; a run whose
// `cancelar` holds true stops at its next decision instant (an algorithm
// without them, before it starts).
struct ControlEjecucion {
    std::function<void(int colocadas, int total)> progreso;
    const std::atomic<bool>* cancelar = nullptr;
};

// The algorithm's name and the options that go with it, before any graph:
// what Ejecuta refuses first.
std::optional<ErrorEjecucion> CompruebaOpciones(const OpcionesEjecucion& op);

// The algorithm run on the graph: the chosen one, or for one that spreads a
// schedule, the one given as its previous; null for an unknown name.
const Planificador* TemporalDe(const OpcionesEjecucion& op);

// The option value the temporal algorithm `p` takes from `op` (1 or 0).
int OpcionDe(const OpcionesEjecucion& op, const Planificador& p);

// Checks the options and runs the algorithm over `grafo`. Without a seed, the
// dynamic test takes the time of the run (given back in plan.semilla).
ResultadoEjecucion Ejecuta(std::unique_ptr<TGrafo> grafo, const OpcionesEjecucion& op,
                           const ControlEjecucion& control = {});

// What the schedule checker must accept of the run: the deviations of its
// temporal algorithm, and any kinds when the host gave the space-time family
// its table.
OpcionesVerificacion VerificacionDe(const Planificacion& plan);

// Reads a distribution table written as a text matrix record, whatever the
// file is called; the reason in Spanish on failure.
std::optional<TMatrizInt> LeeTablaDistribucion(const std::string& ruta, std::string& error);
