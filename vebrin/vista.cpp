/*
 * Turns mouse, keyboard and command input into edits of a graph document and draws the result on
 * screen, printer or picture. Points arrive as window pixels; Logico adds the scroll position and
 * converts to 0.01 mm, and dividing by Escala() gives the graph's own coordinates. `modo` decides
 * what a click means, and the two-click edge modes pass their first node on through nodoOrigen.
 * Zoom changes go through AjustaScroll, which resizes the scrollable area and repaints. Printing
 * runs from OnBeginPrinting, which stores the page grid, through OnPrepareDC and OnPrint to
 * OnEndPrinting, which puts the screen layout back.
 */
#include "vebrin/vista.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "grafo/arista.h"
#include "grafo/dialogos.h"
#include "grafo/nodo.h"
#include "plataforma/error.h"
#include "plataforma/texto.h"
#include "vebrin/barra_colores.h"
#include "vebrin/comandos.h"
#include "vebrin/documento.h"

int LimiteCoordenada = 32000;

namespace {

int Entero(double v) {
    return TNodo::Trunca(v);
}

// Sets the 0.01 mm mapping for a conversion and restores the previous one.
class HiMetric {
  public:
    // SetMapMode hands back the mode it replaces, and the destructor sets that again on every way
    // out of the scope. Nested uses on one canvas therefore unwind in reverse order.
    explicit HiMetric(plat::Canvas& dc) : dc_(dc), antes_(dc.SetMapMode(plat::MapMode::HiMetric)) {}
    ~HiMetric() { dc_.SetMapMode(antes_); }
    // A copy would restore the mode a second time, possibly after other code had changed it.
    HiMetric(const HiMetric&) = delete;
    HiMetric& operator=(const HiMetric&) = delete;

  private:
    plat::Canvas& dc_;
    plat::MapMode antes_;
};

}  // namespace

bool DialogoZoom::OnOK() {
    // Both ends count: 1 and 200 pass, 0 and 201 fail.
    if (valor >= 1 && valor <= 200) return true;
    plat::Message(MensajeRango(1, 200), plat::Buttons::Ok, plat::Icon::Warning);
    return false;
}

CVebrinView::CVebrinView(CVebrinDoc& doc, SuperficieVista& superficie)
    : doc_(doc), sup_(superficie) {}

plat::Point CVebrinView::Logico(plat::Point p) {
    plat::Canvas& dc = sup_.Dc();
    HiMetric m(dc);
    const plat::Point s = sup_.PosicionScroll();
    // The scroll offset is added while both values are still pixels: a click at x 10 with the view
    // scrolled by 300 converts device x 310.
    return dc.DPtoLP(plat::Point(p.x + s.x, p.y + s.y));
}

plat::Point CVebrinView::ScrollLogico() {
    plat::Canvas& dc = sup_.Dc();
    HiMetric m(dc);
    return dc.DPtoLP(sup_.PosicionScroll());
}

void CVebrinView::OnInitialUpdate() {
    zoom = 1.0;
    verTodasAristas = 1;
    moviendo = 0;
    AplicaZoomFuente();
    AjustaScroll(0);
    plat::Canvas& dc = sup_.Dc();
    HiMetric m(dc);
    const plat::Point prueba(35000, -35000);
    // 35000 lies beyond the 16-bit limit of 32767, so a canvas with 16-bit coordinates cannot
    // bring it back. One axis that returns unchanged is enough to raise the limit, which then
    // holds for all views.
    const plat::Point vuelta = dc.DPtoLP(dc.LPtoDP(prueba));
    if (vuelta.x == prueba.x || vuelta.y == prueba.y) LimiteCoordenada = 2147482647;
}

void CVebrinView::AjustaScroll(int impresion) {
    plat::Size s = doc_.TamanoPantalla(Escala());
    {
        plat::Canvas& dc = sup_.Dc();
        HiMetric m(dc);
        s = dc.LPtoDP(s);
    }
    // The margin is negative, so subtracting it below enlarges the area. It grows with the zoom:
    // 100 pixels at zoom 1 on screen, 25 for printing.
    const int margen = Entero(zoom * (impresion ? -25 : -100));
    // The graph extends downwards with y pointing up, so its height is negated to get a positive
    // pixel size. With zoom 1, a size of (500, -300) gives an area of 600 x 400.
    sup_.PonTamanoScroll(plat::Size(s.cx - margen, -s.cy - margen));
    sup_.Repinta();
}

