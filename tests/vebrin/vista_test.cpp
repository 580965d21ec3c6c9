/*
 * Tests the view with no window at all: Superficie supplies the canvas, the scroll state, the
 * panes and the clipboard, and UiGuion answers the dialogs. A click enters as a device pixel,
 * becomes a logical point in HiMetric units with y negative downwards, and is kept in the graph
 * divided by Escala(), which is half the zoom. What a click does depends on `modo`, which Comando
 * sets and the clicks move on, as from 2 to 3 while an edge waits for its second node. Tests
 * therefore send a command, click on node centres worked out by Centro, and check mode, document,
 * panes and messages.
 */
#include "vebrin/vista.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/vebrin/ayuda_vebrin.h"
#include "vebrin/comandos.h"

namespace {

using prueba::UiGuion;

class Vista : public ::testing::Test {
  protected:
    // Works out the scrollable area and the coordinate limit. Clicks outside the area are ignored,
    // so without this call no test could place a node.
    void SetUp() override { vista.OnInitialUpdate(); }

    // The device pixel (of the visible area) of a logical point.
    plat::Point Pixel(plat::Point logico) {
        // The conversion depends on the map mode, so it is set on every call. Subtracting the
        // scroll position gives a pixel relative to the visible part, which is what the mouse
        // handlers receive.
        sup.dc.SetMapMode(plat::MapMode::HiMetric);
        const plat::Point d = sup.dc.LPtoDP(logico);
        return {d.x - sup.scroll.x, d.y - sup.scroll.y};
    }
    // The device pixel of node k's centre.
    plat::Point Centro(int k) {
        // Goes the way of a click backwards: graph units times the scale give the logical point,
        // which Pixel turns into a device point. At scale 0.5 a graph x of 1000 is 500 logical
        // units, about 19 pixels.
        const plat::Point g = doc.grafo->Nodo(k).punto;
        return Pixel(
            plat::Point(TNodo::Trunca(g.x * vista.Escala()), TNodo::Trunca(g.y * vista.Escala())));
    }
    // A press and a release at the same point, so no drag takes place.
    void Clic(plat::Point p) {
        vista.OnLButtonDown(p);
        vista.OnLButtonUp(p);
    }
    // Two nodes in the empty document, at pixels (20, 20) and (60, 60).
    void DosNodos() {
        Clic({20, 20});
        Clic({60, 60});
        ASSERT_EQ(doc.Nodos(), 2);
    }

