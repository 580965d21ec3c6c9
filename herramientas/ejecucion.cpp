/*
 * Runs one scheduling algorithm chosen by its command-line name, then saves and checks the
 * schedule. EjecutaAlgoritmo resolves the name in a fixed table, validates the options before
 * reading a file, loads the graph and lets Prepara build the temporal algorithm with its
 * distribution table. A spatial algorithm takes a second stage, built from the finished temporal
 * one, which stays in Ejecucion as `previo`. GuardaYVerifica relies on the fields that a
 * successful run fills, so it has to come after a kExito. Failures print a message through Error
 * and come back as a code, a null pointer or false.
 */
#include "herramientas/ejecucion.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "algoritmos/planificadores/test_dinamico.h"
#include "algoritmos/catalogo/fabrica.h"
#include "algoritmos/base/verificador.h"
#include "herramientas/entrada.h"

namespace {

// The order here is the order of Disponibles and of the PrimerAlgoritmo to FinAlgoritmos range.
// The array has static storage, so the pointers handed out from it stay valid for the whole
// program and Ejecucion can keep them without owning them.
constexpr Algoritmo kAlgoritmos[] = {
    {"cordalio", kCaminoCritico, "Camino crítico"},
    {"prec1", kPREC1, "PREC1"},
    {"prec1-multi", kPREC1Multiprocesador, "PREC1 multiprocesador"},
    {"espacial-huecos", kEspacialConHuecos, "Espacial con huecos"},
    {"espacial-sin-huecos", kEspacialSinHuecos, "Espacial sin huecos"},
    {"espacial-limite", kEspacialConLimite, "Espacial con límite de procesadores"},
    {"espacio-temporal", kEspacioTemporal, "Espacio-temporal"},
    {"espacio-temporal-limite", kEspacioTemporalConLimite,
     "Espacio-temporal con límite de procesadores"},
    {"dinamico", kEspacioTemporalDinamico, "Espacio-temporal dinámico con límite de procesadores"},
    {"interrupciones", kEspTempInterrupciones, "Esp-Temp con interrupciones"},
    {"comunicaciones", kEspTempComunicaciones, "Esp-Temp con comunicaciones"},
    {"funcion-coste", kEspTempFuncionCoste, "Esp-Temp con función de costes de interrupción"},
};

}  // namespace

const Algoritmo* BuscaAlgoritmo(const std::string& nombre) {
    for (const Algoritmo& a : kAlgoritmos) {
        if (nombre == a.nombre) return &a;
    }
    return nullptr;
}

std::string Disponibles(bool espaciales) {
    std::string s;
    for (const Algoritmo& a : kAlgoritmos) {
        if (!espaciales && RequierePrevio(a.tipo)) continue;
        s += (s.empty() ? "" : ", ") + std::string(a.nombre);
    }
    return s;
}

const Algoritmo* PrimerAlgoritmo() {
    return std::begin(kAlgoritmos);
}

const Algoritmo* FinAlgoritmos() {
    return std::end(kAlgoritmos);
}

