/*
 * Fills a three-column grid with fixed texts and two measured values. The figures for memory and
 * disk are read once, during construction, and do not change while the box is open.
 */
#include "vebrin/qt/acerca_qt.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "vebrin/acerca.h"

DialogoAcerca::DialogoAcerca(QWidget* padre) : QDialog(padre) {
    setWindowTitle(acerca::kTitulo);
    auto* icono = new QLabel(this);
    icono->setPixmap(QIcon(":/vebrin/vebrin.svg").pixmap(48, 48));
    auto* dibujo = new QLabel(this);
    dibujo->setPixmap(QIcon(":/vebrin/application-x-vebrin.svg").pixmap(96, 96));
    std::uint64_t bytes = 0;
    // The condition runs first and fills `bytes` before the text is made from it. The temporary
    // string behind c_str() lives until the whole expression ends, by which time the label has its
    // own copy.
    memoria_ = new QLabel(
        acerca::MemoriaLibre(bytes) ? acerca::TextoMemoria(bytes).c_str() : acerca::kNoDisponible,
        this);
    memoria_->setObjectName("1027");
    disco_ = new QLabel(QString::fromStdString(acerca::CampoDisco()), this);
    disco_->setObjectName("1028");
    auto* botones = new QDialogButtonBox(this);
    botones->addButton(acerca::kAceptar, QDialogButtonBox::AcceptRole);
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* r = new QGridLayout(this);
    // The icon spans three rows, beside the version, rights and author lines.
    r->addWidget(icono, 0, 0, 3, 1, Qt::AlignTop);
    auto* version = new QLabel(acerca::kVersion, this);
    QFont negrita = version->font();
    negrita.setBold(true);
    version->setFont(negrita);
    r->addWidget(version, 0, 1, 1, 2);
    r->addWidget(new QLabel(acerca::kDerechos, this), 1, 1, 1, 2);
    r->addWidget(new QLabel(acerca::kAutor, this), 2, 1, 1, 2);
    r->addWidget(dibujo, 3, 1, 1, 2, Qt::AlignCenter);
    r->addWidget(new QLabel(acerca::kMemoria, this), 4, 1);
    r->addWidget(memoria_, 4, 2);
    r->addWidget(new QLabel(acerca::kDisco, this), 5, 1);
    r->addWidget(disco_, 5, 2);
    r->addWidget(botones, 6, 0, 1, 3);
}