    // First member, so it stores the limits before the view can change them and restores them
    // after everything else is gone.
    prueba::LimitesVista limites;
    UiGuion ui;
    prueba::Superficie sup;
    CVebrinDoc doc;
    // Last, because it is built on `doc` and `sup`.
    CVebrinView vista{doc, sup};
};

TEST_F(Vista, NodoEnElPuntoDelClic) {
    const plat::Point p(30, 40);
    const plat::Point pl = vista.Logico(p);
    Clic(p);
    ASSERT_EQ(doc.Nodos(), 1);
    // The graph keeps the logical point divided by the scale 0.5.
    EXPECT_EQ(doc.grafo->Nodo(0).punto, plat::Point(2 * pl.x, 2 * pl.y));
    EXPECT_EQ(doc.grafo->Nodo(0).radio, 750);
    // The colour of a CPU task, the type UiGuion fills in unless a test changes it.
    EXPECT_EQ(doc.grafo->Nodo(0).color, 0x000000FFu);
    EXPECT_EQ(ui.dialogs, std::vector<std::string>{"EntradaProceso"});
}

TEST_F(Vista, NodoEnMilMenosDosMil) {
    // A point whose logical value is exact at 96 dpi: 1323 pixels are 35000.
    sup.tamano = {5000, 5000};
    sup.dc.SetMapMode(plat::MapMode::HiMetric);
    const plat::Point pl = sup.dc.DPtoLP(plat::Point(1323, 1323));
    ASSERT_EQ(pl, plat::Point(35000, -35000));
    sup.scroll = {0, 0};
    // Zoom 1.0 gives a scale of 0.5, so 1000 / 0.5 = 2000 and -2000 / 0.5 = -4000.
    vista.zoom = 1.0;
    // Logical (1000, -2000) goes in through the document as the view does.
    TNodo n;
    n.Punto(plat::Point(1000, -2000));
    doc.AnadirNodo(n, vista.Escala(), 750);
    EXPECT_EQ(doc.grafo->Nodo(0).punto, plat::Point(2000, -4000));
}

TEST_F(Vista, AreaDeUnDocumentoVacio) {
    // 2800 logical units are 106 pixels at 96 dpi; plus 100 pixels of margin.
    EXPECT_EQ(sup.tamano, plat::Size(206, 100));
    // Both clicks miss the area of 206 by 100 pixels, one in x and one in y, so neither adds a
    // node. The third, at (200, 95), is just inside.
    Clic({210, 20});  // right of the area
    Clic({20, 104});  // below it
    EXPECT_EQ(doc.Nodos(), 0);
    Clic({200, 95});  // near the corner: the area grows
    ASSERT_EQ(doc.Nodos(), 1);
    EXPECT_GT(sup.tamano.cx, 206);
    EXPECT_GT(sup.tamano.cy, 100);
}

TEST_F(Vista, CancelarElDialogoNoAnade) {
    // Replaces the handler the fixture installed, which would accept.
    ui.OnDialog("EntradaProceso", [](plat::DialogModel&) { return plat::Answer::Cancel; });
    Clic({20, 20});
    EXPECT_EQ(doc.Nodos(), 0);
    // A cancelled click must not leave an undo step either.
    EXPECT_EQ(doc.PuedeDeshacer(), 0);
}

TEST_F(Vista, LimiteCoordenadaSegunElDispositivo) {
    // The wide limit was left by the OnInitialUpdate in SetUp, on a canvas without 16-bit
    // coordinates. With coords16 set, the second call must leave the 32000 alone.
    EXPECT_EQ(LimiteCoordenada, 2147482647);
    LimiteCoordenada = 32000;
    sup.dc.options.coords16 = true;
    vista.OnInitialUpdate();
    EXPECT_EQ(LimiteCoordenada, 32000);
}

TEST_F(Vista, PuntoMasAllaDelLimite) {
    LimiteCoordenada = 32000;
    // An area this large keeps the scroll size out of the decision, so the coordinate limit alone
    // counts.
    sup.tamano = {100000, 100000};
    // The scale becomes 0.05, so 1600 / 0.05 = 32000 is still on the limit and 1601 / 0.05 = 32020
    // is past it. The last check does the same for y, by size and not by sign.
    vista.zoom = 0.1;
    EXPECT_TRUE(vista.PuntoValido(plat::Point(1600, -1600)));  // graph 32000
    EXPECT_FALSE(vista.PuntoValido(plat::Point(1601, -100)));  // graph 32020
    EXPECT_FALSE(vista.PuntoValido(plat::Point(100, -1601)));
}

TEST_F(Vista, AristaConLineaElasticaYCicloRechazado) {
    // An edge needs two nodes, so the command is disabled with none and with one.
    EXPECT_FALSE(vista.EstadoComando(cmd::kAnadirArista).habilitado);
    Clic({20, 20});
    EXPECT_FALSE(vista.EstadoComando(cmd::kAnadirArista).habilitado);
    Clic({60, 60});
    ASSERT_TRUE(vista.EstadoComando(cmd::kAnadirArista).habilitado);
    vista.Comando(cmd::kAnadirArista);
    // Mode 2 waits for the first node and mode 3 for the second. A click beside the nodes changes
    // neither.
    EXPECT_EQ(vista.modo, 2);
    EXPECT_TRUE(vista.EstadoComando(cmd::kAnadirArista).marcado);

    Clic({150, 10});  // beside every node
    EXPECT_EQ(vista.modo, 2);
    Clic(Centro(0));
    EXPECT_EQ(vista.modo, 3);
    EXPECT_EQ(vista.nodoOrigen, 0);
    EXPECT_TRUE(vista.EstadoComando(cmd::kAnadirArista).marcado);
    // The rubber line follows the pointer and is drawn dotted.
    vista.OnMouseMove({40, 50});
    EXPECT_EQ(vista.puntoFinal, vista.Logico({40, 50}));
    // A canvas of its own, so that it records this one drawing and nothing earlier.
    plat::RecordingCanvas dc;
    vista.OnDraw(&dc);
    EXPECT_FALSE(dc.Lines({"SelectPen"}).empty());
    EXPECT_NE(std::find(dc.Lines().begin(), dc.Lines().end(), "SelectPen(Dot,1,0x00000000)"),
              dc.Lines().end());
    Clic({150, 10});  // beside every node: still waiting
    EXPECT_EQ(vista.modo, 3);
    Clic(Centro(1));
    EXPECT_EQ(vista.modo, 2);
    ASSERT_EQ(doc.Aristas(), 1);
    EXPECT_EQ(doc.grafo->Arista(0).origen, 0);
    EXPECT_EQ(doc.grafo->Arista(0).destino, 1);
    // The cost is the time that UiGuion gives in the edge dialog.
    EXPECT_EQ(doc.grafo->Arista(0).coste, 7);

    // An edge from a node to itself is the shortest cycle. It is refused with a message, the count
    // stays at 1, and the view goes back to waiting for a first node.
    Clic(Centro(0));
    Clic(Centro(0));
    EXPECT_EQ(vista.modo, 2);
    EXPECT_EQ(doc.Aristas(), 1);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text, "Arista Produce ciclo.");
}

