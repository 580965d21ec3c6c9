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
