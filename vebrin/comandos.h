#pragma once

#include <string>
#include <utility>
#include <vector>

// Command ids of the editor's menus and keys, as the system numbers them.
namespace cmd {

enum : int {
    kNuevo = 57600,
    kAbrir = 57601,
    kCerrar = 57602,
    kGuardar = 57603,
    kGuardarComo = 57604,
    kConfigurarImpresora = 57606,
    kImprimir = 57607,
    kPresentacion = 57609,
    kSalir = 57665,
    kCortar = 57635,
    kCopiar = 57634,
    kPegar = 57637,
    kDeshacer = 32815,
    kMoverLibre = 32810,
    kMoverHorizontal = 32811,
    kMoverVertical = 32812,
    kSeleccionar = 32779,
    kSeleccionarTodo = 32780,
    kDeseleccionar = 32781,
    kCopiarImagen = 32799,
    kTipoLetra = 32794,
    kColorCPU = 32796,
    kColorCPUTAPI = 32797,
    kColorTAPI = 32798,
    kVerTodas = 32809,
    kZoom10 = 32785,
    kZoom30 = 32786,
    kZoom50 = 32787,
    kZoom75 = 32788,
    kZoom100 = 32789,
    kZoom150 = 32790,
    kZoom200 = 32791,
    kZoomOtra = 32792,
    kReordenaVertical = 32772,
    kReordenaHorizontal = 32773,
    kRenumerar = 32793,
    kLeyenda = 32830,
    kAleatorio = 32825,
    kAnadirNodo = 32775,
    kAnadirArista = 32776,
    kEditarNodo = 32774,
    kEditarAristas = 32819,
    kBorrarNodo = 32777,
    kBorrarArista = 32778,
    kGuardarBD = 32829,
    kBarraHerramientas = 59392,
    kBarraEstado = 59393,
    kBarraColores = 111,
    kNuevaVentana = 57648,
    kCascada = 57650,
    kMosaico = 57651,
    kOrganizarIconos = 57649,
    kTemasAyuda = 57667,
    kAcercaDe = 57664,
    kAyudaContexto = 57669,
};

// Zoom of the items "10 %" to "200 %" (0 for any other id).
double ZoomDe(int id);

// An item of a menu: a command (id > 0), a separator (id 0, empty text) or a
// submenu (id 0, its text and items).
struct Elemento {
    int id = 0;
    std::string texto;
    std::vector<Elemento> submenu;

    Elemento() = default;
    Elemento(int i, std::string t) : id(i), texto(std::move(t)) {}
    Elemento(std::string t, std::vector<Elemento> s) : texto(std::move(t)), submenu(std::move(s)) {}
};

// The menu bar while a document is open, and while none is.
const std::vector<Elemento>& MenuDocumento();
const std::vector<Elemento>& MenuSinDocumento();

// A key of the accelerator table: Qt's portable text ("Ctrl+A", "Shift+Ins")
// and its command.
struct Acelerador {
    const char* tecla;
    int id;
};
const std::vector<Acelerador>& Aceleradores();

// The prompt of a command: the text before "\n" goes to the status bar, the
// text after it is the tool tip. Empty for a command without one.
std::string Indicacion(int id);
std::string TextoEstado(int id);
std::string TextoAyuda(int id);

// The buttons of the tool bar in order; 0 is a separator.
const std::vector<int>& BarraHerramientas();

// Commands of the main frame (bars, printer set-up, help, about box): the
// window handles them, whatever view is active.
bool DelMarco(int id);

}  // namespace cmd
