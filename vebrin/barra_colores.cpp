/*
 * Keeps the three node colours of the bar and paints them as hatched swatches with a sunken edge.
 * A new colour is stored first, then alCambiar, if set, asks for a repaint, and the next OnPaint
 * draws with it. A single process-wide pointer lets code that has no access to the frame reach the
 * bar; it does not own the bar, so whoever registers one must set it back to null before the bar
 * is destroyed.
 */
#include "vebrin/barra_colores.h"

#include "vebrin/comandos.h"

namespace {

BarraColores* actual = nullptr;

// A sunken edge on all four sides, as the swatches of a dialog bar have.
void BordeHundido(plat::Canvas& dc, const plat::Rect& r) {
    struct Linea {
        plat::ColorRef arribaIzquierda;
        plat::ColorRef abajoDerecha;
        int dentro;
    };
    const Linea lineas[] = {{plat::Rgb(128, 128, 128), plat::Rgb(255, 255, 255), 0},
                            {plat::Rgb(64, 64, 64), plat::Rgb(212, 208, 200), 1}};
    for (const Linea& l : lineas) {
        // right and bottom lie one past the last pixel, hence the -1. For {50, 15, 70, 27} the
        // outer ring runs from (50, 15) to (69, 26) and the inner one from (51, 16) to (68, 25).
        const int x0 = r.left + l.dentro, y0 = r.top + l.dentro;
        const int x1 = r.right - 1 - l.dentro, y1 = r.bottom - 1 - l.dentro;
        dc.SelectPen({plat::PenStyle::Solid, 1, l.arribaIzquierda});
        dc.MoveTo({x0, y1});
        dc.LineTo({x0, y0});
        dc.LineTo({x1, y0});
        dc.SelectPen({plat::PenStyle::Solid, 1, l.abajoDerecha});
        dc.LineTo({x1, y1});
        dc.LineTo({x0, y1});
    }
}

}  // namespace

BarraColores* BarraColores::Actual() {
    return actual;
}

void BarraColores::PonActual(BarraColores* barra) {
    actual = barra;
}

void BarraColores::PonColor(int id, plat::ColorRef c) {
    if (id == cmd::kColorCPU)
        colorCPU = c;
    else if (id == cmd::kColorCPUTAPI)
        colorCPUTAPI = c;
    else if (id == cmd::kColorTAPI)
        colorTAPI = c;
    else
        return;
    if (alCambiar) alCambiar();
}

void BarraColores::PonColores(plat::ColorRef cpu, plat::ColorRef cputapi, plat::ColorRef tapi) {
    colorCPU = cpu;
    colorCPUTAPI = cputapi;
    colorTAPI = tapi;
    if (alCambiar) alCambiar();
}

void BarraColores::OnPaint(plat::Canvas& dc, const plat::Rect& marcoCPU,
                           const plat::Rect& marcoTAPI, const plat::Rect& marcoCPUTAPI) {
    // Only the first paint copies the frames; later calls ignore the three marco arguments unless
    // medir is set to 1 again.
    if (medir == 1) {
        rectCPU = marcoCPU;
        rectTAPI = marcoTAPI;
        rectCPUTAPI = marcoCPUTAPI;
        medir = 0;
    }
    dc.SetMapMode(plat::MapMode::Pixels);
    const plat::Pen lapiz = dc.SelectPen({plat::PenStyle::Null, 1, 0});
    const plat::Brush brocha = dc.SelectBrush(plat::Brush::Solid(plat::Rgb(255, 255, 255)));
    struct Muestra {
        const plat::Rect& r;
        plat::Hatch trama;
        plat::ColorRef color;
    };
    const Muestra muestras[] = {{rectCPU, plat::Hatch::BDiagonal, colorCPU},
                                {rectCPUTAPI, plat::Hatch::Cross, colorCPUTAPI},
                                {rectTAPI, plat::Hatch::FDiagonal, colorTAPI}};
    for (const Muestra& m : muestras) {
        // BordeHundido leaves a solid pen selected, so the null pen must be chosen again or the
        // next rectangle would get an outline.
        dc.SelectPen({plat::PenStyle::Null, 1, 0});
        dc.SelectBrush(plat::Brush::Hatched(m.trama, m.color));
        dc.Rectangle(m.r);
        BordeHundido(dc, m.r);
    }
    dc.SelectBrush(brocha);
    dc.SelectPen(lapiz);
}
