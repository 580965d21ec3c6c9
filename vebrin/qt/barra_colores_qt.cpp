/*
 * Lays out three buttons that trigger shared actions, and three hidden frames whose geometry tells
 * the model where to paint its swatches. The model is registered as the current colour bar while
 * this window lives, and its change callback schedules a repaint.
 */
#include "vebrin/qt/barra_colores_qt.h"

#include <QAction>
#include <QFrame>
#include <QPainter>
#include <QPushButton>

#include "plataforma/qt/qt_canvas.h"

namespace {

// Dialog units of the bar's layout turned into pixels of the window's font.
QRect Unidades(const QFontMetrics& fm, int x, int y, int w, int h) {
    // Four horizontal units make one average character width and eight vertical ones a line
    // height: at 8 pixels per character, 21 units give 42 pixels.
    const int bx = std::max(1, fm.averageCharWidth());
    const int by = std::max(1, fm.height());
    return QRect(x * bx / 4, y * by / 8, w * bx / 4, h * by / 8);
}

// QRect::right() is the last pixel inside, so one is added to get an exclusive edge: left 10 and
// width 5 give 15.
plat::Rect Rect(const QRect& r) {
    return plat::Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

}  // namespace

VentanaBarraColores::VentanaBarraColores(QAction* cpu, QAction* tapi, QAction* cputapi,
                                         QWidget* padre)
    : QWidget(padre) {
    const QFontMetrics fm(font());
    struct Control {
        const char* texto;
        QAction* accion;
        int y;
    };
    const Control controles[] = {{"CPU", cpu, 7}, {"IAPB", tapi, 22}, {"C/I", cputapi, 37}};
    for (int k = 0; k < 3; ++k) {
        const Control& c = controles[k];
        auto* b = new QPushButton(c.texto, this);
        b->setGeometry(Unidades(fm, 1, c.y, 21, 12).adjusted(0, 0, 8, 2));
        b->setToolTip(c.accion->toolTip());
        b->setStatusTip(c.accion->statusTip());
        b->setEnabled(c.accion->isEnabled());
        QAction* a = c.accion;
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        // Keeps the button in step with its action; with `b` as context the connection ends when
        // the button is destroyed.
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        botones_[k] = b;
        auto* m = new QFrame(this);
        // The shift of 8 matches the 8 pixels added to the button's width.
        m->setGeometry(Unidades(fm, 28, c.y, 19, 12).translated(8, 0).adjusted(0, 0, 0, 2));
        m->hide();
        marcos_[k] = m;
    }
    const QRect ultimo = marcos_[2]->geometry();
    setMinimumSize(ultimo.right() + 6, ultimo.bottom() + 8);
    modelo_.alCambiar = [this] { update(); };
    BarraColores::PonActual(&modelo_);
}

VentanaBarraColores::~VentanaBarraColores() {
    // A bar registered later must stay current, so the pointer is cleared only if it is still this
    // one.
    if (BarraColores::Actual() == &modelo_) BarraColores::PonActual(nullptr);
}

void VentanaBarraColores::paintEvent(QPaintEvent*) {
    QPainter p(this);
    plat::QtCanvas dc(&p, false);
    modelo_.OnPaint(dc, Rect(marcos_[0]->geometry()), Rect(marcos_[1]->geometry()),
                    Rect(marcos_[2]->geometry()));
}