void CVebrinView::AplicaZoomFuente() {
    // The height is derived afresh from alturaBase, so repeated zooming does not pile up rounding.
    // With the base of -48, zoom 1 gives 384 and zoom 0.5 gives 192.
    fuente.height = Entero(std::abs(alturaBase) * zoom * 8);
    sup_.Repinta();
}

void CVebrinView::OnDraw(plat::Canvas* dc) {
    dc->SetMapMode(plat::MapMode::HiMetric);
    const plat::FontDesc fuenteAntes = dc->SelectFont(fuente);
    dc->SetTextColor(colorTexto);
    doc_.Dibujar(dc, Escala(), verTodasAristas);
    // Between the two clicks of an edge command a dotted line joins the first click to the
    // pointer; OnMouseMove keeps its far end, puntoFinal, up to date.
    if (modo == kAristaDestino || modo == kBorrarDestino) {
        const plat::Pen antes = dc->SelectPen({plat::PenStyle::Dot, 1, 0});
        dc->MoveTo(puntoInicial);
        dc->LineTo(puntoFinal);
        dc->SelectPen(antes);
    }
    dc->SelectFont(fuenteAntes);
    // The legend comes last because it may leave the canvas in pixel mode, while the graph and the
    // line above need 0.01 mm units.
    DibujaLeyenda(dc);
}

void CVebrinView::DibujaLeyenda(plat::Canvas* dc) {
    if (!doc_.VerLeyenda()) return;
    // The legend is laid out in pixels of the window. A printer draws it in
    // 0.01 mm at the size it has on the screen, under the printed graph.
    const bool impresora = dc->IsPrinting();
    plat::Canvas& pantalla = sup_.Dc();
    // Layout positions are in pixels throughout. For a printer they are converted with the screen
    // canvas, not the printer's, so that the legend keeps its screen size on paper.
    auto P = [&](int x, int y) {
        if (!impresora) return plat::Point(x, y);
        HiMetric m(pantalla);
        return pantalla.DPtoLP(plat::Point(x, y));
    };
    auto R = [&](int l, int t, int r, int b) {
        const plat::Point a = P(l, t), z = P(r, b);
        return plat::Rect(a.x, a.y, z.x, z.y);
    };
    // The mode has to be set before ClipBox is read, since on screen the clip is compared with a
    // box given in pixels.
    dc->SetMapMode(impresora ? plat::MapMode::HiMetric : plat::MapMode::Pixels);
    const plat::Rect clip = dc->ClipBox();
    const int h = sup_.TamanoScroll().cy;
    const plat::Rect caja(2, h - 22, 198, h - 2);
    const plat::Pen lapizCaja = dc->SelectPen({plat::PenStyle::Solid, 1, 0});
    dc->Rectangle(R(caja.left, caja.top, caja.right, caja.bottom));
    dc->SelectPen(lapizCaja);
    // The canvas's pixels already count from the top left of the whole area.
    const bool corta = impresora || (clip.left < caja.right && caja.left < clip.right &&
                                     clip.top < caja.bottom && caja.top < clip.bottom);
    // On screen the samples are skipped when the repainted area does not overlap the box; boxes
    // that merely touch do not count. A printer skips this test, as its clip is in 0.01 mm and the
    // box in pixels.
    if (!corta) return;
    struct Muestra {
        const char* texto;
        plat::Hatch trama;
        plat::ColorRef color;
        int dx;  // from the box's left side
    };
    const Muestra muestras[] = {{"CPU", plat::Hatch::BDiagonal, doc_.ColorCPU(), 0},
                                {"CPU/TAPI", plat::Hatch::Cross, doc_.ColorCPUTAPI(), 55},
                                {"TAPI", plat::Hatch::FDiagonal, doc_.ColorTAPI(), 137}};
    plat::FontDesc letra = fuenteLeyenda;
    if (impresora) {
        HiMetric m(pantalla);
        const plat::Size alto = pantalla.DPtoLP(plat::Size(0, std::abs(letra.height)));
        // The converted height is made negative again, the same sign as fuenteLeyenda's own
        // height.
        letra.height = -std::abs(alto.cy);
    }
    dc->SetTextColor(0);
    const plat::BkMode fondo = dc->SetBkMode(plat::BkMode::Transparent);
    const unsigned alineacion = dc->SetTextAlign(plat::AlignLeft | plat::AlignTop);
    const plat::FontDesc fuenteAntes = dc->SelectFont(letra);
    const plat::Pen lapizAntes = dc->SelectPen({plat::PenStyle::Solid, 1, 0});
    const plat::Brush brochaAntes = dc->SelectBrush(plat::Brush::Hollow());
    // Each sample is a hatched rectangle 24 x 12 pixels with its text 2 pixels to the right. For
    // "CPU/TAPI", x is 2 + 55 = 57, so the rectangle spans 61 to 85 and the text starts at 87.
    for (const Muestra& m : muestras) {
        const int x = caja.left + m.dx;
        dc->SelectBrush(plat::Brush::Hatched(m.trama, m.color));
        dc->SelectPen({plat::PenStyle::Solid, 1, m.color});
        dc->Rectangle(R(x + 4, caja.top + 4, x + 28, caja.top + 16));
        dc->TextOut(P(x + 30, caja.top + 4), m.texto);
    }
    dc->SelectBrush(brochaAntes);
    dc->SelectPen(lapizAntes);
    dc->SelectFont(fuenteAntes);
    dc->SetTextAlign(alineacion);
    dc->SetBkMode(fondo);
}

