/*
 * Draws a small picture through plat::DibujaEnArchivo and inspects the PNG, SVG or PDF that it
 * leaves in a temporary folder. The call takes a path, a size and a margin in hundredths of a
 * millimetre, a callback that draws on a Canvas, and a string for the error. Accepted cases look
 * at signatures, pixels and resolution. Refused ones look at the message, at whether the callback
 * ran, and at the folder, which must hold no temporary file and keep any earlier picture intact.
 */
#include "plataforma/qt/imagen_archivo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <string>

#include "ayuda_qt.h"

namespace {

using plat::Brush;
using plat::Canvas;
using plat::Hatch;
using plat::Point;
using plat::Rect;
using plat::Size;

// A black square from logical (0, 0) to (1000, -1000) and a hatched node.
void Cuadro(Canvas& c) {
    // At 96 dpi the square is 37.8 pixels wide, so pixel 37 is black and pixel 39 is not. Logical
    // y grows upward, hence the negative values.
    c.SelectBrush(Brush::Solid(0));
    c.Rectangle(Rect(0, 0, 1000, -1000));
    c.SelectBrush(Brush::Hatched(Hatch::BDiagonal, plat::Rgb(255, 0, 0)));
    c.Ellipse(Rect(2000, -1000, 4000, -3000));
}

class Archivo : public ::testing::Test {
  protected:
    std::string Ruta(const std::string& nombre) const {
        return dir_.filePath(QString::fromStdString(nombre)).toStdString();
    }
    // Whether the folder holds no file at all (temporary ones included).
    bool Vacio() const {
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
            .isEmpty();
    }
    static QByteArray Contenido(const std::string& ruta) {
        QFile f(QString::fromStdString(ruta));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir_;
};

// `empieza` is the signature at the start of the file and `contiene` a mark found anywhere in it.
struct CasoFormato {
    const char* nombre;
    const char* empieza;
    const char* contiene;  // the hatch is a pattern of the vector forms
};

class Formato : public Archivo, public ::testing::WithParamInterface<CasoFormato> {};

TEST_P(Formato, EscribeElArchivoDeLaExtension) {
    const auto& k = GetParam();
    std::string error;
    ASSERT_TRUE(plat::DibujaEnArchivo(Ruta(k.nombre), Size(10000, 5000), 0, Cuadro, error))
        << error;
    EXPECT_TRUE(error.empty());
    const QByteArray bytes = Contenido(Ruta(k.nombre));
    EXPECT_TRUE(bytes.startsWith(k.empieza));
    EXPECT_TRUE(bytes.contains(k.contiene));
    // Hidden files count too, so a leftover temporary file would make this 2.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The extension is matched without regard to case. IDAT is the chunk with the pixels of a PNG.
INSTANTIATE_TEST_SUITE_P(Imagen, Formato,
                         ::testing::Values(CasoFormato{"g.png", "\x89PNG", "IDAT"},
                                           CasoFormato{"g.PNG", "\x89PNG", "IDAT"},
                                           CasoFormato{"g.svg", "<?xml", "<pattern"},
                                           CasoFormato{"g.Svg", "<?xml", "<svg"},
                                           CasoFormato{"g.pdf", "%PDF", "/PatternType"},
                                           CasoFormato{"g.PDF", "%PDF", "/MediaBox"}));

struct CasoPng {
    Size tamano;
    int margen;
    int ancho, alto;       // pixels at 96 dpi
    QPoint negro, blanco;  // blanco (-1, -1): none
};

class Png : public Archivo, public ::testing::WithParamInterface<CasoPng> {};

// 35000 units are 1323 pixels; the picture's (0, 0) is the top-left corner,
// past the margin.
TEST_P(Png, TamanoYSitioDelDibujo) {
    const auto& k = GetParam();
    std::string error;
    ASSERT_TRUE(plat::DibujaEnArchivo(Ruta("g.png"), k.tamano, k.margen, Cuadro, error)) << error;
    const QImage im(QString::fromStdString(Ruta("g.png")));
    ASSERT_FALSE(im.isNull());
    EXPECT_EQ(im.width(), k.ancho);
    EXPECT_EQ(im.height(), k.alto);
    // 96 / 0.0254 is 3779.5 dots per metre, stored as the integer 3780.
    EXPECT_EQ(im.dotsPerMeterX(), 3780);
    EXPECT_TRUE(prueba::Es(im, k.negro.x(), k.negro.y(), Qt::black));
    if (k.blanco.x() >= 0) {
        EXPECT_TRUE(prueba::Es(im, k.blanco.x(), k.blanco.y(), Qt::white));
    }
}

// The margin is added on both sides: 10000 + 2 * 1000 units are 453.6 pixels, rounded to 454. It
// shifts the square by 37.8 pixels, so (36, 36) is white and (40, 40) black. An empty picture
// still gets one pixel.
INSTANTIATE_TEST_SUITE_P(
    Imagen, Png,
    ::testing::Values(CasoPng{{10000, 5000}, 0, 378, 189, {1, 1}, {40, 1}},
                      CasoPng{{10000, 5000}, 1000, 454, 265, {40, 40}, {36, 36}},
                      CasoPng{{35000, 35000}, 0, 1323, 1323, {37, 37}, {39, 39}},
                      CasoPng{{10000, 5000}, 0, 378, 189, {1, 1}, {377, 188}},
                      CasoPng{{0, 0}, 0, 1, 1, {0, 0}, {-1, -1}}));

struct CasoRechazo {
    const char* nombre;
    Size tamano;
    int margen;
    const char* error;    // the beginning of the message
    bool dibuja = false;  // refused only when writing
};

class Rechazo : public Archivo, public ::testing::WithParamInterface<CasoRechazo> {};

// A bad name or size is refused before the callback runs; a missing folder is noticed only after
// drawing. rfind with position 0 tests for a prefix.
TEST_P(Rechazo, MensajeYNingunArchivo) {
    const auto& k = GetParam();
    std::string error;
    bool llamado = false;
    EXPECT_FALSE(plat::DibujaEnArchivo(
        Ruta(k.nombre), k.tamano, k.margen, [&](Canvas&) { llamado = true; }, error));
    EXPECT_EQ(error.rfind(k.error, 0), 0u) << error;
    EXPECT_EQ(llamado, k.dibuja);
    EXPECT_TRUE(Vacio());
}

// Only the last extension of the file name counts, not one in a folder name. 11340 x 11340 passes
// the limit per side but is over 100000000 pixels, and the limits hold for SVG and PDF as well.
// With the margin of 2147483647, the sum 1000 + 2 * margin would wrap to 998 in 32 bits and look
// acceptable.
INSTANTIATE_TEST_SUITE_P(
    Imagen, Rechazo,
    ::testing::Values(
        CasoRechazo{
            "g.jpg", {1000, 1000}, 0, "Formato de imagen no reconocido: use .png, .svg o .pdf."},
        CasoRechazo{
            "g", {1000, 1000}, 0, "Formato de imagen no reconocido: use .png, .svg o .pdf."},
        CasoRechazo{"g.png.txt", {1000, 1000}, 0, "Formato de imagen no reconocido"},
        CasoRechazo{"g.pngx", {1000, 1000}, 0, "Formato de imagen no reconocido"},
        CasoRechazo{".png/g", {1000, 1000}, 0, "Formato de imagen no reconocido"},
        CasoRechazo{"g.png", {-1, 1000}, 0, "El tamaño de la imagen no es válido."},
        CasoRechazo{"g.png", {1000, 1000}, -5, "El tamaño de la imagen no es válido."},
        // 529200 units are 20004 pixels; 300000 square are 11340 x 11340.
        CasoRechazo{"g.png",
                    {529200, 1000},
                    0,
                    "La imagen es demasiado grande: 20004 × 38 píxeles (el máximo es 20000 × "
                    "20000 y 100000000 píxeles en total)."},
        CasoRechazo{"g.svg", {300000, 300000}, 0, "La imagen es demasiado grande: 11340 × 11340"},
        CasoRechazo{"g.pdf", {1000, 1000}, 2147483647, "La imagen es demasiado grande"},
        CasoRechazo{"no/existe/g.png", {1000, 1000}, 0, "No se puede escribir el fichero", true}));

// The negative width is refused while a good file of the same name exists, and its bytes must stay
// the same.
TEST_F(Archivo, UnFalloDejaElArchivoAnterior) {
    std::string error;
    ASSERT_TRUE(plat::DibujaEnArchivo(Ruta("g.pdf"), Size(1000, 1000), 0, Cuadro, error));
    const QByteArray antes = Contenido(Ruta("g.pdf"));
    EXPECT_FALSE(plat::DibujaEnArchivo(Ruta("g.pdf"), Size(-1, 0), 0, Cuadro, error));
    EXPECT_EQ(Contenido(Ruta("g.pdf")), antes);
}

// A folder already has the target name, so the finished picture cannot take its place. The listing
// must then show that folder alone.
TEST_F(Archivo, SiNoSePuedeRenombrarNoQuedaElTemporal) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("d.png"));
    std::string error;
    EXPECT_FALSE(plat::DibujaEnArchivo(Ruta("d.png"), Size(1000, 1000), 0, Cuadro, error));
    EXPECT_EQ(error.rfind("No se puede escribir el fichero", 0), 0u) << error;
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"d.png"});
}

}  // namespace
