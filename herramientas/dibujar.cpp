#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "grafo/grafo.h"
#include "herramientas/entrada.h"
#include "herramientas/subcomandos.h"
#include "plataforma/qt/imagen_archivo.h"

namespace {

// The editor's node font: its description at the view's zoom (cell height
// 48 * 8 * zoom logical units).
plat::FontDesc FuenteNodos(double zoom) {
    plat::FontDesc f;
    f.face = "Bookman Old Style";
    f.height = static_cast<int>(48 * zoom * 8);
    f.weight = 300;
    f.family = plat::FontDesc::Roman;
    return f;
}

}  // namespace

int Dibujar(const OpcionesDibujar& op) {
    auto doc = CargaDocumento(op.fichero);
    if (!doc) return kEntradaIncorrecta;
    TGrafo& g = *doc->grafo;
    // The editor draws at half its zoom; the picture holds every circle, with
    // a border of 2.5 mm.
    const double escala = op.zoom * 0.5;
    plat::Size extension = g.TamanoPantalla(escala);
    int radio = 0;
    for (int i = 0; i < g.Nodos(); ++i) radio = std::max(radio, g.Nodo(i).radio);
    const double borde = std::ceil(radio * escala);
    auto lado = [](double v) { return static_cast<int>(std::min(2147483647.0, v)); };
    plat::Size tamano(lado(extension.cx + borde), lado(-static_cast<double>(extension.cy) + borde));
    std::string error;
    bool hecho = plat::DibujaEnArchivo(
        op.salida, tamano, 250,
        [&](plat::Canvas& c) {
            plat::FontDesc anterior = c.SelectFont(FuenteNodos(op.zoom));
            c.SetTextColor(0);
            unsigned alineacion = c.GetTextAlign();
            g.Dibujar(&c, escala, op.todas);
            c.SetTextAlign(alineacion);
            c.SelectFont(anterior);
        },
        error);
    if (!hecho) {
        Error(error);
        return kEntradaIncorrecta;
    }
    fmt::print("{}: {} x {} (0,01 mm)\n", op.salida, tamano.cx + 500, tamano.cy + 500);
    return kExito;
}