bool CVebrinView::PuntoValido(plat::Point pl) {
    plat::Size t;
    {
        plat::Canvas& dc = sup_.Dc();
        HiMetric m(dc);
        t = dc.DPtoLP(sup_.TamanoScroll());
    }
    // Points right of or below the scrollable area are refused. y is negative downwards, and
    // widening it before the negation keeps the smallest int from overflowing.
    if (pl.x > t.cx || -static_cast<long long>(pl.y) > t.cy) return false;
    // 2 / zoom is 1 / Escala(), so these are graph coordinates. At zoom 0.5 a logical x of 8000
    // becomes 32000 and still passes a limit of 32000, while 8001 becomes 32004 and fails.
    const long long gx = Entero(2.0 * pl.x / zoom);
    const long long gy = Entero(2.0 * pl.y / zoom);
    return gx <= LimiteCoordenada && gy >= -static_cast<long long>(LimiteCoordenada);
}

void CVebrinView::OnLButtonDown(plat::Point p) {
    const plat::Point pl = Logico(p);
    const double escala = Escala();
    switch (modo) {
        case kAnadirNodos: {
            if (!PuntoValido(pl)) return;
            EntradaProceso dialogo;
            // Cancelling the dialog leaves the document untouched, and the mode stays on for the
            // next click.
            if (dialogo.DoModal() != plat::Answer::Ok) return;
            TNodo::TData datos;
            dialogo.Datos(datos);
            TNodo nodo(datos);
            nodo.Punto(pl);
            doc_.AnadirNodo(nodo, escala, 750);
            AjustaScroll(0);
            return;
        }
        case kAristaOrigen:
        case kBorrarOrigen: {
            const int i = doc_.Dentro(pl, escala);
            nodoOrigen = i;
            if (i < 0) return;
            // Both ends of the rubber line start at the click, so it has no length until the mouse
            // moves.
            puntoInicial = puntoFinal = pl;
            modo = modo == kAristaOrigen ? kAristaDestino : kBorrarDestino;
            sup_.Repinta();
            return;
        }
        case kAristaDestino: {
            const int j = doc_.Dentro(pl, escala);
            // A click that misses every node keeps the destination mode, so the user can try again
            // with the same origin.
            if (j < 0) return;
            modo = kAristaOrigen;
            TArista a(nodoOrigen, j);
            doc_.AnadirArista(a, escala);
            sup_.Repinta();
            return;
        }
        case kBorrarNodos:
            doc_.BorraNodo(pl, escala);
            sup_.Repinta();
            return;
        case kBorrarDestino: {
            const int j = doc_.Dentro(pl, escala);
            if (j < 0) return;
            doc_.BorrarArista(TArista(nodoOrigen, j));
            // Once the last edge is gone there is nothing left to delete, so the view falls back
            // to adding nodes; otherwise it waits for the next origin.
            modo = doc_.Aristas() == 0 ? kAnadirNodos : kBorrarOrigen;
            sup_.Repinta();
            return;
        }
        case kEditarNodos:
            doc_.EditarNodo(pl, escala);
            sup_.Repinta();
            return;
        case kSeleccion:
            siguiendo_ = true;
            // These corners stay in window pixels, unlike the points of the other modes;
            // FinSeleccion converts them when the drag ends.
            rectDesde_ = rectHasta_ = p;
            return;
        case kMoverLibre:
        case kMoverHorizontal:
        case kMoverVertical:
            if (moviendo) return;
            puntoInicial = puntoFinal = pl;
            moviendo = 1;
            // The undo state is saved once, when the drag starts, so the many small steps in
            // OnMouseMove do not each save one. puntoFinal keeps the starting point for Cancelar.
            doc_.GuardaDeshacer();
            return;
        default:
            return;
    }
}

