/*
 * Turns box plots and scatter plots into PNG or SVG files with Qt Charts. Each EscribeDiagrama
 * overload hands a chart-building function to Escribe, which checks the extension and the size and
 * makes sure that a QApplication exists before it runs that function. Pinta then puts the chart in
 * a scene, renders it in memory and passes the finished bytes to WriteFileAtomically. The failures
 * they detect come back as false with a message in error.
 */
#include "plataforma/qt/diagramas.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QGraphicsScene>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QSvgGenerator>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBoxPlotSeries>
#include <QtCharts/QBoxSet>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

#include "plataforma/archive.h"
#include "plataforma/error.h"

namespace plat {

// A QApplication made here, and what was changed to make it.
struct AplicacionDeDiagramas::Datos {
    std::unique_ptr<QApplication> app;
    QtMessageHandler anterior = nullptr;
    bool plataformaPuesta = false;
};

AplicacionDeDiagramas::AplicacionDeDiagramas() {
    // With an application already running, d_ stays null, which tells the destructor that there is
    // nothing to undo. This is also how nested instances share the outermost one's application.
    if (QCoreApplication::instance() != nullptr) return;
    d_ = std::make_unique<Datos>();
    // Qt chooses its platform plugin while the application is constructed, so the variable must be
    // set before that. A value chosen by the user is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        d_->plataformaPuesta = true;
    }
    // Qt keeps references to argc and argv.
    static int argc = 1;
    static char nombre[] = "vebrin";
    static char* argv[] = {nombre, nullptr};
    // Qt's notes (a missing runtime folder, font substitutions) mean nothing
    // to the user of a command; only its critical messages pass.
    d_->anterior =
        qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
            if (tipo == QtCriticalMsg || tipo == QtFatalMsg)
                std::fprintf(stderr, "%s\n", qPrintable(texto));
        });
    // The application takes the locale from the environment; numbers keep C.
    const char* actual = std::setlocale(LC_ALL, nullptr);
    // Copied because the next setlocale call may overwrite the string that the pointer refers to.
    const std::string locale = actual != nullptr ? actual : "C";
    d_->app = std::make_unique<QApplication>(argc, argv);
    std::setlocale(LC_ALL, locale.c_str());
}

AplicacionDeDiagramas::~AplicacionDeDiagramas() {
    if (!d_) return;
    // Undone in reverse order: the application closes while the message filter is still in place,
    // and only then do the previous handler and the environment come back.
    d_->app.reset();
    qInstallMessageHandler(d_->anterior);
    if (d_->plataformaPuesta) qunsetenv("QT_QPA_PLATFORM");
}

