/*
 * Prints a graph document as text, rewrites it in another form, or renumbers its graph and saves
 * it. Each command loads through CargaDocumento and stops with kEntradaIncorrecta when that gives
 * nothing, adding no message because the loader has already printed the reason. The two that write
 * end in GuardaDocumento, which picks the form from the destination name, and a failed save gives
 * the same code as a failed load.
 */
#include <fmt/core.h>

#include "grafo/dot.h"
#include "grafo/grafo.h"
#include "herramientas/entrada.h"
#include "herramientas/subcomandos.h"
#include "union/cabecera.h"

namespace {

const char* Orientacion(int ordenacion) {
    return ordenacion == 1 ? "vertical" : "horizontal";
}

}  // namespace

int Info(const std::string& fichero) {
    auto doc = CargaDocumento(fichero);
    if (!doc) return kEntradaIncorrecta;
    const TGrafo& g = *doc->grafo;
    fmt::print("Forma: {}\n", EsDot(fichero) ? "DOT" : EsTexto(fichero) ? "texto" : "binaria");
    fmt::print("Colores: CPU {:x}, CPU/TAPI {:x}, TAPI {:x}\n", doc->cabecera.colorCPU,
               doc->cabecera.colorCPUTAPI, doc->cabecera.colorTAPI);
    fmt::print("Ordenación: {} ({})\n", g.ordenacion, Orientacion(g.ordenacion));
    fmt::print("Nodos: {}\n", g.Nodos());
    fmt::print("Aristas: {}\n", g.Aristas());
    fmt::print("# Tareas (número, nombre, tipo, tmín, tmáx, nivel)\n");
    // Tasks are stored from 0 and shown from 1, so index 0 prints as 1; the edge list below adds 1
    // to both ends to match.
    for (int i = 0; i < g.Nodos(); ++i) {
        const TNodo& n = g.Nodo(i);
        const TNodo::TData& d = n.valor;
        fmt::print("{} \"{}\" {} {} {} {}\n", i + 1, d.nombre, d.tipo.empty() ? "-" : d.tipo,
                   d.tmin, d.tmax, n.nivel);
    }
    fmt::print("# Aristas (origen, destino, coste)\n");
    for (int k = 0; k < g.Aristas(); ++k) {
        const TArista& a = g.Arista(k);
        fmt::print("{} -> {} {}\n", a.origen + 1, a.destino + 1, a.coste);
    }
    return kExito;
}

int Convertir(const std::string& origen, const std::string& destino) {
    auto doc = CargaDocumento(origen);
    if (!doc) return kEntradaIncorrecta;
    return GuardaDocumento(destino, *doc) ? kExito : kEntradaIncorrecta;
}

int Renumerar(const std::string& fichero, const std::string& destino) {
    auto doc = CargaDocumento(fichero);
    if (!doc) return kEntradaIncorrecta;
    doc->grafo->Renumera();
    // An empty `destino` overwrites the input file.
    return GuardaDocumento(destino.empty() ? fichero : destino, *doc) ? kExito : kEntradaIncorrecta;
}
