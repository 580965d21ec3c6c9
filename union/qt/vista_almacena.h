#pragma once

#include <QDialog>
#include <map>

#include "plataforma/ui.h"
#include "union/dialogo_almacena.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// The Qt view of the store dialog "Añadir Grafo a la Base de Datos.": the
// model's values in its controls, "Buscar..." through a file chooser, and "OK"
// through the model's checks.
class VistaAlmacena : public QDialog {
  public:
    explicit VistaAlmacena(DialogoAlmacena& modelo, QWidget* parent = nullptr);

    // The chooser of the "Buscar..." buttons; by default the platform's
    // open-file dialog.
    void PonElector(DialogoAlmacena::Elector elector) { elector_ = std::move(elector); }

    // The text box or the button of a control of the model.
    QLineEdit* Campo(int control) const;
    QPushButton* Boton(int control) const;
    QCheckBox* Divisible() const { return divisible_; }

    // Writes the controls into the model and ends with OK only when the model
    // accepts them.
    void accept() override;

  private:
    void Carga();
    bool Lee();
    std::optional<std::string> EligeFichero(const std::string& filtro, const std::string& inicial);

    DialogoAlmacena& modelo_;
    DialogoAlmacena::Elector elector_;
    std::map<int, QLineEdit*> campos_;
    std::map<int, QPushButton*> botones_;
    QCheckBox* divisible_ = nullptr;
};

// Runs the view of `modelo` modally: Ok when the user's values were accepted.
plat::Answer EjecutaAlmacena(DialogoAlmacena& modelo, QWidget* parent = nullptr);