TEST_F(Vista, CancelarLaLineaElastica) {
    DosNodos();
    // `esperando` is the mode before the first node is picked and `elegido` the one after it.
    struct Caso {
        int comando;
        int esperando;
        int elegido;
        bool conEsc;
    };
    for (const Caso& c :
         {Caso{cmd::kAnadirArista, 2, 3, true}, Caso{cmd::kAnadirArista, 2, 3, false},
          Caso{cmd::kBorrarArista, 5, 6, true}}) {
        // Deleting needs an edge to exist, and none has been finished in the earlier rows, so this
        // row makes one first.
        if (c.comando == cmd::kBorrarArista) {
            vista.Comando(cmd::kAnadirArista);
            Clic(Centro(0));
            Clic(Centro(1));
        }
        vista.Comando(c.comando);
        Clic(Centro(0));
        EXPECT_EQ(vista.modo, c.elegido);
        // Esc and the right button do the same: they drop the node already picked but stay in the
        // command.
        if (c.conEsc)
            vista.OnKeyDown(CVebrinView::Tecla::Escape);
        else
            vista.OnRButtonDown();
        EXPECT_EQ(vista.modo, c.esperando);
    }
}

TEST_F(Vista, BorrarNodoConConfirmacion) {
    DosNodos();
    vista.Comando(cmd::kBorrarNodo);
    EXPECT_EQ(vista.modo, 4);
    // Used up by the first click. The second finds the queue empty, and the scripted Ui's own
    // answer lets the deletion go ahead.
    ui.QueueAnswer(plat::Answer::Cancel);
    Clic(Centro(1));
    EXPECT_EQ(doc.Nodos(), 2);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "¿Esta seguro que desea borrarlo?");
    Clic(Centro(1));
    EXPECT_EQ(doc.Nodos(), 1);
    // The mode lasts, so several nodes can be deleted one after another.
    EXPECT_EQ(vista.modo, 4);
}

TEST_F(Vista, BorrarLaUltimaAristaVuelveAAnadirNodos) {
    DosNodos();
    EXPECT_FALSE(vista.EstadoComando(cmd::kBorrarArista).habilitado);
    vista.Comando(cmd::kAnadirArista);
    Clic(Centro(0));
    Clic(Centro(1));
    ASSERT_EQ(doc.Aristas(), 1);
    vista.Comando(cmd::kBorrarArista);
    EXPECT_EQ(vista.modo, 5);
    // Edges have a direction: the one made above runs 0 -> 1, so picking 1 and then 0 finds
    // nothing and the view waits again in mode 5.
    Clic(Centro(1));  // an edge 1 -> 0 does not exist
    Clic(Centro(0));
    EXPECT_EQ(doc.Aristas(), 1);
    EXPECT_EQ(vista.modo, 5);
    Clic(Centro(0));
    EXPECT_EQ(vista.modo, 6);
    Clic(Centro(1));
    EXPECT_EQ(doc.Aristas(), 0);
    // With the last edge gone there is nothing left to delete, so the view goes back to mode 1,
    // adding nodes.
    EXPECT_EQ(vista.modo, 1);
}

