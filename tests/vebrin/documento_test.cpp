/*
 * Checks the graph document through its files, its undo and the side effects of its operations.
 * Puebla fills a document, UiGuion answers the dialogs it opens, and Carpeta holds the files it
 * writes. The file name selects the binary or text format both on saving and on opening, and a
 * file that cannot be read must leave the document empty. Undo keeps one snapshot, taken before
 * the change by some operations but not by others; a table records which do so, which mark the
 * document modified and which refresh the views.
 */
#include "vebrin/documento.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/vebrin/ayuda_vebrin.h"

namespace {

using prueba::Carpeta;
using prueba::UiGuion;
using Bytes = std::vector<std::uint8_t>;

// 27 ASCII characters, so the byte after the title has index 27; later checks count from there.
const std::string kTitulo = "Grafo de procesos. K.R.V.N.";

// A document with nodes of the given types at (2000 * (k + 1), -2000).
void Puebla(CVebrinDoc& doc, const std::vector<std::string>& tipos) {
    for (std::size_t k = 0; k < tipos.size(); ++k) {
        TNodo::TData d;
        d.tipo = tipos[k];
        d.tmin = d.tmax = 10;
        TNodo n(d);
        // The point is given at scale 0.5, so 1000 here becomes 1000 / 0.5 = 2000 in the graph.
        n.Punto(plat::Point(static_cast<int>(1000 * (k + 1)), -1000));
        // Each call takes its own snapshot, so an undo right after Puebla removes just the last
        // node.
        doc.AnadirNodo(n, 0.5, 750);
    }
}

TEST(Documento, NuevoGuardadoEnBinario) {
    UiGuion ui;
    Carpeta c;
    CVebrinDoc doc;
    std::string mensaje;
    ASSERT_TRUE(doc.Guardar(c / "a.vbn", mensaje)) << mensaje;
    Bytes esperado(kTitulo.begin(), kTitulo.end());
    // Three bytes close the title line, then come three colours of four bytes, lowest byte first:
    // FF 00 00 00 is 0x000000FF. With the title that makes 27 + 3 + 12 = 42 bytes, the length
    // compared below.
    for (int b : {0x1A, 0x0D, 0x0A, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0})
        esperado.push_back(static_cast<std::uint8_t>(b));
    const Bytes escrito = prueba::Lee(c / "a.vbn");
    // Must stop the test on a short file, because begin() + 42 would otherwise run past the end.
    ASSERT_GE(escrito.size(), esperado.size());
    EXPECT_EQ(Bytes(escrito.begin(), escrito.begin() + 42), esperado);
    EXPECT_EQ(doc.PathName(), c / "a.vbn");
}

TEST(Documento, NuevoGuardadoEnTexto) {
    UiGuion ui;
    Carpeta c;
    CVebrinDoc doc;
    std::string mensaje;
    ASSERT_TRUE(doc.Guardar(c / "a.txt", mensaje));
    const Bytes b = prueba::Lee(c / "a.txt");
    const std::string texto(b.begin(), b.end());
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with this header.
    EXPECT_EQ(texto.rfind(kTitulo + "\r\n# Colores (CPU, CPU/TAPI, TAPI)\r\nff ff00 ff0000\r\n", 0),
              0u)
        << texto;
}

TEST(Documento, TextoAbiertoConNombreBinarioNoEsGrafo) {
    UiGuion ui;
    Carpeta c;
    CVebrinDoc doc;
    Puebla(doc, {"CPU"});
    std::string mensaje;
    ASSERT_TRUE(doc.Guardar(c / "a.txt", mensaje));
    std::filesystem::rename(c / "a.txt", c / "a.vbn");

    // A fresh document, so the checks below show that a refused file leaves no nodes, colours or
    // path behind.
    CVebrinDoc otro;
    EXPECT_FALSE(otro.Abrir(c / "a.vbn", mensaje));
    EXPECT_EQ(mensaje, "El fichero no es del tipo Grafo.");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "El fichero no es del tipo Grafo.");
    EXPECT_EQ(otro.Nodos(), 0);
    EXPECT_EQ(otro.ColorCPU(), 0x000000FFu);
    EXPECT_TRUE(otro.PathName().empty());
}

