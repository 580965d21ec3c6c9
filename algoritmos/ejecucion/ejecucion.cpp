/*
 * Runs a scheduler from a set of options, without dialogs, to a finished plan or an error. The
 * options are checked first, then the temporal algorithm is built, given its table and run; an
 * algorithm that spreads is then built from that result and run in turn. The checking steps return
 * an empty optional on success, so the first error ends the run. Ejecuta wraps all this, turns a
 * cancellation into an error and gathers the messages.
 */
#include "algoritmos/ejecucion/ejecucion.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "algoritmos/catalogo/fabrica.h"
#include "plataforma/archive.h"
#include "plataforma/texto.h"
#include "plataforma/ui.h"

namespace {

constexpr int kMaximoProcesadores = 4096;

// Wrong use of the options and unusable data are separate failure classes, and only the first gets
// the prefix.
ErrorEjecucion Uso(std::string m) {
    return {ClaseFallo::kUso, "uso incorrecto: " + std::move(m)};
}

ErrorEjecucion Entrada(std::string m) {
    return {ClaseFallo::kEntrada, std::move(m)};
}

std::string Int(long long v) {
    return plat::FormatInt(v);
}

std::string LimiteMalo(const char* opcion, int valor) {
    return std::string("el límite ") + opcion + " " + Int(valor) +
           " no vale: los límites de procesadores van de 0 a 4096.";
}

// The options that the algorithm does not take, and the processor numbers.
// `temporal` is the algorithm run on the graph: the chosen one, or for one
// that spreads, the one it spreads.
std::optional<ErrorEjecucion> CompruebaReglas(const OpcionesEjecucion& op, const Planificador& a,
                                              const Planificador& temporal) {
    // The first two rules look at the chosen algorithm, the time and seed rules at the temporal
    // one. A spreading algorithm therefore accepts --semilla when the algorithm named by --previo
    // draws its durations.
    if (!a.reparte && op.previoDado)
        return Uso("--previo solo vale para los algoritmos espaciales.");
    if (!a.limites && (op.limiteCpuDado || op.limiteTapiDado))
        return Uso("--limite-cpu y --limite-tapi solo valen para espacial-limite.");
    const bool sorteo = temporal.sorteo;
    if (temporal.tiempos == OpcionTiempos::kIntervalo && op.tiempoDado)
        return Uso(std::string(temporal.nombre) +
                   " no toma --tmax ni --tmin (planifica con los tiempos máximos); use --intervalo "
                   "o --variacion.");
    if (temporal.tiempos == OpcionTiempos::kNinguna && op.tiempoDado)
        return Uso(std::string(temporal.nombre) +
                   " no toma --tmax ni --tmin (la duración de cada tarea es su tiempo mínimo).");
    if (!sorteo && (op.intervaloDado || op.haySemilla))
        return Uso("--intervalo, --variacion y --semilla solo valen para dinamico.");
    // With a least number of 1, a 0 is a usage error. With a least number of 0 the values are
    // limits, so 0 is valid and a number out of range is an input error.
    if (temporal.minimoProcesadores > 0) {
        if (op.cpu < temporal.minimoProcesadores || op.cpu > kMaximoProcesadores ||
            op.tapi < temporal.minimoProcesadores || op.tapi > kMaximoProcesadores)
            return Uso("--cpu y --tapi van de 1 a 4096.");
    } else {
        if (op.cpu < 0 || op.cpu > kMaximoProcesadores) return Entrada(LimiteMalo("--cpu", op.cpu));
        if (op.tapi < 0 || op.tapi > kMaximoProcesadores)
            return Entrada(LimiteMalo("--tapi", op.tapi));
    }
    // Checked even when the limits were not given, so their default values must lie in the range
    // too.
    if (op.limiteCpu < 0 || op.limiteCpu > kMaximoProcesadores)
        return Entrada(LimiteMalo("--limite-cpu", op.limiteCpu));
    if (op.limiteTapi < 0 || op.limiteTapi > kMaximoProcesadores)
        return Entrada(LimiteMalo("--limite-tapi", op.limiteTapi));
    return std::nullopt;
}

// One row per task, a CPU and a TAPI column.
std::optional<ErrorEjecucion> CompruebaDimensiones(const TMatrizInt& tabla, int nodos) {
    // Further columns are tolerated; these checks read just the first two.
    if (tabla.DimX() == nodos && tabla.DimY() >= 2) return std::nullopt;
    return Entrada("la tabla de distribución tiene " + Int(tabla.DimX()) + " filas y " +
                   Int(tabla.DimY()) + " columnas; el grafo tiene " + Int(nodos) +
                   " tareas y la tabla necesita una fila por tarea y dos columnas (CPU, TAPI).");
}

// The table must give every task a processor that exists (1-based numbers).
std::optional<ErrorEjecucion> CompruebaAsignacion(const TMatrizInt& tabla, int nodos, int cpu,
                                                  int tapi) {
    // The size comes first because the loop below reads two columns for every task.
    if (auto e = CompruebaDimensiones(tabla, nodos)) return e;
    for (int i = 0; i < nodos; ++i) {
        const int c = tabla(i, 0), t = tabla(i, 1);
        // One processor is enough. With 2 CPUs and 1 TAPI, the row (2, 0) passes, (0, 0) has no
        // processor and (3, 0) names a CPU that does not exist.
        if (c <= 0 && t <= 0)
            return Entrada("la tarea " + Int(i + 1) +
                           " no tiene procesador en la tabla de distribución.");
        if (c > cpu || t > tapi)
            return Entrada("la tarea " + Int(i + 1) + " va a la CPU " + Int(c) + " y a la TAPI " +
                           Int(t) + ", pero solo hay " + Int(cpu) + " CPU y " + Int(tapi) +
                           " TAPI.");
    }
    return std::nullopt;
}

// The table of the temporal algorithm: the host's, by rotation, or its own.
std::optional<ErrorEjecucion> PreparaTabla(const OpcionesEjecucion& op, const Planificador& p,
                                           CAlgoritmo& alg, const TGrafo& grafo) {
    // The algorithm's own table is made in every case: it is the fallback when the host gives none
    // and the pattern that the rotation renumbers.
    alg.CrearTabla();
    const int nodos = grafo.Nodos();
    if (op.tabla) {
        if (auto e = CompruebaDimensiones(*op.tabla, nodos)) return e;
        // Other algorithms take the host's table with no check of its numbers, just of its size.
        if (p.numerada) {
            if (auto e = CompruebaAsignacion(*op.tabla, nodos, op.cpu, op.tapi)) return e;
        }
        alg.Tabla(*op.tabla);
    } else if (op.rotacion) {
        TMatrizInt tabla = *alg.Tabla();
        // A processor number may be 0 where it is a limit; raising it to 1 keeps the remainders
        // below from dividing by zero.
        const int cpus = std::max(1, op.cpu), tapis = std::max(1, op.tapi);
        for (int i = 0; i < nodos; ++i) {
            // Only positive entries are renumbered, so a task keeps the kinds of processor it had.
            // With 2 CPUs, tasks 0, 1 and 2 get CPUs 1, 2 and 1.
            if (tabla(i, 0) > 0) tabla(i, 0) = i % cpus + 1;
            if (tabla(i, 1) > 0) tabla(i, 1) = i % tapis + 1;
        }
        alg.Tabla(tabla);
    } else if (p.numerada) {
        if (auto e = CompruebaAsignacion(*alg.Tabla(), nodos, op.cpu, op.tapi)) return e;
    }
    return std::nullopt;
}

std::optional<ErrorEjecucion> EjecutaEn(std::unique_ptr<TGrafo> grafo, const OpcionesEjecucion& op,
                                        const ControlEjecucion& control, Planificacion& e) {
    // This must stay first: once it passes, the chosen row and the temporal row both exist, and
    // the dereferences below rely on that.
    if (auto r = CompruebaOpciones(op)) return r;
    const Planificador& a = *BuscaPlanificador(op.algoritmo);
    const Planificador* temporal = TemporalDe(op);
    e.algoritmo = &a;
    e.temporal = temporal;
    e.opcion = OpcionDe(op, *temporal);
    e.tablaDada = op.tabla.has_value();
    if (!grafo) return Entrada("no hay grafo que planificar.");
    e.grafo = std::move(grafo);
    // Incoherencia returns the reason as text, empty when there is none. The graph already belongs
    // to the plan here, so it stays with the result when a later step fails.
    if (std::string falta = e.grafo->Incoherencia(); !falta.empty())
        return Entrada("el grafo no se puede planificar: " + falta);
    // Without a seed, the time of the run, as the algorithm would take it.
    e.semilla = op.haySemilla ? op.semilla : static_cast<unsigned>(std::time(nullptr));
    // The algorithm gets a raw pointer, so the plan must keep the graph alive as long as its
    // algorithms. The seed is passed even when it came from the clock, which leaves in e.semilla
    // the one this run was given.
    std::unique_ptr<CAlgoritmo> primero = temporal->crea(e.opcion, e.grafo.get(), e.semilla);
    primero->CPU(op.cpu);
    primero->TAPI(op.tapi);
    if (auto r = PreparaTabla(op, *temporal, *primero, *e.grafo)) return r;
    primero->progreso = control.progreso;
    primero->cancelar = control.cancelar;
    // Not every algorithm looks at the flag on its way (PREC1's single passes
    // and the spreading ones do not), but none starts once it is set.
    primero->ParaSiCancelada();
    const int hecho = primero->Ejecuta();
    // The algorithm lives on in the plan after this call, so it must not keep the host's progress
    // hook or cancel flag.
    primero->progreso = nullptr;
    primero->cancelar = nullptr;
    if (!hecho) return ErrorEjecucion{ClaseFallo::kFallo, "no se ha podido planificar el grafo."};
    if (!a.reparte) {
        e.alg = std::move(primero);
        return std::nullopt;
    }
    // The temporal algorithm is kept as well, since VerificacionDe later takes the deviations from
    // it.
    e.previo = std::move(primero);
    CAlgoritmo& previo = *e.previo;
    // A limit that was not given falls back to the processor number of the previous schedule,
    // separately for CPU and TAPI.
    const int cpus = op.limiteCpuDado ? op.limiteCpu : previo.CPU(-1);
    const int tapis = op.limiteTapiDado ? op.limiteTapi : previo.TAPI(-1);
    // From here on only its timelines, table and durations are read: its
    // dense matrices go before the copy builds its own, which halves the
    // peak memory of a large graph.
    previo.matriz.reset();
    previo.cierre.reset();
    e.alg = CreaAlgoritmoDesde(a.tipo, previo, cpus, tapis);
    e.alg->cancelar = control.cancelar;
    e.alg->ParaSiCancelada();
    const int repartido = e.alg->Ejecuta();
    e.alg->cancelar = nullptr;
    if (!repartido) {
        // A previous schedule with more than one processor of a kind gets a message that names the
        // numbers, for example 2 CPU and 1 TAPI; otherwise the general one is given.
        if (previo.nCPU > 1 || previo.nTAPI > 1)
            return ErrorEjecucion{ClaseFallo::kFallo,
                                  std::string(a.nombre) +
                                      " reparte una planificación de una CPU y una TAPI, y la de " +
                                      temporal->nombre + " tiene " + Int(previo.nCPU) + " CPU y " +
                                      Int(previo.nTAPI) + " TAPI: use --cpu 1 --tapi 1."};
        return ErrorEjecucion{ClaseFallo::kFallo, "no se ha podido repartir la planificación."};
    }
    return std::nullopt;
}

}  // namespace