void CVebrinView::OnMouseMove(plat::Point p) {
    const double escala = Escala();
    {
        const plat::Point s = sup_.PosicionScroll();
        // Dividing by the scale makes the shown position independent of the zoom. At zoom 1, a
        // point 1000 units (1 cm) from the left becomes 2000, and 2000 * 0.0005 shows 1.00.
        plat::Point q(Entero((p.x + s.x) / escala), Entero((p.y + s.y) / escala));
        {
            plat::Canvas& dc = sup_.Dc();
            HiMetric m(dc);
            q = dc.DPtoLP(q);
        }
        sup_.TextoPanel(2, "(" + plat::FormatFixed(q.x * 0.0005, 2) + "," +
                               plat::FormatFixed(-q.y * 0.0005, 2));
    }
    if (siguiendo_) {
        rectHasta_ = p;
        sup_.Repinta();
        return;
    }
    plat::Point pl = Logico(p);
    if (modo == kAristaDestino || modo == kBorrarDestino) {
        puntoFinal = pl;
        sup_.Repinta();
    }
    if (moviendo) {
        // Copying the fixed coordinate from puntoInicial makes that part of the step 0, so the
        // nodes move along one axis.
        if (modo == kMoverHorizontal) pl.y = puntoInicial.y;
        if (modo == kMoverVertical) pl.x = puntoInicial.x;
        const plat::Size d(Entero((pl.x - puntoInicial.x) / escala),
                           Entero((pl.y - puntoInicial.y) / escala));
        if (doc_.Mover(d)) {
            // The reference point advances just when Mover accepts the step. After a refusal the
            // next step is still measured from the last accepted position.
            puntoInicial = pl;
            AjustaScroll(0);
        }
    }
}

void CVebrinView::OnLButtonUp(plat::Point p) {
    if (siguiendo_) {
        rectHasta_ = p;
        // A press and release at the same point is a plain click, not a rectangle.
        FinSeleccion(!(rectDesde_ == rectHasta_));
        return;
    }
    if (moviendo) {
        moviendo = 0;
        doc_.UpdateAllViews();
    }
}

void CVebrinView::FinSeleccion(bool arrastrado) {
    siguiendo_ = false;
    // Without a drag the rectangle is empty and lies one pixel outside the window's top left
    // corner.
    plat::Rect r(-1, -1, -1, -1);
    if (arrastrado) {
        r = plat::Rect(rectDesde_.x, rectDesde_.y, rectHasta_.x, rectHasta_.y);
        r.Normalize();
    }
    const plat::Point sl = ScrollLogico();
    plat::Point a, b;
    {
        plat::Canvas& dc = sup_.Dc();
        HiMetric m(dc);
        a = dc.DPtoLP(plat::Point(r.left, r.top));
        b = dc.DPtoLP(plat::Point(r.right, r.bottom));
    }
    // The corners were converted without the scroll offset, so it is added here in logical units.
    // As y points up, top ends up as the larger value.
    const plat::Rect logico(a.x + sl.x, a.y + sl.y, b.x + sl.x, b.y + sl.y);
    doc_.Seleccionar(logico, Escala());
    doc_.UpdateAllViews();
}

bool CVebrinView::RectanguloSeleccion(plat::Rect& r) const {
    if (!siguiendo_) return false;
    r = plat::Rect(rectDesde_.x, rectDesde_.y, rectHasta_.x, rectHasta_.y);
    r.Normalize();
    return true;
}

