/*
 * Lays out an existing graph document again, or generates a random one, and saves the result.
 * Aleatorio copies the option ranges into the model of the random-graph dialog and uses its
 * validation, or the wider limits of SinLimites on request. Either check returns an empty text on
 * success, or a message and the control at fault, which NombreOpcion turns into an option name.
 * Bad ranges end with kUsoIncorrecto before anything is generated or written; load and save
 * failures give kEntradaIncorrecta.
 */
#include <fmt/core.h>

#include <charconv>
#include <memory>
#include <string>

#include "grafo/aleatorio.h"
#include "grafo/dialogos.h"
#include "grafo/grafo.h"
#include "herramientas/entrada.h"
#include "herramientas/subcomandos.h"
#include "union/cabecera.h"

namespace {

// The command-line option of a field of the random-graph dialog.
const char* NombreOpcion(int control) {
    // Both ends of a range belong to one option, so they share a name. The communication controls
    // have no case of their own and fall to the default.
    switch (control) {
        case DialogoAleatorio::kCpuMin:
        case DialogoAleatorio::kCpuMax:
            return "--cpu";
        case DialogoAleatorio::kTapiMin:
        case DialogoAleatorio::kTapiMax:
            return "--tapi";
        case DialogoAleatorio::kCtMin:
        case DialogoAleatorio::kCtMax:
            return "--cputapi";
        case DialogoAleatorio::kAristasMin:
        case DialogoAleatorio::kAristasMax:
            return "--aristas";
        case DialogoAleatorio::kEjecMin:
        case DialogoAleatorio::kEjecMax:
            return "--ejecucion";
        default:
            return "--comunicacion";
    }
}

// Without the dialog's ranges: each range from its least value (0 for the
// communication cost, else 1) up to kSinLimites.
constexpr int kSinLimites = 1000000;

// Returns the first error found and sets control only then. The three arrays run in parallel:
// index k must mean the same range in all of them.
std::string SinLimites(const OpcionesAleatorio& op, int* control) {
    const RangoEntero* rangos[] = {&op.cpu,     &op.tapi,      &op.cputapi,
                                   &op.aristas, &op.ejecucion, &op.comunicacion};
    const int minimos[] = {DialogoAleatorio::kCpuMin,  DialogoAleatorio::kTapiMin,
                           DialogoAleatorio::kCtMin,   DialogoAleatorio::kAristasMin,
                           DialogoAleatorio::kEjecMin, DialogoAleatorio::kComMin};
    const int maximos[] = {DialogoAleatorio::kCpuMax,  DialogoAleatorio::kTapiMax,
                           DialogoAleatorio::kCtMax,   DialogoAleatorio::kAristasMax,
                           DialogoAleatorio::kEjecMax, DialogoAleatorio::kComMax};
    for (int k = 0; k < 6; ++k) {
        // Index 5 is the communication cost, the one range that may start at 0.
        const int primero = k == 5 ? 0 : 1;
        const RangoEntero& r = *rangos[k];
        if (r.minimo < primero || r.minimo > kSinLimites) {
            *control = minimos[k];
            return fmt::format("el valor debe estar entre {} y {}.", primero, kSinLimites);
        }
        // The minimum has already passed, so it serves as the lower bound here: 5 to 3 fails with
        // "entre 5 y 1000000", while 5 to 5 is accepted.
        if (r.maximo < r.minimo || r.maximo > kSinLimites) {
            *control = maximos[k];
            return fmt::format("el valor debe estar entre {} y {}.", r.minimo, kSinLimites);
        }
    }
    return "";
}

}  // namespace

int Reordenar(const std::string& fichero, const std::string& destino, bool horizontal) {
    auto doc = CargaDocumento(fichero);
    if (!doc) return kEntradaIncorrecta;
    if (horizontal)
        doc->grafo->ReordenaHorizontal();
    else
        doc->grafo->ReordenaVertical();
    // Without a destination the source file is overwritten.
    return GuardaDocumento(destino.empty() ? fichero : destino, *doc) ? kExito : kEntradaIncorrecta;
}

int Aleatorio(const OpcionesAleatorio& op) {
    DialogoAleatorio d;
    d.cpuMin = op.cpu.minimo;
    d.cpuMax = op.cpu.maximo;
    d.tapiMin = op.tapi.minimo;
    d.tapiMax = op.tapi.maximo;
    d.ctMin = op.cputapi.minimo;
    d.ctMax = op.cputapi.maximo;
    d.aristasMin = op.aristas.minimo;
    d.aristasMax = op.aristas.maximo;
    d.ejecMin = op.ejecucion.minimo;
    d.ejecMax = op.ejecucion.maximo;
    d.comMin = op.comunicacion.minimo;
    d.comMax = op.comunicacion.maximo;
    // The dialog's checks, in its order, with its message.
    int control = 0;
    // control means something only when the message is not empty.
    std::string mensaje = op.sinLimites ? SinLimites(op, &control) : d.Validacion(&control);
    if (!mensaje.empty()) {
        Error("uso incorrecto: " + std::string(NombreOpcion(control)) + ": " + mensaje);
        return kUsoIncorrecto;
    }
    // The seed must be set before the graph is constructed, because the construction is what uses
    // the ranges and the random numbers.
    if (op.haySemilla) aleatorio::Semilla(op.semilla);
    Documento doc;
    doc.grafo = std::make_unique<TGrafo>(d.cpuMin, d.cpuMax, d.tapiMin, d.tapiMax, d.ctMin, d.ctMax,
                                         d.aristasMin, d.aristasMax, d.ejecMin, d.ejecMax, d.comMin,
                                         d.comMax, 1.0, op.radio);
    // As the editor does with a new random graph: the document's colours.
    doc.grafo->ColorCPU(doc.cabecera.colorCPU);
    doc.grafo->ColorCPUTAPI(doc.cabecera.colorCPUTAPI);
    doc.grafo->ColorTAPI(doc.cabecera.colorTAPI);
    if (!GuardaDocumento(op.destino, doc)) return kEntradaIncorrecta;
    fmt::print("{}: {} tareas, {} aristas\n", op.destino, doc.grafo->Nodos(), doc.grafo->Aristas());
    return kExito;
}