std::optional<ErrorEjecucion> CompruebaOpciones(const OpcionesEjecucion& op) {
    const Planificador* elegido = BuscaPlanificador(op.algoritmo);
    if (elegido == nullptr)
        return ErrorEjecucion{ClaseFallo::kUso, "algoritmo desconocido «" + op.algoritmo +
                                                    "» (disponibles: " + NombresDisponibles() +
                                                    ")."};
    const Planificador& a = *elegido;
    const Planificador* temporal = TemporalDe(op);
    // For an algorithm that does not spread, `temporal` is its own row and this test cannot hold.
    // It catches a --previo that is unknown or that itself spreads a schedule.
    if (temporal == nullptr || temporal->reparte)
        return ErrorEjecucion{ClaseFallo::kUso, "--previo «" + op.previo +
                                                    "» no es un algoritmo temporal (disponibles: " +
                                                    NombresDisponibles(false) + ")."};
    return CompruebaReglas(op, a, *temporal);
}

// Null when the name it looks up is unknown. The row found through --previo may itself spread;
// CompruebaOpciones rejects that case.
const Planificador* TemporalDe(const OpcionesEjecucion& op) {
    const Planificador* a = BuscaPlanificador(op.algoritmo);
    return a != nullptr && a->reparte ? BuscaPlanificador(op.previo) : a;
}

