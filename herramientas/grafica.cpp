// vebrin-cli grafica: the charts and tables of a schedule in a picture.
#include "herramientas/grafica.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include "algoritmos/base/algoritmo.h"
#include "herramientas/ejecucion_consola.h"
#include "herramientas/entrada.h"
#include "herramientas/subcomandos.h"
#include "plataforma/qt/imagen_archivo.h"
#include "plataforma/ui.h"

namespace {

// Blank border of the picture, 2.5 mm.
constexpr int kMargen = 250;

// Between the title line and the blocks, 2 mm.
constexpr int kSeparacionTitulo = 200;

// Joins a word of --bloques with the place in the mode array that LeeBloques sets to 1. The words
// are matched exactly, case included, so a new block needs a row here and its word in the list of
// the error message.
struct Bloque {
    const char* nombre;
    int indice;
};
constexpr Bloque kBloques[] = {
    {"grafo", kModoGrafo},      {"cpu", kModoPCPU},
    {"cputapi", kModoPCPUTAPI}, {"tapi", kModoPTAPI},
    {"tabla", kModoTabla},      {"ocupacion", kModoOcupacion},
    {"general", kModoGeneral},  {"interrumpidas", kModoInterrumpidas},
};

// Cuts the text at every comma and keeps empty pieces: "a,,b" gives three, and an empty text gives
// one empty piece. LeeBloques therefore refuses an empty list or a trailing comma, because no
// block has an empty name.
std::vector<std::string> Trozos(const std::string& lista) {
    std::vector<std::string> v;
    std::string::size_type desde = 0;
    for (;;) {
        const auto coma = lista.find(',', desde);
        // With no comma left, coma is npos and the count is larger than the rest, which substr
        // clips to the end. desde is at most the length of the text, where substr still gives an
        // empty piece instead of throwing.
        v.push_back(lista.substr(desde, coma - desde));
        if (coma == std::string::npos) return v;
        desde = coma + 1;
    }
}

// Only writes ones, so the caller must pass an array already set to zero. A repeated name does no
// harm. On an unknown name the blocks before it stay marked, and the caller has to drop the array.
bool LeeBloques(const std::string& lista, int* modo) {
    for (const std::string& t : Trozos(lista)) {
        bool hallado = false;
        for (const Bloque& b : kBloques) {
            if (t == b.nombre) {
                modo[b.indice] = 1;
                hallado = true;
            }
        }
        if (!hallado) {
            Error("uso incorrecto: --bloques no conoce «" + t +
                  "» (use grafo, cpu, cputapi, tapi, tabla, ocupacion, general o interrumpidas).");
            return false;
        }
    }
    return true;
}

// Five colours 0x00BBGGRR, in hexadecimal with or without "0x".
bool LeeColores(const std::string& lista, unsigned long* colores) {
    const std::vector<std::string> t = Trozos(lista);
    // The count is checked before the loop because colores has room for five values; a longer list
    // must never reach the writes below.
    bool bien = t.size() == 5;
    for (std::size_t k = 0; bien && k < t.size(); ++k) {
        std::string_view v = t[k];
        // from_chars does not take a "0x" in base 16, so it is removed first. A bare "0x" is kept
        // as it is: the reading then stops at the x and the piece is refused.
        if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) v.remove_prefix(2);
        unsigned long c = 0;
        auto [fin, ec] = std::from_chars(v.data(), v.data() + v.size(), c, 16);
        // The whole piece has to be consumed: "FFz" stops early and fails, a minus sign is not
        // accepted for an unsigned value, and 1000000 in hexadecimal is over the limit.
        bien = !v.empty() && ec == std::errc() && fin == v.data() + v.size() && c <= 0xFFFFFF;
        colores[k] = c;
    }
    if (!bien)
        Error(
            "uso incorrecto: --colores espera cinco colores 0x00BBGGRR separados por comas, de "
            "0x000000 a 0xFFFFFF.");
    return bien;
}

