/*
 * Holds the command tables of the user interface: the menus with and without an open document, the
 * shortcut keys, the tool bar, and the texts and zoom factors that belong to a command id. The ids
 * tie the tables together, so an id taken from a menu, key or button can be passed to TextoEstado,
 * TextoAyuda, ZoomDe or DelMarco. Both text functions cut their half out of the one string that
 * Indicacion returns. The lists are built on the first call and never change afterwards, so the
 * references handed out stay valid until the process ends.
 */
#include "vebrin/comandos.h"

namespace cmd {

// Gives the scale as a factor, the percentage divided by 100: kZoom75 yields 0.75.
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
        // 0 means that the id names no fixed zoom. This includes kZoomOtra, whose size is not
        // known here, so a caller has to test for 0 before scaling by the result.
        default:
            return 0;
    }
}

namespace {

// A default-constructed Elemento, with neither command nor text given, serves as the dividing
// line. The menu lists take copies of it.
const Elemento kSeparador{};

// Builds an entry that opens a further menu instead of running a command. Both arguments are taken
// by value and moved on, so nested lists can be written in place. An empty list is valid, as in
// "Archivo reciente".
Elemento Sub(std::string texto, std::vector<Elemento> items) {
    return Elemento(std::move(texto), std::move(items));
}

}  // namespace

// The nesting of the lists is the nesting of the menus, and their order is the order of the
// entries. In a label, "&" precedes the mnemonic letter and "\t" separates the shortcut shown
// beside it. That shortcut is only text: the key bindings are listed in Aceleradores(), so
// changing a key means editing both places. The tree is returned as const, so a caller cannot add
// recent files to "Archivo reciente" in it; the submenu stays empty in this table.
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

// The reduced menu leaves out "Editar", "Grafo" and "Ventana", as well as the commands that save,
// close or print. It reuses the ids of MenuDocumento(), but the labels are written out again and
// some differ, such as the mnemonic in "Barra de &Colores". A changed label therefore has to be
// edited in each table where it occurs.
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

// Each key combination appears once, so a key leads to a single command. The reverse does not
// hold: kCopiar, kPegar, kCortar and kImprimir have two keys each, and a search by command must
// expect more than one row. A command without a row, such as kSeleccionarTodo, simply has no
// shortcut here.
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
        // The menu names Ctrl+I for printing: the key does what it says.
        {"Ctrl+I", kImprimir},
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