namespace {

// Reads a distribution table written as a text matrix record, whatever the
// file is called.
bool LeeAsignacion(const std::string& ruta, TMatrizInt& tabla) {
    // The file is read whole as raw bytes and then parsed from memory under a name with ".txt"
    // added; that ending is what makes a file called tabla.dat be read as text.
    try {
        plat::Archive fichero(ruta, plat::Archive::Mode::Load);
        std::vector<std::uint8_t> bytes(fichero.Remaining());
        if (!bytes.empty()) fichero.Read(bytes.data(), bytes.size());
        auto ar = plat::Archive::FromBytes(bytes.data(), bytes.size(), ruta + ".txt");
        tabla.Serialize(*ar);
        if (!ar->Warnings().empty()) {
            Error("la tabla de distribución «" + ruta + "» no se puede interpretar:");
            for (const auto& a : ar->Warnings()) fmt::print(stderr, "  {}\n", a);
            return false;
        }
        return true;
    } catch (const plat::ArchiveError& e) {
        Error(e.what());
    }
    return false;
}

// One row per task, a CPU and a TAPI column.
bool CompruebaDimensiones(const TMatrizInt& tabla, int nodos) {
    if (tabla.DimX() == nodos && tabla.DimY() >= 2) return true;
    Error(
        fmt::format("la tabla de distribución tiene {} filas y {} columnas; el grafo tiene {} "
                    "tareas y la tabla necesita una fila por tarea y dos columnas (CPU, TAPI).",
                    tabla.DimX(), tabla.DimY(), nodos));
    return false;
}

// The table must give every task a processor that exists (1-based numbers).
bool CompruebaAsignacion(const TMatrizInt& tabla, int nodos, int cpu, int tapi) {
    if (!CompruebaDimensiones(tabla, nodos)) return false;
    for (int i = 0; i < nodos; ++i) {
        // Zero or a negative number means no processor in that column. With 2 CPU and 1 TAPI, the
        // row (2, 0) passes, (0, 0) fails for having none, and (3, 0) and (1, 2) fail for going
        // past the count, the last one even though its CPU exists.
        int c = tabla(i, 0), t = tabla(i, 1);
        if (c <= 0 && t <= 0) {
            Error(
                fmt::format("la tarea {} no tiene procesador en la tabla de distribución.", i + 1));
            return false;
        }
        if (c > cpu || t > tapi) {
            Error(
                fmt::format("la tarea {} va a la CPU {} y a la TAPI {}, pero solo hay {} CPU y {} "
                            "TAPI.",
                            i + 1, c, t, cpu, tapi));
            return false;
        }
    }
    return true;
}

bool GuardaPlan(const std::string& ruta, CAlgoritmo& alg) {
    try {
        plat::Archive ar(ruta, plat::Archive::Mode::Store);
        alg.Serialize(ar);
        ar.Close();
        return true;
    } catch (const plat::ArchiveError& e) {
        Error(e.what());
    }
    return false;
}

// --cpu and --tapi are the limits of these (from 0), the counts of the others.
bool ConLimite(int tipo) {
    return tipo == kEspacioTemporalConLimite || tipo == kEspacioTemporalDinamico ||
           tipo == kEspTempInterrupciones || tipo == kEspTempFuncionCoste;
}

// The options that the algorithms do not take, and the processor numbers:
// bad usage is 2, a bad limit is 1. `temporal` is the algorithm that is run
// on the graph: the chosen one, or for a spatial one its previous one.
int CompruebaOpciones(const OpcionesPlanificar& op, const Algoritmo& a, const Algoritmo& temporal) {
    const bool espacial = RequierePrevio(a.tipo);
    if (!espacial && op.previoDado) {
        Error("uso incorrecto: --previo solo vale para los algoritmos espaciales.");
        return kUsoIncorrecto;
    }
    if (a.tipo != kEspacialConLimite && (op.limiteCpuDado || op.limiteTapiDado)) {
        Error("uso incorrecto: --limite-cpu y --limite-tapi solo valen para espacial-limite.");
        return kUsoIncorrecto;
    }
    // From here the rules follow the algorithm that runs on the graph, so `--previo dinamico`
    // under a spatial choice accepts --intervalo and rejects --tmax just as dinamico alone does.
    const int t = temporal.tipo;
    const bool dinamico = t == kEspacioTemporalDinamico;
    if (dinamico && op.tiempoDado) {
        Error(
            "uso incorrecto: dinamico no toma --tmax ni --tmin (planifica con los tiempos "
            "máximos); use --intervalo o --variacion.");
        return kUsoIncorrecto;
    }
    if ((t == kPREC1 || t == kPREC1Multiprocesador) && op.tiempoDado) {
        Error(std::string("uso incorrecto: ") + temporal.nombre +
              " no toma --tmax ni --tmin (la duración de cada tarea es su tiempo mínimo).");
        return kUsoIncorrecto;
    }
    if (!dinamico && (op.intervaloDado || op.haySemilla)) {
        Error("uso incorrecto: --intervalo, --variacion y --semilla solo valen para dinamico.");
        return kUsoIncorrecto;
    }
    std::pair<const char*, int> limites[] = {{"--cpu", op.cpu}, {"--tapi", op.tapi}};
    // The two groups differ in range and in exit code: 0 is an accepted limit but not an accepted
    // count, so --cpu 0 passes for dinamico and is a usage error for prec1.
    if (!ConLimite(t)) {
        if (op.cpu < 1 || op.cpu > 4096 || op.tapi < 1 || op.tapi > 4096) {
            Error("uso incorrecto: --cpu y --tapi van de 1 a 4096.");
            return kUsoIncorrecto;
        }
    } else {
        for (const auto& [opcion, valor] : limites) {
            if (valor >= 0 && valor <= 4096) continue;
            Error(
                fmt::format("el límite {} {} no vale: los límites de procesadores van de 0 a 4096.",
                            opcion, valor));
            return kEntradaIncorrecta;
        }
    }
    std::pair<const char*, int> espaciales[] = {{"--limite-cpu", op.limiteCpu},
                                                {"--limite-tapi", op.limiteTapi}};
    // Both values are tested whether or not the user gave them, so their defaults have to lie
    // within 0 to 4096 too.
    for (const auto& [opcion, valor] : espaciales) {
        if (valor >= 0 && valor <= 4096) continue;
        Error(fmt::format("el límite {} {} no vale: los límites de procesadores van de 0 a 4096.",
                          opcion, valor));
        return kEntradaIncorrecta;
    }
    return kExito;
}

// The temporal algorithm over the graph with its table; null after a message.
std::unique_ptr<CAlgoritmo> Prepara(const OpcionesPlanificar& op, const Algoritmo& a, TGrafo& grafo,
                                    unsigned semilla) {
    const bool dinamico = a.tipo == kEspacioTemporalDinamico;
    // 0 selects --variacion for dinamico and --tmin for the rest; 1 is the choice when that flag
    // is absent. OpcionDe repeats this mapping for the verification, so the two have to change
    // together.
    const int opcion = dinamico ? (op.variacion ? 0 : 1) : (op.tmin ? 0 : 1);
    std::unique_ptr<CAlgoritmo> alg = CreaAlgoritmo(a.tipo, opcion, &grafo, op.cpu, op.tapi);
    // The reference cast throws std::bad_cast if the factory returns an unrelated class for this
    // type.
    if (dinamico) dynamic_cast<CAlgoritmoTestDinamico&>(*alg).FijaSemilla(semilla);
    // Has to come before the branches below: the rotation edits a copy of this default table, and
    // the last branch checks it in place.
    alg->CrearTabla();
    // Those that read the table as 1-based processor numbers need them to exist.
    const bool numerada = a.tipo == kCaminoCritico || a.tipo == kPREC1Multiprocesador;
    if (!op.asignacion.empty()) {
        TMatrizInt tabla;
        if (!LeeAsignacion(op.asignacion, tabla)) return nullptr;
        if (!CompruebaDimensiones(tabla, grafo.Nodos())) return nullptr;
        if (numerada && !CompruebaAsignacion(tabla, grafo.Nodos(), op.cpu, op.tapi)) return nullptr;
        alg->Tabla(tabla);
    } else if (op.rotacion) {
        // Each task to the next processor of its kind, in turn.
        TMatrizInt tabla = *alg->Tabla();
        // A limit of 0 is allowed for some types, and the max keeps it from becoming a division by
        // zero in the remainders below.
        const int cpus = std::max(1, op.cpu), tapis = std::max(1, op.tapi);
        for (int i = 0; i < grafo.Nodos(); ++i) {
            // Only cells already positive change, so a task keeps its kinds. The turn comes from
            // the task index: with 3 CPUs, index 4 gives 4 % 3 + 1 = 2, and a task without a CPU
            // still uses up its turn.
            if (tabla(i, 0) > 0) tabla(i, 0) = i % cpus + 1;
            if (tabla(i, 1) > 0) tabla(i, 1) = i % tapis + 1;
        }
        alg->Tabla(tabla);
    } else if (numerada && !CompruebaAsignacion(*alg->Tabla(), grafo.Nodos(), op.cpu, op.tapi)) {
        return nullptr;
    }
    return alg;
}

// Gives GuardaYVerifica the same option number that Prepara passed to the factory, so the
// durations are judged under the mode they were planned with.
int OpcionDe(const OpcionesPlanificar& op, const Algoritmo& a) {
    if (a.tipo == kEspacioTemporalDinamico) return op.variacion ? 0 : 1;
    return op.tmin ? 0 : 1;
}

}  // namespace

