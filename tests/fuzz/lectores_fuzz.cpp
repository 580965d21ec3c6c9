// Fuzz target of every reader of outside input: the first byte picks the
// reader, the rest is the input. Any outcome but a clean ArchiveError or a
// defined reading (a crash, a hang, a sanitizer report, a huge allocation) is
// a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "algoritmos/algorithms/algoritmo1.h"
#include "algoritmos/framework/algoritmo.h"
#include "grafo/grafo.h"
#include "grafo/stg.h"
#include "plataforma/archive.h"
#include "plataforma/ui.h"
#include "union/cabecera.h"

namespace {

plat::ScriptedUi& Ui() {
    static plat::ScriptedUi ui;
    static plat::ScopedUi instalada(ui);
    ui.messages.clear();
    return ui;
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
                break;
            }
            case 1: {
                CabeceraGrafo c;
                if (c.Lee(*ar)) {
                    TGrafo g;
                    g.Serialize(*ar);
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
