#pragma once

#include <QDialog>
#include <vector>

#include "algoritmos/catalogo/dialogos_planificacion.h"
#include "plataforma/ui.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// Qt views of the dialogs of the algorithm selection and processor
// assignment. Each shows its model's values, writes the user's choices back
// on "&Aceptar" and ends with reject() on Escape (or "&Cancelar").

// Dialog 129: the twelve radio buttons in their four group boxes.
class VistaSeleccion : public QDialog {
  public:
    explicit VistaSeleccion(DialogoSeleccion& modelo, QWidget* parent = nullptr);
    const std::vector<QRadioButton*>& Radios() const { return radios_; }
    QPushButton* Aceptar() const { return aceptar_; }
    void accept() override;

  private:
    DialogoSeleccion& modelo_;
    std::vector<QRadioButton*> radios_;
    QPushButton* aceptar_ = nullptr;
};

// Dialogs 131 and 133: two radio buttons.
class VistaTiempo : public QDialog {
  public:
    explicit VistaTiempo(DialogoTiempo& modelo, QWidget* parent = nullptr);
    const std::vector<QRadioButton*>& Radios() const { return radios_; }
    QPushButton* Aceptar() const { return aceptar_; }
    void accept() override;

  private:
    DialogoTiempo& modelo_;
    std::vector<QRadioButton*> radios_;
    QPushButton* aceptar_ = nullptr;
};

// Dialog 130: two integer boxes with arrows.
class VistaProcesadores : public QDialog {
  public:
    explicit VistaProcesadores(DialogoProcesadores& modelo, QWidget* parent = nullptr);
    QSpinBox* CPU() const { return cpu_; }
    QSpinBox* TAPI() const { return tapi_; }
    QPushButton* Aceptar() const { return aceptar_; }
    void accept() override;

  private:
    DialogoProcesadores& modelo_;
    QSpinBox* cpu_ = nullptr;
    QSpinBox* tapi_ = nullptr;
    QPushButton* aceptar_ = nullptr;
};

// Dialog 132: type and task lists, the task's data, the processor lists.
class VistaAsignacion : public QDialog {
  public:
    explicit VistaAsignacion(DialogoAsignacion& modelo, QWidget* parent = nullptr);
    QComboBox* Lista(DialogoAsignacion::Control c) const;
    QLineEdit* Campo(DialogoAsignacion::Control c) const;
    QPlainTextEdit* Descripcion() const { return descripcion_; }
    QLabel* Etiqueta(DialogoAsignacion::Control c) const;
    QPushButton* Aceptar() const { return aceptar_; }
    QPushButton* Cancelar() const { return cancelar_; }

  private:
    void Carga();

    DialogoAsignacion& modelo_;
    QComboBox* listas_[DialogoAsignacion::kTAPI + 1] = {};
    QLineEdit* campos_[DialogoAsignacion::kTAPI + 1] = {};
    QLabel* etiquetas_[DialogoAsignacion::kTAPI + 1] = {};
    QPlainTextEdit* descripcion_ = nullptr;
    QPushButton* aceptar_ = nullptr;
    QPushButton* cancelar_ = nullptr;
    bool cargando_ = false;
};

// Runs the view of one of these models modally; Cancel for any other model.
plat::Answer EjecutaDialogoAlgoritmos(plat::DialogModel& modelo, QWidget* parent = nullptr);
