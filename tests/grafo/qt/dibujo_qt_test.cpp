// A small graph drawn through QtCanvas into an image, read back pixel by pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <string>

#include "grafo/grafo.h"
#include "plataforma/qt/qt_canvas.h"
#include "tests/grafo/ayuda.h"
#include "tests/plataforma/qt/ayuda_qt.h"

namespace {

constexpr plat::ColorRef kRojo = 0x000000FF, kVerde = 0x0000FF00, kAzul = 0x00FF0000;

QColor Color(plat::ColorRef c) {
    return QColor(plat::RedOf(c), plat::GreenOf(c), plat::BlueOf(c));
}

// CPU -> CPU/TAPI -> TAPI with the editor's radius, laid out vertically:
// centres (1125, -1125), (1125, -3375), (1125, -5625).
TGrafo Cadena() {
    TGrafo g;
    const char* tipos[] = {"CPU", "CPU/TAPI", "TAPI"};
    for (const char* t : tipos) {
        TNodo n;
        n.valor.tipo = t;
        g.Add(n, 1.0, 750);
    }
    TArista a(0, 1), b(1, 2);
    g.Add(a, 1.0, 0);
    g.Add(b, 1.0, 0);
    g.ReordenaVertical();
    g.ColorCPU(kRojo);
    g.ColorCPUTAPI(kVerde);
    g.ColorTAPI(kAzul);
    return g;
}

// 96 dpi: 2540 logical units are 96 pixels, y downward from the top.
QPointF Pixel(double x, double y) {
    return {x * 96 / 2540, -y * 96 / 2540};
}

struct Trama {
    int pixeles = 0;  // of the colour, in the ring around the number
    int otros = 0;    // of the other two node colours
    // Share of those pixels whose neighbour along each direction has the
    // colour too: a hatch line runs where the share is high.
    double subida = 0, bajada = 0, horizontal = 0;
};

// The ring between 45 % and 90 % of the radius, clear of the number's cell
// and of the outline.
Trama Lee(const QImage& im, QPointF centro, double radio, QColor color, QColor otra1,
          QColor otra2) {
    Trama t;
    int subida = 0, bajada = 0, horizontal = 0;
    for (int y = 0; y < im.height(); ++y) {
        for (int x = 0; x < im.width(); ++x) {
            double d = std::hypot(x + 0.5 - centro.x(), y + 0.5 - centro.y());
            if (d < 0.45 * radio || d > 0.9 * radio) continue;
            if (prueba::Es(im, x, y, otra1) || prueba::Es(im, x, y, otra2)) ++t.otros;
            if (!prueba::Es(im, x, y, color)) continue;
            ++t.pixeles;
            if (prueba::Es(im, x + 1, y - 1, color)) ++subida;
            if (prueba::Es(im, x + 1, y + 1, color)) ++bajada;
            if (prueba::Es(im, x + 1, y, color)) ++horizontal;
        }
    }
    if (t.pixeles > 0) {
        t.subida = double(subida) / t.pixeles;
        t.bajada = double(bajada) / t.pixeles;
        t.horizontal = double(horizontal) / t.pixeles;
    }
    return t;
}

class DibujoQt : public ::testing::Test {
  protected:
    QImage Dibuja(const TGrafo& original) {
        TGrafo g = original;
        QImage im = prueba::Imagen(90, 260, 96);
        QPainter pintor(&im);
        plat::QtCanvas lienzo(&pintor, false);
        plat::FontDesc fuente;
        fuente.face = "Bookman Old Style";
        fuente.height = 384;
        fuente.family = plat::FontDesc::Roman;
        lienzo.SelectFont(fuente);
        g.Dibujar(&lienzo, 1.0, 1);
        return im;
    }

  private:
    prueba::LimitesGuardados limites_;
};

TEST_F(DibujoQt, CadaTipoConSuColorYSuTrama) {
    const TGrafo g = Cadena();
    const QImage im = Dibuja(g);
    const double radio = 750.0 * 96 / 2540;
    struct Caso {
        int nodo;
        plat::ColorRef color, otra1, otra2;
        enum { Subida, Bajada, Cruz } trama;
    } casos[] = {
        {0, kRojo, kVerde, kAzul, Caso::Subida},  // CPU: "////"
        {1, kVerde, kRojo, kAzul, Caso::Cruz},    // CPU/TAPI: a cross
        {2, kAzul, kRojo, kVerde, Caso::Bajada},  // TAPI: "\\\\"
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("nodo " + std::to_string(c.nodo));
        const plat::Point p = g.Nodo(c.nodo).punto;
        Trama t = Lee(im, Pixel(p.x, p.y), radio, Color(c.color), Color(c.otra1), Color(c.otra2));
        EXPECT_GT(t.pixeles, 50);
        EXPECT_EQ(t.otros, 0);
        switch (c.trama) {
            case Caso::Subida:
                EXPECT_GT(t.subida, 0.6);
                EXPECT_LT(t.bajada, 0.3);
                break;
            case Caso::Bajada:
                EXPECT_GT(t.bajada, 0.6);
                EXPECT_LT(t.subida, 0.3);
                break;
            case Caso::Cruz:  // half the pixels lie on the horizontal lines
                EXPECT_GT(t.horizontal, 0.4);
                EXPECT_LT(t.subida, 0.3);
                EXPECT_LT(t.bajada, 0.3);
                break;
        }
    }
}

TEST_F(DibujoQt, AristasNegrasEntreLosCirculosYNumeros) {
    const TGrafo g = Cadena();
    const QImage im = Dibuja(g);
    // Halfway between the bottom of node 1 and the top of node 2 the edge
    // crosses the column of the centres.
    const QPointF medio = Pixel(1125, -(1875 + 2625) / 2.0);
    bool tinta = false;
    for (int dx = -1; dx <= 1; ++dx)
        tinta = tinta || prueba::Tinta(im, int(medio.x()) + dx, int(medio.y()));
    EXPECT_TRUE(tinta);
    // Each number is written in black inside its circle.
    for (int i = 0; i < g.Nodos(); ++i) {
        const QPointF c = Pixel(g.Nodo(i).punto.x, g.Nodo(i).punto.y);
        QRect zona(int(c.x()) - 8, int(c.y()) - 10, 16, 20);
        EXPECT_FALSE(
            prueba::Caja(zona, [&](int x, int y) { return prueba::Tinta(im, x, y); }).isEmpty())
            << "nodo " << i;
    }
}

TEST_F(DibujoQt, ElLienzoDeQtEnsanchaLosLimites) {
    LimiteX = 32000;
    LimiteY = -32000;
    Dibuja(Cadena());
    EXPECT_EQ(LimiteX, 2147482647);
    EXPECT_EQ(LimiteY, -2147482647);
}

}  // namespace
