/*
 * Ties one MDI window to a document that several windows may share, keeping titles and modified
 * marks in step and guarding unsaved changes. The windows of a document are found by comparing
 * document pointers across the MDI area, and that count decides both the numbering and whether
 * closing asks to save. Each save goes through GuardaEn, whose result also decides whether a close
 * may go on.
 */
#include "vebrin/qt/marco_hijo.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMdiArea>

#include "plataforma/ui.h"
#include "vebrin/qt/cursor_espera.h"
#include "vebrin/qt/dialogo_guardar_como.h"
#include "vebrin/qt/vista_grafo.h"

MarcoHijo::MarcoHijo(std::shared_ptr<CVebrinDoc> doc, const QString& sinTitulo)
    : doc_(std::move(doc)), sinTitulo_(sinTitulo) {
    setAttribute(Qt::WA_DeleteOnClose);
    vista_ = new VistaGrafo(doc_, this);
    setWidget(vista_);
    // Only the modified-flag callback is needed here, so the one for the views is left empty.
    observador_ = doc_->AnadeObservador({}, [this] {
        setWindowModified(doc_->IsModified());
        if (alCambiar) alCambiar();
    });
    TitulaVentanas();
}

MarcoHijo::~MarcoHijo() {
    // The callback captures this window, and the shared document can outlive it.
    doc_->QuitaObservador(observador_);
}

QString MarcoHijo::Ruta() const {
    return QString::fromStdString(doc_->PathName());
}

QString MarcoHijo::Nombre() const {
    const QString ruta = Ruta();
    return ruta.isEmpty() ? sinTitulo_ : QFileInfo(ruta).fileName();
}

std::vector<MarcoHijo*> MarcoHijo::Ventanas() const {
    std::vector<MarcoHijo*> suyas;
    if (QMdiArea* area = mdiArea()) {
        for (QMdiSubWindow* s : area->subWindowList()) {
            auto* m = dynamic_cast<MarcoHijo*>(s);
            if (m && m->doc_ == doc_) suyas.push_back(m);
        }
    } else {
        // Outside an MDI area the window counts as the document's only one.
        suyas.push_back(const_cast<MarcoHijo*>(this));
    }
    return suyas;
}

void MarcoHijo::TitulaVentanas() {
    const std::vector<MarcoHijo*> suyas = Ventanas();
    const QString nombre = Nombre();
    for (std::size_t k = 0; k < suyas.size(); ++k) {
        QString t = nombre;
        if (suyas.size() > 1) t += QString(":%1").arg(k + 1);
        // Qt replaces "[*]" with the modified mark or with nothing; the second of two windows on
        // red.vbn gets "red.vbn:2[*]".
        suyas[k]->setWindowTitle(t + "[*]");
        suyas[k]->setWindowModified(doc_->IsModified());
    }
}

bool MarcoHijo::Guarda() {
    const QString ruta = Ruta();
    return ruta.isEmpty() ? GuardaComo() : GuardaEn(ruta);
}

bool MarcoHijo::GuardaComo() {
    DialogoGuardarComo dialogo;
    dialogo.ruta = Ruta().isEmpty() ? Nombre() + ".vbn" : Ruta();
    if (dialogo.DoModal() != plat::Answer::Ok || dialogo.ruta.isEmpty()) return false;
    return GuardaEn(dialogo.ruta);
}

bool MarcoHijo::GuardaEn(const QString& ruta) {
    std::string mensaje;
    bool guardado;
    {
        CursorEspera espera;
        guardado = doc_->Guardar(ruta.toStdString(), mensaje);
    }
    if (!guardado) {
        plat::Message(mensaje, plat::Buttons::Ok, plat::Icon::Error);
        return false;
    }
    TitulaVentanas();
    if (alGuardar) alGuardar(ruta);
    return true;
}

bool MarcoHijo::PuedeCerrar() {
    if (!doc_->IsModified()) return true;
    switch (plat::CurrentUi().MessageBox(
        "¿Desea guardar los cambios efectuados en " + Nombre().toStdString() + "?", "",
        plat::Buttons::YesNoCancel, plat::Icon::Warning)) {
        case plat::Answer::Yes:
            // A failed or cancelled save returns false, which keeps the window open and the
            // changes in memory.
            return Guarda();
        case plat::Answer::No:
            return true;
        default:
            return false;
    }
}

void MarcoHijo::CierraSinPreguntar() {
    preguntar_ = false;
    close();
}

void MarcoHijo::closeEvent(QCloseEvent* e) {
    // Other windows on the document keep it alive, so only the last one asks; CierraSinPreguntar
    // clears preguntar_ to skip the question.
    if (preguntar_ && Ventanas().size() == 1 && !PuedeCerrar()) {
        e->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(e);
    // Out of the MDI area now: the windows left are numbered again.
    if (e->isAccepted()) TitulaVentanas();
}
