#pragma once

#include <QString>
#include <string>

#include "plataforma/ui.h"

class QWidget;

// The file dialog "Guardar como" of a graph document: the name it proposes,
// then the one the user chose.
class DialogoGuardarComo : public plat::DialogModel {
  public:
    static constexpr const char* kTitulo = "Guardar como";
    // The file types of graph documents, also offered by "Abrir".
    static constexpr const char* kFiltro =
        "Vebrin Files (*.vbn);;Documentos de texto (*.txt);;Todos los ficheros (*)";

    QString ruta;

    std::string DialogId() const override { return "DialogoGuardarComo"; }
    // Takes the user's choice: a name without extension chosen under the
    // Vebrin filter gets ".vbn".
    void Elige(const QString& elegida, const QString& filtro);
};

// Runs the model through the platform's save dialog.
plat::Answer EjecutaGuardarComo(plat::DialogModel& modelo, QWidget* padre);
