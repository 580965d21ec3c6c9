#pragma once

#include <string>
#include <utility>
#include <vector>

#include "grafo/intervalos_coste.h"
#include "grafo/matriz.h"
#include "grafo/nodo.h"
#include "plataforma/ui.h"

// Models of the task-data dialogs: values, enabling rules and validation,
// free of any widget. A view writes the user's entries into the model, calls
// the model's handlers as the user acts, and on "Aceptar" calls OnOK(): the
// dialog ends with Ok only when OnOK() returns true (it has then shown its
// message otherwise, through plat::CurrentUi()).

// The platform's range message of a validated integer box.
std::string MensajeRango(int minimo, int maximo);

// Task dialog "Caracteristicas del Proceso".
class EntradaProceso : public plat::DialogModel {
  public:
    enum Control {
        kProcesador = 1000,
        kEscritura = 1001,
        kLectura = 1002,
        kFuncion = 1004,
        kMinimo = 1008,
        kMaximo = 1009,
        kNombre = 1010,
        kDescripcion = 1011,
        kEstadoFuncion = 1013,
        kInterrumpible = 1024,
        kNoInterrumpible = 1025,
    };
    // Values of `eleccion`, the radio pair.
    static constexpr int kEsInterrumpible = 0;
    static constexpr int kNoEsInterrumpible = 1;

    int eleccion = kEsInterrumpible;
    std::string descripcion;
    std::string nombre = "Proceso";
    std::string tipo = "CPU";
    int tmax = 10;
    int tmin = 10;
    int escritura = 5;          // interrupt (write) cost
    float lectura = 5.0f;       // read cost, percent
    TMatrizInt funcion;         // the dialog's own copy
    std::string estadoFuncion;  // text of kEstadoFuncion

    // A new task.
    EntradaProceso();
    // Editing d.
    explicit EntradaProceso(const TNodo::TData& d);

    std::string DialogId() const override { return "EntradaProceso"; }

    // Writes the values into d (after DoModal returned Ok).
    virtual void Datos(TNodo::TData& d) const;

    // "CPU/TAPI" disables kInterrumpible and the cost controls; then the
    // function state. Run by the constructors; views may run it again.
    void OnInitDialog();
    // After the view wrote `tipo`: "CPU"/"TAPI" choose "&Interrumpible" and
    // enable it, "CPU/TAPI" chooses "&No Interrumpible" and disables it.
    void OnSelchangeProcesadores();
    // After the view wrote `eleccion`: the cost controls follow it.
    void OnInterrumpible();
    // Opens the function editor on `funcion`.
    void OnBtFuncInter();
    void UpdateFunDef();
    // Checks the minimum time against 1 .. maximum time; shows the range
    // message and returns false when it fails.
    bool OnOK();
    // The range message OnOK would show, or "" when the values are accepted.
    std::string Validacion() const;

    bool Habilitado(int id) const;
    void EnableControl(int id, bool enable);

    // Tooltips of the controls, by control id.
    static const std::vector<std::pair<int, std::string>>& Tooltips();
    // Choices of kProcesador, in order.
    static const std::vector<std::string>& Procesadores();

  private:
    std::vector<int> deshabilitados_;
};

// Interrupt-cost function editor.
class EditorFuncion : public plat::DialogModel {
  public:
    enum Control {
        kLista = 1008,
        kAnadir = 1009,
        kQuitar = 1010,
        kModificar = 1011,
        kComienzo = 1012,
        kFinal = 1013,
        kCLectura = 1014,
        kCEscritura = 1015,
    };

    // Boxes of the interval.
    int comienzo = 0;
    int final = FIN_INFINITO;
    int escritura = 0;
    int lectura = 0;
    // The list, kept in the ordering of the intervals, and its selection.
    std::vector<intervalo::Intervalo> entradas;
    int seleccion = -1;
    // Box that receives the focus after a rejected interval.
    int foco = kComienzo;

    // Fills the list from the function's rows in sorted order, selects and
    // loads the first entry. The function (not owned) changes only on OK.
    explicit EditorFuncion(TMatrizInt* funcion);

    std::string DialogId() const override { return "EditorFuncion"; }

    // Texts of the list entries (display format of an interval).
    std::vector<std::string> Textos() const;
    // Caption under the list.
    static const char* Cabecera() { return "[Com., Final)  C.Escr.  C.Lectura"; }

    // Selects entry k (-1 none) and loads it into the boxes.
    void OnSelchange(int k);
    // Loads entry k into the boxes (defaults when k is not an entry).
    void Carga(int k);
    // "<-  A&ñadir": validates the boxes and inserts the interval; false (with
    // the message shown) when rejected.
    bool OnAnadir();
    // "<-  &Modificar": replaces the selected entry; false when rejected.
    // Without a selection nothing changes.
    bool OnModificar();
    // "->  &Quitar".
    void OnQuitar();
    // Writes the list into the function (n x 4).
    bool OnOK();

  private:
    bool Rechaza(const std::string& mensaje);

    TMatrizInt* funcion_;
};

// Edge-time dialog "Tiempos de Conexión.".
class DialogoTiempos : public plat::DialogModel {
  public:
    enum Control { kTiempo = 1003 };
    int tiempo = 0;  // "Cambio de Procesador:"

    std::string DialogId() const override { return "DialogoTiempos"; }
    // 0 .. 10000, else the range message and false.
    bool OnOK();
};

// Asks for an edge time: the value on OK, -1 on Cancel.
int PideTiemposArista();

// Ranges of a random graph: dialog "Datos para la generación aleatoria de un
// grafo.". Every field is a minimum or a maximum of one group.
class DialogoAleatorio : public plat::DialogModel {
  public:
    enum Control {
        kCpuMin = 1004,
        kCpuMax = 1005,
        kAristasMin = 1006,
        kAristasMax = 1007,
        kEjecMin = 1008,
        kEjecMax = 1009,
        kComMin = 1010,
        kComMax = 1011,
        kTapiMin = 1012,
        kTapiMax = 1013,
        kCtMin = 1014,
        kCtMax = 1015,
    };
    static constexpr const char* kTitulo = "Datos para la generación aleatoria de un grafo.";
    static constexpr const char* kMin = "Mín:";
    static constexpr const char* kMax = "Máx:";

    int cpuMin = 5;
    int cpuMax = 5;
    int tapiMin = 5;
    int tapiMax = 5;
    int ctMin = 5;  // CPU/TAPI nodes
    int ctMax = 5;
    int aristasMin = 10;
    int aristasMax = 10;
    int ejecMin = 10;  // execution time
    int ejecMax = 10;
    int comMin = 0;  // communication cost
    int comMax = 0;

    // A group of the dialog: its label, the label of its sub-box ("" when it
    // has none) and the controls of its minimum and maximum.
    struct Grupo {
        const char* etiqueta;
        const char* tipo;
        int minimo;
        int maximo;
    };
    // The groups in the order of the dialog and of the checks.
    static const std::vector<Grupo>& Grupos();

    std::string DialogId() const override { return "DialogoAleatorio"; }

    // The field exchanged with a control; null for any other id.
    int* Campo(int control);
    const int* Campo(int control) const;

    // Checks every field in the order of the groups, minimum before maximum:
    // minimums 1 .. 1000 (communication 0 .. 1000), maximums their minimum ..
    // 1000. The first failure shows the range message, puts its control in
    // `foco` and returns false.
    bool OnOK();
    // The range message OnOK would show ("" when accepted) and the control
    // that fails (0 when none).
    std::string Validacion(int* control = nullptr) const;

    int foco = 0;
};
