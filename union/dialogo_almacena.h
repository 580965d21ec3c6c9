#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plataforma/ui.h"

// Model of the store dialog "Añadir Grafo a la Base de Datos.": the seven values
// that every call of AlmacenaGrafo shares for the life of the process, and the
// rules of its buttons. A view writes the user's entries into the members, runs
// the "Buscar..." handlers with its file chooser and, on "OK", ends the dialog
// only when OnOK() returns true.
class DialogoAlmacena : public plat::DialogModel {
  public:
    enum Control {
        kBaseDatos = 1001,
        kDirectorio = 1002,
        kBuscarBaseDatos = 1003,
        kBuscarDirectorio = 1004,
        kDescripcion = 1005,
        kTipo = 1006,
        kFuncion = 1007,
        kDivisible = 1008,
        kTamano = 1009,
    };
    static constexpr const char* kTitulo = "Añadir Grafo a la Base de Datos.";
    static constexpr int kMaxDescripcion = 50;
    static constexpr const char* kFiltroBaseDatos =
        "Base de datos (*.db)|*.db|All Files (*.*)|*.*||";
    static constexpr const char* kFiltroDirectorio = "All Files (*.*)|*.*||";
    static constexpr const char* kBaseDatosPorOmision = "ejemplo.db";

    // The process-wide values: set when first asked for (type, function and
    // size 0, not divisible, no description, the current directory with a
    // final "/", the file "ejemplo.db" there).
    struct Valores {
        int tipo = 0;
        int funcion = 0;
        int tamano = 0;
        bool divisible = false;
        std::string descripcion;
        std::string baseDatos;
        std::string directorioTemporal;
    };
    static Valores& Compartidos();

    int tipo = 0;     // "Tipo:", digits only
    int funcion = 0;  // "Función:", digits only
    bool divisible = false;
    int tamano = 0;  // "Tamaño Máx:", digits only
    std::string descripcion;
    std::string baseDatos;
    std::string directorioTemporal;
    // Control that gets the focus after a refused "OK".
    int foco = 0;

    // Takes the shared values.
    DialogoAlmacena();
    std::string DialogId() const override { return "DialogoAlmacena"; }
    // Makes the values the shared ones (after "OK").
    void Guarda() const;

    // The labels of the controls, in the order of the dialog.
    static const std::vector<std::pair<int, std::string>>& Etiquetas();

    // A file chooser of the view: filter and initial file in, the chosen full
    // path out (nothing on Cancel).
    using Elector = std::function<std::optional<std::string>(const std::string& filtro,
                                                             const std::string& inicial)>;
    // "Buscar..." beside "Base de datos:".
    void OnBuscarBaseDatos(const Elector& elige);
    // "Buscar..." beside "Directorio temporal:": the chosen file's folder.
    void OnBuscarDirectorio(const Elector& elige);

    // Description of at most 50 characters, a database path ending in ".db"
    // of an existing file, a temporary directory ending in "/" that exists.
    // The first failure shows its message (information icon), sets `foco` and
    // returns false.
    bool OnOK();
    // The message OnOK would show ("" when accepted) and its control.
    std::string Validacion(int* control = nullptr) const;

    // The number box's message for a text that is no integer of the box.
    static std::string MensajeEntero();
    // Reads a digits-only box: 0 .. 2147483647.
    static std::optional<int> LeeEntero(const std::string& texto);
    // Characters (not bytes) of a UTF-8 text.
    static std::size_t Caracteres(const std::string& utf8);
    static std::string MensajeDescripcion();
};
