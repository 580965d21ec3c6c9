// Drawing of nodes, edges and the whole graph on a canvas in the metric
// mapping (0.01 mm, y upward).

#include <algorithm>
#include <climits>
#include <cmath>

#include "grafo/arista.h"
#include "grafo/grafo.h"
#include "grafo/nodo.h"
#include "plataforma/aritmetica.h"
#include "plataforma/texto.h"

namespace {

// Wing angles either side of the line direction, and the constants of the
// direction itself, as the drawings have always used them.
constexpr double kVertical = 1.570795;
constexpr double kMedioGiro = 3.14159;
constexpr double kAla1 = 2.6179916666666667;
constexpr double kAla2 = 3.665188333333333;

int SumaSatura(int a, int b) {
    long long s = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(s, INT_MIN, INT_MAX));
}

plat::Hatch TramaDe(ClaseTarea clase) {
    if (clase == ClaseTarea::kCPU) return plat::Hatch::BDiagonal;
    if (clase == ClaseTarea::kTAPI) return plat::Hatch::FDiagonal;
    return plat::Hatch::Cross;
}

}  // namespace

void TNodo::Dibujar(plat::Canvas* canvas, double zoom) {
    if (!canvas) return;
    rect = Caja(zoom);
    if (!canvas->RectVisible(rect)) return;
    plat::PenStyle estilo =
        seleccion && !canvas->IsPrinting() ? plat::PenStyle::Dot : plat::PenStyle::Solid;
    plat::Pen plumaAnterior = canvas->SelectPen({estilo, 1, color});
    plat::Brush brochaAnterior =
        canvas->SelectBrush(plat::Brush::Hatched(TramaDe(valor.Clase()), color));
    canvas->Ellipse(rect);
    canvas->SelectBrush(brochaAnterior);
    // The alignment stays: whoever draws the graph restores it.
    canvas->SetTextAlign(plat::AlignCenter | plat::AlignBaseline);
    plat::Point centro(Trunca(zoom * punto.x), Trunca(zoom * punto.y));
    canvas->ExtTextOut(centro, plat::FormatInt(plat::WrapAdd(numero, 1)), &rect);
    canvas->SelectPen(plumaAnterior);
}

void TArista::Dibujar(plat::Canvas* canvas, const std::vector<TNodo>& nodos, int vertical,
                      double zoom, int todas) {
    if (!canvas) return;
    auto esNodo = [&nodos](int i) { return i >= 0 && static_cast<std::size_t>(i) < nodos.size(); };
    if (!esNodo(origen) || !esNodo(destino)) return;  // only a file brings such ends
    const TNodo& o = nodos[static_cast<std::size_t>(origen)];
    const TNodo& d = nodos[static_cast<std::size_t>(destino)];
    const double ox = o.punto.x, oy = o.punto.y, rO = o.radio;
    const double dx = d.punto.x, dy = d.punto.y, rD = d.radio;

    // Bottom of the origin to the top of the destination, or right side to
    // left side in the horizontal layout.
    plat::Point p1, p2;
    if (vertical) {
        p1 = plat::Point(TNodo::Trunca(zoom * ox), TNodo::Trunca(zoom * (oy - rO)));
        p2 = plat::Point(TNodo::Trunca(zoom * dx), TNodo::Trunca(zoom * (dy + rD)));
    } else {
        p1 = plat::Point(TNodo::Trunca(zoom * (ox + rO)), TNodo::Trunca(zoom * oy));
        p2 = plat::Point(TNodo::Trunca(zoom * (dx - rD)), TNodo::Trunca(zoom * dy));
    }

    if (todas) {
        // A vertical or horizontal line spans an empty rectangle, which is never
        // visible: widen it (at least one unit, also for radii below 10).
        int ancho = o.radio / 10;
        if (ancho == 0) ancho = 1;
        plat::Rect r(p1.x, p1.y, p2.x, p2.y);
        if (p1.x == p2.x) r.right = SumaSatura(p2.x, ancho);
        if (p1.y == p2.y) r.bottom = SumaSatura(p2.y, ancho);
        if (!canvas->RectVisible(r)) return;
    } else if (!canvas->PtVisible(p1) && !canvas->PtVisible(p2)) {
        return;
    }

    double largo = d.radio / 4;
    if (zoom < 1.0) largo *= zoom;

    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    double a = kVertical;
    if (x2 != x1) {
        a = std::atan((y2 - y1) / (x2 - x1));
        if (a < 0) a += kMedioGiro;
    }
    double theta = (y2 < y1 || (y2 == y1 && x2 < x1)) ? a + kMedioGiro : a;
    plat::Point w1(TNodo::Trunca(x2 + largo * std::cos(theta + kAla1)),
                   TNodo::Trunca(y2 + largo * std::sin(theta + kAla1)));
    plat::Point w2(TNodo::Trunca(x2 + largo * std::cos(theta + kAla2)),
                   TNodo::Trunca(y2 + largo * std::sin(theta + kAla2)));

    const bool punteada = seleccion && !canvas->IsPrinting();
    plat::Pen anterior;
    if (punteada) anterior = canvas->SelectPen({plat::PenStyle::Dot, 1, 0});
    canvas->Polyline({p1, p2, w1, p2, w2});
    if (punteada) canvas->SelectPen(anterior);
}

void TGrafo::Dibujar(plat::Canvas* canvas, double zoom, int todas) {
    if (!canvas) return;
    canvas->SetMapMode(plat::MapMode::HiMetric);
    // A device that keeps the probe's coordinates has 32-bit coordinates.
    plat::Point q = canvas->DPtoLP(canvas->LPtoDP(plat::Point(35000, -35000)));
    if (q.x == 35000 || q.y == -35000) {
        LimiteX = 2147482647;
        LimiteY = -2147482647;
    }
    for (TNodo& n : nodos) n.Dibujar(canvas, zoom);
    for (TArista& a : aristas) a.Dibujar(canvas, nodos, ordenacion, zoom, todas);
}

plat::Size TGrafo::TamanoPantalla(double zoom) const {
    int maxX = 0;
    int minY = 0;
    for (const TNodo& n : nodos) {
        maxX = std::max(maxX, n.punto.x);
        minY = std::min(minY, n.punto.y);
    }
    return plat::Size(TNodo::Trunca(zoom * maxX), TNodo::Trunca(zoom * minY));
}