void CVebrinView::OnKeyDown(Tecla t) {
    switch (t) {
        case Tecla::Izquierda:
            // Steps are in pixels, with y growing downwards here, so moving up is negative.
            sup_.DesplazaPor({-5, 0});
            break;
        case Tecla::Arriba:
            sup_.DesplazaPor({0, -5});
            break;
        case Tecla::Derecha:
            sup_.DesplazaPor({5, 0});
            break;
        case Tecla::Abajo:
            sup_.DesplazaPor({0, 5});
            break;
        case Tecla::Escape:
            Cancelar();
            break;
    }
}

void CVebrinView::Cancelar() {
    if (siguiendo_) {
        // The tracker gives up: nothing is newly selected.
        FinSeleccion(false);
        return;
    }
    if (modo == kAristaDestino) {
        modo = kAristaOrigen;
        sup_.Repinta();
    } else if (modo == kBorrarDestino) {
        modo = kBorrarOrigen;
        sup_.Repinta();
    } else if (moviendo) {
        moviendo = 0;
        const double escala = Escala();
        // puntoFinal is where the drag began and puntoInicial where it got to. With 100 and 300 at
        // scale 0.5, the nodes move back by (100 - 300) / 0.5 = -400.
        doc_.Mover(plat::Size(Entero((puntoFinal.x - puntoInicial.x) / escala),
                              Entero((puntoFinal.y - puntoInicial.y) / escala)));
        doc_.UpdateAllViews();
    }
}

const char* CVebrinView::TextoModo(int m) {
    switch (m) {
        case kAnadirNodos:
            return "Añadiendo Nodos.";
        case kAristaOrigen:
        case kAristaDestino:
            return "Añadiendo aristas.";
        case kBorrarNodos:
            return "Borrando Nodos.";
        case kBorrarOrigen:
        case kBorrarDestino:
            return "Borrando Aristas.";
        case kEditarNodos:
            return "Editando Nodos.";
        case kSeleccion:
            return "Seleccionando un subgrafo.";
        case kMoverLibre:
            return "Moviendo Libremente.";
        case kMoverHorizontal:
            return "Moviendo Horizontalmente.";
        case kMoverVertical:
            return "Moviendo Verticalmente.";
        default:
            return "";
    }
}

void CVebrinView::RefrescaEstado() {
    // Modes outside 1 to 7, which are selecting and moving, get their text from Comando when they
    // are chosen.
    if (modo >= kAnadirNodos && modo <= kEditarNodos) sup_.TextoPanel(1, TextoModo(modo));
}

CVebrinView::Estado CVebrinView::EstadoComando(int id) const {
    const bool seleccion = doc_.HaySeleccion() != 0;
    const int nodos = doc_.Nodos();
    const int aristas = doc_.Aristas();
    // ZoomDe gives 0 for ids that are not fixed zoom steps. The exact comparison works because
    // Comando stores the very same value in zoom.
    if (const double z = cmd::ZoomDe(id); z != 0) return {true, zoom == z};
    switch (id) {
        case cmd::kDeshacer:
            return {doc_.PuedeDeshacer() != 0, false};
        case cmd::kCortar:
        case cmd::kCopiar:
            return {seleccion, false};
        case cmd::kMoverLibre:
            return {seleccion, modo == kMoverLibre};
        case cmd::kMoverHorizontal:
            return {seleccion, modo == kMoverHorizontal};
        case cmd::kMoverVertical:
            return {seleccion, modo == kMoverVertical};
        case cmd::kSeleccionar:
            return {nodos > 0, modo == kSeleccion};
        case cmd::kSeleccionarTodo:
            return {nodos > 0, false};
        case cmd::kDeseleccionar:
            return {seleccion, false};
        case cmd::kCopiarImagen:
            return {nodos > 0, false};
        case cmd::kVerTodas:
            return {true, verTodasAristas != 0};
        case cmd::kZoomOtra:
            return {true, false};
        case cmd::kReordenaVertical:
        case cmd::kReordenaHorizontal:
            return {nodos > 0, false};
        case cmd::kRenumerar:
            return {true, false};
        case cmd::kLeyenda:
            return {true, doc_.VerLeyenda() != 0};
        case cmd::kAleatorio:
            return {true, false};
        case cmd::kAnadirNodo:
            return {true, modo == kAnadirNodos};
        case cmd::kAnadirArista:
            // An edge command needs two nodes to pick from, and both of its modes count as the
            // command being active.
            return {nodos > 1, modo == kAristaOrigen || modo == kAristaDestino};
        case cmd::kEditarNodo:
            return {nodos > 0, modo == kEditarNodos};
        case cmd::kEditarAristas:
            return {aristas > 0 && seleccion, false};
        case cmd::kBorrarNodo:
            return {nodos > 0, modo == kBorrarNodos};
        case cmd::kBorrarArista:
            return {aristas > 0, modo == kBorrarOrigen || modo == kBorrarDestino};
        case cmd::kGuardarBD:
            return {true, false};
        // Comando has no case for this id, nor for kImprimir and kPresentacion below; just their
        // state is answered here.
        case cmd::kGuardar:
            return {doc_.IsModified(), false};
        case cmd::kPegar:
            return {sup_.HayDatos(), false};
        case cmd::kTipoLetra:
        case cmd::kColorCPU:
        case cmd::kColorCPUTAPI:
        case cmd::kColorTAPI:
        case cmd::kImprimir:
        case cmd::kPresentacion:
            return {true, false};
        default:
            return {false, false};
    }
}

