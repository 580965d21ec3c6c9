#pragma once

#include <QDialog>
#include <map>

#include "grafo/dialogos.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;

namespace plat {
class QtUi;
}

// The Qt views of the task-data dialogs. Each one shows its model's values,
// writes the user's entries back into it, runs the model's handlers as the
// user acts and ends with OK only when the model accepts the values. Controls
// are found by the models' control ids.

// "Caracteristicas del Proceso".
class VistaEntradaProceso : public QDialog {
  public:
    explicit VistaEntradaProceso(EntradaProceso& modelo, QWidget* padre = nullptr);
    QWidget* Control(int id) const;
    void accept() override;

  private:
    void Carga();
    bool Lee();

    EntradaProceso& modelo_;
    std::map<int, QWidget*> controles_;
    QLineEdit* nombre_;
    QComboBox* procesador_;
    QRadioButton* interrumpible_;
    QRadioButton* noInterrumpible_;
    QLineEdit* maximo_;
    QLineEdit* minimo_;
    QLineEdit* escritura_;
    QLineEdit* lectura_;
    QLabel* estado_;
    QPlainTextEdit* descripcion_;
};

// "Definicción de la función de costes de interupción".
class VistaEditorFuncion : public QDialog {
  public:
    explicit VistaEditorFuncion(EditorFuncion& modelo, QWidget* padre = nullptr);
    QWidget* Control(int id) const;
    QListWidget* Lista() const { return lista_; }
    void accept() override;

  private:
    void Carga();
    bool Lee();

    EditorFuncion& modelo_;
    std::map<int, QLineEdit*> cajas_;
    std::map<int, QWidget*> controles_;
    QListWidget* lista_;
};

// "Tiempos de Conexión.".
class VistaTiempos : public QDialog {
  public:
    explicit VistaTiempos(DialogoTiempos& modelo, QWidget* padre = nullptr);
    QLineEdit* Tiempo() const { return tiempo_; }
    void accept() override;

  private:
    DialogoTiempos& modelo_;
    QLineEdit* tiempo_;
};

// "Datos para la generación aleatoria de un grafo.".
class VistaAleatorio : public QDialog {
  public:
    explicit VistaAleatorio(DialogoAleatorio& modelo, QWidget* padre = nullptr);
    QLineEdit* Campo(int control) const;
    void accept() override;

  private:
    DialogoAleatorio& modelo_;
    std::map<int, QLineEdit*> campos_;
};

// Registers the four views with the Qt Ui of the program.
void RegistraVistasGrafo(plat::QtUi& ui);
