#pragma once

#include <QDialog>

class QLabel;

// The about box "Acerca de vebrin...": icon, version, rights and author,
// picture, free memory and disk space, "Aceptar".
class DialogoAcerca : public QDialog {
  public:
    explicit DialogoAcerca(QWidget* padre = nullptr);
    QLabel* Memoria() const { return memoria_; }
    QLabel* Disco() const { return disco_; }

  private:
    QLabel* memoria_;
    QLabel* disco_;
};