namespace {

constexpr int kDpi = 96;

// Ten colours told apart on screen and on paper (0x00RRGGBB).
constexpr unsigned kPaleta[] = {0x1F77B4, 0xD62728, 0x2CA02C, 0xFF7F0E, 0x9467BD,
                                0x8C564B, 0xE377C2, 0x17BECF, 0xBCBD22, 0x7F7F7F};

constexpr QScatterSeries::MarkerShape kFormas[] = {
    QScatterSeries::MarkerShapeCircle,   QScatterSeries::MarkerShapeRectangle,
    QScatterSeries::MarkerShapeTriangle, QScatterSeries::MarkerShapeRotatedRectangle,
    QScatterSeries::MarkerShapeStar,     QScatterSeries::MarkerShapePentagon};

// The palette values carry no alpha; this QColor constructor ignores it and gives an opaque
// colour.
QColor Color(std::size_t k) {
    return QColor(static_cast<QRgb>(ColorDeSerie(k)));
}

QFont Fuente(double puntos, bool negrita = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

QString Texto(const std::string& s) {
    return QString::fromStdString(s);
}

// A category label on several lines, one per option: the axis labels are
// rich text.
QString Renglones(const std::string& nombre) {
    // Escaping comes first, or the inserted <br> would itself be escaped and shown as text. "A --x
    // --y" becomes "A<br>--x<br>--y".
    return Texto(nombre).toHtmlEscaped().replace(QStringLiteral(" --"), QStringLiteral("<br>--"));
}

enum class Formato { Png, Svg, Otro };

Formato FormatoDe(const std::string& ruta) {
    const auto barra = ruta.find_last_of('/');
    const auto punto = ruta.find_last_of('.');
    // A dot before the last slash belongs to a folder name: "v1.2/plot" has no extension.
    if (punto == std::string::npos || (barra != std::string::npos && punto < barra))
        return Formato::Otro;
    std::string ext = ruta.substr(punto + 1);
    // std::tolower is undefined for negative values, which a plain char can hold in UTF-8 paths.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "png") return Formato::Png;
    if (ext == "svg") return Formato::Svg;
    return Formato::Otro;
}

// The chart is returned without an owner; the scene in Pinta takes it over.
QChart* Grafico(const std::string& titulo) {
    auto* chart = new QChart;
    // The chart is painted once, right after layout, so an animation would be caught partway.
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setLocalizeNumbers(false);
    chart->setTitle(Texto(titulo));
    chart->setTitleFont(Fuente(13, true));
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(Qt::white);
    chart->setMargins(QMargins(8, 8, 16, 8));
    return chart;
}

void Eje(QAbstractAxis* eje, const std::string& titulo) {
    eje->setTitleText(Texto(titulo));
    eje->setTitleFont(Fuente(11, true));
    eje->setLabelsFont(Fuente(10));
    eje->setGridLineColor(QColor(0xDD, 0xDD, 0xDD));
}

// A round step (1, 2, 2.5 or 5 times a power of ten) for about five
// intervals over `rango`.
double Paso(double rango) {
    // Written as a negation so that NaN is caught along with zero and negative ranges, for which
    // the logarithm below has no use.
    if (!(rango > 0)) return 0.1;
    const double bruto = rango / 5;
    // The power of ten at or below the raw step leaves a factor from 1 up to 10. A range of 12
    // gives a raw step of 2.4, a power of 1 and a step of 2.5.
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    for (double m : {1.0, 2.0, 2.5, 5.0})
        if (m * potencia >= bruto) return m * potencia;
    // Reached when the factor is above 5: a range of 30 has a raw step of 6 and gets a step of 10.
    return 10 * potencia;
}

// An axis of whole numbers over [minimo, maximo], widened to round ticks.
QValueAxis* EjeEntero(const std::string& titulo, double minimo, double maximo) {
    auto* eje = new QValueAxis;
    Eje(eje, titulo);
    // Steps of whole numbers only: "%d" would show 0.5 as 0.
    double paso = std::max(1.0, Paso(maximo - minimo));
    // Below 10 the only fractional step left is 2.5, which becomes 2; larger steps such as 25 are
    // whole already.
    if (paso < 10 && paso != std::floor(paso)) paso = std::floor(paso);
    // Both ends move outward to multiples of the step. For 3 to 15 the step is 2 and the axis runs
    // from 2 to 16. The maximum in the next line keeps at least one interval when both limits fall
    // on the same tick.
    const double inicio = std::floor(minimo / paso) * paso;
    const double fin = std::max(inicio + paso, std::ceil(maximo / paso) * paso);
    eje->setRange(inicio, fin);
    eje->setTickType(QValueAxis::TicksDynamic);
    eje->setTickAnchor(inicio);
    eje->setTickInterval(paso);
    eje->setLabelFormat(QStringLiteral("%d"));
    return eje;
}

// Lays the chart out at `ancho` x `alto` and paints it into the file's bytes.
bool Pinta(const std::string& ruta, QChart* chart, int ancho, int alto, std::string& error) {
    const Formato formato = FormatoDe(ruta);
    const std::string fallo = "No se ha podido generar el diagrama «" + ruta + "».";
    QGraphicsScene escena;
    // The scene now owns the chart and deletes it on every way out of this function.
    escena.addItem(chart);
    chart->setGeometry(QRectF(0, 0, ancho, alto));
    escena.setSceneRect(QRectF(0, 0, ancho, alto));
    // The layout of the chart is done by posted events.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QRectF zona(0, 0, ancho, alto);
    // Escribe has already refused unknown extensions, so the other branch is SVG.
    if (formato == Formato::Png) {
        QImage imagen(ancho, alto, QImage::Format_RGB32);
        // QImage is null when its memory cannot be allocated.
        if (imagen.isNull()) {
            error = fallo;
            return false;
        }
        // 96 dots per inch are 3779.5 per metre, stored as 3780. Font sizes are in points, so this
        // resolution decides how many pixels the text takes.
        const int dpm = static_cast<int>(std::lround(kDpi / 0.0254));
        imagen.setDotsPerMeterX(dpm);
        imagen.setDotsPerMeterY(dpm);
        imagen.fill(Qt::white);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&imagen);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            escena.render(&painter, zona, zona);
        }
        if (!imagen.save(&buffer, "PNG")) {
            error = fallo;
            return false;
        }
    } else {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        // The same resolution as the PNG, so that text keeps the same proportion to the chart in
        // both formats.
        svg.setResolution(kDpi);
        svg.setSize(QSize(ancho, alto));
        svg.setViewBox(QRect(0, 0, ancho, alto));
        svg.setTitle(chart->title());
        QPainter painter;
        if (!painter.begin(&svg)) {
            error = fallo;
            return false;
        }
        // An SVG starts with no background, unlike the image filled with white above.
        painter.fillRect(zona, Qt::white);
        escena.render(&painter, zona, zona);
        // The generator writes its document when painting ends, so this must come before the
        // buffer is closed and its size is checked.
        painter.end();
    }
    buffer.close();
    if (bytes.isEmpty()) {
        error = fallo;
        return false;
    }
    try {
        // The whole picture is in memory by now, so the rendering failures above return before the
        // target is touched.
        WriteFileAtomically(ruta, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    } catch (const ArchiveError& e) {
        error = e.what();
        return false;
    }
    return true;
}

// The checks every plot makes, then `haz` builds the chart to paint.
bool Escribe(const std::string& ruta, int ancho, int alto, std::string& error,
             const std::function<QChart*()>& haz) {
    // The format and size are checked first, so that a bad request does not start Qt.
    if (FormatoDe(ruta) == Formato::Otro) {
        error = "Formato de diagrama no reconocido en «" + ruta + "»: use .png o .svg.";
        return false;
    }
    if (ancho < 1 || alto < 1 || ancho > 20000 || alto > 20000) {
        error = "El tamaño del diagrama no es válido.";
        return false;
    }
    // Declared here so that it outlives the scene, chart and painters, which Pinta destroys before
    // returning.
    AplicacionDeDiagramas aplicacion;
    // A process that already runs a QCoreApplication or a QGuiApplication ends up here: Qt allows
    // one application object, and charts need the widgets one.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        error = "No se pueden dibujar diagramas sin una QApplication de Qt.";
        return false;
    }
    return Pinta(ruta, haz(), ancho, alto, error);
}

}  // namespace

