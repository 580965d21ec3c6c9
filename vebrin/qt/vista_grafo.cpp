/*
 * Joins a document view's controller to Qt: input events become calls on vista_, and vista_ calls
 * back through the SuperficieVista methods to scroll, repaint, report texts and use the clipboard.
 * Scroll positions and sizes are in pixels, with the scroll bars as the only store of the
 * position. Painting, by contrast, is pulled: changes merely schedule an update, and paintEvent
 * redraws from the controller. After input that may alter command states, Cambio notifies the
 * owner through alCambiar.
 */
#include "vebrin/qt/vista_grafo.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSvgGenerator>

#include "plataforma/qt/imagen_archivo.h"
#include "vebrin/portapapeles.h"
#include "vebrin/qt/cursor_espera.h"

namespace {

// Fractions are cut off, not rounded: (12.9, 7.2) becomes (12, 7).
plat::Point Punto(const QPointF& p) {
    return {static_cast<int>(p.x()), static_cast<int>(p.y())};
}

// QByteArray copies the bytes here, so the vector may be destroyed afterwards.
QByteArray Bytes(const std::vector<std::uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

}  // namespace

// vista_ is declared after doc_ and so may bind to it, but it receives this surface before dc_
// exists. OnInitialUpdate therefore comes last, when the canvas, the viewport settings and the
// observer are ready.
VistaGrafo::VistaGrafo(std::shared_ptr<CVebrinDoc> doc, QWidget* padre)
    : QAbstractScrollArea(padre),
      doc_(std::move(doc)),
      imagen_(1, 1, QImage::Format_RGB32),
      vista_(*doc_, *this) {
    // Converts dots per inch to dots per metre: at 96 dpi, 96 / 0.0254 is 3779.5, rounded to 3780.
    const double porMetro = 1 / 0.0254;
    imagen_.setDotsPerMeterX(static_cast<int>(std::lround(logicalDpiX() * porMetro)));
    imagen_.setDotsPerMeterY(static_cast<int>(std::lround(logicalDpiY() * porMetro)));
    // This painter stays open on the one-pixel image for the life of the view, so Dc() is
    // available outside paint events too.
    pintor_.begin(&imagen_);
    dc_ = std::make_unique<plat::QtCanvas>(&pintor_, false);
    // Without tracking, Qt would report moves only while a button is held.
    viewport()->setMouseTracking(true);
    // Qt no longer erases the background, so paintEvent has to cover the whole viewport itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    observador_ = doc_->AnadeObservador([this] { Repinta(); });
    vista_.OnInitialUpdate();
}

// The observer captured this object and must go while the document may outlive the view. The
// canvas is released before its painter ends, and the painter ends before the image is destroyed.
VistaGrafo::~VistaGrafo() {
    doc_->QuitaObservador(observador_);
    dc_.reset();
    pintor_.end();
}

plat::Point VistaGrafo::PosicionScroll() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void VistaGrafo::PonTamanoScroll(plat::Size pixeles) {
    tamano_ = pixeles;
    AjustaBarras();
}

// Content 2000 wide in a viewport of 800 gives a range of 0 to 1200, a page of 800 and a step of
// 80. Content smaller than the viewport gives 0 to 0, so there is nothing to scroll; the lower
// limit of 1 keeps steps usable in a tiny window.
void VistaGrafo::AjustaBarras() {
    const QSize v = viewport()->size();
    struct Barra {
        QScrollBar* barra;
        int total;
        int pagina;
    };
    for (const Barra& b : {Barra{horizontalScrollBar(), tamano_.cx, v.width()},
                           Barra{verticalScrollBar(), tamano_.cy, v.height()}}) {
        b.barra->setRange(0, std::max(0, b.total - b.pagina));
        b.barra->setPageStep(std::max(1, b.pagina));
        b.barra->setSingleStep(std::max(1, b.pagina / 10));
    }
}

// QScrollBar limits the value to its range, so overshooting stops at the edge.
void VistaGrafo::DesplazaPor(plat::Size pixeles) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + pixeles.cx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + pixeles.cy);
}