// A canvas whose window origins are shifted by a fixed offset: the blocks set
// their own origins, and the picture keeps its border.
class LienzoDesplazado : public plat::Canvas {
  public:
    // Sets the origin to the offset at once, which is what a block would get by asking for the
    // origin {0, 0}. The canvas behind is borrowed and has to outlive this object; its origin is
    // not put back at the end.
    LienzoDesplazado(plat::Canvas& c, plat::Point d) : c_(c), d_(d) { c_.SetWindowOrg(d_); }
    plat::MapMode SetMapMode(plat::MapMode m) override { return c_.SetMapMode(m); }
    plat::MapMode GetMapMode() const override { return c_.GetMapMode(); }
    plat::Point SetWindowOrg(plat::Point o) override {
        // The offset is added on the way in and taken off the old origin on the way out. With an
        // offset of {0, 700}, asking for {10, 20} sets {10, 720}, and a later call returns {10,
        // 20}, so a block can save and restore its origin without seeing the shift.
        const plat::Point a = c_.SetWindowOrg({o.x + d_.x, o.y + d_.y});
        return {a.x - d_.x, a.y - d_.y};
    }
    plat::Point GetWindowOrg() const override {
        const plat::Point a = c_.GetWindowOrg();
        return {a.x - d_.x, a.y - d_.y};
    }
    // From here on calls pass unchanged: the shift lives in the window origin of the canvas
    // behind, and adding it to the coordinates too would apply it twice.
    plat::Point LPtoDP(plat::Point p) const override { return c_.LPtoDP(p); }
    plat::Point DPtoLP(plat::Point p) const override { return c_.DPtoLP(p); }
    plat::Size LPtoDP(plat::Size s) const override { return c_.LPtoDP(s); }
    plat::Size DPtoLP(plat::Size s) const override { return c_.DPtoLP(s); }
    bool RectVisible(const plat::Rect& r) const override { return c_.RectVisible(r); }
    bool PtVisible(plat::Point p) const override { return c_.PtVisible(p); }
    plat::Rect ClipBox() const override { return c_.ClipBox(); }
    plat::Pen SelectPen(const plat::Pen& p) override { return c_.SelectPen(p); }
    plat::Brush SelectBrush(const plat::Brush& b) override { return c_.SelectBrush(b); }
    plat::FontDesc SelectFont(const plat::FontDesc& f) override { return c_.SelectFont(f); }
    unsigned SetTextAlign(unsigned a) override { return c_.SetTextAlign(a); }
    unsigned GetTextAlign() const override { return c_.GetTextAlign(); }
    plat::ColorRef SetTextColor(plat::ColorRef c) override { return c_.SetTextColor(c); }
    plat::BkMode SetBkMode(plat::BkMode m) override { return c_.SetBkMode(m); }
    plat::ColorRef SetBkColor(plat::ColorRef c) override { return c_.SetBkColor(c); }
    void TextOut(plat::Point p, const std::string& t) override { c_.TextOut(p, t); }
    void ExtTextOut(plat::Point p, const std::string& t, const plat::Rect* r) override {
        c_.ExtTextOut(p, t, r);
    }
    plat::Size GetTextExtent(const std::string& t) const override { return c_.GetTextExtent(t); }
    void MoveTo(plat::Point p) override { c_.MoveTo(p); }
    void LineTo(plat::Point p) override { c_.LineTo(p); }
    void Polyline(const std::vector<plat::Point>& p) override { c_.Polyline(p); }
    void Ellipse(const plat::Rect& r) override { c_.Ellipse(r); }
    void Rectangle(const plat::Rect& r) override { c_.Rectangle(r); }
    bool IsPrinting() const override { return c_.IsPrinting(); }

  private:
    plat::Canvas& c_;
    plat::Point d_;
};

}  // namespace