TEST_F(Vista, EditarNodoAbreElDialogoDelNodo) {
    DosNodos();
    // Set after the two nodes were made as CPU. The dialog handler reads `tipo` each time it runs,
    // so just the edit below sees the new value.
    ui.tipo = "TAPI";
    vista.Comando(cmd::kEditarNodo);
    EXPECT_EQ(vista.modo, 7);
    Clic(Centro(1));
    EXPECT_EQ(doc.grafo->Nodo(1).Valor().tipo, "TAPI");
    EXPECT_EQ(doc.grafo->Nodo(1).color, 0x00FF0000u);  // the new type's colour
    EXPECT_EQ(doc.grafo->Nodo(0).Valor().tipo, "CPU");
}

TEST_F(Vista, SeleccionPorRectangulo) {
    DosNodos();
    vista.Comando(cmd::kSeleccionar);
    EXPECT_EQ(vista.modo, 8);
    EXPECT_EQ(sup.paneles[1], "Seleccionando un subgrafo.");
    // A rectangle around node 0 only, dragged from bottom right to top left.
    vista.OnLButtonDown({40, 40});
    vista.OnMouseMove({2, 2});
    // The rectangle comes in visible pixels with its corners put in order, although the drag went
    // up and to the left. Node 1, at (60, 60), lies outside it.
    plat::Rect r;
    ASSERT_TRUE(vista.RectanguloSeleccion(r));
    EXPECT_EQ(r, plat::Rect(2, 2, 40, 40));
    vista.OnLButtonUp({2, 2});
    // The rectangle exists only during the drag.
    EXPECT_FALSE(vista.RectanguloSeleccion(r));
    EXPECT_EQ(doc.HaySeleccion(), 1);
    EXPECT_EQ(doc.grafo->Nodo(0).seleccion, 1);
    EXPECT_EQ(doc.grafo->Nodo(1).seleccion, 0);
    EXPECT_TRUE(vista.EstadoComando(cmd::kMoverLibre).habilitado);
}

TEST_F(Vista, SeleccionCanceladaConEsc) {
    DosNodos();
    vista.Comando(cmd::kSeleccionar);
    vista.OnLButtonDown({1, 1});
    // By now the rectangle covers both nodes. After Esc the release that follows must not select
    // them.
    vista.OnMouseMove({100, 100});
    vista.OnKeyDown(CVebrinView::Tecla::Escape);
    vista.OnLButtonUp({100, 100});
    EXPECT_EQ(doc.HaySeleccion(), 0);
    EXPECT_EQ(doc.grafo->Nodo(0).seleccion, 0);
}

// The three moves: only the allowed coordinate changes; Esc brings the
// selection back; undo restores the start and is then disabled.
struct Movimiento {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* nombre;
    int comando;
    int modo;
    // Whether a slanting drag may change x; `cambiaY` says the same for y.
    bool cambiaX;
    bool cambiaY;
    const char* texto;
};

class Mover : public Vista, public ::testing::WithParamInterface<Movimiento> {};