void VistaGrafo::Repinta() {
    viewport()->update();
}

void VistaGrafo::TextoPanel(int panel, const std::string& texto) {
    if (alPanel) alPanel(panel, texto);
}

void VistaGrafo::Cambio() {
    if (alCambiar) alCambiar();
}

void VistaGrafo::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    const plat::Point s = PosicionScroll();
    // The content's rectangle in viewport coordinates: scrolled by (100, 50), it starts at (-100,
    // -50).
    const QRect area(-s.x, -s.y, tamano_.cx, tamano_.cy);
    // Outside the scrollable area: a grey diagonal cross hatch.
    p.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    p.fillRect(viewport()->rect(),
               QBrush(palette().color(QPalette::Disabled, QPalette::Text), Qt::DiagCrossPattern));
    p.fillRect(area, Qt::white);
    // Limits drawing to the part of the content that needs repainting; the shift that follows lets
    // OnDraw work in unscrolled coordinates.
    p.setClipRect(area.intersected(e->rect()));
    p.translate(-s.x, -s.y);
    {
        plat::QtCanvas dc(&p, false);
        vista_.OnDraw(&dc);
    }
    // The selection rectangle is drawn in viewport coordinates, like the mouse points handed to
    // the controller, so the scroll shift and the clip are removed first.
    p.resetTransform();
    p.setClipping(false);
    plat::Rect r;
    if (vista_.RectanguloSeleccion(r)) {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(r.left, r.top, r.Width(), r.Height()));
    }
}

void VistaGrafo::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        vista_.OnLButtonDown(Punto(e->position()));
    else if (e->button() == Qt::RightButton)
        vista_.OnRButtonDown();
    Cambio();
}

void VistaGrafo::mouseMoveEvent(QMouseEvent* e) {
    // Cambio is not called here, so the commands are not re-evaluated on each movement.
    vista_.OnMouseMove(Punto(e->position()));
}

void VistaGrafo::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    vista_.OnLButtonUp(Punto(e->position()));
    Cambio();
}

void VistaGrafo::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Left:
            vista_.OnKeyDown(CVebrinView::Tecla::Izquierda);
            break;
        case Qt::Key_Up:
            vista_.OnKeyDown(CVebrinView::Tecla::Arriba);
            break;
        case Qt::Key_Right:
            vista_.OnKeyDown(CVebrinView::Tecla::Derecha);
            break;
        case Qt::Key_Down:
            vista_.OnKeyDown(CVebrinView::Tecla::Abajo);
            break;
        case Qt::Key_Escape:
            vista_.OnKeyDown(CVebrinView::Tecla::Escape);
            break;
        default:
            // Other keys keep Qt's usual handling and return before Cambio; the arrows never reach
            // the base class, so they do not scroll by its rules.
            QAbstractScrollArea::keyPressEvent(e);
            return;
    }
    Cambio();
}

void VistaGrafo::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    AjustaBarras();
}

void VistaGrafo::scrollContentsBy(int, int) {
    // paintEvent takes the offset from the scroll bars, so a full repaint is enough.
    viewport()->update();
}

bool VistaGrafo::PonDatos(const std::vector<std::uint8_t>& datos) {
    QClipboard* c = QGuiApplication::clipboard();
    if (!c) return false;
    auto* m = new QMimeData;
    // What else the clipboard holds stays. Taking it from another program
    // would mean converting every format it offers, so only the editor's own
    // picture is kept.
    if (c->ownsClipboard()) {
        if (const QMimeData* antes = c->mimeData()) {
            // The picture is carried over as image data, which is why Qt's internal image format
            // is skipped in the loop below. All copying comes before setMimeData, which replaces
            // the old contents and takes ownership of the new object.
            if (antes->hasImage()) m->setImageData(antes->imageData());
            for (const QString& f : antes->formats())
                if (f != portapapeles::kMime && f != "application/x-qt-image")
                    m->setData(f, antes->data(f));
        }
    }
    m->setData(portapapeles::kMime, Bytes(datos));
    c->setMimeData(m);
    return true;
}