// Measures, adapts the mode until the picture fits, and only then draws. The changes stay in the
// caller's `modo`, with the table cleared or the scale reduced, so a caller that draws several
// files from one mode passes a copy each time, as Gantt does.
bool DibujaPlanificacion(CAlgoritmo& alg, int* modo, const unsigned long* colores,
                         const std::string& imagen, const DibujoPlanificacion& como,
                         plat::Size& tamano) {
    plat::Size titulo;
    // The second limit compares pixels at 96 per inch, an inch being 2540 hundredths of a
    // millimetre. A width of 20000 with both borders is 20500, which gives 774 pixels. The product
    // is taken in long long so that a very wide chart does not overflow it.
    auto cabe = [&] {
        return plat::ImagenAdmisible(tamano, kMargen) &&
               (como.anchoMaximo == 0 ||
                (static_cast<long long>(tamano.cx) + 2 * kMargen) * 96 / 2540 <= como.anchoMaximo);
    };
    // The size Tamano gives on a canvas that measures as the picture will,
    // with the title line above the blocks.
    auto mide = [&] {
        std::string error;
        const bool hecho = plat::MideComoImagen(
            [&](plat::Canvas& c) {
                c.SelectFont(CAlgoritmo::FuenteGrafica());
                if (!como.titulo.empty()) {
                    titulo = c.GetTextExtent(como.titulo);
                    titulo.cy += kSeparacionTitulo;
                }
                tamano = alg.Tamano(modo, &c);
            },
            error);
        if (!hecho) Error(error);
        // The picture is as wide as the wider of title and blocks, and as high as both together;
        // titulo.cy already holds the gap below the title.
        tamano.cx = std::max(tamano.cx, titulo.cx);
        tamano.cy += titulo.cy;
        return hecho;
    };
    if (!mide()) return false;
    // The picture is the device: a table it cannot hold is left out with the
    // library's message, a chart too wide for it loses scale 10 % at a time.
    if (modo[kModoTabla] && !plat::ImagenAdmisible(tamano, kMargen)) {
        plat::Message("Tabla demaseado grande para el Win95\nImposible mostrarla.");
        modo[kModoTabla] = 0;
        // The size still counts the table just dropped, so it is taken again before the scale is
        // judged.
        if (!mide()) return false;
    }
    const int escala = modo[kModoEscala];
    // Only the occupation chart is narrowed. The integer division always lowers a scale above 1
    // (100, 90, 81, 72 and at the end 2, 1), so the loop ends. If nothing fits even at 1, the
    // drawing is still tried and its result decides.
    while (modo[kModoOcupacion] && modo[kModoEscala] > 1 && !cabe()) {
        modo[kModoEscala] = modo[kModoEscala] * 9 / 10;
        if (!mide()) return false;
    }
    if (modo[kModoEscala] != escala && como.anchoMaximo == 0)
        Error(fmt::format("la gráfica no cabe en la imagen: escala reducida al {} %.",
                          modo[kModoEscala]));

    // OnDraw works on a copy, so the caller's constant colours cannot change.
    std::vector<unsigned long> paleta(colores, colores + 5);
    std::string error;
    const bool hecho = plat::DibujaEnArchivo(
        imagen, tamano, kMargen,
        [&](plat::Canvas& c) {
            // The canvas may come with an origin of its own; it is the base of the shift below, so
            // that the blocks keep the same border as the title.
            const plat::Point origen = c.GetWindowOrg();
            c.SetTextColor(0);
            if (!como.titulo.empty()) {
                const plat::FontDesc anterior = c.SelectFont(CAlgoritmo::FuenteGrafica());
                c.TextOut({0, 0}, como.titulo);
                c.SelectFont(anterior);
            }
            // The blocks start below the title by the height that mide reserved for it. Both steps
            // must use the same titulo.cy, or the blocks would overlap the title or run out of the
            // measured size.
            LienzoDesplazado lienzo(c, {origen.x, origen.y + titulo.cy});
            lienzo.SetTextColor(0);
            alg.OnDraw(&lienzo, modo, paleta.data());
        },
        error);
    if (!hecho) Error(error);
    return hecho;
}

// Checks all the options before any file is read, then gets a schedule, either loaded or made now,
// and draws it.
int Grafica(const OpcionesGrafica& op) {
    // Starts at zero because LeeBloques only switches blocks on.
    int modo[kTamanoModo] = {};
    unsigned long colores[5];
    std::copy(std::begin(kColoresGrafica), std::end(kColoresGrafica), colores);
    if (!LeeBloques(op.bloques, modo)) return kUsoIncorrecto;
    if (!op.colores.empty() && !LeeColores(op.colores, colores)) return kUsoIncorrecto;
    if (op.escala < 1 || op.escala > 10000 || op.altura < 1 || op.altura > 10000) {
        Error("uso incorrecto: --escala y --altura van de 1 a 10000 (por ciento).");
        return kUsoIncorrecto;
    }
    modo[kModoMarcasFin] = op.marcasFin;
    modo[kModoMarcasInicio] = op.marcasInicio;
    modo[kModoEje] = op.eje;
    modo[kModoEscala] = op.escala;
    modo[kModoAltura] = op.altura;
    modo[kModoCarga] = op.carga;
    modo[kModoIngles] = op.ingles ? 1 : 0;

    Planificacion e;
    if (!op.fichero.empty()) {
        e.grafo = CargaGrafo(op.plan.grafo);
        if (!e.grafo) return kEntradaIncorrecta;
        e.alg = std::make_unique<CAlgoritmo>();
        if (!CargaPlan(op.fichero, *e.alg)) return kEntradaIncorrecta;
        // The algorithm gets a bare pointer while `e` keeps the graph, so both must stay in `e`
        // until the drawing and the lines below are done.
        e.alg->Grafo(e.grafo.get());
    } else {
        if (const int r = EjecutaAlgoritmo(op.plan, e); r != kExito) return r;
        // Saving and checking come before the drawing: if either fails, no picture is written.
        if (const int r = GuardaYVerifica(op.plan, e); r != kExito) return r;
    }
    CAlgoritmo& alg = *e.alg;
    alg.tablaVertical = op.tablaVertical;

    plat::Size tamano;
    // Neither title nor pixel limit is given, so only the capacity of the picture can reduce the
    // scale, and that is then reported.
    if (!DibujaPlanificacion(alg, modo, colores, op.imagen, {}, tamano)) return kEntradaIncorrecta;
    fmt::print("{}: {} x {} (0,01 mm)\n", op.imagen, tamano.cx, tamano.cy);
    if (modo[kModoGeneral]) fmt::print("{}\n", alg.LineaGeneral(op.ingles));
    if (modo[kModoInterrumpidas]) fmt::print("{}\n", alg.LineaInterrumpidas(op.ingles));
    return kExito;
}