// Returns at the first failure, so `e` may be partly filled: a failed temporal run leaves `e.alg`
// as it was, while a failed spatial one leaves it set but without a finished schedule. Callers go
// by the exit code, not by the pointers.
int EjecutaAlgoritmo(const OpcionesPlanificar& op, Ejecucion& e) {
    const Algoritmo* elegido = BuscaAlgoritmo(op.algoritmo);
    if (elegido == nullptr) {
        Error("algoritmo desconocido «" + op.algoritmo + "» (disponibles: " + Disponibles() + ").");
        return kUsoIncorrecto;
    }
    const Algoritmo& a = *elegido;
    const bool espacial = RequierePrevio(a.tipo);
    // A temporal choice is its own temporal algorithm, so the test below can only fail for a
    // spatial one, either with an unknown --previo or with another algorithm that itself needs a
    // previous one.
    const Algoritmo* temporal = espacial ? BuscaAlgoritmo(op.previo) : &a;
    if (temporal == nullptr || RequierePrevio(temporal->tipo)) {
        Error("--previo «" + op.previo +
              "» no es un algoritmo temporal (disponibles: " + Disponibles(false) + ").");
        return kUsoIncorrecto;
    }
    if (const int r = CompruebaOpciones(op, a, *temporal); r != kExito) return r;
    e.algoritmo = elegido;
    e.temporal = temporal;
    // A graph already read (experimento) is run as it is.
    if (!e.grafo) e.grafo = CargaGrafo(op.grafo);
    if (!e.grafo) return kEntradaIncorrecta;
    if (std::string falta = e.grafo->Incoherencia(); !falta.empty()) {
        Error("«" + op.grafo + "» no se puede planificar: " + falta);
        return kEntradaIncorrecta;
    }
    // Without a seed, the time of the run, as the algorithm would take it;
    // printed, so that the run can be repeated.
    e.semilla = op.haySemilla ? op.semilla : static_cast<unsigned>(std::time(nullptr));
    std::unique_ptr<CAlgoritmo> primero = Prepara(op, *temporal, *e.grafo, e.semilla);
    if (!primero) return kEntradaIncorrecta;
    // Progress of a large graph, on a terminal only, five times a second.
    const bool avisa = e.grafo->Nodos() > 2000 && isatty(STDERR_FILENO) != 0;
    auto ultimo = std::chrono::steady_clock::now();
    if (avisa) {
        primero->progreso = [&ultimo](int colocadas, int total) {
            const auto ahora = std::chrono::steady_clock::now();
            if (ahora - ultimo < std::chrono::milliseconds(200)) return;
            ultimo = ahora;
            fmt::print(stderr, "\rTareas colocadas: {} de {}", colocadas, total);
            std::fflush(stderr);
        };
    }
    const int hecho = primero->Ejecuta();
    if (avisa) fmt::print(stderr, "\r\033[K");
    // The callback holds a reference to the local `ultimo`, and the algorithm outlives this call
    // inside `e`, so it has to be dropped before returning.
    primero->progreso = nullptr;
    if (!hecho) {
        Error("no se ha podido planificar el grafo.");
        return kEntradaIncorrecta;
    }
    if (!espacial) {
        e.alg = std::move(primero);
        return kExito;
    }
    // Kept in `e` and not freed after the copy, because GuardaYVerifica takes the durations and
    // kinds from it.
    e.previo = std::move(primero);
    CAlgoritmo& previo = *e.previo;
    const int cpus = op.limiteCpuDado ? op.limiteCpu : previo.CPU(-1);
    const int tapis = op.limiteTapiDado ? op.limiteTapi : previo.TAPI(-1);
    // From here on only its timelines, table and durations are read: its
    // dense matrices go before the copy builds its own, which halves the
    // peak memory of a large graph.
    previo.matriz.reset();
    previo.cierre.reset();
    e.alg = CreaAlgoritmoDesde(a.tipo, previo, cpus, tapis);
    if (!e.alg->Ejecuta()) {
        if (previo.nCPU > 1 || previo.nTAPI > 1) {
            Error(fmt::format(
                "{} reparte una planificación de una CPU y una TAPI, y la de {} tiene {} CPU y {} "
                "TAPI: use --cpu 1 --tapi 1.",
                a.nombre, temporal->nombre, previo.nCPU, previo.nTAPI));
        } else {
            Error("no se ha podido repartir la planificación.");
        }
        return kEntradaIncorrecta;
    }
    return kExito;
}

