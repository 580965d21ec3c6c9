// Drawing a 10,000-node graph into a 1920 x 1080 image through QtCanvas.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "grafo/aleatorio.h"
#include "grafo/grafo.h"
#include "plataforma/qt/qt_canvas.h"

namespace {

// 10,000 tasks and 20,000 edges with the editor's radius, laid out vertically
// with the limits of a 32-bit device, as in the editor.
const TGrafo& Grafo() {
    static const TGrafo g = [] {
        LimiteX = 2147482647;
        LimiteY = -2147482647;
        aleatorio::Semilla(11);
        return TGrafo(3334, 3334, 3333, 3333, 3333, 3333, 20000, 20000, 1, 100, 0, 10, 1.0, 750);
    }();
    return g;
}

// escala 0: the whole graph scaled into the image; otherwise the editor's
// drawing scale, with most of the graph outside the image.
void Dibuja(benchmark::State& state, double escala) {
    TGrafo g = Grafo();
    plat::Size t = g.TamanoPantalla(1.0);
    if (escala == 0)
        escala = std::min(1920.0 * 2540 / 96 / std::max(1, t.cx),
                          1080.0 * 2540 / 96 / std::max(1, -t.cy));
    QImage imagen(1920, 1080, QImage::Format_RGB32);
    imagen.setDotsPerMeterX(3780);
    imagen.setDotsPerMeterY(3780);
    for (auto _ : state) {
        imagen.fill(Qt::white);
        QPainter pintor(&imagen);
        plat::QtCanvas lienzo(&pintor, false);
        plat::FontDesc fuente;
        fuente.face = "Bookman Old Style";
        fuente.height = 384;
        fuente.family = plat::FontDesc::Roman;
        lienzo.SelectFont(fuente);
        g.Dibujar(&lienzo, escala, 1);
    }
    state.counters["escala"] = escala;
}

void BM_DibujaEntero(benchmark::State& state) {
    Dibuja(state, 0);
}
BENCHMARK(BM_DibujaEntero)->Unit(benchmark::kMillisecond);

void BM_DibujaZoomEditor(benchmark::State& state) {
    Dibuja(state, 0.5);
}
BENCHMARK(BM_DibujaZoomEditor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