void CVebrinView::PonModo(int m) {
    modo = m;
    sup_.Repinta();
}

void CVebrinView::Comando(int id) {
    // Checking the state first means the cases below can rely on their conditions, such as a
    // selection for the move modes.
    if (!EstadoComando(id).habilitado) return;
    if (const double z = cmd::ZoomDe(id); z != 0) {
        zoom = z;
        AjustaScroll(0);
        AplicaZoomFuente();
        return;
    }
    switch (id) {
        case cmd::kDeshacer:
            doc_.Deshacer();
            AjustaScroll(0);
            return;
        case cmd::kMoverLibre:
        case cmd::kMoverHorizontal:
        case cmd::kMoverVertical:
        case cmd::kSeleccionar: {
            const int m = id == cmd::kMoverLibre        ? kMoverLibre
                          : id == cmd::kMoverHorizontal ? kMoverHorizontal
                          : id == cmd::kMoverVertical   ? kMoverVertical
                                                        : kSeleccion;
            modo = m;
            // A flag left at 1 would make OnLButtonDown ignore the press that should start the
            // next drag.
            if (m != kSeleccion) moviendo = 0;
            sup_.TextoPanel(1, TextoModo(m));
            sup_.Repinta();
            return;
        }
        case cmd::kSeleccionarTodo:
            doc_.Seleccionar();
            sup_.Repinta();
            return;
        case cmd::kDeseleccionar:
            doc_.Deseleccionar();
            // The move modes need a selection, so they cannot stay active once it has been
            // cleared.
            if (modo == kMoverLibre || modo == kMoverHorizontal || modo == kMoverVertical)
                modo = kAnadirNodos;
            // Every view of the document shows the cleared marks.
            doc_.UpdateAllViews();
            sup_.Repinta();
            return;
        case cmd::kVerTodas:
            verTodasAristas = !verTodasAristas;
            sup_.Repinta();
            return;
        case cmd::kZoomOtra: {
            DialogoZoom dialogo;
            dialogo.valor = Entero(zoom * 100);
            if (dialogo.DoModal() != plat::Answer::Ok) return;
            // An entry of 150 gives zoom 1.5. The dialog's lower bound of 1 keeps zoom at 0.01 or
            // more, which matters because PuntoValido and the mouse handlers divide by it.
            zoom = dialogo.valor * 0.01;
            AjustaScroll(0);
            AplicaZoomFuente();
            return;
        }
        case cmd::kReordenaVertical:
            doc_.ReordenaVertical();
            AjustaScroll(0);
            return;
        case cmd::kReordenaHorizontal:
            doc_.ReordenaHorizontal();
            AjustaScroll(0);
            return;
        case cmd::kRenumerar:
            doc_.Renumera();
            // The numbers drawn in the nodes change.
            doc_.UpdateAllViews();
            return;
        case cmd::kLeyenda:
            doc_.CambiaLeyenda();
            return;
        case cmd::kAleatorio:
            doc_.GeneraAleatorio(Escala(), 750);
            AjustaScroll(0);
            return;
        case cmd::kAnadirNodo:
            PonModo(kAnadirNodos);
            return;
        case cmd::kAnadirArista:
            PonModo(kAristaOrigen);
            return;
        case cmd::kEditarNodo:
            PonModo(kEditarNodos);
            return;
        case cmd::kEditarAristas:
            doc_.EditarAristas();
            return;
        case cmd::kBorrarNodo:
            PonModo(kBorrarNodos);
            return;
        case cmd::kBorrarArista:
            PonModo(kBorrarOrigen);
            return;
        case cmd::kGuardarBD:
            doc_.GuardarEnBD();
            return;
        case cmd::kCopiar:
            CopiarPortapapeles(0);
            return;
        case cmd::kCortar:
            CopiarPortapapeles(1);
            AjustaScroll(0);
            return;
        case cmd::kPegar:
            PegarPortapapeles();
            AjustaScroll(0);
            return;
        case cmd::kCopiarImagen:
            CopiarImagen();
            return;
        case cmd::kColorCPU:
        case cmd::kColorCPUTAPI:
        case cmd::kColorTAPI:
            ElegirColor(id);
            return;
        case cmd::kTipoLetra:
            ElegirFuente();
            return;
        default:
            return;
    }
}