// The result is 1 unless the algorithm offers the choice and --variacion or --tmin asks for the
// second one.
int OpcionDe(const OpcionesEjecucion& op, const Planificador& p) {
    switch (p.tiempos) {
        case OpcionTiempos::kIntervalo:
            return op.variacion ? 0 : 1;
        case OpcionTiempos::kTiempos:
            return op.tmin ? 0 : 1;
        case OpcionTiempos::kNinguna:
            break;
    }
    return 1;
}

ResultadoEjecucion Ejecuta(std::unique_ptr<TGrafo> grafo, const OpcionesEjecucion& op,
                           const ControlEjecucion& control) {
    ResultadoEjecucion r;
    // The algorithms' message boxes go to the host with the result.
    plat::MessageCapture mensajes;
    // Cancellation arrives as an exception from any depth of the run; other exceptions pass
    // through to the caller.
    try {
        r.error = EjecutaEn(std::move(grafo), op, control, r.plan);
    } catch (const EjecucionCancelada&) {
        r.error = ErrorEjecucion{ClaseFallo::kCancelada, "ejecución cancelada."};
    }
    r.mensajes = std::move(mensajes.texts);
    // A failed or cancelled run may leave algorithms that are half done, so they are dropped; what
    // else the plan holds by then, such as the graph and the seed, stays.
    if (r.error) {
        r.plan.alg.reset();
        r.plan.previo.reset();
    }
    return r;
}

