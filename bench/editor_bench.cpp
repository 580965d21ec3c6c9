// The editor on a 10,000-node document: opening, one repaint of the view at
// 100 % and at the zoom that shows the whole graph, adding one edge through
// the document (snapshot and cycle test), one undo.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <memory>

#include "grafo/aleatorio.h"
#include "grafo/dialogos.h"
#include "grafo/grafo.h"
#include "plataforma/qt/qt_canvas.h"
#include "plataforma/ui.h"
#include "vebrin/documento.h"
#include "vebrin/vista.h"

namespace {

// A 1920 x 1080 window at 96 dpi.
class Ventana : public SuperficieVista {
  public:
    // The single pixel only backs a canvas that has a resolution: 3780 dots per metre are 96 dpi.
    // The measured drawing goes to another image.
    Ventana() : uno_(1, 1, QImage::Format_RGB32) {
        uno_.setDotsPerMeterX(3780);
        uno_.setDotsPerMeterY(3780);
        pintor_.begin(&uno_);
        dc_ = std::make_unique<plat::QtCanvas>(&pintor_, false);
    }
    // The canvas holds a pointer to the painter, so it goes first; the painter must then end
    // before its image is destroyed.
    ~Ventana() override {
        dc_.reset();
        pintor_.end();
    }
    plat::Canvas& Dc() override { return *dc_; }
    plat::Point PosicionScroll() const override { return {}; }
    plat::Size TamanoScroll() const override { return tamano; }
    // The size is kept so that TamanoScroll gives back what was last set, while the scroll
    // position stays at the origin.
    void PonTamanoScroll(plat::Size p) override { tamano = p; }
    void DesplazaPor(plat::Size) override {}
    void Repinta() override {}
    void TextoPanel(int, const std::string&) override {}
    bool PonDatos(const std::vector<std::uint8_t>&) override { return true; }
    int TomaDatos(std::vector<std::uint8_t>&) override { return 0; }
    bool HayDatos() const override { return false; }
    bool PonImagen(plat::Size, const std::function<void(plat::Canvas&)>&) override { return false; }
    plat::Size tamano;