TEST_P(Mover, ArrastreEscYDeshacer) {
    const Movimiento& m = GetParam();
    DosNodos();
    // Moving needs a selection, and clicking nodes into place does not make one.
    EXPECT_FALSE(vista.EstadoComando(m.comando).habilitado);
    vista.Comando(cmd::kSeleccionarTodo);
    ASSERT_TRUE(vista.EstadoComando(m.comando).habilitado);
    vista.Comando(m.comando);
    EXPECT_EQ(vista.modo, m.modo);
    EXPECT_TRUE(vista.EstadoComando(m.comando).marcado);
    EXPECT_EQ(sup.paneles[1], m.texto);
    const plat::Point antes0 = doc.grafo->Nodo(0).punto;
    const plat::Point antes1 = doc.grafo->Nodo(1).punto;

    vista.OnLButtonDown({60, 60});
    EXPECT_EQ(vista.moviendo, 1);
    // The drag goes 10 pixels across and 15 down, so each axis has something to change. Comparing
    // with the flag also checks that the locked axis stays put.
    vista.OnMouseMove({70, 75});
    const plat::Point ahora = doc.grafo->Nodo(0).punto;
    EXPECT_EQ(ahora.x != antes0.x, m.cambiaX);
    EXPECT_EQ(ahora.y != antes0.y, m.cambiaY);
    // A second step before Esc shows that the nodes return to where the press found them, not to
    // the previous step.
    vista.OnMouseMove({80, 90});
    vista.OnKeyDown(CVebrinView::Tecla::Escape);
    EXPECT_EQ(vista.moviendo, 0);
    EXPECT_EQ(doc.grafo->Nodo(0).punto, antes0);
    EXPECT_EQ(doc.grafo->Nodo(1).punto, antes1);
    // Cancelling the move does not take back the mark that the two added nodes left.
    EXPECT_TRUE(doc.IsModified());

    // A finished drag, then undo.
    vista.OnLButtonDown({60, 60});
    vista.OnMouseMove({90, 90});
    vista.OnLButtonUp({90, 90});
    EXPECT_EQ(vista.moviendo, 0);
    EXPECT_NE(doc.grafo->Nodo(0).punto, antes0);
    // The finished drag counts as one step: a single undo brings both nodes back to their start.
    ASSERT_TRUE(vista.EstadoComando(cmd::kDeshacer).habilitado);
    vista.Comando(cmd::kDeshacer);
    EXPECT_EQ(doc.grafo->Nodo(0).punto, antes0);
    EXPECT_EQ(doc.grafo->Nodo(1).punto, antes1);
    EXPECT_FALSE(vista.EstadoComando(cmd::kDeshacer).habilitado);

    vista.Comando(cmd::kDeseleccionar);
    EXPECT_EQ(vista.modo, 1);
}

// The last argument names the cases, which run as Vista/Mover.ArrastreEscYDeshacer/Libre and so
// on.
INSTANTIATE_TEST_SUITE_P(Vista, Mover,
                         ::testing::Values(Movimiento{"Libre", cmd::kMoverLibre, 110, true, true,
                                                      "Moviendo Libremente."},
                                           Movimiento{"Horizontal", cmd::kMoverHorizontal, 111,
                                                      true, false, "Moviendo Horizontalmente."},
                                           Movimiento{"Vertical", cmd::kMoverVertical, 112, false,
                                                      true, "Moviendo Verticalmente."}),
                         [](const auto& p) { return std::string(p.param.nombre); });

// The radius of 750 graph units is 375 logical units at scale 0.5, about 14 pixels. A centre at
// pixel 20 therefore fits, and one at pixel 2 does not. A refused step leaves the node where it
// was, and the next one is measured from the press: 22 - 20 = 2 pixels to the right.
TEST_F(Vista, MovimientoRechazadoEsperaAlPuntero) {
    Clic({20, 20});
    vista.Comando(cmd::kSeleccionarTodo);
    vista.Comando(cmd::kMoverHorizontal);
    const plat::Point antes = doc.grafo->Nodo(0).punto;
    vista.OnLButtonDown({20, 20});
    vista.OnMouseMove({2, 20});  // the circle would cross the y axis
    EXPECT_EQ(doc.grafo->Nodo(0).punto, antes);
    vista.OnMouseMove({22, 20});  // within reach again: the whole move from the press
    EXPECT_GT(doc.grafo->Nodo(0).punto.x, antes.x);
    EXPECT_EQ(doc.grafo->Nodo(0).punto.y, antes.y);
}

