#pragma once

#include <QWidget>

#include "vebrin/barra_colores.h"

class QAction;
class QFrame;
class QPushButton;

// The window of the colour bar: the buttons "CPU", "IAPB" and "C/I", which
// run the colour commands, and beside each the swatch of its type.
class VentanaBarraColores : public QWidget {
  public:
    // The actions of "Color &CPU", "Color &TAPI" and "C&olor CPU/TAPI".
    VentanaBarraColores(QAction* cpu, QAction* tapi, QAction* cputapi, QWidget* padre = nullptr);
    ~VentanaBarraColores() override;

    BarraColores& Modelo() { return modelo_; }
    QPushButton* Boton(int k) const { return botones_[k]; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    BarraColores modelo_;
    QPushButton* botones_[3] = {};
    QFrame* marcos_[3] = {};
};