  private:
    // Declared before the painter, so the image is destroyed after it.
    QImage uno_;
    QPainter pintor_;
    std::unique_ptr<plat::QtCanvas> dc_;
};

// The first call builds the graph and saves it; later calls only return the path. The limits are
// globals, set before the graph is constructed, and they keep these values for the rest of the
// process.
const std::string& Fichero() {
    static const std::string ruta = [] {
        LimiteX = 2147482647;
        LimiteY = -2147482647;
        aleatorio::Semilla(11);
        CVebrinDoc doc;
        *doc.grafo =
            TGrafo(3334, 3334, 3333, 3333, 3333, 3333, 20000, 20000, 1, 100, 0, 10, 0.5, 750);
        const std::string r =
            (std::filesystem::temp_directory_path() / "vebrin_bench_10000.vbn").string();
        std::string mensaje;
        doc.Guardar(r, mensaje);
        return r;
    }();
    return ruta;
}

void BM_Abrir(benchmark::State& state) {
    // Fetched before the loop so that creating the file is not timed.
    const std::string& ruta = Fichero();
    for (auto _ : state) {
        CVebrinDoc doc;
        std::string mensaje;
        if (!doc.Abrir(ruta, mensaje)) state.SkipWithError(mensaje.c_str());
        benchmark::DoNotOptimize(doc.Nodos());
    }
}
BENCHMARK(BM_Abrir)->Unit(benchmark::kMillisecond);

// zoom 0: the zoom at which the whole graph fits in the window.
void Repinta(benchmark::State& state, double zoom) {
    CVebrinDoc doc;
    std::string mensaje;
    doc.Abrir(Fichero(), mensaje);
    Ventana ventana;
    CVebrinView vista(doc, ventana);
    vista.OnInitialUpdate();
    if (zoom == 0) {
        const plat::Size t = doc.TamanoPantalla(1.0);  // logical units at zoom 2
        // The window measures 1920 * 2540 / 96 = 50800 by 28575 hundredths of a millimetre. A
        // graph of 101600 by -57150 gives 0.5 on both axes, and so zoom 1. The height is negative
        // because y decreases downwards, hence the minus sign.
        zoom = 2 * std::min(1920.0 * 2540 / 96 / t.cx, 1080.0 * 2540 / 96 / -t.cy);
    }
    vista.zoom = zoom;
    vista.AplicaZoomFuente();
    vista.AjustaScroll(0);
    QImage imagen(1920, 1080, QImage::Format_RGB32);
    imagen.setDotsPerMeterX(3780);
    imagen.setDotsPerMeterY(3780);
    for (auto _ : state) {
        // Clearing the image and setting up the painter and canvas count in each pass, along with
        // OnDraw.
        imagen.fill(Qt::white);
        QPainter pintor(&imagen);
        plat::QtCanvas dc(&pintor, false);
        vista.OnDraw(&dc);
    }
    // Reports the zoom in use, which for an argument of 0 is the computed one.
    state.counters["zoom"] = zoom;
}

void BM_Repinta100(benchmark::State& state) {
    Repinta(state, 1.0);
}
BENCHMARK(BM_Repinta100)->Unit(benchmark::kMillisecond);

void BM_RepintaEntero(benchmark::State& state) {
    Repinta(state, 0);
}
BENCHMARK(BM_RepintaEntero)->Unit(benchmark::kMillisecond);

class UiBanco : public plat::ScriptedUi {
  public:
    UiBanco() {
        // Answers Ok without touching the model, so the benchmark runs with no user and the
        // dialog's values stay as the caller set them.
        OnDialog("DialogoTiempos", [](plat::DialogModel&) { return plat::Answer::Ok; });
    }
};

// The document's AnadirArista: snapshot of the graph, cycle and duplicate
// tests, levels. The edge is taken away again outside the timing.
void BM_AnadirArista(benchmark::State& state) {
    // Declared before the ScopedUi that refers to it, so it is still alive when that one is
    // destroyed.
    UiBanco ui;
    plat::ScopedUi instalada(ui);
    CVebrinDoc doc;
    std::string mensaje;
    doc.Abrir(Fichero(), mensaje);
    for (auto _ : state) {
        TArista a(0, doc.Nodos() - 1);
        doc.AnadirArista(a, 0.5);
        state.PauseTiming();
        // Without this the next pass would add an edge that is already there and time the
        // duplicate case instead.
        doc.grafo->Borrar(a);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AnadirArista)->Unit(benchmark::kMicrosecond);

// The graph's own Add with its cycle test, without the snapshot.
void BM_AnadirAristaSinInstantanea(benchmark::State& state) {
    CVebrinDoc doc;
    std::string mensaje;
    doc.Abrir(Fichero(), mensaje);
    for (auto _ : state) {
        TArista a(0, doc.Nodos() - 1);
        // Same edge and same 0.5 as in BM_AnadirArista, so the gap between the two times shows
        // what going through the document costs.
        doc.grafo->Add(a, 0.5, 1);
        state.PauseTiming();
        doc.grafo->Borrar(a);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AnadirAristaSinInstantanea)->Unit(benchmark::kMicrosecond);

void BM_Deshacer(benchmark::State& state) {
    CVebrinDoc doc;
    std::string mensaje;
    doc.Abrir(Fichero(), mensaje);
    // One snapshot, taken before the timing, serves the whole loop.
    doc.GuardaDeshacer();
    for (auto _ : state) {
        doc.Deshacer();
        // Set by hand so that the next pass finds undo available again without timing another
        // GuardaDeshacer.
        doc.puedeDeshacer = 1;
    }
}
BENCHMARK(BM_Deshacer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt reads this variable when the application object is constructed, so it is set before that.
    // A value already in the environment is respected, which allows running on a real platform
    // plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::error_code e;
    // If the filter ran no benchmark that uses the file, this call creates it just before removing
    // it. The error code overload keeps a failed removal from throwing.
    std::filesystem::remove(Fichero(), e);
    return 0;
}