// The extension is compared with its case: ".TXT" is not ".txt", so both saving and opening use
// the binary format, recognised here by 0x1A right after the title.
TEST(Documento, MayusculasTXTEsBinario) {
    UiGuion ui;
    Carpeta c;
    CVebrinDoc doc;
    Puebla(doc, {"CPU", "TAPI"});
    std::string mensaje;
    ASSERT_TRUE(doc.Guardar(c / "a.TXT", mensaje));
    const Bytes b = prueba::Lee(c / "a.TXT");
    ASSERT_GT(b.size(), 28u);
    EXPECT_EQ(b[27], 0x1A);
    CVebrinDoc leido;
    ASSERT_TRUE(leido.Abrir(c / "a.TXT", mensaje)) << mensaje;
    EXPECT_EQ(leido.Nodos(), 2);
    EXPECT_FALSE(leido.IsModified());
}

TEST(Documento, IdaYVueltaConColores) {
    UiGuion ui;
    Carpeta c;
    for (const char* nombre : {"g.vbn", "g.txt"}) {
        CVebrinDoc doc;
        Puebla(doc, {"CPU", "CPU/TAPI", "TAPI"});
        // Changed after the nodes exist, so the file must carry the new colour, and the TAPI node
        // must show it once loaded while the CPU node keeps the default.
        doc.CambiaColorTAPI(0x00123456);
        std::string mensaje;
        ASSERT_TRUE(doc.Guardar(c / nombre, mensaje));
        EXPECT_FALSE(doc.IsModified());
        CVebrinDoc leido;
        ASSERT_TRUE(leido.Abrir(c / nombre, mensaje)) << mensaje;
        EXPECT_EQ(leido.Nodos(), 3);
        EXPECT_EQ(leido.ColorTAPI(), 0x00123456u);
        EXPECT_EQ(leido.grafo->Nodo(2).color, 0x00123456u);
        EXPECT_EQ(leido.grafo->Nodo(0).color, 0x000000FFu);
    }
}

TEST(Documento, TresCerosSonNegro) {
    UiGuion ui;
    Carpeta c;
    CVebrinDoc doc;
    Puebla(doc, {"CPU", "CPU/TAPI", "TAPI"});
    std::string mensaje;
    ASSERT_TRUE(doc.Guardar(c / "g.txt", mensaje));
    Bytes b = prueba::Lee(c / "g.txt");
    std::string texto(b.begin(), b.end());
    const std::string linea = "ff ff00 ff0000";
    // Only the colour line is edited and the node lines stay as saved. All three nodes still load
    // as 0, so their colours come from this line, and 0 counts as black rather than as "use the
    // default".
    texto.replace(texto.find(linea), linea.size(), "0 0 0");
    prueba::Escribe(c / "g.txt", texto);
    CVebrinDoc leido;
    ASSERT_TRUE(leido.Abrir(c / "g.txt", mensaje)) << mensaje;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(leido.grafo->Nodo(k).color, 0u);
    EXPECT_EQ(leido.ColorCPU(), 0u);
}

// Damaged inputs open nothing and say why in Spanish.
struct Danado {
    const char* nombre;
    const char* fichero;
    std::string contenido;
};

class DocumentoDanado : public ::testing::TestWithParam<Danado> {};

TEST_P(DocumentoDanado, NoAbreYExplica) {
    UiGuion ui;
    Carpeta c;
    const Danado& d = GetParam();
    // "inexistente" and "vacio" both have empty contents. The name tells them apart: the first
    // must leave no file on disk, the second needs one of zero bytes.
    if (!d.contenido.empty() || std::string(d.nombre) == "vacio")
        prueba::Escribe(c / d.fichero, d.contenido);
    CVebrinDoc doc;
    std::string mensaje;
    EXPECT_FALSE(doc.Abrir(c / d.fichero, mensaje));
    EXPECT_FALSE(mensaje.empty());
    EXPECT_EQ(doc.Nodos(), 0);
    EXPECT_FALSE(doc.IsModified());
}

