/*
 * Shows the zoom, colour and font models as modal Qt dialogs. Each Ejecuta function casts the
 * model it is given to its concrete type, fills a dialog from it, runs it and answers Ok or
 * Cancel. The colour and font models are written once the user has accepted. The zoom model is
 * written at each attempt to accept, because its own OnOK decides whether the dialog may close.
 */
#include "vebrin/qt/vista_zoom.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <cmath>
#include <cstdint>

VistaZoom::VistaZoom(DialogoZoom& modelo, QWidget* padre) : QDialog(padre), modelo_(modelo) {
    setWindowTitle(DialogoZoom::kTitulo);
    valor_ = new QLineEdit(QString::number(modelo_.valor), this);
    // The pattern also lets empty text through, so accept() still has to deal with a field that
    // holds no number.
    valor_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), valor_));
    valor_->setToolTip(DialogoZoom::kAyuda);
    valor_->selectAll();
    auto* botones = new QDialogButtonBox(this);
    botones->addButton("OK", QDialogButtonBox::AcceptRole);
    botones->addButton("Cancel", QDialogButtonBox::RejectRole);
    connect(botones, &QDialogButtonBox::accepted, this, &VistaZoom::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &VistaZoom::reject);
    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(new QLabel(DialogoZoom::kEtiqueta, this), 0, 0);
    rejilla->addWidget(valor_, 0, 1);
    rejilla->addWidget(botones, 1, 0, 1, 2);
}

void VistaZoom::accept() {
    bool ok = false;
    const int v = valor_->text().trimmed().toInt(&ok);
    // Empty text or a number too big for int leaves ok false and becomes 0, which OnOK rejects;
    // the dialog then stays open with the text selected for retyping.
    modelo_.valor = ok ? v : 0;
    if (!modelo_.OnOK()) {
        valor_->setFocus();
        valor_->selectAll();
        return;
    }
    QDialog::accept();
}

plat::Answer EjecutaZoom(plat::DialogModel& modelo, QWidget* padre) {
    VistaZoom v(static_cast<DialogoZoom&>(modelo), padre);
    return v.exec() == QDialog::Accepted ? plat::Answer::Ok : plat::Answer::Cancel;
}

plat::Answer EjecutaColor(plat::DialogModel& modelo, QWidget* padre) {
    auto& m = static_cast<DialogoColor&>(modelo);
    const QColor inicial(plat::RedOf(m.color), plat::GreenOf(m.color), plat::BlueOf(m.color));
    const QColor c = QColorDialog::getColor(inicial, padre);
    // Cancelling yields an invalid colour, so the model keeps the one it had.
    if (!c.isValid()) return plat::Answer::Cancel;
    m.color = plat::Rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                        static_cast<std::uint8_t>(c.blue()));
    return plat::Answer::Ok;
}

namespace {

// The node font's height before zooming is in eighths of its 0.01 mm height:
// the dialog shows the points it has at 100 %.
constexpr double kPuntosPorUnidad = 8 * 72 / 2540.0;

}  // namespace

plat::Answer EjecutaFuente(plat::DialogModel& modelo, QWidget* padre) {
    auto& m = static_cast<DialogoFuente&>(modelo);
    QFont f(QString::fromStdString(m.fuente.face));
    // The height may have either sign: -48 gives 48 * 0.2268, about 10.9 points. The floor of 1
    // keeps the size positive, as Qt requires.
    f.setPointSizeF(std::max(1.0, std::abs(m.fuente.height) * kPuntosPorUnidad));
    f.setWeight(static_cast<QFont::Weight>(std::clamp(m.fuente.weight, 100, 900)));
    f.setItalic(m.fuente.italic);
    f.setUnderline(m.fuente.underline);
    f.setStrikeOut(m.fuente.strikeOut);
    bool ok = false;
    const QFont elegida =
        QFontDialog::getFont(&ok, f, padre, "Tipo de letra", QFontDialog::ScalableFonts);
    if (!ok) return plat::Answer::Cancel;
    m.fuente.face = elegida.family().toStdString();
    // The inverse of the conversion above: 12 points / 0.2268 = 52.9, rounded to 53 and stored as
    // -53. A tiny font still gets a height of at least one unit.
    m.fuente.height =
        -std::max(1, static_cast<int>(std::lround(elegida.pointSizeF() / kPuntosPorUnidad)));
    m.fuente.width = 0;
    m.fuente.weight = elegida.weight();
    m.fuente.italic = elegida.italic();
    m.fuente.underline = elegida.underline();
    m.fuente.strikeOut = elegida.strikeOut();
    return plat::Answer::Ok;
}
