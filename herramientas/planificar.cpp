#include <fmt/core.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

#include "algoritmos/algorithms/test_dinamico.h"
#include "algoritmos/framework/algoritmo.h"
#include "algoritmos/framework/fabrica.h"
#include "algoritmos/framework/verificador.h"
#include "grafo/grafo.h"
#include "herramientas/comandos.h"
#include "herramientas/entrada.h"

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

void MuestraProcesador(const char* clase, int k, const CProcesador& p, const TGrafo* grafo) {
    std::vector<const CIntervalo*> lista;
    for (int i = 0; i < p.NIntervalos(); ++i) lista.push_back(p.Intervalo(i));
    std::stable_sort(lista.begin(), lista.end(), [](const CIntervalo* a, const CIntervalo* b) {
        return a->inicio < b->inicio;
    });
    fmt::print("{} {}: carga {}\n", clase, k + 1, p.Ocupacion());
    for (const CIntervalo* iv : lista) {
        std::string nombre;
        if (grafo && iv->proceso >= 0 && iv->proceso < grafo->Nodos())
            nombre = " \"" + grafo->Datos(iv->proceso).nombre + "\"";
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

namespace {

// The algorithms that vebrin-cli builds, in the order of the selection dialog.
struct Algoritmo {
    const char* nombre;
    int tipo;
    bool conLimite;  // --cpu and --tapi are the limits
};

constexpr Algoritmo kAlgoritmos[] = {
    {"cordalio", kCaminoCritico, false},
    {"espacio-temporal", kEspacioTemporal, false},
    {"espacio-temporal-limite", kEspacioTemporalConLimite, true},
    {"dinamico", kEspacioTemporalDinamico, true},
    {"interrupciones", kEspTempInterrupciones, true},
    {"funcion-coste", kEspTempFuncionCoste, true},
};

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

}  // namespace

int Planificar(const OpcionesPlanificar& op) {
    const Algoritmo* elegido = BuscaAlgoritmo(op.algoritmo);
    if (elegido == nullptr) {
        Error("algoritmo desconocido «" + op.algoritmo + "» (disponibles: " + Disponibles() + ").");
        return kUsoIncorrecto;
    }
    const Algoritmo& a = *elegido;
    if (const int r = CompruebaOpciones(op, a); r != kExito) return r;
    auto grafo = CargaGrafo(op.grafo);
    if (!grafo) return kEntradaIncorrecta;
    if (std::string falta = grafo->Incoherencia(); !falta.empty()) {
        Error("«" + op.grafo + "» no se puede planificar: " + falta);
        return kEntradaIncorrecta;
    }

    const bool dinamico = a.tipo == kEspacioTemporalDinamico;
    const int opcion = dinamico ? (op.variacion ? 0 : 1) : (op.tmin ? 0 : 1);
    std::unique_ptr<CAlgoritmo> alg = CreaAlgoritmo(a.tipo, opcion, grafo.get(), op.cpu, op.tapi);
    // Without a seed, the time of the run, as the algorithm would take it;
    // printed, so that the run can be repeated.
    const unsigned semilla = op.haySemilla ? op.semilla : static_cast<unsigned>(std::time(nullptr));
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
    fmt::print("Algoritmo: {}\n", alg->Nombre());
    fmt::print("Tiempo total: {}\n", alg->Tiempo());
    if (dinamico) fmt::print("Semilla: {}\n", semilla);
    if (a.tipo == kEspTempInterrupciones || a.tipo == kEspTempFuncionCoste) {
        fmt::print("Coste de interrupción: {}\n", alg->costeInterrupcion);
    }
    MuestraProcesadores(*alg, grafo.get());
    if (!op.salida.empty() && !GuardaPlan(op.salida, *alg)) return kEntradaIncorrecta;
    if (op.verificar) {
        auto faltas = VerificaPlan(*grafo, *alg, Desviaciones(op, a, *alg));
        if (!faltas.empty()) {
            fmt::print(stderr, "La planificación no es válida:\n");
            for (const auto& f : faltas) fmt::print(stderr, "  {}\n", f);
            return kEntradaIncorrecta;
        }
        fmt::print("Verificación: correcta\n");
    }
    return kExito;
}

int Plan(const std::string& fichero, const std::string& rutaGrafo) {
    std::unique_ptr<TGrafo> grafo;
    if (!rutaGrafo.empty()) {
        grafo = CargaGrafo(rutaGrafo);
        if (!grafo) return kEntradaIncorrecta;
    }
    CAlgoritmo alg;
    try {
        plat::Archive ar(fichero, plat::Archive::Mode::Load);
        alg.Serialize(ar);
        if (!ar.Warnings().empty()) {
            Error("el fichero «" + fichero + "» no se puede interpretar:");
            for (const auto& a : ar.Warnings()) fmt::print(stderr, "  {}\n", a);
            return kEntradaIncorrecta;
        }
    } catch (const plat::ArchiveError& e) {
        Error(e.what());
        return kEntradaIncorrecta;
    }
    if (grafo) alg.Grafo(grafo.get());
    MuestraPlan(alg, grafo.get());
    return kExito;
}