unsigned ColorDeSerie(std::size_t k) {
    // The palette repeats after ten: k = 10 has the colour of k = 0.
    return kPaleta[k % std::size(kPaleta)];
}

bool EscribeDiagrama(const std::string& ruta, const DiagramaCajas& d, int ancho, int alto,
                     std::string& error) {
    return Escribe(ruta, ancho, alto, error, [&] {
        QChart* chart = Grafico(d.titulo);
        chart->legend()->hide();
        // Without boxes, the title says so over an empty plot.
        if (d.cajas.empty()) return chart;
        auto* serie = new QBoxPlotSeries;
        serie->setBoxWidth(0.5);
        QStringList categorias;
        // Starting from opposite infinities lets the first box set both limits.
        double minimo = std::numeric_limits<double>::infinity(), maximo = -minimo;
        for (std::size_t k = 0; k < d.cajas.size(); ++k) {
            const Caja& c = d.cajas[k];
            auto* caja = new QBoxSet(c.minimo, c.primerCuartil, c.mediana, c.tercerCuartil,
                                     c.maximo, Texto(c.nombre));
            const QColor color = Color(c.color);
            // The light fill and darker outline come from the same colour, so the median line
            // stays visible inside the box.
            caja->setBrush(color.lighter(160));
            caja->setPen(QPen(color.darker(130), 1.5));
            serie->append(caja);
            // Leaning labels have room for the options on their line.
            categorias << (d.inclinadas ? Texto(c.nombre).toHtmlEscaped() : Renglones(c.nombre));
            minimo = std::min(minimo, c.minimo);
            maximo = std::max(maximo, c.maximo);
        }
        // The series has to be in the chart before axes can be attached to it, and each axis is
        // likewise added before it is attached.
        chart->addSeries(serie);
        auto* ejeX = new QBarCategoryAxis;
        Eje(ejeX, d.ejeX);
        ejeX->append(categorias);
        ejeX->setTruncateLabels(false);
        if (d.inclinadas) ejeX->setLabelsAngle(-45);
        chart->addAxis(ejeX, Qt::AlignBottom);
        serie->attachAxis(ejeX);
        // From 1 (the optimum itself) unless a value lies below it, with round
        // steps from there.
        minimo = std::min(1.0, minimo);
        auto* ejeY = new QValueAxis;
        Eje(ejeY, d.ejeY);
        const double paso = Paso(maximo - minimo);
        // The exact comparison works because std::min returns the constant 1.0 itself when no
        // value lies below it. Otherwise the start goes down to a multiple of the step.
        const double inicio = minimo == 1.0 ? 1.0 : std::floor(minimo / paso) * paso;
        // Room above the highest whisker and below the lowest, so that neither
        // lies on the frame (a box of ratios all 1 would vanish into it).
        const double fin =
            inicio + std::max(1.0, std::ceil((maximo - inicio) / paso + 0.05)) * paso;
        // With a highest value of 1.9 the step is 0.2 and the axis runs from 0.96 to 2.0. With
        // 2.0, which lies on a tick, the 0.05 adds one more step and the end is 2.2. When all
        // values are 1 the step is 0.1 and the range is 0.98 to 1.1.
        ejeY->setRange(inicio - 0.2 * paso, fin);
        ejeY->setTickType(QValueAxis::TicksDynamic);
        // Ticks count from the start value and not from the lower edge, which lies a fifth of a
        // step below it; so 1.00 gets a label.
        ejeY->setTickAnchor(inicio);
        ejeY->setTickInterval(paso);
        ejeY->setLabelFormat(QStringLiteral("%.2f"));
        chart->addAxis(ejeY, Qt::AlignLeft);
        serie->attachAxis(ejeY);
        return chart;
    });
}