// A table made by rotation does not count as given here, and it needs no allowance because it
// keeps the kinds of the algorithm's own table.
OpcionesVerificacion VerificacionDe(const Planificacion& plan) {
    // A spatial schedule keeps the durations and kinds of the one it spreads.
    const CAlgoritmo& base = plan.previo ? *plan.previo : *plan.alg;
    OpcionesVerificacion ov = Desviaciones(plan.temporal->tipo, plan.opcion, base);
    // The space-time family reads a table it is given as it stands, kinds
    // included.
    if (plan.temporal->tablaTalCual && plan.tablaDada) ov.permiteCualquierProcesador = true;
    return ov;
}

// Reads the whole file into memory and parses the table from there. A parse that merely warns is
// also a failure: the warnings are joined into `error`, one to a line, and no table is returned.
// On success `error` is left as it was.
std::optional<TMatrizInt> LeeTablaDistribucion(const std::string& ruta, std::string& error) {
    try {
        plat::Archive fichero(ruta, plat::Archive::Mode::Load);
        std::vector<std::uint8_t> bytes(fichero.Remaining());
        if (!bytes.empty()) fichero.Read(bytes.data(), bytes.size());
        auto ar = plat::Archive::FromBytes(bytes.data(), bytes.size(), ruta + ".txt");
        TMatrizInt tabla;
        tabla.Serialize(*ar);
        if (!ar->Warnings().empty()) {
            error = "la tabla de distribución «" + ruta + "» no se puede interpretar:";
            for (const auto& a : ar->Warnings()) error += "\n  " + a;
            return std::nullopt;
        }
        return tabla;
    } catch (const plat::ArchiveError& e) {
        error = e.what();
    }
    return std::nullopt;
}