TEST_F(Vista, MarcasDelZoom) {
    struct Caso {
        int comando;
        double zoom;
    };
    for (const Caso& c : {Caso{cmd::kZoom10, 0.1}, Caso{cmd::kZoom30, 0.3}, Caso{cmd::kZoom50, 0.5},
                          Caso{cmd::kZoom75, 0.75}, Caso{cmd::kZoom100, 1.0},
                          Caso{cmd::kZoom150, 1.5}, Caso{cmd::kZoom200, 2.0}}) {
        vista.Comando(c.comando);
        EXPECT_EQ(vista.zoom, c.zoom);
        EXPECT_TRUE(vista.EstadoComando(c.comando).marcado);
        // The font follows the zoom: at 0.5 it is 48 * 0.5 * 8 = 192, and the margin checked below
        // is 50 pixels.
        EXPECT_EQ(vista.fuente.height, TNodo::Trunca(48 * c.zoom * 8));
        // The margin of the scrollable area follows the zoom.
        EXPECT_EQ(sup.tamano.cy, TNodo::Trunca(c.zoom * 100));
    }
    struct Otra {
        int valor;
        bool treinta;
    };
    for (const Otra& o : {Otra{30, true}, Otra{31, false}}) {
        // Capturing `o` by reference is enough, because the dialog opens within the same pass of
        // the loop.
        ui.OnDialog("DialogoZoom", [&](plat::DialogModel& d) {
            static_cast<DialogoZoom&>(d).valor = o.valor;
            return plat::Answer::Ok;
        });
        vista.Comando(cmd::kZoomOtra);
        // The mark compares the zoom itself, not the way it was chosen: 30 typed in the dialog
        // marks the 30 entry, 31 does not.
        EXPECT_EQ(vista.EstadoComando(cmd::kZoom30).marcado, o.treinta) << o.valor;
    }
}

TEST(DialogoZoom, Rango) {
    // There is no fixture here; building the UiGuion installs it, and it collects the message that
    // each refused value shows.
    UiGuion ui;
    DialogoZoom d;
    // Both ends of the range, 1 and 200, are accepted.
    for (int v : {1, 100, 200}) {
        d.valor = v;
        EXPECT_TRUE(d.OnOK());
    }
    for (int v : {0, 201, -5}) {
        d.valor = v;
        EXPECT_FALSE(d.OnOK());
    }
    EXPECT_EQ(ui.messages.size(), 3u);
}

TEST_F(Vista, PosicionEnElPanel) {
    // The origin must read zero at every scale.
    for (double z : {0.1, 1.0, 2.0}) {
        vista.zoom = z;
        vista.OnMouseMove({0, 0});
        EXPECT_EQ(sup.paneles[2], "(0.00,0.00") << z;
    }
    vista.zoom = 1.0;
    // 189 pixels at scale 0.5 are 378 pixels, 10002 logical units, 5.00 in graph units / 2000.
    vista.OnMouseMove({189, 0});
    EXPECT_EQ(sup.paneles[2], "(5.00,0.00");
}

TEST_F(Vista, TextosDeLosModos) {
    // Adding an edge needs two nodes to be enabled.
    DosNodos();
    struct Caso {
        int comando;
        const char* texto;
    };
    for (const Caso& c :
         {Caso{cmd::kAnadirNodo, "Añadiendo Nodos."},
          Caso{cmd::kAnadirArista, "Añadiendo aristas."}, Caso{cmd::kBorrarNodo, "Borrando Nodos."},
          Caso{cmd::kEditarNodo, "Editando Nodos."}}) {
        vista.Comando(c.comando);
        // Writes the text of the current mode into pane 1.
        vista.RefrescaEstado();
        EXPECT_EQ(sup.paneles[1], c.texto);
    }
}

TEST_F(Vista, FlechasDesplazan) {
    struct Caso {
        CVebrinView::Tecla tecla;
        plat::Point scroll;
    };
    // The scroll position carries over from row to row, so each expected value is a running total
    // of 5-pixel steps and the rows must keep their order.
    for (const Caso& c :
         {Caso{CVebrinView::Tecla::Derecha, {5, 0}}, Caso{CVebrinView::Tecla::Abajo, {5, 5}},
          Caso{CVebrinView::Tecla::Izquierda, {0, 5}}, Caso{CVebrinView::Tecla::Arriba, {0, 0}}}) {
        vista.OnKeyDown(c.tecla);
        EXPECT_EQ(sup.scroll, c.scroll);
    }
}