bool EscribeDiagrama(const std::string& ruta, const DiagramaDispersion& d, int ancho, int alto,
                     std::string& error) {
    return Escribe(ruta, ancho, alto, error, [&] {
        QChart* chart = Grafico(d.titulo);
        double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
        std::vector<QScatterSeries*> series;
        for (std::size_t k = 0; k < d.series.size(); ++k) {
            auto* s = new QScatterSeries;
            s->setName(Texto(d.series[k].nombre));
            // Shape and colour follow the same index but repeat after six and ten, so a pair of
            // them recurs only every 30 indices.
            s->setMarkerShape(kFormas[d.series[k].color % std::size(kFormas)]);
            s->setMarkerSize(11);
            const QColor color = Color(d.series[k].color);
            s->setColor(color);
            s->setBorderColor(color.darker(140));
            for (const auto& [x, y] : d.series[k].puntos) {
                s->append(x, y);
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
            chart->addSeries(s);
            series.push_back(s);
        }
        // Without points the limits are still infinite and reversed; zeros give both axes the
        // range 0 to 1.
        if (!(x1 >= x0)) x0 = x1 = y0 = y1 = 0;
        // A margin around the points so that none sits on the frame.
        const double mx = std::max(1.0, (x1 - x0) * 0.05), my = std::max(1.0, (y1 - y0) * 0.05);
        // With no series the title stands alone, and returning here avoids creating axes that
        // nothing would own.
        if (series.empty()) return chart;
        // The margin does not take the axis below zero. For x from 10 to 50 the margin is 2, the
        // padded range 8 to 52 has a step of 10, and the axis runs from 0 to 60.
        auto* ejeX = EjeEntero(d.ejeX, std::max(0.0, x0 - mx), x1 + mx);
        auto* ejeY = EjeEntero(d.ejeY, std::max(0.0, y0 - my), y1 + my);
        chart->addAxis(ejeX, Qt::AlignBottom);
        chart->addAxis(ejeY, Qt::AlignLeft);
        // Attaching every series to the same two axes puts them all on one scale.
        for (QScatterSeries* s : series) {
            s->attachAxis(ejeX);
            s->attachAxis(ejeY);
        }
        QLegend* leyenda = chart->legend();
        leyenda->setAlignment(Qt::AlignRight);
        leyenda->setFont(Fuente(10));
        // The legend shows each series' own shape, which is needed to tell series apart once the
        // colours repeat.
        leyenda->setMarkerShape(QLegend::MarkerShapeFromSeries);
        return chart;
    });
}

}  // namespace plat
