#pragma once

#include <QDialog>

#include "vebrin/vista.h"

class QLineEdit;

// The Qt view of the zoom dialog "Zoom".
class VistaZoom : public QDialog {
  public:
    explicit VistaZoom(DialogoZoom& modelo, QWidget* padre = nullptr);
    QLineEdit* Valor() const { return valor_; }
    void accept() override;

  private:
    DialogoZoom& modelo_;
    QLineEdit* valor_;
};

plat::Answer EjecutaZoom(plat::DialogModel& modelo, QWidget* padre);

// The platform's colour and font dialogs for the view's models.
plat::Answer EjecutaColor(plat::DialogModel& modelo, QWidget* padre);
plat::Answer EjecutaFuente(plat::DialogModel& modelo, QWidget* padre);
