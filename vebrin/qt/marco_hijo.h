#pragma once

#include <QMdiSubWindow>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "vebrin/documento.h"

class VistaGrafo;

// The MDI child window of a graph document: one view of it, titled with the
// document's name and the modified mark. It saves the document and, when the
// document's last window closes, asks about unsaved changes. The windows of
// one document share its name, numbered ":1", ":2"... when there are several.
class MarcoHijo : public QMdiSubWindow {
  public:
    // `sinTitulo` names the document while it has no file.
    explicit MarcoHijo(std::shared_ptr<CVebrinDoc> doc, const QString& sinTitulo = {});
    ~MarcoHijo() override;

    VistaGrafo* Vista() const { return vista_; }
    const std::shared_ptr<CVebrinDoc>& Documento() const { return doc_; }
    // The document's file (empty while it has none), and its name.
    QString Ruta() const;
    QString Nombre() const;
    // The windows of the document in its MDI area, in creation order.
    std::vector<MarcoHijo*> Ventanas() const;
    // Titles every window of the document.
    void TitulaVentanas();

    // Saves under the document's file, or under one the user chooses; false
    // when nothing was saved (cancelled, or the error shown).
    bool Guarda();
    bool GuardaComo();
    // Asks about saving a modified document; false when the user cancels.
    bool PuedeCerrar();
    // Closes once the question was answered for the whole frame.
    void CierraSinPreguntar();

    // Called when the document's modified flag changed, and with the file
    // after every save.
    std::function<void()> alCambiar;
    std::function<void(const QString&)> alGuardar;

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    bool GuardaEn(const QString& ruta);

    std::shared_ptr<CVebrinDoc> doc_;
    QString sinTitulo_;
    VistaGrafo* vista_;
    int observador_ = 0;
    bool preguntar_ = true;
};
