/*
 * Runs the editor's documents and views against fakes and checks what comes out. Commands enter
 * through a view, change its document and leave traces in sup, which holds the clipboard, the
 * picture and the scroll size, and in ui, which collects messages. The clipboard tests share one
 * sup between two views, so what one copies the other can paste. The printing tests follow a job
 * in order: OnBeginPrinting, then OnPrepareDC and OnPrint for a page, then OnEndPrinting.
 */
#include "vebrin/portapapeles.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/vebrin/ayuda_vebrin.h"
#include "vebrin/acerca.h"
#include "vebrin/barra_colores.h"
#include "vebrin/comandos.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Four tasks at logical x = 1000 .. 4000, y = -1000, edges 0→1 and 1→2.
void Cuatro(CVebrinDoc& doc, prueba::UiGuion&) {
    const char* tipos[] = {"CPU", "TAPI", "CPU/TAPI", "CPU"};
    for (int k = 0; k < 4; ++k) {
        TNodo::TData d;
        d.tipo = tipos[k];
        d.tmin = d.tmax = 10;
        TNodo n(d);
        n.Punto(plat::Point(1000 * (k + 1), -1000));
        doc.AnadirNodo(n, 0.5, 750);
    }
    // Edges name their ends by node index, so the nodes have to be in the document first.
    for (auto [o, d] : {std::pair{0, 1}, std::pair{1, 2}}) {
        TArista a(o, d);
        doc.AnadirArista(a, 0.5);
    }
}

// Reads four bytes as a little-endian number: 2D 01 00 00 gives 0x2D + 0x01 * 256 = 301. The last
// byte is made unsigned before its shift, because 0x80 or more would otherwise move into the sign
// bit of an int. The caller must keep en + 3 inside b.
std::uint32_t Lee32(const Bytes& b, std::size_t en) {
    return b[en] | b[en + 1] << 8 | b[en + 2] << 16 | static_cast<std::uint32_t>(b[en + 3]) << 24;
}

class Portapapeles : public ::testing::Test {
  protected:
    void SetUp() override {
        vista.OnInitialUpdate();
        otra.OnInitialUpdate();
        Cuatro(doc, ui);
        // Building the graph may mark the document as changed; clearing the flag lets a test see
        // what its own command did.
        doc.SetModifiedFlag(false);
        // The first three tasks, and the two edges between them.
        doc.Seleccionar(plat::Rect(0, 0, 3500, -1500), 0.5);
        ASSERT_TRUE(doc.HaySeleccion());
    }

    prueba::LimitesVista limites;
    prueba::UiGuion ui;
    prueba::Superficie sup;  // one clipboard shared by both views
    // The views are built from a document and sup, so those are declared first; destruction runs
    // the other way and takes a view down before its document.
    CVebrinDoc doc;
    CVebrinView vista{doc, sup};
    CVebrinDoc nuevo;
    CVebrinView otra{nuevo, sup};
};

TEST_F(Portapapeles, CopiaLosBytesDelGrafoBinario) {
    vista.Comando(cmd::kCopiar);
    ASSERT_TRUE(sup.hayDatos);
    // The expected bytes come from serializing the selection again, which relies on copying to
    // leave it selected. The inner block closes the archive before the bytes are compared.
    Bytes esperado;
    {
        plat::Archive ar(esperado, plat::Archive::Mode::Store);
        doc.Copiar()->Serialize(ar);
    }
    EXPECT_EQ(sup.portapapeles, esperado);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.Nodos(), 4);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Portapapeles, PegaEnOtroDocumento) {
    vista.Comando(cmd::kCopiar);
    // Set before the paste and different from the source's colour, so a colour carried over from
    // the other document would show.
    nuevo.colorCPU = 0x00123456;
    ASSERT_TRUE(otra.EstadoComando(cmd::kPegar).habilitado);
    otra.Comando(cmd::kPegar);
    ASSERT_EQ(nuevo.Nodos(), 3);
    EXPECT_EQ(nuevo.Aristas(), 2);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(nuevo.grafo->Nodo(k).punto, doc.grafo->Nodo(k).punto) << k;
    // Coloured by the new document's colours.
    EXPECT_EQ(nuevo.grafo->Nodo(0).color, 0x00123456u);
    EXPECT_EQ(nuevo.grafo->Nodo(1).color, nuevo.ColorTAPI());
    EXPECT_TRUE(nuevo.IsModified());
    EXPECT_TRUE(nuevo.PuedeDeshacer());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Portapapeles, CortarYDeshacer) {
    vista.Comando(cmd::kCortar);
    EXPECT_EQ(doc.Nodos(), 1);
    EXPECT_TRUE(doc.IsModified());
    // Kept for the comparison after the undo, which must restore the document and leave the
    // clipboard filled.
    const Bytes copia = sup.portapapeles;
    vista.Comando(cmd::kDeshacer);
    EXPECT_EQ(doc.Nodos(), 4);
    EXPECT_EQ(doc.Aristas(), 2);
    EXPECT_EQ(sup.portapapeles, copia);
    otra.Comando(cmd::kPegar);
    EXPECT_EQ(nuevo.Nodos(), 3);
}

