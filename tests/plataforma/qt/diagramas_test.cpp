// Box and scatter plots written to files, with the QApplication the module
// makes for each call.
#include "plataforma/qt/diagramas.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <string>

namespace {

// Each box has a name and five ascending values. The data run from 1.0 to 2.0, which the SVG test
// relies on when it looks for the label 1.00.
plat::DiagramaCajas Cajas() {
    plat::DiagramaCajas d;
    d.titulo = "Razón";
    d.ejeX = "Algoritmo";
    d.ejeY = "Razón al óptimo o a la cota";
    d.cajas.push_back({"cordalio", 1.0, 1.1, 1.2, 1.3, 1.5, 0});
    d.cajas.push_back({"prec1 --tmin", 1.2, 1.4, 1.5, 1.6, 2.0, 1});
    return d;
}

plat::DiagramaDispersion Puntos() {
    plat::DiagramaDispersion d;
    d.titulo = "Tiempo";
    d.ejeX = "Tareas";
    d.ejeY = "Tiempo total";
    d.series.push_back({"cordalio", {{10, 30}, {20, 55}}, 0});
    return d;
}

// Each test gets its own folder, which QTemporaryDir deletes with its contents when the fixture
// goes.
class Diagrama : public ::testing::Test {
  protected:
    std::string Ruta(const std::string& nombre) const {
        return dir_.filePath(QString::fromStdString(nombre)).toStdString();
    }
    // A file that cannot be opened gives an empty array, so a missing file and an empty one look
    // the same here.
    static QByteArray Contenido(const std::string& ruta) {
        QFile f(QString::fromStdString(ruta));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir_;
};

TEST_F(Diagrama, PngDelTamanoPedidoSobreBlanco) {
    std::string error;
    ASSERT_TRUE(plat::EscribeDiagrama(Ruta("c.png"), Cajas(), 640, 480, error)) << error;
    // The upper-case extension must be taken as PNG too.
    ASSERT_TRUE(plat::EscribeDiagrama(Ruta("d.PNG"), Puntos(), 500, 300, error)) << error;
    const QImage c(QString::fromStdString(Ruta("c.png")));
    EXPECT_EQ(c.size(), QSize(640, 480));
    EXPECT_EQ(c.pixelColor(0, 0).rgb(), QColor(Qt::white).rgb());
    // A file that did not load would be a null image of size 0 x 0 and fail here.
    EXPECT_EQ(QImage(QString::fromStdString(Ruta("d.PNG"))).size(), QSize(500, 300));
}

TEST_F(Diagrama, SvgConSusTextos) {
    std::string error;
    ASSERT_TRUE(plat::EscribeDiagrama(Ruta("c.svg"), Cajas(), 640, 480, error)) << error;
    const QByteArray svg = Contenido(Ruta("c.svg"));
    EXPECT_TRUE(svg.startsWith("<?xml"));
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 640 480\""));
    // The angle brackets show that the words are stored as text of an element, not as outlines.
    EXPECT_TRUE(svg.contains(">Algoritmo<"));
    EXPECT_TRUE(svg.contains(">1.00<"));
}

// `mensaje` is a part of the expected error, found anywhere in it.
struct CasoFallo {
    const char* nombre;
    int ancho, alto;
    const char* mensaje;
};

class Fallo : public Diagrama, public ::testing::WithParamInterface<CasoFallo> {};

// A refused plot leaves no file, and an earlier one as it was.
TEST_P(Fallo, ConservaElFicheroAnterior) {
    // The file is created first under the very name that will be refused, so a writer that opened
    // it before checking extension and size would empty it and fail the last comparison.
    const CasoFallo& k = GetParam();
    const std::string ruta = Ruta(k.nombre);
    {
        QFile f(QString::fromStdString(ruta));
        if (f.open(QIODevice::WriteOnly)) f.write("anterior");
    }
    std::string error;
    EXPECT_FALSE(plat::EscribeDiagrama(ruta, Puntos(), k.ancho, k.alto, error));
    EXPECT_NE(error.find(k.mensaje), std::string::npos) << error;
    EXPECT_EQ(Contenido(ruta), QByteArray("anterior"));
}

INSTANTIATE_TEST_SUITE_P(
    Diagrama, Fallo,
    ::testing::Values(CasoFallo{"x.bmp", 100, 100, "use .png o .svg"},
                      CasoFallo{"x.png", 0, 100, "El tamaño del diagrama no es válido."},
                      CasoFallo{"x.svg", 100, 30000, "El tamaño del diagrama no es válido."}));

// The parent folders are not created for the caller; the test asks for some message, whatever its
// wording.
TEST_F(Diagrama, CarpetaQueNoExiste) {
    std::string error;
    EXPECT_FALSE(plat::EscribeDiagrama(Ruta("no/hay/x.png"), Cajas(), 100, 100, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
