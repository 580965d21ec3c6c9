/*
 * Runs a caller's drawing function on a canvas in units of 0.01 mm and stores the result as PNG,
 * SVG or PDF. DibujaEnArchivo checks the format and size, obtains a Qt application, renders into
 * memory and writes the file only when the bytes are complete. MideComoImagen offers the same
 * mapping and resolution without output, so that a caller can measure first, and ImagenAdmisible
 * applies the same size limits without starting Qt.
 */
#include "plataforma/qt/imagen_archivo.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "plataforma/archive.h"
#include "plataforma/error.h"
#include "plataforma/qt/qt_canvas.h"
#include "plataforma/texto.h"

namespace plat {

namespace {

constexpr int kDpi = 96;
constexpr double kDotsPerMeter = kDpi / 0.0254;

enum class Formato { Png, Svg, Pdf, Otro };

Formato FormatoDe(const std::string& ruta) {
    const auto barra = ruta.find_last_of('/');
    const auto punto = ruta.find_last_of('.');
    // A dot before the last slash is part of a folder name, as in "./picture", and gives no
    // extension.
    if (punto == std::string::npos || (barra != std::string::npos && punto < barra))
        return Formato::Otro;
    std::string ext = ruta.substr(punto + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "png") return Formato::Png;
    if (ext == "svg") return Formato::Svg;
    if (ext == "pdf") return Formato::Pdf;
    return Formato::Otro;
}

// 0.01 mm to pixels at 96 dpi, rounded as the canvas converts: 35000 units
// are 1323 pixels.
std::int64_t Pixeles(std::int64_t centesimas) {
    // Adding half the divisor rounds to the nearest pixel for values from zero up, which is all
    // the callers pass. 1000 units (10 mm) give 1340500 / 35000, that is 38 pixels.
    return (centesimas * 1323 + 17500) / 35000;
}

// A QGuiApplication for the length of a call, when the process has none.
// Qt keeps references to argc and argv, hence their static storage; the
// application would also take the locale from the environment.
class AplicacionDeLaLlamada {
  public:
    AplicacionDeLaLlamada() {
        // app_ stays null when the process has an application already, and the destructor then
        // leaves everything as it is.
        if (QCoreApplication::instance() != nullptr) return;
        // Must precede the construction of the application, which reads the variable to choose its
        // platform plugin.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            plataformaPuesta_ = true;
        }
        static int argc = 1;
        static char nombre[] = "vebrin";
        static char* argv[] = {nombre, nullptr};
        // Qt's own notes (a missing runtime folder, font substitutions) mean
        // nothing to the user of a command; only its critical messages pass.
        anterior_ = qInstallMessageHandler(
            [](QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
                if (tipo == QtCriticalMsg || tipo == QtFatalMsg)
                    std::fprintf(stderr, "%s\n", qPrintable(texto));
                (void)contexto;
            });
        const char* actual = std::setlocale(LC_ALL, nullptr);
        // A copy, since the pointer may not survive the next setlocale call.
        const std::string locale = actual != nullptr ? actual : "C";
        app_ = std::make_unique<QGuiApplication>(argc, argv);
        std::setlocale(LC_ALL, locale.c_str());
    }
    ~AplicacionDeLaLlamada() {
        if (!app_) return;
        // The application is destroyed first, while the message filter still applies; the handler
        // and the environment are restored after it.
        app_.reset();
        qInstallMessageHandler(anterior_);
        if (plataformaPuesta_) qunsetenv("QT_QPA_PLATFORM");
    }
    AplicacionDeLaLlamada(const AplicacionDeLaLlamada&) = delete;
    AplicacionDeLaLlamada& operator=(const AplicacionDeLaLlamada&) = delete;

    // Tells a graphical application from a bare QCoreApplication, which cannot draw text. A
    // QApplication also passes, being derived from QGuiApplication.
    static bool Grafica() {
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    }

  private:
    std::unique_ptr<QGuiApplication> app_;
    QtMessageHandler anterior_ = nullptr;
    bool plataformaPuesta_ = false;
};

// Paints the white background and the picture on an active painter.
void Pinta(QPainter& painter, int ancho, int alto, int margen,
           const std::function<void(Canvas&)>& dibuja) {
    // Filled in device pixels, before the canvas sets up its own mapping.
    painter.fillRect(QRect(0, 0, ancho, alto), Qt::white);
    QtCanvas canvas(&painter, false);
    canvas.SetMapMode(MapMode::HiMetric);
    // In this mapping y grows upward, so the top-left corner is the point (-margen, margen).
    // Logical (0, 0) then lies one margin in from the left and the top, and the picture extends
    // down into negative y.
    canvas.SetWindowOrg(Point(-margen, margen));
    dibuja(canvas);
}

}  // namespace

bool ImagenAdmisible(Size tamano, int margen) {
    if (tamano.cx < 0 || tamano.cy < 0 || margen < 0) return false;
    // 2LL widens the sum to 64 bits before it can overflow an int. An empty picture still counts
    // as one pixel per side. DibujaEnArchivo repeats this calculation, so the two must change
    // together.
    const std::int64_t ancho = std::max<std::int64_t>(1, Pixeles(tamano.cx + 2LL * margen));
    const std::int64_t alto = std::max<std::int64_t>(1, Pixeles(tamano.cy + 2LL * margen));
    return ancho <= kLadoMaximoImagen && alto <= kLadoMaximoImagen &&
           ancho * alto <= kPixelesMaximosImagen;
}