TEST_F(Portapapeles, PegarDeshabilitadoSinElFormato) {
    EXPECT_FALSE(vista.EstadoComando(cmd::kPegar).habilitado);
    vista.Comando(cmd::kPegar);  // disabled: nothing happens
    EXPECT_EQ(doc.Nodos(), 4);
    EXPECT_TRUE(ui.messages.empty());
    // A picture on the clipboard is not the editor's format either.
    vista.Comando(cmd::kCopiar);
    // The picture replaces the graph bytes just copied, so a paste that was possible a moment
    // earlier no longer is.
    vista.Comando(cmd::kCopiarImagen);
    EXPECT_FALSE(vista.EstadoComando(cmd::kPegar).habilitado);
}

TEST_F(Portapapeles, MensajesDelPortapapeles) {
    sup.disponible = false;
    vista.Comando(cmd::kCortar);
    // The cut happened before the clipboard was found closed; it can be undone.
    EXPECT_EQ(doc.Nodos(), 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Error al abrir el Portapapeles");
    // Called directly, because with no graph on the clipboard the paste command would be disabled
    // and would never reach the message.
    vista.PegarPortapapeles();
    EXPECT_EQ(ui.messages.back().text, "Error al abrir el Portapapeles");
    sup.disponible = true;
    // The clipboard opens now but holds no graph, because the failed cut stored nothing; that case
    // has its own message.
    vista.PegarPortapapeles();
    EXPECT_EQ(ui.messages.back().text, "Error al coger datos del Portapapeles.");
    EXPECT_EQ(ui.messages.size(), 3u);
}

// Data of the editor's format that another program got wrong.
struct Danado {
    const char* nombre;
    // Gets a good copy so that a row can spoil real data. The lambdas capture nothing, which lets
    // them be stored as plain function pointers.
    Bytes (*datos)(const Bytes& bueno);
};

const Danado kDanados[] = {
    {"vacio", [](const Bytes&) { return Bytes{}; }},
    {"cortado", [](const Bytes& b) { return Bytes(b.begin(), b.begin() + b.size() / 2); }},
    {"basura", [](const Bytes&) { return Bytes{0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3}; }},
    {"texto",
     [](const Bytes&) {
         const std::string t = "Grafo de procesos. K.R.V.N.\r\n";
         return Bytes(t.begin(), t.end());
     }},
};

TEST_F(Portapapeles, DatosDanadosNoCambianNada) {
    // After a real copy only the bytes are swapped, so the clipboard still announces the graph
    // format and paste stays enabled even for the empty row. The rows share one document, so a
    // leftover from one would show in the next.
    vista.Comando(cmd::kCopiar);
    const Bytes bueno = sup.portapapeles;
    for (const Danado& d : kDanados) {
        sup.portapapeles = d.datos(bueno);
        ui.messages.clear();
        otra.Comando(cmd::kPegar);
        EXPECT_EQ(nuevo.Nodos(), 0) << d.nombre;
        EXPECT_FALSE(nuevo.IsModified()) << d.nombre;
        EXPECT_FALSE(nuevo.PuedeDeshacer()) << d.nombre;
        ASSERT_EQ(ui.messages.size(), 1u) << d.nombre;
        EXPECT_EQ(ui.messages[0].text.rfind("Los datos del Portapapeles no son un grafo: ", 0), 0u)
            << d.nombre << ": " << ui.messages[0].text;
    }
}

TEST_F(Portapapeles, ImagenDelAreaEntera) {
    ASSERT_TRUE(vista.EstadoComando(cmd::kCopiarImagen).habilitado);
    doc.CambiaLeyenda();
    vista.Comando(cmd::kCopiarImagen);
    EXPECT_EQ(sup.imagen, sup.tamano);
    // The graph with all its edges, then the legend.
    bool ellipse = false, leyenda = false;
    for (const std::string& l : sup.dibujoImagen) {
        if (l.rfind("Ellipse", 0) == 0) ellipse = true;
        if (l.find("CPU/TAPI") != std::string::npos) leyenda = true;
    }
    EXPECT_TRUE(ellipse);
    EXPECT_TRUE(leyenda);
    CVebrinDoc vacio;
    CVebrinView sinNodos(vacio, sup);
    EXPECT_FALSE(sinNodos.EstadoComando(cmd::kCopiarImagen).habilitado);
}

TEST(BloqueDIB, TrescientosUnoPorDoscientos) {
    // A picture white but for its top-left pixel, red.
    const Bytes b = portapapeles::BloqueDIB(301, 200, [](int x, int y) {
        return x == 0 && y == 0 ? plat::Rgb(255, 0, 0) : plat::Rgb(255, 255, 255);
    });
    // Rows are padded to a multiple of 4 bytes: 301 pixels take 903 bytes and get 1 more, making
    // 904. With the 40-byte header that is 40 + 200 * 904 = 180840.
    ASSERT_EQ(b.size(), 40u + 200u * (903u + 1u));
    struct Campo {
        std::size_t en;
        std::uint32_t valor;
    };
    // The 32-bit fields of a bitmap info header. A positive height, at offset 8, means that the
    // bottom row comes first, and the image size at offset 20 may be 0 for uncompressed pixels.
    for (const Campo& c : {Campo{0, 40}, Campo{4, 301}, Campo{8, 200}, Campo{16, 0}, Campo{20, 0},
                           Campo{24, 2048}, Campo{28, 2048}, Campo{32, 0}, Campo{36, 0}})
        EXPECT_EQ(Lee32(b, c.en), c.valor) << c.en;
    EXPECT_EQ(b[12] | b[13] << 8, 1);
    EXPECT_EQ(b[14] | b[15] << 8, 24);
    for (std::size_t fila = 0; fila < 200; ++fila) EXPECT_EQ(b[40 + fila * 904 + 903], 0);
    // The top row is stored last: blue, green, red.
    const std::size_t arriba = 40 + 199 * 904;
    EXPECT_EQ(b[arriba], 0);
    EXPECT_EQ(b[arriba + 1], 0);
    EXPECT_EQ(b[arriba + 2], 255);
    // White, from the bottom row. With the top row stored first this would be the blue 0 of the
    // red pixel.
    EXPECT_EQ(b[40], 255);
}

TEST(BloqueDIB, RellenoDeCadaFila) {
    for (int w : {1, 2, 3, 4, 5, 6, 7}) {
        const Bytes b = portapapeles::BloqueDIB(w, 2, [](int, int) { return 0u; });
        // w % 4 is the right padding because 3w + w is a multiple of 4: w = 5 gives 15 + 1 = 16,
        // and w = 3 gives 9 + 3 = 12.
        const std::size_t fila = 3 * w + w % 4;
        EXPECT_EQ(fila % 4, 0u) << w;
        EXPECT_EQ(b.size(), 40 + 2 * fila) << w;
    }
    EXPECT_TRUE(portapapeles::BloqueDIB(0, 5, [](int, int) { return 0u; }).empty());
    // The file form puts 14 bytes before the block, so pixels start at 14 + 40 = 54. Two rows of 6
    // + 2 bytes make 70 bytes in all, which offset 2 must repeat.
    const Bytes bmp =
        portapapeles::FicheroBMP(portapapeles::BloqueDIB(2, 2, [](int, int) { return 0u; }));
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(Lee32(bmp, 2), bmp.size());
    EXPECT_EQ(Lee32(bmp, 10), 54u);
}

// Page arithmetic of a print job.
class Impresion : public ::testing::Test {
  protected:
    void SetUp() override { vista.OnInitialUpdate(); }
    // One task at the logical point x, y (0.01 mm on the page).
    void Tarea(int x, int y) {
        TNodo::TData d;
        d.tipo = "CPU";
        TNodo n(d);
        n.Punto(plat::Point(x, y));
        doc.AnadirNodo(n, 0.5, 750);
    }
    prueba::LimitesVista limites;
    prueba::UiGuion ui;
    prueba::Superficie sup;
    CVebrinDoc doc;
    CVebrinView vista{doc, sup};
    plat::RecordingCanvas impresora{
        {plat::Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, true, 600, false}};
};

struct Paginas {
    int x, y;             // the farthest task
    int anchoMm, altoMm;  // printable page
    int paginasX, paginasY;
};

TEST_F(Impresion, PaginasAlAnchoYAlAlto) {
    // A millimetre is 100 units, so 200 by 280 mm is 20000 by 28000. In the fourth row 50000 on
    // 19000 is 2.6 and 60000 on 27700 is 2.2, both rounded up to 3. The last row's 29 pages of 100
    // units show that the whole drawing is measured, which reaches well past its task at 1000.
    const Paginas casos[] = {
        {1000, -1000, 200, 280, 1, 1},    // one page
        {25000, -1000, 200, 280, 2, 1},   // 25 000 units wide on 20 000
        {25000, -30000, 200, 280, 2, 2},  // two across, two down
        {50000, -60000, 190, 277, 3, 3},
        {1000, -1000, 0, 0, 29, 11},  // pages under a millimetre count as one
    };
    for (const Paginas& c : casos) {
        CVebrinDoc d;
        CVebrinView v(d, sup);
        v.OnInitialUpdate();
        TNodo::TData datos;
        datos.tipo = "CPU";
        TNodo n(datos);
        n.Punto(plat::Point(c.x, c.y));
        d.AnadirNodo(n, 0.5, 750);
        // Measured before the job starts, because starting it changes the view's scroll area. The
        // height is compared without its sign, as y runs downwards into negative numbers.
        const plat::Size s = d.TamanoPantalla(v.Escala());
        const int ultima = v.OnBeginPrinting(&impresora, c.anchoMm, c.altoMm);
        EXPECT_EQ(v.tamanoImpresion, plat::Size(s.cx, std::abs(s.cy))) << c.x;
        EXPECT_EQ(v.paginasX, c.paginasX) << c.x << " " << s.cx;
        EXPECT_EQ(v.paginasY, c.paginasY) << c.y << " " << s.cy;
        EXPECT_EQ(ultima, c.paginasX * c.paginasY);
        v.OnEndPrinting();
    }
}

TEST_F(Impresion, OrigenDeCadaPagina) {
    Tarea(50000, -30000);
    vista.OnBeginPrinting(&impresora, 200, 280);
    ASSERT_EQ(vista.paginasX, 3);
    struct Origen {
        int pagina;
        plat::Point origen;
    };
    // Pages count from 1 and fill a row before going down. With three columns page 6 is index 5:
    // column 5 % 3 = 2 and row 5 / 3 = 1, which gives 2 * 20000 = 40000 and -28000.
    for (const Origen& o : {Origen{1, {0, 0}}, Origen{2, {20000, 0}}, Origen{3, {40000, 0}},
                            Origen{4, {0, -28000}}, Origen{6, {40000, -28000}}}) {
        EXPECT_EQ(vista.OrigenPagina(o.pagina), o.origen) << o.pagina;
        vista.OnPrepareDC(&impresora, o.pagina);
        EXPECT_EQ(impresora.GetWindowOrg(), o.origen) << o.pagina;
    }
    vista.OnEndPrinting();
}

TEST_F(Impresion, ZoomRestablecido) {
    Tarea(25000, -1000);
    vista.Comando(cmd::kZoom150);
    const plat::Size antes = sup.tamano;
    vista.OnBeginPrinting(&impresora, 200, 280);
    // The zoom in use is put aside when the job starts, and the end of the job restores it from
    // there, whatever zoom holds by then.
    EXPECT_EQ(vista.zoomImpresion, 1.5);
    // The printing margin is smaller.
    EXPECT_LT(sup.tamano.cx, antes.cx);
    vista.zoom = 0.3;  // whatever happens during the job
    vista.OnEndPrinting();
    EXPECT_EQ(vista.zoom, 1.5);
    EXPECT_EQ(sup.tamano, antes);
}

TEST_F(Impresion, PaginaDibujaElGrafoDosVeces) {
    Tarea(1000, -1000);
    vista.OnBeginPrinting(&impresora, 200, 280);
    // Drops what beginning the job may have drawn. One task is one ellipse per pass, so the count
    // of two below means two passes over the graph.
    impresora.calls.clear();
    vista.OnPrepareDC(&impresora, 1);
    vista.OnPrint(&impresora);
    int elipses = 0;
    for (const auto& c : impresora.calls)
        if (c.name == "Ellipse") ++elipses;
    EXPECT_EQ(elipses, 2);
    vista.OnEndPrinting();
}

TEST(BarraColores, MideUnaVezYPinta) {
    BarraColores b;
    int cambios = 0;
    b.alCambiar = [&] { ++cambios; };
    plat::RecordingCanvas dc;
    const plat::Rect cpu(42, 11, 71, 31), tapi(42, 35, 71, 55), ct(42, 60, 71, 80);
    b.OnPaint(dc, cpu, tapi, ct);
    // The first paint stores the rectangles it is given and sets medir to 0; the empty rectangles
    // of the second paint are then ignored.
    EXPECT_EQ(b.medir, 0);
    EXPECT_EQ(b.rectCPU, cpu);
    EXPECT_EQ(b.rectTAPI, tapi);
    EXPECT_EQ(b.rectCPUTAPI, ct);
    b.OnPaint(dc, plat::Rect(), plat::Rect(), plat::Rect());
    EXPECT_EQ(b.rectCPU, cpu);
    b.PonColor(cmd::kColorTAPI, 0x00112233);
    EXPECT_EQ(b.colorTAPI, 0x00112233u);
    EXPECT_EQ(cambios, 1);
    b.PonColor(cmd::kNuevo, 0);
    EXPECT_EQ(cambios, 1);
    // Each swatch hatched as its type: CPU back diagonals, CPU/TAPI a cross,
    // TAPI forward diagonals.
    const auto lineas = dc.Lines({"SelectBrush"});
    auto tiene = [&](const std::string& trozo) {
        for (const auto& l : lineas)
            if (l.find(trozo) != std::string::npos) return true;
        return false;
    };
    // Both paints came before PonColor, so TAPI is still looked for in its starting 0x00FF0000 and
    // not in 0x00112233.
    EXPECT_TRUE(tiene("BDiagonal,0x000000FF")) << ::testing::PrintToString(lineas);
    EXPECT_TRUE(tiene("Cross,0x0000FF00"));
    EXPECT_TRUE(tiene("FDiagonal,0x00FF0000"));
}

TEST(BarraColores, ElDialogoDeColorLaPinta) {
    prueba::UiGuion ui;
    // Plays the user: finds the current TAPI colour offered, picks another and accepts.
    ui.OnDialog("DialogoColor", [](plat::DialogModel& d) {
        auto& c = static_cast<DialogoColor&>(d);
        EXPECT_EQ(c.color, 0x00FF0000u);
        c.color = 0x00445566;
        return plat::Answer::Ok;
    });
    BarraColores barra;
    // The bar is registered before the document exists and unregistered before it goes out of
    // scope, so the shared pointer does not outlive it.
    BarraColores::PonActual(&barra);
    prueba::Superficie sup;
    CVebrinDoc doc;
    CVebrinView vista(doc, sup);
    vista.OnInitialUpdate();
    vista.Comando(cmd::kColorTAPI);
    BarraColores::PonActual(nullptr);
    EXPECT_EQ(doc.ColorTAPI(), 0x00445566u);
    EXPECT_EQ(barra.colorTAPI, 0x00445566u);
    EXPECT_EQ(barra.colorCPU, 0x000000FFu);
}

TEST(BarraColores, UnDocumentoNuevoLePoneSusColores) {
    BarraColores barra;
    // An odd value that only the document's constructor can replace here, as no view or command
    // takes part.
    barra.colorCPU = 1;
    BarraColores::PonActual(&barra);
    CVebrinDoc doc;
    BarraColores::PonActual(nullptr);
    EXPECT_EQ(barra.colorCPU, 0x000000FFu);
    EXPECT_EQ(barra.colorCPUTAPI, 0x0000FF00u);
}

TEST(TipoLetra, ElDialogoCambiaLaAlturaBase) {
    prueba::UiGuion ui;
    ui.OnDialog("DialogoFuente", [](plat::DialogModel& d) {
        auto& f = static_cast<DialogoFuente&>(d);
        EXPECT_EQ(f.fuente.height, -48);
        f.fuente.face = "DejaVu Sans";
        f.fuente.height = -30;
        f.color = 0x00808080;
        return plat::Answer::Ok;
    });
    prueba::Superficie sup;
    CVebrinDoc doc;
    CVebrinView vista(doc, sup);
    vista.OnInitialUpdate();
    vista.Comando(cmd::kZoom200);
    vista.Comando(cmd::kTipoLetra);
    EXPECT_EQ(vista.alturaBase, -30);
    // The base height loses its sign and is multiplied by the zoom of 2 and by 8: -30 becomes 480.
    // The dialog itself was offered the unscaled -48.
    EXPECT_EQ(vista.fuente.height, 30 * 2 * 8);
    EXPECT_EQ(vista.fuente.face, "DejaVu Sans");
    EXPECT_EQ(vista.colorTexto, 0x00808080u);
}

TEST(AcercaDe, Textos) {
    EXPECT_EQ(acerca::TextoMemoria(64ull * 1024 * 1024), "65536 KB");
    EXPECT_EQ(acerca::TextoMemoria(1023), "0 KB");
    EXPECT_EQ(acerca::TextoDisco(2048ull * 1024, "/"), "2048 KB Libre en /");
    std::uint64_t bytes = 0;
    std::string montaje;
    // A path that does not exist is reported by false. Free space differs between machines, so for
    // the current directory only the mount name is checked.
    EXPECT_FALSE(acerca::DiscoLibre("/no/existe/en/ninguna/parte", bytes, montaje));
    ASSERT_TRUE(acerca::DiscoLibre(".", bytes, montaje));
    EXPECT_FALSE(montaje.empty());
    EXPECT_NE(acerca::CampoDisco(), "");
}

TEST(Indicaciones, TextoDeEstadoYAyuda) {
    struct Caso {
        int id;
        const char* estado;
        const char* ayuda;
    };
    // Compared character for character, the tab before a shortcut included, so a change to a
    // command's text has to be made here as well.
    const Caso casos[] = {
        {cmd::kBarraColores, "Muestra u oculta la barra de Colores", "Cambia Barra de Colores."},
        {cmd::kSeleccionar, "Selecciona una parte del gráfo.", "Selecionar(CTRL+S)"},
        {cmd::kSeleccionarTodo, "Selecciona todo el gráfo.", ""},
        {cmd::kDeshacer, "Invalida la última modificación significativa realizada.",
         "Deshacer.\tCtrl+Z"},
        {cmd::kNuevo, "Crea un nuevo documento", "Nuevo"},
        {cmd::kAleatorio, "", ""},
        {cmd::kGuardarBD, "", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(cmd::TextoEstado(c.id), c.estado) << c.id;
        EXPECT_EQ(cmd::TextoAyuda(c.id), c.ayuda) << c.id;
    }
}

TEST(BarraHerramientas, BotonesEnOrden) {
    using namespace cmd;
    // 0 stands for a separator. The order matters because the window's toolbar has to match this
    // list position by position.
    const std::vector<int> esperado = {kNuevo,
                                       kAbrir,
                                       kGuardar,
                                       0,
                                       kSeleccionar,
                                       kDeseleccionar,
                                       kDeshacer,
                                       0,
                                       kCortar,
                                       kCopiar,
                                       kPegar,
                                       0,
                                       kMoverLibre,
                                       kMoverHorizontal,
                                       kMoverVertical,
                                       0,
                                       kReordenaVertical,
                                       0,
                                       kAnadirNodo,
                                       kAnadirArista,
                                       kEditarAristas,
                                       kEditarNodo,
                                       kBorrarNodo,
                                       kBorrarArista,
                                       0,
                                       kLeyenda,
                                       0,
                                       kImprimir,
                                       kAcercaDe,
                                       kAyudaContexto};
    EXPECT_EQ(BarraHerramientas(), esperado);
}

}  // namespace