// Returns -1 without a clipboard, 0 when it lacks the editor's format and 1 on success; datos is
// changed only in the last case.
int VistaGrafo::TomaDatos(std::vector<std::uint8_t>& datos) {
    QClipboard* c = QGuiApplication::clipboard();
    if (!c) return -1;
    const QMimeData* m = c->mimeData();
    if (!m || !m->hasFormat(portapapeles::kMime)) return 0;
    const QByteArray b = m->data(portapapeles::kMime);
    datos.assign(b.begin(), b.end());
    return 1;
}

bool VistaGrafo::HayDatos() const {
    QClipboard* c = QGuiApplication::clipboard();
    const QMimeData* m = c ? c->mimeData() : nullptr;
    return m && m->hasFormat(portapapeles::kMime);
}

// Calls dibuja twice, once for pixels and once for SVG, so it must give the same picture each
// time. The clipboard is emptied first, so graph data and picture can share it only if PonImagen
// runs before PonDatos.
bool VistaGrafo::PonImagen(plat::Size pixeles, const std::function<void(plat::Canvas&)>& dibuja) {
    QClipboard* c = QGuiApplication::clipboard();
    if (!c) return false;
    CursorEspera espera;
    c->clear();
    const int w = pixeles.cx, h = pixeles.cy;
    // Widening before the product matters: 50000 by 50000 is 2500000000, more than a 32-bit int
    // holds.
    if (w <= 0 || h <= 0 || w > plat::kLadoMaximoImagen || h > plat::kLadoMaximoImagen ||
        static_cast<long long>(w) * h > plat::kPixelesMaximosImagen)
        return false;
    QImage imagen(w, h, QImage::Format_RGB32);
    if (imagen.isNull()) return false;
    // Gives the picture the window's resolution, so sizes that depend on it come out as on screen.
    imagen.setDotsPerMeterX(imagen_.dotsPerMeterX());
    imagen.setDotsPerMeterY(imagen_.dotsPerMeterY());
    imagen.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read; the canvas, declared later, goes
        // first.
        QPainter p(&imagen);
        p.setClipRect(0, 0, w, h);
        plat::QtCanvas dc(&p, false);
        dibuja(dc);
    }
    const std::vector<std::uint8_t> dib = portapapeles::BloqueDIB(w, h, [&imagen](int x, int y) {
        const QRgb q = imagen.pixel(x, y);
        return plat::Rgb(static_cast<std::uint8_t>(qRed(q)), static_cast<std::uint8_t>(qGreen(q)),
                         static_cast<std::uint8_t>(qBlue(q)));
    });
    // The same picture as vectors, for programs that take SVG.
    QByteArray svg;
    {
        // Leaving this block ends the painter, which completes the SVG in the buffer before svg is
        // used.
        QBuffer buffer(&svg);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator gen;
        gen.setOutputDevice(&buffer);
        gen.setSize(QSize(w, h));
        gen.setViewBox(QRect(0, 0, w, h));
        gen.setResolution(imagen_.logicalDpiX());
        gen.setTitle("Vebrin");
        QPainter p(&gen);
        p.fillRect(QRect(0, 0, w, h), Qt::white);
        p.setClipRect(0, 0, w, h);
        plat::QtCanvas dc(&p, false);
        dibuja(dc);
    }
    auto* m = new QMimeData;
    m->setImageData(imagen);
    m->setData("image/bmp", Bytes(portapapeles::FicheroBMP(dib)));
    m->setData("image/svg+xml", svg);
    c->setMimeData(m);
    return true;
}