void CVebrinView::ElegirColor(int id) {
    DialogoColor dialogo;
    dialogo.color = id == cmd::kColorCPU    ? doc_.ColorCPU()
                    : id == cmd::kColorTAPI ? doc_.ColorTAPI()
                                            : doc_.ColorCPUTAPI();
    if (dialogo.DoModal() != plat::Answer::Ok) return;
    if (id == cmd::kColorCPU)
        doc_.CambiaColorCPU(dialogo.color);
    else if (id == cmd::kColorTAPI)
        doc_.CambiaColorTAPI(dialogo.color);
    else
        doc_.CambiaColorCPUTAPI(dialogo.color);
    // The colour bar may not exist, so it is updated just when there is one.
    if (BarraColores* barra = BarraColores::Actual()) barra->PonColor(id, dialogo.color);
    sup_.Repinta();
}

void CVebrinView::ElegirFuente() {
    fuente.height = alturaBase;
    DialogoFuente dialogo;
    dialogo.fuente = fuente;
    dialogo.color = colorTexto;
    if (dialogo.DoModal() != plat::Answer::Ok) return;
    fuente = dialogo.fuente;
    // The chosen height becomes the unzoomed base before AplicaZoomFuente derives the drawing
    // height from it: -53 at zoom 1 gives 424.
    alturaBase = fuente.height;
    AplicaZoomFuente();
    colorTexto = dialogo.color;
    sup_.Repinta();
}

void CVebrinView::TransferenciaPortapapeles(plat::Archive& ar, int cortar) {
    std::unique_ptr<TGrafo> g = doc_.Copiar();
    if (!g) return;
    if (ar.IsLoading()) {
        // The document changes only once the whole graph has been read and
        // found sound: data from another program may be anything.
        std::string falta;
        try {
            g = std::make_unique<TGrafo>();
            g->Serialize(ar);
            // A mere warning from the archive rejects the data too, and the first one is shown.
            // Without warnings the graph's own check decides; an empty text means it is sound.
            if (!ar.Warnings().empty())
                falta = ar.Warnings().front();
            else
                falta = g->Incoherencia();
        } catch (const plat::ArchiveError& e) {
            falta = e.what();
        } catch (const std::bad_alloc&) {
            falta = "no hay memoria suficiente.";
        }
        if (!falta.empty()) {
            plat::Message("Los datos del Portapapeles no son un grafo: " + falta, plat::Buttons::Ok,
                          plat::Icon::Warning);
            return;
        }
        doc_.Pegar(g.get());
    } else {
        g->Serialize(ar);
    }
    // The cut comes after storing, when the selected part is already in the archive.
    if (cortar) doc_.Cortar();
    if (ar.IsLoading() || cortar) {
        doc_.UpdateAllViews();
        doc_.SetModifiedFlag(true);
    }
}

