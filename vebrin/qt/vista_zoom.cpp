#include "vebrin/qt/vista_zoom.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

VistaZoom::VistaZoom(DialogoZoom& modelo, QWidget* padre) : QDialog(padre), modelo_(modelo) {
    setWindowTitle(DialogoZoom::kTitulo);
    valor_ = new QLineEdit(QString::number(modelo_.valor), this);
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
