/*
 * Puts the command line in front of the run layer: it reads the files, calls Ejecuta, and turns
 * the result into messages and an exit code. EjecutaAlgoritmo checks the options, loads the graph
 * and table, and moves the finished plan into the caller's Planificacion. GuardaYVerifica then
 * uses that plan, so it must follow a kExito; CargaPlan stands apart and fills an algorithm from a
 * saved schedule.
 */
#include "herramientas/ejecucion_consola.h"

#include <fmt/core.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>

#include "algoritmos/base/verificador.h"
#include "herramientas/entrada.h"
#include "plataforma/ui.h"

namespace {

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

int Codigo(ClaseFallo clase) {
    return clase == ClaseFallo::kUso ? kUsoIncorrecto : kEntradaIncorrecta;
}

}  // namespace

int EjecutaAlgoritmo(const OpcionesPlanificar& op, Planificacion& e) {
    // The options first: a bad usage is told before any file is read.
    OpcionesEjecucion opciones = op;
    if (auto error = CompruebaOpciones(opciones)) {
        Error(error->mensaje);
        return Codigo(error->clase);
    }
    // A graph already read (experimento) is run as it is.
    std::unique_ptr<TGrafo> grafo = std::move(e.grafo);
    // The graph has been moved out of `e`, so an early return from here on leaves `e.grafo` null.
    if (!grafo) grafo = CargaGrafo(op.grafo);
    if (!grafo) return kEntradaIncorrecta;
    if (std::string falta = grafo->Incoherencia(); !falta.empty()) {
        Error("«" + op.grafo + "» no se puede planificar: " + falta);
        return kEntradaIncorrecta;
    }
    if (!op.asignacion.empty()) {
        std::string error;
        // The table goes into the local copy because `op` is const; an empty result comes with its
        // reason in `error`.
        opciones.tabla = LeeTablaDistribucion(op.asignacion, error);
        if (!opciones.tabla) {
            Error(error);
            return kEntradaIncorrecta;
        }
    }
    // Progress of a large graph, on a terminal only, five times a second.
    ControlEjecucion control;
    const bool avisa = grafo->Nodos() > 2000 && isatty(STDERR_FILENO) != 0;
    auto ultimo = std::chrono::steady_clock::now();
    if (avisa) {
        // The callback captures `ultimo` by reference, which works because both it and `control`
        // last until Ejecuta has returned.
        control.progreso = [&ultimo](int colocadas, int total) {
            const auto ahora = std::chrono::steady_clock::now();
            if (ahora - ultimo < std::chrono::milliseconds(200)) return;
            ultimo = ahora;
            fmt::print(stderr, "\rTareas colocadas: {} de {}", colocadas, total);
            std::fflush(stderr);
        };
    }
    ResultadoEjecucion r = Ejecuta(std::move(grafo), opciones, control);
    if (avisa) fmt::print(stderr, "\r\033[K");
    // What the algorithms said, as the console shows a message box.
    for (const std::string& m : r.mensajes) plat::Message(m);
    // The plan is handed over before the error is tested, so `e` is overwritten on a failed run
    // too and only the exit code tells whether it is usable.
    e = std::move(r.plan);
    if (r.error) {
        Error(r.error->mensaje);
        return Codigo(r.error->clase);
    }
    return kExito;
}

int GuardaYVerifica(const OpcionesPlanificar& op, Planificacion& e) {
    // Saving comes first, so a schedule that then fails verification has already been written.
    if (!op.salida.empty() && !GuardaPlan(op.salida, *e.alg)) return kEntradaIncorrecta;
    if (op.verificar) {
        auto faltas = VerificaPlan(*e.grafo, *e.alg, VerificacionDe(e));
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
        // Warnings are looked at only after Serialize has worked on `alg`, so a refused file may
        // still leave its contents changed.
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