// One string carries two texts, divided by the first "\n": the longer sentence for the status
// line, then the short help text. The divider is optional, and a string without it has no help
// text. A "\t" is not a divider, so the one in the text of kDeshacer stays in its help half. A new
// command needs a case here to have either text.
std::string Indicacion(int id) {
    switch (id) {
        case kBarraColores:
            return "Muestra u oculta la barra de Colores\nCambia Barra de Colores.";
        case kReordenaVertical:
            return "Reordena verticalmente los nodos.\nReordenar Verticalmente";
        case kReordenaHorizontal:
            return "Reordena horizontalmente los nodos del grafo.\nReordenar Horizontalmente";
        case kEditarNodo:
            return "Cambiar o ver los valores de un nodo.\nEditar nodo";
        case kAnadirNodo:
            return "Añadir nodos al grafo.\nAñadir nodo";
        case kAnadirArista:
            return "Añadir aristas al grafo.\nAñadir arista";
        case kBorrarNodo:
            return "Borrar un nodo.\nBorrar nodo.";
        case kBorrarArista:
            return "Borrar una arista.\nBorrar arista";
        case kSeleccionar:
            return "Selecciona una parte del gráfo.\nSelecionar(CTRL+S)";
        case kSeleccionarTodo:
            return "Selecciona todo el gráfo.";
        case kDeseleccionar:
            return "Deselecciona el grafo.\nDeseleccionar";
        // The zoom texts state the change and not the resulting scale, so they must match the
        // factors of ZoomDe: 0.1 is a reduction of 90%, and 1.5 an enlargement of 50%.
        case kZoom10:
            return "Reduce el tamaño de la imágen un 90%.";
        case kZoom30:
            return "Reduce el tamaño de la imágen un 70 %.";
        case kZoom50:
            return "Reduce el tamaño de la imagen un 50%.";
        case kZoom75:
            return "Reduce el tamaño de la imágen un 25%.";
        case kZoom100:
            return "Tamaño normal de la imagen.";
        case kZoom150:
            return "Amplia la imágen un 50%.";
        case kZoom200:
            return "Amplía la imagen al doble.";
        case kZoomOtra:
            return "Permite introducir el tamaño a visionar.";
        case kRenumerar:
            return "Renumera los nodos del grafo conforme al nivel.";
        case kTipoLetra:
            return "Cambia el tipo de letra usada en los nodos del grafo.";
        case kColorCPU:
            return "Permite cambiar el color de los procesos de tipo CPU.\nColor Nodos CPU.";
        case kColorCPUTAPI:
            // Adjacent literals join into one string. The break in the source adds no line break,
            // so the "\n" inside the first literal remains the only divider; the same holds for
            // the other texts split over two lines.
            return "Permite cambiar el color de los procesos de tipo CPU/TAPI.\nColor de los nodos "
                   "CPU/TAPI.";
        case kColorTAPI:
            return "Permite cambiar el color de los procesos de tipo TAPI.\nColor nodos TAPI.";
        case kCopiarImagen:
            // Has no "\n", so the whole sentence goes to the status line and TextoAyuda gives an
            // empty text.
            return "Copia todo el grafo en formato DIB al portapapeles.( Compatible con otras "
                   "aplicaciones. )";
        case kVerTodas:
            return "Permite ver todas las aristas del grafo o sólo aquellas que comienzan o "
                   "terminan en pantalla.\nVer aristas.";
        case kMoverLibre:
            return "Permite mover por la pantalla los nodos seleccionados libremente.\nMover "
                   "libremente.";
        case kMoverHorizontal:
            return "Permite mover por la pantalla los nodos seleccionados horizontalmente.\nMover "
                   "horizontalmente.";
        case kMoverVertical:
            return "Permite mover por la pantalla los nodos seleccionados verticalmente.\nMover "
                   "verticalmente.";
        case kDeshacer:
            return "Invalida la última modificación significativa realizada.\nDeshacer.\tCtrl+Z";
        case kEditarAristas:
            return "Editar el tiempo de las aristas seleccionadas.\nEditar Aristas.";
        case kLeyenda:
            return "Muestra u oculta los colores de los nodos.\nMuestra u oculta la leyenda.";
        // The framework's own commands.
        case kNuevo:
            return "Crea un nuevo documento\nNuevo";
        case kAbrir:
            return "Abre un documento existente\nAbrir";
        case kCerrar:
            return "Cierra el documento activo\nCerrar";
        case kGuardar:
            return "Guarda el documento activo\nGuardar";
        case kGuardarComo:
            return "Guarda el documento activo con un nombre nuevo\nGuardar como";
        case kConfigurarImpresora:
            return "Cambia la impresora y las opciones de impresión\nConfigurar impresora";
        case kImprimir:
            return "Imprime el documento activo\nImprimir";
        case kPresentacion:
            return "Muestra páginas completas\nPresentación preliminar";
        case kCopiar:
            return "Copia la selección y la coloca en el Portapapeles\nCopiar";
        case kCortar:
            return "Corta la selección y la coloca en el Portapapeles\nCortar";
        case kPegar:
            return "Inserta el contenido del Portapapeles\nPegar";
        case kNuevaVentana:
            return "Abre otra ventana para el documento activo\nNueva ventana";
        case kOrganizarIconos:
            return "Organiza iconos en la parte inferior de la ventana\nOrganizar iconos";
        case kCascada:
            return "Organiza las ventanas para que se superpongan\nVentanas en cascada";
        case kMosaico:
            return "Organiza las ventanas en mosaico sin superposiciones\nMosaico de ventanas";
        case kAcercaDe:
            return "Muestra información del programa, número de versión y copyright\nAcerca de";
        case kSalir:
            return "Sale de la aplicación; le pide que guarde los documentos\nSalir";
        case kTemasAyuda:
            return "Muestra los temas de la Ayuda\nTemas de ayuda";
        case kAyudaContexto:
            return "Muestra ayuda para los botones, menús y ventanas seleccionados\nAyuda";
        case kBarraHerramientas:
            return "Muestra u oculta la barra de herramientas\nAlternar Barra de herramientas";
        case kBarraEstado:
            return "Muestra u oculta la barra de estado\nAlternar Barra de estado";
        // An id without a case is not an error: TextoEstado and TextoAyuda both return an empty
        // text for it.
        default:
            return "";
    }
}

std::string TextoEstado(int id) {
    const std::string t = Indicacion(id);
    // When there is no "\n", find returns npos, and substr with that count takes the whole string.
    // kZoom100 therefore shows its full sentence. The cut cannot fall inside a UTF-8 character,
    // because no byte of a multibyte character equals "\n".
    return t.substr(0, t.find('\n'));
}

std::string TextoAyuda(int id) {
    const std::string t = Indicacion(id);
    const auto n = t.find('\n');
    // The npos test is essential: npos + 1 wraps to 0, and substr(0) would return the status text
    // as help. For kBorrarNodo the "\n" is at index 15, so the help text starts at 16 and reads
    // "Borrar nodo.".
    return n == std::string::npos ? "" : t.substr(n + 1);
}

// The order is that of the buttons, and 0 marks a gap between two groups, so code that walks the
// list must handle 0 before treating an entry as a command. Every id listed has a help half in
// Indicacion; a new button needs one too, or its TextoAyuda is empty. kAyudaContexto is offered
// here but in neither menu.
const std::vector<int>& BarraHerramientas() {
    static const std::vector<int> botones = {
        kNuevo,
        kAbrir,
        kGuardar,
        0,
        kSeleccionar,
        kDeseleccionar,
        kDeshacer,
        0,
        kCortar,
        kCopiar,
        kPegar,
        0,
        kMoverLibre,
        kMoverHorizontal,
        kMoverVertical,
        0,
        kReordenaVertical,
        0,
        kAnadirNodo,
        kAnadirArista,
        kEditarAristas,
        kEditarNodo,
        kBorrarNodo,
        kBorrarArista,
        0,
        kLeyenda,
        0,
        kImprimir,
        kAcercaDe,
        kAyudaContexto,
    };
    return botones;
}

// Picks out the commands that concern the main frame: printer setup, the three bars and the help
// entries. A false result does not mean that a command needs a document: kNuevo, kAbrir and kSalir
// also give false, although MenuSinDocumento() offers them. An unknown id gives false as well.
bool DelMarco(int id) {
    switch (id) {
        case kConfigurarImpresora:
        case kBarraHerramientas:
        case kBarraEstado:
        case kBarraColores:
        case kTemasAyuda:
        case kAcercaDe:
        case kAyudaContexto:
            return true;
        default:
            return false;
    }
}

}  // namespace cmd
