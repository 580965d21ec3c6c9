// Fuzz target of every reader of outside input: the first byte picks the
// reader, the rest is the input. Any outcome but a clean ArchiveError or a
// defined reading (a crash, a hang, a sanitizer report, a huge allocation) is
// a fault; graphs then go through what the editor does with them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "algoritmos/base/algoritmo.h"
#include "algoritmos/planificadores/algoritmo1.h"
#include "grafo/grafo.h"
#include "grafo/stg.h"
#include "plataforma/archive.h"
#include "plataforma/recording_canvas.h"
#include "plataforma/ui.h"
#include "union/cabecera.h"

namespace {

plat::ScriptedUi& Ui() {
    static plat::ScriptedUi ui;
    static plat::ScopedUi instalada(ui);
    ui.messages.clear();
    return ui;
}

// What the editor does with a graph it has read: draw, select, copy, paste,
// move, cut and lay out.
void Editor(TGrafo& g) {
    plat::RecordingCanvas lienzo;
    g.Dibujar(&lienzo, 0.5, 1);
    g.Dibujar(&lienzo, 2.0, 0);
    g.TamanoPantalla(0.5);
    if (g.Nodos() <= 2000) {
        g.Seleccionar(plat::Rect(0, -5000, 5000, 0), 1.0);
        auto copia = g.Copiar();
        g.Pegar(*copia);
        g.Mover(plat::Size(10, -10));
        g.Cortar();
    }
    g.ReordenaHorizontal();
    g.ReordenaVertical();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Ui();
    const std::uint8_t selector = data[0] % 8;
    const bool texto = selector % 2 == 1;
    auto ar = plat::Archive::FromBytes(data + 1, size - 1, texto ? "f.txt" : "f.vbn");
    try {
        switch (selector / 2) {
            case 0: {
                TGrafo g;
                g.Serialize(*ar);
                // What a host does next with a graph read from a file.
                if (g.Incoherencia().empty() && g.Nodos() <= 64) {
                    CAlgoritmo1 alg(1, &g);
                    alg.CrearTabla();
                    alg.Ejecuta();
                }
                g.Renumera();
                Editor(g);
                break;
            }
            case 1: {
                CabeceraGrafo c;
                if (c.Lee(*ar)) {
                    TGrafo g;
                    g.Serialize(*ar);
                    Editor(g);
                }
                break;
            }
            case 2: {
                CAlgoritmo alg;
                alg.Serialize(*ar);
                break;
            }
            case 3: {
                if (texto) {
                    TMatrizInt m;
                    m.Serialize(*ar);
                } else {
                    LeerStgTexto(
                        std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
                }
                break;
            }
        }
    } catch (const plat::ArchiveError&) {
    }
    return 0;
}