// Text measured here matches what DibujaEnArchivo will draw because the image has the same dots
// per metre and the canvas the same mapping. One pixel is enough, as the image is thrown away.
bool MideComoImagen(const std::function<void(Canvas&)>& mide, std::string& error) {
    AplicacionDeLaLlamada aplicacion;
    if (!AplicacionDeLaLlamada::Grafica()) {
        error = "No se puede dibujar la imagen sin una aplicación gráfica de Qt.";
        return false;
    }
    QImage imagen(1, 1, QImage::Format_RGB32);
    imagen.setDotsPerMeterX(static_cast<int>(std::lround(kDotsPerMeter)));
    imagen.setDotsPerMeterY(static_cast<int>(std::lround(kDotsPerMeter)));
    QPainter painter(&imagen);
    QtCanvas canvas(&painter, false);
    canvas.SetMapMode(MapMode::HiMetric);
    mide(canvas);
    return true;
}

bool DibujaEnArchivo(const std::string& ruta, Size tamano, int margen,
                     const std::function<void(Canvas&)>& dibuja, std::string& error) {
    const Formato formato = FormatoDe(ruta);
    if (formato == Formato::Otro) {
        error = "Formato de imagen no reconocido: use .png, .svg o .pdf.";
        return false;
    }
    if (tamano.cx < 0 || tamano.cy < 0 || margen < 0) {
        error = "El tamaño de la imagen no es válido.";
        return false;
    }
    const std::int64_t ancho = std::max<std::int64_t>(1, Pixeles(tamano.cx + 2LL * margen));
    // The margin counts on both sides: a 10 mm picture with 5 mm margins is 2000 units, or 76
    // pixels.
    const std::int64_t alto = std::max<std::int64_t>(1, Pixeles(tamano.cy + 2LL * margen));
    if (ancho > kLadoMaximoImagen || alto > kLadoMaximoImagen ||
        ancho * alto > kPixelesMaximosImagen) {
        error = "La imagen es demasiado grande: " + FormatInt(ancho) + " × " + FormatInt(alto) +
                " píxeles (el máximo es " + FormatInt(kLadoMaximoImagen) + " × " +
                FormatInt(kLadoMaximoImagen) + " y " + FormatInt(kPixelesMaximosImagen) +
                " píxeles en total).";
        return false;
    }
    // Narrowed only after the limits above have been checked in 64 bits.
    const int w = static_cast<int>(ancho);
    const int h = static_cast<int>(alto);

    // Declared before the images, devices and painters below, so that it is destroyed after them.
    AplicacionDeLaLlamada aplicacion;
    if (!AplicacionDeLaLlamada::Grafica()) {
        error = "No se puede dibujar la imagen sin una aplicación gráfica de Qt.";
        return false;
    }

    const std::string fallo = "No se ha podido generar la imagen.";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (formato) {
        case Formato::Png: {
            QImage imagen(w, h, QImage::Format_RGB32);
            if (imagen.isNull()) {
                error = fallo;
                return false;
            }
            imagen.setDotsPerMeterX(static_cast<int>(std::lround(kDotsPerMeter)));
            imagen.setDotsPerMeterY(static_cast<int>(std::lround(kDotsPerMeter)));
            {
                // This block ends the painter before the image is saved.
                QPainter painter(&imagen);
                if (!painter.isActive()) {
                    error = fallo;
                    return false;
                }
                Pinta(painter, w, h, margen, dibuja);
            }
            if (!imagen.save(&buffer, "PNG")) {
                error = fallo;
                return false;
            }
            break;
        }
        case Formato::Svg: {
            QSvgGenerator svg;
            svg.setOutputDevice(&buffer);
            // Matches the resolution of the PNG, so that the same drawing takes the same number of
            // pixels.
            svg.setResolution(kDpi);
            svg.setSize(QSize(w, h));
            svg.setViewBox(QRect(0, 0, w, h));
            QPainter painter;
            if (!painter.begin(&svg)) {
                error = fallo;
                return false;
            }
            Pinta(painter, w, h, margen, dibuja);
            // Ending the painter makes the generator write its document into the buffer, which is
            // checked for emptiness further down.
            painter.end();
            break;
        }
        case Formato::Pdf: {
            QPdfWriter pdf(&buffer);
            pdf.setResolution(kDpi);
            // Without margins the drawing origin is the corner of the page, as in the other
            // formats.
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            // The page is exactly the picture: 96 pixels make 25.4 mm. ExactMatch keeps Qt from
            // replacing the size with a standard paper size close to it.
            pdf.setPageSize(QPageSize(QSizeF(w * 25.4 / kDpi, h * 25.4 / kDpi),
                                      QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
            QPainter painter;
            if (!painter.begin(&pdf)) {
                error = fallo;
                return false;
            }
            Pinta(painter, w, h, margen, dibuja);
            // The PDF is completed when painting ends, so a failure can still show up here.
            if (!painter.end()) {
                error = fallo;
                return false;
            }
            break;
        }
        // Already refused at the top; the case only completes the switch.
        case Formato::Otro:
            break;
    }
    buffer.close();
    if (bytes.isEmpty()) {
        error = fallo;
        return false;
    }
    try {
        // Reached only with a complete picture in memory, so the failures reported above leave an
        // existing file untouched.
        WriteFileAtomically(ruta, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    } catch (const ArchiveError& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace plat
