#include "vebrin/comandos.h"

namespace cmd {

double ZoomDe(int id) {
    switch (id) {
        case kZoom10:
            return 0.1;
        case kZoom30:
            return 0.3;
        case kZoom50:
            return 0.5;
        case kZoom75:
            return 0.75;
        case kZoom100:
            return 1.0;
        case kZoom150:
            return 1.5;
        case kZoom200:
            return 2.0;
        default:
            return 0;
    }
}

namespace {

const Elemento kSeparador{};

Elemento Sub(std::string texto, std::vector<Elemento> items) {
    return Elemento(std::move(texto), std::move(items));
}

}  // namespace

const std::vector<Elemento>& MenuDocumento() {
    static const std::vector<Elemento> menu = {
        Sub("&Archivo", {{kNuevo, "&Nuevo\tCtrl+N"},
                         {kAbrir, "&Abrir...\tCtrl+A"},
                         {kCerrar, "&Cerrar"},
                         {kGuardar, "&Guardar\tCtrl+G"},
                         {kGuardarComo, "Guardar c&omo..."},
                         {kGuardarBD, "Guardar en &BD\tCtrl+B"},
                         kSeparador,
                         {kImprimir, "&Imprimir...\tCtrl+I"},
                         {kPresentacion, "&Presentación preliminar"},
                         {kConfigurarImpresora, "Con&figurar impresora..."},
                         kSeparador,
                         Sub("Archivo reciente", {}),
                         kSeparador,
                         {kSalir, "&Salir"}}),
        Sub("&Editar", {{kDeshacer, "&Deshacer\tCtrl+Z"},
                        {kCortar, "Cor&tar\tCtrl+X"},
                        {kCopiar, "&Copiar\tCtrl+C"},
                        {kPegar, "&Pegar\tCtrl+V"},
                        Sub("&Mover", {{kMoverLibre, "&Libre\tCtrl+M"},
                                       {kMoverHorizontal, "&Horizontalmente"},
                                       {kMoverVertical, "&Verticalmente"}}),
                        kSeparador,
                        {kSeleccionar, "&Seleccionar\tCtrl+S"},
                        {kSeleccionarTodo, "Seleccionar T&odo"},
                        {kDeseleccionar, "D&eseleccionar"},
                        kSeparador,
                        {kCopiarImagen, "Copiar como &Imagen"}}),
        Sub("&Ver", {{kBarraHerramientas, "Barra de &herramientas"},
                     {kBarraEstado, "Barra de &estado"},
                     {kBarraColores, "Barra de c&olores"},
                     kSeparador,
                     {kTipoLetra, "Tipo &Letra"},
                     Sub("&Color de los nodos", {{kColorCPU, "Color &CPU"},
                                                 {kColorCPUTAPI, "C&olor CPU/TAPI"},
                                                 {kColorTAPI, "Color &TAPI"}}),
                     kSeparador,
                     {kVerTodas, "&Ver Todas las aristas"},
                     kSeparador,
                     Sub("&Zoom", {{kZoom10, "10 %"},
                                   {kZoom30, "30 %"},
                                   {kZoom50, "50 %"},
                                   {kZoom75, "75 %"},
                                   kSeparador,
                                   {kZoom100, "100 %"},
                                   kSeparador,
                                   {kZoom150, "150 %"},
                                   {kZoom200, "200 %"},
                                   kSeparador,
                                   {kZoomOtra, "Otra..."}}),
                     kSeparador,
                     Sub("&Reordenar", {{kReordenaVertical, "&Verticalmente\tCtrl+R"},
                                        {kReordenaHorizontal, "&Horizontalmente\tCtrl+H"}}),
                     {kRenumerar, "Re&numerar Nodos"},
                     kSeparador,
                     {kLeyenda, "Le&yenda de colores"}}),
        Sub("&Grafo", {{kAleatorio, "Generar &Aleatorio"},
                       kSeparador,
                       {kAnadirNodo, "Añadir &Nodo\tAlt+N"},
                       {kAnadirArista, "Añadir &Arista\tAlt+I"},
                       {kEditarNodo, "&Editar Nodo\tAlt+E"},
                       {kEditarAristas, "E&ditar Aristas"},
                       {kBorrarNodo, "&Borrar Nodo\tShift+N"},
                       {kBorrarArista, "B&orrar Arista\tShift+A"}}),
        Sub("Ven&tana", {{kNuevaVentana, "&Nueva ventana"},
                         {kCascada, "&Cascada"},
                         {kMosaico, "&Mosaico"},
                         {kOrganizarIconos, "&Organizar iconos"}}),
        Sub("Ay&uda",
            {{kTemasAyuda, "&Temas de ayuda"}, kSeparador, {kAcercaDe, "&Acerca de vebrin..."}}),
    };
    return menu;
}

const std::vector<Elemento>& MenuSinDocumento() {
    static const std::vector<Elemento> menu = {
        Sub("&Archivo", {{kNuevo, "&Nuevo\tCtrl+N"},
                         {kAbrir, "&Abrir...\tCtrl+A"},
                         kSeparador,
                         {kConfigurarImpresora, "Con&figurar impresora..."},
                         kSeparador,
                         Sub("Archivo reciente", {}),
                         kSeparador,
                         {kSalir, "&Salir"}}),
        Sub("&Ver", {{kBarraHerramientas, "Barra de &herramientas"},
                     {kBarraEstado, "Barra de &estado"},
                     {kBarraColores, "Barra de &Colores"}}),
        Sub("Ay&uda",
            {{kTemasAyuda, "Temas de &ayuda"}, kSeparador, {kAcercaDe, "&Acerca de vebrin..."}}),
    };
    return menu;
}

const std::vector<Acelerador>& Aceleradores() {
    static const std::vector<Acelerador> tabla = {
        {"Ctrl+A", kAbrir},
        {"Ctrl+B", kGuardarBD},
        {"Ctrl+C", kCopiar},
        {"Ctrl+Ins", kCopiar},
        {"Ctrl+E", kEditarNodo},
        {"Ctrl+G", kGuardar},
        {"Ctrl+H", kReordenaHorizontal},
        {"Ctrl+M", kMoverLibre},
        {"Ctrl+N", kNuevo},
        {"Ctrl+P", kImprimir},
        {"Ctrl+R", kReordenaVertical},
        {"Ctrl+S", kSeleccionar},
        {"Ctrl+V", kPegar},
        {"Shift+Ins", kPegar},
        {"Ctrl+X", kCortar},
        {"Shift+Del", kCortar},
        {"Ctrl+Z", kDeshacer},
        {"Alt+I", kAnadirArista},
        {"Alt+N", kAnadirNodo},
        {"Shift+A", kBorrarArista},
        {"Shift+N", kBorrarNodo},
    };
    return tabla;
}

bool Pendiente(int id) {
    switch (id) {
        case kCortar:
        case kCopiar:
        case kPegar:
        case kCopiarImagen:
        case kImprimir:
        case kPresentacion:
        case kConfigurarImpresora:
        case kTipoLetra:
        case kColorCPU:
        case kColorCPUTAPI:
        case kColorTAPI:
        case kBarraHerramientas:
        case kBarraEstado:
        case kBarraColores:
        case kTemasAyuda:
        case kAcercaDe:
            return true;
        default:
            return false;
    }
}

}  // namespace cmd