TEST_F(Vista, ReglasDeHabilitacion) {
    struct Caso {
        int id;
        bool vacio;     // enabled in the empty document
        bool conNodos;  // with two nodes, no selection
    };
    // Deleting and editing edges stay disabled in both columns, because two nodes alone make no
    // edge. Clearing the selection and moving need something selected.
    const Caso casos[] = {
        {cmd::kDeshacer, false, true},
        {cmd::kSeleccionar, false, true},
        {cmd::kSeleccionarTodo, false, true},
        {cmd::kDeseleccionar, false, false},
        {cmd::kMoverLibre, false, false},
        {cmd::kReordenaVertical, false, true},
        {cmd::kReordenaHorizontal, false, true},
        {cmd::kEditarNodo, false, true},
        {cmd::kBorrarNodo, false, true},
        {cmd::kBorrarArista, false, false},
        {cmd::kEditarAristas, false, false},
        {cmd::kAnadirNodo, true, true},
        {cmd::kRenumerar, true, true},
        {cmd::kAleatorio, true, true},
        {cmd::kGuardarBD, true, true},
        {cmd::kGuardar, false, true},
        {cmd::kLeyenda, true, true},
        {cmd::kVerTodas, true, true},
    };
    // This pass must come before DosNodos, while the document is still empty. The id is printed to
    // tell the rows apart when one fails.
    for (const Caso& c : casos) EXPECT_EQ(vista.EstadoComando(c.id).habilitado, c.vacio) << c.id;
    DosNodos();
    for (const Caso& c : casos) EXPECT_EQ(vista.EstadoComando(c.id).habilitado, c.conNodos) << c.id;
}

TEST_F(Vista, VerTodasYLeyendaSeMarcan) {
    // Showing all starts switched on and the legend off; each command flips its own mark.
    EXPECT_TRUE(vista.EstadoComando(cmd::kVerTodas).marcado);
    vista.Comando(cmd::kVerTodas);
    EXPECT_FALSE(vista.EstadoComando(cmd::kVerTodas).marcado);
    EXPECT_FALSE(vista.EstadoComando(cmd::kLeyenda).marcado);
    vista.Comando(cmd::kLeyenda);
    EXPECT_TRUE(vista.EstadoComando(cmd::kLeyenda).marcado);
}

TEST_F(Vista, LeyendaSoloConLaEsquinaEnPantalla) {
    doc.CambiaLeyenda();
    // The box hangs from the bottom of the scrollable area. With a height of 100 it is
    // Rectangle(2,78,198,98).
    const int h = sup.tamano.cy;
    struct Caso {
        plat::Rect visible;
        bool textos;
    };
    // The second region starts 50 pixels below the area, so the box is out of sight. The rectangle
    // is still drawn, but the three texts are left out.
    for (const Caso& c : {Caso{{0, 0, 300, 300}, true}, Caso{{0, h + 50, 300, h + 300}, false}}) {
        plat::RecordingCanvas::Options o;
        o.visible = c.visible;
        plat::RecordingCanvas dc(o);
        vista.DibujaLeyenda(&dc);
        EXPECT_EQ(dc.Lines({"Rectangle"}).front(),
                  "Rectangle(2," + std::to_string(h - 22) + ",198," + std::to_string(h - 2) + ")");
        EXPECT_EQ(dc.Lines({"TextOut"}).size(), c.textos ? 3u : 0u);
    }
}

TEST_F(Vista, GenerarAleatorioAgrandaElArea) {
    // Accepts the dialog with the values it opens with, which here give 15 nodes.
    ui.OnDialog("DialogoAleatorio", [](plat::DialogModel&) { return plat::Answer::Ok; });
    vista.Comando(cmd::kAleatorio);
    EXPECT_EQ(doc.Nodos(), 15);
    // 206 is the width of the area of an empty document.
    EXPECT_GT(sup.tamano.cx, 206);
}

}  // namespace