void CVebrinView::CopiarPortapapeles(int cortar) {
    std::vector<std::uint8_t> bloque;
    {
        plat::Archive ar(bloque, plat::Archive::Mode::Store);
        TransferenciaPortapapeles(ar, cortar);
    }
    if (!sup_.PonDatos(bloque)) plat::Message(kErrorAbrirPortapapeles);
}

void CVebrinView::PegarPortapapeles() {
    std::vector<std::uint8_t> bloque;
    // The two failures get different messages: a negative result means the clipboard did not open,
    // 0 that it holds nothing in this format.
    const int tomado = sup_.TomaDatos(bloque);
    if (tomado < 0) {
        plat::Message(kErrorAbrirPortapapeles);
        return;
    }
    if (tomado == 0) {
        plat::Message(kErrorDatosPortapapeles);
        return;
    }
    plat::Archive ar(bloque, plat::Archive::Mode::Load);
    TransferenciaPortapapeles(ar, 0);
}

void CVebrinView::DibujaImagen(plat::Canvas& dc) {
    dc.SetMapMode(plat::MapMode::HiMetric);
    const plat::FontDesc antes = dc.SelectFont(fuente);
    dc.SetTextColor(colorTexto);
    // The picture uses the current zoom but passes 1 in place of verTodasAristas, so it shows all
    // edges whatever the view is set to.
    doc_.Dibujar(&dc, Escala(), 1);
    dc.SelectFont(antes);
    DibujaLeyenda(&dc);
    dc.SetMapMode(plat::MapMode::Pixels);
}

void CVebrinView::CopiarImagen() {
    // The picture is as large as the scrollable area, which is also what DibujaLeyenda measures
    // from to place the legend at the bottom.
    sup_.PonImagen(sup_.TamanoScroll(), [this](plat::Canvas& dc) { DibujaImagen(dc); });
}

int CVebrinView::OnBeginPrinting(plat::Canvas* dc, int anchoMm, int altoMm) {
    dc->SetMapMode(plat::MapMode::HiMetric);
    // A page narrower than a millimetre still takes a millimetre of graph.
    anchoPagina = std::max(1, anchoMm) * 100;
    altoPagina = std::max(1, altoMm) * 100;
    zoomImpresion = zoom;
    AjustaScroll(1);
    const plat::Size s = doc_.TamanoPantalla(Escala());
    tamanoImpresion = plat::Size(s.cx, std::abs(s.cy));
    // Integer division plus one covers the remainder: a graph 40000 wide on pages of 19000 takes
    // 40000 / 19000 + 1 = 3 columns. The minimum page size above rules out a division by zero.
    paginasX = tamanoImpresion.cx / anchoPagina + 1;
    paginasY = tamanoImpresion.cy / altoPagina + 1;
    // OnDraw puts back whatever font it finds, so selecting this one now provides the font for the
    // second drawing pass in OnPrint.
    dc->SelectFont(fuente);
    dc->SetTextColor(colorTexto);
    return paginasX * paginasY;
}

plat::Point CVebrinView::OrigenPagina(int pagina) const {
    const int n = std::max(1, pagina) - 1;
    // Pages run along a row first. With 3 columns, page 5 has n = 4, so column 1 and row 1: one
    // page width to the right and one page height down. Numbers below 1 count as page 1.
    return {(n % paginasX) * anchoPagina, -((n / paginasX) * altoPagina)};
}

void CVebrinView::OnPrepareDC(plat::Canvas* dc, int pagina) {
    dc->SetMapMode(plat::MapMode::Pixels);
    dc->SetWindowOrg(plat::Point());
    // The origin is in 0.01 mm although the mode here is pixels; OnDraw selects the 0.01 mm mode
    // before it draws the page.
    dc->SetWindowOrg(OrigenPagina(pagina));
}

void CVebrinView::OnPrint(plat::Canvas* dc) {
    OnDraw(dc);
    // OnDraw follows verTodasAristas; this pass adds all edges. It relies on the 0.01 mm mode that
    // OnDraw leaves set on a printer.
    doc_.Dibujar(dc, Escala(), 1);
}

void CVebrinView::OnEndPrinting() {
    zoom = zoomImpresion;
    // This brings back the screen margin that AjustaScroll(1) replaced for the job, so it has to
    // run after zoom is restored.
    AjustaScroll(0);
}