int GuardaYVerifica(const OpcionesPlanificar& op, Ejecucion& e) {
    // The schedule is written before it is verified, so a plan that fails the check still leaves
    // its file behind.
    if (!op.salida.empty() && !GuardaPlan(op.salida, *e.alg)) return kEntradaIncorrecta;
    if (op.verificar) {
        // A spatial schedule keeps the durations and kinds of the one it spreads.
        const CAlgoritmo& base = e.previo ? *e.previo : *e.alg;
        OpcionesVerificacion ov = Desviaciones(e.temporal->tipo, OpcionDe(op, *e.temporal), base);
        // The space-time family reads a table it is given as it stands, kinds
        // included.
        if (e.temporal->tipo >= kEspacioTemporal && !op.asignacion.empty()) {
            // Reached through a >= on the type, so this depends on the numeric order of the
            // algorithm constants: a new one with a higher value joins this family.
            ov.permiteCualquierProcesador = true;
        }
        auto faltas = VerificaPlan(*e.grafo, *e.alg, ov);
        if (!faltas.empty()) {
            fmt::print(stderr, "La planificación no es válida:\n");
            for (const auto& f : faltas) fmt::print(stderr, "  {}\n", f);
            return kEntradaIncorrecta;
        }
        fmt::print("Verificación: correcta\n");
    }
    return kExito;
}

bool CargaPlan(const std::string& fichero, CAlgoritmo& alg) {
    try {
        plat::Archive ar(fichero, plat::Archive::Mode::Load);
        alg.Serialize(ar);
        // `alg` has already been read into by now, possibly in part, so after a false it is not a
        // usable schedule.
        if (!ar.Warnings().empty()) {
            Error("el fichero «" + fichero + "» no se puede interpretar:");
            for (const auto& a : ar.Warnings()) fmt::print(stderr, "  {}\n", a);
            return false;
        }
    } catch (const plat::ArchiveError& ex) {
        Error(ex.what());
        return false;
    }
    return true;
}
