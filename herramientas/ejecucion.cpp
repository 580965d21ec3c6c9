#include "herramientas/ejecucion.h"

#include <fmt/core.h>

#include <ctime>
#include <utility>
#include <vector>

#include "algoritmos/algorithms/test_dinamico.h"
#include "algoritmos/framework/fabrica.h"
#include "algoritmos/framework/verificador.h"
#include "herramientas/entrada.h"

namespace {

constexpr Algoritmo kAlgoritmos[] = {
    {"cordalio", kCaminoCritico, false},
    {"espacio-temporal", kEspacioTemporal, false},
    {"espacio-temporal-limite", kEspacioTemporalConLimite, true},
    {"dinamico", kEspacioTemporalDinamico, true},
    {"interrupciones", kEspTempInterrupciones, true},
    {"funcion-coste", kEspTempFuncionCoste, true},
};

}  // namespace

const Algoritmo* BuscaAlgoritmo(const std::string& nombre) {
    for (const Algoritmo& a : kAlgoritmos) {
        if (nombre == a.nombre) return &a;
    }
    return nullptr;
}

std::string Disponibles() {
    std::string s;
    for (const Algoritmo& a : kAlgoritmos) s += (s.empty() ? "" : ", ") + std::string(a.nombre);
    return s;
}

namespace {

// The options that the chosen algorithm does not take, and the processor
// numbers it does: bad usage is 2, a bad limit is 1.
int CompruebaOpciones(const OpcionesPlanificar& op, const Algoritmo& a) {
    const bool dinamico = a.tipo == kEspacioTemporalDinamico;
    if (dinamico && op.tiempoDado) {
        Error(
            "uso incorrecto: dinamico no toma --tmax ni --tmin (planifica con los tiempos "
            "máximos); use --intervalo o --variacion.");
        return kUsoIncorrecto;
    }
    if (!dinamico && (op.intervaloDado || op.haySemilla)) {
        Error("uso incorrecto: --intervalo, --variacion y --semilla solo valen para dinamico.");
        return kUsoIncorrecto;
    }
    if (!a.conLimite) {
        if (op.cpu < 1 || op.cpu > 4096 || op.tapi < 1 || op.tapi > 4096) {
            Error("uso incorrecto: --cpu y --tapi van de 1 a 4096.");
            return kUsoIncorrecto;
        }
        return kExito;
    }
    for (const auto& [opcion, valor] : {std::pair{"--cpu", op.cpu}, std::pair{"--tapi", op.tapi}}) {
        if (valor >= 0 && valor <= 4096) continue;
        Error(fmt::format("el límite {} {} no vale: los límites de procesadores van de 0 a 4096.",
                          opcion, valor));
        return kEntradaIncorrecta;
    }
    return kExito;
}

// What the checker accepts of a run of the chosen algorithm.
OpcionesVerificacion Desviaciones(const OpcionesPlanificar& op, const Algoritmo& a,
                                  const CAlgoritmo& alg) {
    OpcionesVerificacion ov;
    ov.tiempoMaximo = !op.tmin;
    if (a.tipo == kEspacioTemporalDinamico) {
        ov.duraciones = dynamic_cast<const CAlgoritmoTestDinamico&>(alg).Sorteadas();
        ov.permitePrecedenciaPrevista = op.variacion;
    }
    if (a.tipo == kEspTempInterrupciones || a.tipo == kEspTempFuncionCoste) {
        ov.permiteExcesoDuracion = true;
    }
    // The family reads a table it is given as it stands, kinds included.
    if (a.tipo != kCaminoCritico && !op.asignacion.empty()) ov.permiteCualquierProcesador = true;
    return ov;
}

// Reads a distribution table written as a text matrix record, whatever the
// file is called.
bool LeeAsignacion(const std::string& ruta, TMatrizInt& tabla) {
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

}  // namespace

int EjecutaAlgoritmo(const OpcionesPlanificar& op, Ejecucion& e) {
    const Algoritmo* elegido = BuscaAlgoritmo(op.algoritmo);
    if (elegido == nullptr) {
        Error("algoritmo desconocido «" + op.algoritmo + "» (disponibles: " + Disponibles() + ").");
        return kUsoIncorrecto;
    }
    const Algoritmo& a = *elegido;
    if (const int r = CompruebaOpciones(op, a); r != kExito) return r;
    e.algoritmo = elegido;
    e.grafo = CargaGrafo(op.grafo);
    if (!e.grafo) return kEntradaIncorrecta;
    TGrafo* grafo = e.grafo.get();
    if (std::string falta = grafo->Incoherencia(); !falta.empty()) {
        Error("«" + op.grafo + "» no se puede planificar: " + falta);
        return kEntradaIncorrecta;
    }

    const bool dinamico = a.tipo == kEspacioTemporalDinamico;
    const int opcion = dinamico ? (op.variacion ? 0 : 1) : (op.tmin ? 0 : 1);
    e.alg = CreaAlgoritmo(a.tipo, opcion, grafo, op.cpu, op.tapi);
    CAlgoritmo* alg = e.alg.get();
    // Without a seed, the time of the run, as the algorithm would take it;
    // printed, so that the run can be repeated.
    const unsigned semilla = e.semilla =
        op.haySemilla ? op.semilla : static_cast<unsigned>(std::time(nullptr));
    if (dinamico) dynamic_cast<CAlgoritmoTestDinamico&>(*alg).FijaSemilla(semilla);
    alg->CrearTabla();
    if (!op.asignacion.empty()) {
        TMatrizInt tabla;
        if (!LeeAsignacion(op.asignacion, tabla)) return kEntradaIncorrecta;
        if (!CompruebaDimensiones(tabla, grafo->Nodos())) return kEntradaIncorrecta;
        if (a.tipo == kCaminoCritico &&
            !CompruebaAsignacion(tabla, grafo->Nodos(), op.cpu, op.tapi)) {
            return kEntradaIncorrecta;
        }
        alg->Tabla(tabla);
    } else if (a.tipo == kCaminoCritico &&
               !CompruebaAsignacion(*alg->Tabla(), grafo->Nodos(), op.cpu, op.tapi)) {
        return kEntradaIncorrecta;
    }
    if (!alg->Ejecuta()) {
        Error("no se ha podido planificar el grafo.");
        return kEntradaIncorrecta;
    }
    if (!alg->Ejecuta()) {
        Error("no se ha podido planificar el grafo.");
        return kEntradaIncorrecta;
    }
    return kExito;
}

int GuardaYVerifica(const OpcionesPlanificar& op, Ejecucion& e) {
    if (!op.salida.empty() && !GuardaPlan(op.salida, *e.alg)) return kEntradaIncorrecta;
    if (op.verificar) {
        auto faltas = VerificaPlan(*e.grafo, *e.alg, Desviaciones(op, *e.algoritmo, *e.alg));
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
        if (!ar.Warnings().empty()) {
            Error("el fichero «" + fichero + "» no se puede interpretar:");
            for (const auto& a : ar.Warnings()) fmt::print(stderr, "  {}\n", a);
            return false;
        }
    } catch (const plat::ArchiveError& e) {
        Error(e.what());
        return false;
    }
    return true;
}