// The lengths are explicit because the literals contain zero bytes; built from a plain pointer, a
// string would end at the first of them. The result is a complete 42-byte header, so "truncado"
// fails in what follows it, where just two bytes remain.
const std::string kCabeceraBinaria = kTitulo + "\x1A\r\n" + std::string("\xFF\0\0\0", 4) +
                                     std::string("\0\xFF\0\0", 4) + std::string("\0\0\xFF\0", 4);

INSTANTIATE_TEST_SUITE_P(
    Casos, DocumentoDanado,
    ::testing::Values(Danado{"inexistente", "no.vbn", ""}, Danado{"vacio", "vacio.vbn", ""},
                      Danado{"truncado", "t.vbn", kCabeceraBinaria + std::string("\x05\0", 2)},
                      Danado{"texto_roto", "r.txt",
                             kTitulo + "\r\n# Colores (CPU, CPU/TAPI, TAPI)\r\nff ff00 ff0000\r\n"
                                       "esto no es un grafo\r\n"}),
    [](const auto& p) { return std::string(p.param.nombre); });

TEST(Documento, GuardadoFallidoConservaElAnterior) {
    UiGuion ui;
    Carpeta c;
    CVebrinDoc doc;
    Puebla(doc, {"CPU"});
    std::string mensaje;
    ASSERT_TRUE(doc.Guardar(c / "g.vbn", mensaje));
    const Bytes antes = prueba::Lee(c / "g.vbn");
    // Makes the document differ from the saved file, so the comparison at the end can tell the old
    // contents from the new. The failed save must also leave the modified flag set.
    Puebla(doc, {"TAPI"});
    EXPECT_FALSE(doc.Guardar(c / "no_existe/g.vbn", mensaje));
    EXPECT_FALSE(mensaje.empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(prueba::Lee(c / "g.vbn"), antes);
}

// The table of operations: snapshot, modified flag and view refresh.
struct Operacion {
    const char* nombre;
    void (*hacer)(CVebrinDoc&);
    // True if the operation must store the graph as it was before the change and make undo
    // available.
    bool instantanea;
    bool modificado;
    bool vistas;
};

// Gives the operations something to work on: three nodes, an edge from 0 to 1 and everything
// selected. The table's points and indices rely on this layout; (1000, -1000) at scale 0.5, for
// example, is the first node.
void Prepara(CVebrinDoc& doc) {
    Puebla(doc, {"CPU", "TAPI", "CPU/TAPI"});
    TArista a(0, 1);
    doc.AnadirArista(a, 0.5);
    doc.Seleccionar();
}

const Operacion kOperaciones[] = {
    {"AnadirNodo", [](CVebrinDoc& d) { Puebla(d, {"TAPI"}); }, true, true, true},
    {"AnadirArista",
     [](CVebrinDoc& d) {
         TArista a(1, 2);
         d.AnadirArista(a, 0.5);
     },
     true, true, true},
    {"ReordenaVertical", [](CVebrinDoc& d) { d.ReordenaVertical(); }, true, true, true},
    {"ReordenaHorizontal", [](CVebrinDoc& d) { d.ReordenaHorizontal(); }, true, true, true},
    {"EditarNodo", [](CVebrinDoc& d) { d.EditarNodo(plat::Point(1000, -1000), 0.5); }, true, true,
     true},
    {"BorraNodo", [](CVebrinDoc& d) { d.BorraNodo(plat::Point(1000, -1000), 0.5); }, true, true,
     true},
    {"SeleccionarRect", [](CVebrinDoc& d) { d.Seleccionar(plat::Rect(0, 0, 5000, -5000), 0.5); },
     false, false, true},
    {"SeleccionarTodo", [](CVebrinDoc& d) { d.Seleccionar(); }, false, false, true},
    {"Deseleccionar", [](CVebrinDoc& d) { d.Deseleccionar(); }, false, false, false},
    {"Cortar", [](CVebrinDoc& d) { d.Cortar(); }, true, true, true},
    {"Pegar",
     [](CVebrinDoc& d) {
         // g keeps ownership of the copied graph and frees it when the lambda ends; Pegar is only
         // lent the pointer.
         auto g = d.Copiar();
         d.Pegar(g.get());
     },
     true, true, true},
    {"BorrarArista", [](CVebrinDoc& d) { d.BorrarArista(TArista(0, 1)); }, true, true, false},
    {"Renumera", [](CVebrinDoc& d) { d.Renumera(); }, false, true, false},
    {"CambiaColorCPU", [](CVebrinDoc& d) { d.CambiaColorCPU(0x00ABCDEF); }, true, true, true},
    {"CambiaColorCPUTAPI", [](CVebrinDoc& d) { d.CambiaColorCPUTAPI(0x00ABCDEF); }, true, true,
     true},
    {"CambiaColorTAPI", [](CVebrinDoc& d) { d.CambiaColorTAPI(0x00ABCDEF); }, true, true, true},
    {"Mover", [](CVebrinDoc& d) { d.Mover(plat::Size(10, -10)); }, false, true, false},
    {"GeneraAleatorio", [](CVebrinDoc& d) { d.GeneraAleatorio(0.5, 750); }, true, true, true},
    {"EditarAristas", [](CVebrinDoc& d) { d.EditarAristas(); }, false, true, false},
    {"CambiaLeyenda", [](CVebrinDoc& d) { d.CambiaLeyenda(); }, false, false, true},
    {"Dibujar",
     [](CVebrinDoc& d) {
         plat::RecordingCanvas dc;
         d.Dibujar(&dc, 0.5, 1);
     },
     false, false, false},
};

class TablaOperaciones : public ::testing::TestWithParam<Operacion> {};

TEST_P(TablaOperaciones, InstantaneaModificadoYVistas) {
    UiGuion ui;
    // GeneraAleatorio changes the graph only if its dialog is accepted, and UiGuion scripts just
    // the task and edge-time dialogs.
    ui.OnDialog("DialogoAleatorio", [](plat::DialogModel&) { return plat::Answer::Ok; });
    ui.defaultAnswer = plat::Answer::Ok;
    CVebrinDoc doc;
    Prepara(doc);
    doc.SetModifiedFlag(false);
    // Prepara has already taken snapshots, the last one with three nodes. Unless both the flag and
    // the stored graph are reset, the snapshot checks would pass for operations that take none.
    // The observer is added afterwards for the same reason.
    doc.puedeDeshacer = 0;
    *doc.grafoDeshacer = TGrafo();
    int refrescos = 0;
    doc.AnadeObservador([&] { ++refrescos; });

    const Operacion& op = GetParam();
    op.hacer(doc);
    EXPECT_EQ(doc.PuedeDeshacer() != 0, op.instantanea);
    // Three nodes is the state before the operation. For AnadirNodo a snapshot taken too late
    // would hold four.
    EXPECT_EQ(doc.grafoDeshacer->Nodos() == 3, op.instantanea);
    EXPECT_EQ(doc.IsModified(), op.modificado);
    // Only whether the views are refreshed is fixed, not how many times.
    EXPECT_EQ(refrescos > 0, op.vistas);
}

INSTANTIATE_TEST_SUITE_P(Documento, TablaOperaciones, ::testing::ValuesIn(kOperaciones),
                         [](const auto& p) { return std::string(p.param.nombre); });

TEST(Deshacer, TrasAnadirNodoUnaSolaVez) {
    UiGuion ui;
    CVebrinDoc doc;
    Puebla(doc, {"CPU"});
    ASSERT_EQ(doc.Nodos(), 1);
    doc.Deshacer();
    EXPECT_EQ(doc.Nodos(), 0);
    // Undoing uses up the snapshot, so a second undo is not on offer.
    EXPECT_EQ(doc.PuedeDeshacer(), 0);
}

TEST(Deshacer, ColorNuevoQuedaNodosVuelven) {
    UiGuion ui;
    CVebrinDoc doc;
    Puebla(doc, {"CPU"});
    doc.CambiaColorCPU(0x00112233);
    EXPECT_EQ(doc.grafo->Nodo(0).color, 0x00112233u);
    doc.Deshacer();
    EXPECT_EQ(doc.grafo->Nodo(0).color, 0x000000FFu);
    // The snapshot covers the graph, not the document's colours: the existing node returns to
    // 0x000000FF while ColorCPU() stays at 0x00112233.
    EXPECT_EQ(doc.ColorCPU(), 0x00112233u);
}

TEST(Deshacer, TrasRenumerarYEditarAristasVuelveAntesDeLaUltimaInstantanea) {
    UiGuion ui;
    CVebrinDoc doc;
    Puebla(doc, {"CPU", "TAPI"});
    TArista a(1, 0);
    doc.AnadirArista(a, 0.5);  // snapshot: two nodes, no edge
    doc.Seleccionar();
    doc.Renumera();
    doc.EditarAristas();
    // Renumera and EditarAristas take no snapshot, so the undo below skips back over both to the
    // one from AnadirArista. The cost of 7 is UiGuion's tiempo and proves that the edit took
    // place.
    EXPECT_EQ(doc.grafo->Arista(0).coste, 7);
    doc.Deshacer();
    EXPECT_EQ(doc.Aristas(), 0);
    EXPECT_EQ(doc.grafo->Nodo(0).Valor().tipo, "CPU");
}

TEST(Deshacer, SinSeleccionBorraLasMarcas) {
    UiGuion ui;
    CVebrinDoc doc;
    Puebla(doc, {"CPU", "TAPI"});
    doc.Seleccionar();
    doc.GuardaDeshacer();  // the snapshot carries the marks
    // Now the snapshot has marks but the document has no selection. Deshacer must clear the marks
    // it brings back, or nodes would look selected when none are.
    doc.Deseleccionar();
    doc.Deshacer();
    for (int k = 0; k < doc.Nodos(); ++k) EXPECT_EQ(doc.grafo->Nodo(k).seleccion, 0);

    doc.Seleccionar();
    doc.GuardaDeshacer();
    doc.Deshacer();  // with a selection the marks stay
    for (int k = 0; k < doc.Nodos(); ++k) EXPECT_EQ(doc.grafo->Nodo(k).seleccion, 1);
}

TEST(Deshacer, NoCambiaModificado) {
    UiGuion ui;
    CVebrinDoc doc;
    Puebla(doc, {"CPU"});
    doc.SetModifiedFlag(false);
    // The graph goes from one node to none, yet the flag stays as it was: undo does not mark the
    // document as modified.
    doc.Deshacer();
    EXPECT_FALSE(doc.IsModified());
}

TEST(Documento, CancelarNoCambiaNada) {
    UiGuion ui;
    ui.handlers.erase("DialogoTiempos");
    CVebrinDoc doc;
    Puebla(doc, {"CPU", "TAPI"});
    doc.SetModifiedFlag(false);
    // Puebla left undo available, so it is cleared by hand; a cancelled dialog must not take a
    // snapshot.
    doc.puedeDeshacer = 0;
    doc.EditarAristas();
    doc.GeneraAleatorio(0.5, 750);  // no handler: the dialog is cancelled
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.PuedeDeshacer(), 0);
    EXPECT_EQ(doc.Nodos(), 2);
}

TEST(Documento, TamanoPantallaAlMenos2800) {
    UiGuion ui;
    CVebrinDoc doc;
    EXPECT_EQ(doc.TamanoPantalla(0.5), plat::Size(2800, 0));
    Puebla(doc, {"CPU", "CPU", "CPU"});  // centres at x 2000, 4000, 6000
    // The farthest centre, (6000, -2000), scaled by 0.5 gives (3000, -1000). The width exceeds the
    // minimum of 2800, which the empty document above falls back to.
    EXPECT_EQ(doc.TamanoPantalla(0.5), plat::Size(3000, -1000));
}

TEST(Documento, NuevoDocumentoVaciaTodo) {
    UiGuion ui;
    CVebrinDoc doc;
    Puebla(doc, {"CPU"});
    // The colour and the selection are moved away from their defaults first, so that the reset can
    // be seen. Undo is dropped as well, so the old graph cannot return.
    doc.CambiaColorCPU(1);
    doc.Seleccionar();
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.Nodos(), 0);
    EXPECT_EQ(doc.ColorCPU(), 0x000000FFu);
    EXPECT_EQ(doc.HaySeleccion(), 0);
    EXPECT_EQ(doc.PuedeDeshacer(), 0);
}

}  // namespace
