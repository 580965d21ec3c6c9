#include <fmt/core.h>

#include <algorithm>
#include <vector>

#include "algoritmos/algorithms/algoritmo1.h"
#include "algoritmos/framework/algoritmo.h"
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

void MuestraPlan(const CAlgoritmo& alg, const TGrafo* grafo) {
    fmt::print("Algoritmo: {}\n", alg.Nombre());
    fmt::print("Tiempo total: {}\n", alg.Tiempo());
    for (int k = 0; k < alg.nCPU; ++k) MuestraProcesador("CPU", k, alg.ProcesadorCPU(k), grafo);
    for (int k = 0; k < alg.nTAPI; ++k) MuestraProcesador("TAPI", k, alg.ProcesadorTAPI(k), grafo);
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

// The table must give every task a processor that exists.
bool CompruebaAsignacion(const TMatrizInt& tabla, int nodos, int cpu, int tapi) {
    if (tabla.DimX() != nodos || tabla.DimY() < 2) {
        Error(
            fmt::format("la tabla de distribución tiene {} filas y {} columnas; el grafo tiene {} "
                        "tareas y la tabla necesita una fila por tarea y dos columnas (CPU, TAPI).",
                        tabla.DimX(), tabla.DimY(), nodos));
        return false;
    }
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

int Planificar(const OpcionesPlanificar& op) {
    if (op.algoritmo != "cordalio") {
        Error("algoritmo desconocido «" + op.algoritmo + "» (disponible: cordalio).");
        return kUsoIncorrecto;
    }
    auto grafo = CargaGrafo(op.grafo);
    if (!grafo) return kEntradaIncorrecta;
    if (std::string falta = grafo->Incoherencia(); !falta.empty()) {
        Error("«" + op.grafo + "» no se puede planificar: " + falta);
        return kEntradaIncorrecta;
    }

    CAlgoritmo1 alg(op.tmin ? 0 : 1, grafo.get());
    alg.CPU(op.cpu);
    alg.TAPI(op.tapi);
    alg.CrearTabla();
    if (!op.asignacion.empty()) {
        TMatrizInt tabla;
        if (!LeeAsignacion(op.asignacion, tabla)) return kEntradaIncorrecta;
        if (!CompruebaAsignacion(tabla, grafo->Nodos(), op.cpu, op.tapi)) return kEntradaIncorrecta;
        alg.Tabla(tabla);
    } else if (!CompruebaAsignacion(*alg.Tabla(), grafo->Nodos(), op.cpu, op.tapi)) {
        return kEntradaIncorrecta;
    }
    if (!alg.Ejecuta()) {
        Error("no se ha podido planificar el grafo.");
        return kEntradaIncorrecta;
    }
    MuestraPlan(alg, grafo.get());
    if (!op.salida.empty() && !GuardaPlan(op.salida, alg)) return kEntradaIncorrecta;
    if (op.verificar) {
        OpcionesVerificacion ov;
        ov.tiempoMaximo = !op.tmin;
        auto faltas = VerificaPlan(*grafo, alg, ov);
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
