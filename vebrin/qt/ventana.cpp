/*
 * Runs the editor's main window: it owns one QAction per command and keeps the menus, tool bars,
 * title and status panes in step with the active child window. A triggered action goes to Ejecuta,
 * which handles window-level commands itself and passes the rest to the active view's controller,
 * then calls ActualizaAcciones to recompute enabling and check marks. New, opened and duplicated
 * windows all enter through AnadeHijo, which wires the child's callbacks back here; TrasCerrar
 * undoes the menu switch once the last child has gone. The actions must exist before the bars and
 * menus are built, because those look them up by id.
 */
#include "vebrin/qt/ventana.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <QWhatsThis>

#include "plataforma/ui.h"
#include "vebrin/qt/acerca_qt.h"
#include "vebrin/qt/barra_colores_qt.h"
#include "vebrin/qt/cursor_espera.h"
#include "vebrin/qt/dialogo_guardar_como.h"
#include "vebrin/qt/impresion.h"
#include "vebrin/qt/marco_hijo.h"
#include "vebrin/qt/vista_grafo.h"

namespace {

constexpr const char* kTitulo = "Diseño de Vebrin";
// The icon of a tool-bar button: the desktop theme's when it has one, else
// the one drawn for the editor.
QIcon Icono(int id) {
    // An empty tema means that only the drawn icon is used.
    struct Fila {
        int id;
        const char* tema;
        const char* propio;
    };
    static const Fila filas[] = {
        {cmd::kNuevo, "document-new", "nuevo"},
        {cmd::kAbrir, "document-open", "abrir"},
        {cmd::kGuardar, "document-save", "guardar"},
        {cmd::kSeleccionar, "", "seleccionar"},
        {cmd::kDeseleccionar, "", "deseleccionar"},
        {cmd::kDeshacer, "edit-undo", "deshacer"},
        {cmd::kCortar, "edit-cut", "cortar"},
        {cmd::kCopiar, "edit-copy", "copiar"},
        {cmd::kPegar, "edit-paste", "pegar"},
        {cmd::kMoverLibre, "", "mover_libre"},
        {cmd::kMoverHorizontal, "", "mover_horizontal"},
        {cmd::kMoverVertical, "", "mover_vertical"},
        {cmd::kReordenaVertical, "", "reordenar"},
        {cmd::kAnadirNodo, "", "anadir_nodo"},
        {cmd::kAnadirArista, "", "anadir_arista"},
        {cmd::kEditarAristas, "", "editar_aristas"},
        {cmd::kEditarNodo, "", "editar_nodo"},
        {cmd::kBorrarNodo, "", "borrar_nodo"},
        {cmd::kBorrarArista, "", "borrar_arista"},
        {cmd::kLeyenda, "", "leyenda"},
        {cmd::kImprimir, "document-print", "imprimir"},
        {cmd::kAcercaDe, "help-about", "acerca"},
        {cmd::kAyudaContexto, "help-contextual", "ayuda_contexto"},
    };
    for (const Fila& f : filas) {
        if (f.id != id) continue;
        // For kNuevo this loads ":/vebrin/iconos/nuevo.svg", which fromTheme returns only if the
        // theme lacks "document-new".
        const QIcon propio(QString(":/vebrin/iconos/%1.svg").arg(f.propio));
        return *f.tema ? QIcon::fromTheme(f.tema, propio) : propio;
    }
    // An id outside the table gets a null icon, so its action shows text only.
    return {};
}

}  // namespace

VentanaPrincipal::VentanaPrincipal() {
    setWindowTitle(kTitulo);
    setAcceptDrops(true);
    mdi_ = new QMdiArea(this);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);

    // One action per command, shared by both menu bars; the accelerator
    // table gives the keys.
    std::function<void(const std::vector<cmd::Elemento>&)> crea =
        [&](const std::vector<cmd::Elemento>& items) {
            // Submenus are walked first, then the element itself. Id 0 marks separators and
            // submenu headings, which get no action. A command present in both menu tables keeps
            // the action and text of its first appearance, so the with-document table wins.
            for (const auto& e : items) {
                crea(e.submenu);
                if (e.id == 0 || acciones_.count(e.id)) continue;
                auto* a = new QAction(QString::fromStdString(e.texto), this);
                const int id = e.id;
                a->setStatusTip(QString::fromStdString(cmd::TextoEstado(id)));
                a->setWhatsThis(a->statusTip());
                if (const std::string t = cmd::TextoAyuda(id); !t.empty())
                    a->setToolTip(QString::fromStdString(t));
                // The id is captured by value because the loop variable is gone when the action
                // fires.
                connect(a, &QAction::triggered, this, [this, id] { Ejecuta(id); });
                if (cmd::ZoomDe(id) != 0 || id == cmd::kVerTodas || id == cmd::kLeyenda ||
                    id == cmd::kAnadirNodo || id == cmd::kAnadirArista || id == cmd::kEditarNodo ||
                    id == cmd::kBorrarNodo || id == cmd::kBorrarArista || id == cmd::kSeleccionar ||
                    (id >= cmd::kMoverLibre && id <= cmd::kMoverVertical) ||
                    id == cmd::kBarraHerramientas || id == cmd::kBarraEstado ||
                    id == cmd::kBarraColores)
                    a->setCheckable(true);
                acciones_[id] = a;
                // Adding the action to the window itself keeps its shortcut working even when the
                // current menu bar does not contain it, as with context help.
                addAction(a);
            }
        };
    crea(cmd::MenuDocumento());
    crea(cmd::MenuSinDocumento());
    // Context help is a button and a key, in no menu.
    crea({cmd::Elemento(cmd::kAyudaContexto, "Ayuda")});
    for (auto& [id, a] : acciones_) a->setIcon(Icono(id));
    // Keys are grouped by id first because setShortcuts replaces the whole list: two table rows
    // with the same id must arrive as one list of two keys.
    std::map<int, QList<QKeySequence>> teclas;
    for (const auto& t : cmd::Aceleradores()) teclas[t.id].append(QKeySequence(t.tecla));
    for (auto& [id, lista] : teclas)
        if (QAction* a = Accion(id)) a->setShortcuts(lista);

    auto* barra = statusBar();
    for (int k = 0; k < 3; ++k) {
        paneles_[k] = new QLabel(this);
        paneles_[k]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    paneles_[0]->setText("Preparado");
    paneles_[1]->setMinimumWidth(180);
    paneles_[2]->setMinimumWidth(110);
    // Pane 0 takes the spare width, and temporary messages such as status tips cover it; the
    // permanent panes stay visible meanwhile.
    barra->addWidget(paneles_[0], 1);
    barra->addPermanentWidget(paneles_[1]);
    barra->addPermanentWidget(paneles_[2]);

    // The bars come before the first ActualizaAcciones, which dereferences herramientas_ and
    // colores_.
    ConstruyeBarras();
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { ActualizaAcciones(); });
    // No child exists yet, so ConstruyeMenus must pick the table for the empty window.
    conDocumento_ = false;
    ConstruyeMenus();
    ActualizaAcciones();
}

void VentanaPrincipal::ConstruyeBarras() {
    setWindowIcon(QIcon(":/vebrin/vebrin.svg"));
    herramientas_ = addToolBar("Barra de herramientas");
    herramientas_->setObjectName("BarraHerramientas");
    herramientas_->setIconSize(QSize(16, 16));
    for (int id : cmd::BarraHerramientas()) {
        // An id of 0 in the table stands for a separator.
        if (id == 0)
            herramientas_->addSeparator();
        else
            herramientas_->addAction(Accion(id));
    }
    // Qt can also show or hide the bar without going through Ejecuta, for example from the main
    // window's context menu, so the command's check mark follows this signal.
    connect(herramientas_->toggleViewAction(), &QAction::toggled, this,
            [this] { ActualizaAcciones(); });

    // The colour bar receives the same QAction objects as the menus, so enabling and triggering
    // are shared with them.
    barraColores_ = new VentanaBarraColores(Accion(cmd::kColorCPU), Accion(cmd::kColorTAPI),
                                            Accion(cmd::kColorCPUTAPI));
    colores_ = new QDockWidget("Colores", this);
    colores_->setObjectName("BarraColores");
    colores_->setWidget(barraColores_);
    colores_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // Without the closable feature the dock has no close button of its own; kBarraColores shows
    // and hides it.
    colores_->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    colores_->setTitleBarWidget(new QWidget(colores_));
    addDockWidget(Qt::RightDockWidgetArea, colores_);
    connect(colores_->toggleViewAction(), &QAction::toggled, this, [this] { ActualizaAcciones(); });
}

// Created at the first print, preview or page setup and then kept, so that settings chosen in one
// dialog are still there for the next.
QPrinter& VentanaPrincipal::Impresora() {
    if (!impresora_) impresora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *impresora_;
}

void VentanaPrincipal::ImprimeActiva() {
    VistaGrafo* v = VistaActiva();
    if (!v) return;
    QPrintDialog dialogo(&Impresora(), this);
    dialogo.setWindowTitle("Imprimir");
    if (dialogo.exec() != QDialog::Accepted) return;
    QString error;
    if (!Imprime(*v, Impresora(), error)) plat::Message(error.toStdString());
}

void VentanaPrincipal::PresentaActiva() {
    VistaGrafo* v = VistaActiva();
    if (!v) return;
    QPrintPreviewDialog dialogo(&Impresora(), this);
    dialogo.setWindowTitle("Presentación preliminar");
    // The preview emits this whenever it needs the pages again, for instance after a change of
    // page layout, so drawing must be repeatable and go to the printer passed in.
    connect(&dialogo, &QPrintPreviewDialog::paintRequested, this, [v](QPrinter* p) {
        QString error;
        Imprime(*v, *p, error);
    });
    // A window of 1200 by 800 gives a preview of 960 by 720; one of 800 by 600 would give 640 by
    // 540 and is raised to 800 by 600.
    dialogo.resize(std::max(800, width() * 4 / 5), std::max(600, height() * 9 / 10));
    dialogo.exec();
}

// Chooses the child as HijoActivo does, so the title names the window that commands act on. Qt's
// "[*]" modification placeholder is taken out: a child titled "Vebrin1[*]" yields "Diseño de
// Vebrin - Vebrin1".
void VentanaPrincipal::TitulaVentana() {
    QMdiSubWindow* s = mdi_->activeSubWindow();
    if (!s && !mdi_->subWindowList().isEmpty()) s = mdi_->subWindowList().last();
    QString t = kTitulo;
    if (s) t += " - " + s->windowTitle().remove("[*]");
    setWindowTitle(t);
}

// Members such as acciones_ are destroyed before the base class deletes the child widgets, so
// every route by which a dying widget could call back into this object is cut here.
VentanaPrincipal::~VentanaPrincipal() {
    // The children close after the actions are gone: nothing to refresh.
    disconnect(mdi_, nullptr, this, nullptr);
    disconnect(herramientas_->toggleViewAction(), nullptr, this, nullptr);
    disconnect(colores_->toggleViewAction(), nullptr, this, nullptr);
    for (MarcoHijo* h : Hijos()) {
        disconnect(h, nullptr, this, nullptr);
        // These are plain std::function members, which disconnect does not touch, so they are
        // emptied separately.
        h->alCambiar = {};
        h->alGuardar = {};
        h->Vista()->alCambiar = {};
        h->Vista()->alPanel = {};
    }
}

// Returns null for an id without an action; callers that take ids from other tables have to check.
QAction* VentanaPrincipal::Accion(int id) const {
    auto it = acciones_.find(id);
    return it == acciones_.end() ? nullptr : it->second;
}

// The order of the tests matters. A non-zero id is a command, the recent-files entry is recognised
// by its text, then come real submenus; an element with neither id, text nor submenu is a
// separator. What remains has a text but no children and becomes an empty menu. The constructor
// has already made actions for these same tables, so Accion finds each id.
void VentanaPrincipal::LlenaMenu(QMenu* menu, const std::vector<cmd::Elemento>& items) {
    for (const auto& e : items) {
        if (e.id != 0) {
            menu->addAction(Accion(e.id));
        } else if (e.texto == "Archivo reciente") {
            recientes_ = menu->addMenu(QString::fromStdString(e.texto));
            LlenaRecientes();
        } else if (!e.submenu.empty()) {
            QMenu* sub = menu->addMenu(QString::fromStdString(e.texto));
            // States are recomputed just before the menu appears, so changes that sent no
            // notification still show correctly.
            connect(sub, &QMenu::aboutToShow, this, [this] { ActualizaAcciones(); });
            LlenaMenu(sub, e.submenu);
        } else if (e.texto.empty()) {
            menu->addSeparator();
        } else {
            menu->addMenu(QString::fromStdString(e.texto));
        }
    }
}

void VentanaPrincipal::ConstruyeMenus() {
    menuBar()->clear();
    // The pointer refers to a menu of the bar just cleared. LlenaMenu sets it again if the chosen
    // table has the entry; otherwise null makes LlenaRecientes do nothing.
    recientes_ = nullptr;
    const auto& tabla = conDocumento_ ? cmd::MenuDocumento() : cmd::MenuSinDocumento();
    for (const auto& e : tabla) {
        QMenu* m = menuBar()->addMenu(QString::fromStdString(e.texto));
        connect(m, &QMenu::aboutToShow, this, [this] { ActualizaAcciones(); });
        LlenaMenu(m, e.submenu);
    }
}

// The settings are the only store of the list; it is read afresh on each call and no member caches
// it.
QStringList VentanaPrincipal::Recientes() const {
    return QSettings().value("ArchivosRecientes").toStringList();
}

// Keeps the list newest first, without repeats and at most kRecientes long. With A, B, C, D
// stored, adding C gives C, A, B, D, while adding E gives E, A, B, C. Paths are made absolute
// first so that the same file given relatively is recognised as a repeat.
void VentanaPrincipal::AnadeReciente(const QString& ruta) {
    QStringList lista = Recientes();
    const QString absoluta = QFileInfo(ruta).absoluteFilePath();
    lista.removeAll(absoluta);
    lista.prepend(absoluta);
    while (lista.size() > kRecientes) lista.removeLast();
    QSettings().setValue("ArchivosRecientes", lista);
    LlenaRecientes();
}

void VentanaPrincipal::LlenaRecientes() {
    if (!recientes_) return;
    recientes_->clear();
    const QStringList lista = Recientes();
    // An empty list leaves the submenu visible but greyed.
    recientes_->setEnabled(!lista.isEmpty());
    for (int k = 0; k < lista.size(); ++k) {
        const QString ruta = lista[k];
        // The number becomes the mnemonic, so "&1" is chosen by pressing 1. The path is
        // substituted last, so a "%1" inside it is left alone.
        QAction* a = recientes_->addAction(QString("&%1 %2").arg(k + 1).arg(ruta));
        connect(a, &QAction::triggered, this, [this, ruta] { Abre(ruta); });
    }
}

// Qt may report no active child although some exist; the last one in the list, which is in
// creation order, then stands in. The result is null when there are no children or the window is
// not a MarcoHijo.
MarcoHijo* VentanaPrincipal::HijoActivo() const {
    QMdiSubWindow* s = mdi_->activeSubWindow();
    if (!s && !mdi_->subWindowList().isEmpty()) s = mdi_->subWindowList().last();
    return dynamic_cast<MarcoHijo*>(s);
}

// Returns a separate list, so callers can close or activate windows while looping over it.
std::vector<MarcoHijo*> VentanaPrincipal::Hijos() const {
    std::vector<MarcoHijo*> hijos;
    for (QMdiSubWindow* s : mdi_->subWindowList())
        if (auto* h = dynamic_cast<MarcoHijo*>(s)) hijos.push_back(h);
    return hijos;
}

VistaGrafo* VentanaPrincipal::VistaActiva() const {
    MarcoHijo* h = HijoActivo();
    return h ? h->Vista() : nullptr;
}

std::vector<VistaGrafo*> VentanaPrincipal::Vistas() const {
    std::vector<VistaGrafo*> v;
    for (MarcoHijo* h : Hijos()) v.push_back(h->Vista());
    return v;
}

// Takes a freshly made child and connects it before it is shown, so that notifications sent while
// it appears already reach this window.
void VentanaPrincipal::AnadeHijo(MarcoHijo* hijo) {
    VistaGrafo* vista = hijo->Vista();
    vista->alPanel = [this, vista](int panel, const std::string& texto) {
        // Views in the background also send texts; only those of the active view reach the panes,
        // and a panel index outside 0 to 2 is ignored.
        if (vista == VistaActiva() && panel >= 0 && panel < 3)
            paneles_[panel]->setText(QString::fromStdString(texto));
    };
    vista->alCambiar = [this] { ActualizaAcciones(); };
    hijo->alCambiar = [this] { ActualizaAcciones(); };
    // Saving moves the file to the head of the recent list, just as opening it does.
    hijo->alGuardar = [this](const QString& ruta) {
        AnadeReciente(ruta);
        ActualizaAcciones();
    };
    connect(hijo, &QMdiSubWindow::windowTitleChanged, this, [this] { TitulaVentana(); });
    // After the child has gone from the MDI area.
    connect(hijo, &QObject::destroyed, this, [this] {
        // The signal is emitted while the child is still being destroyed; queueing puts TrasCerrar
        // off until control returns to the event loop.
        QMetaObject::invokeMethod(
            this, [this] { TrasCerrar(); }, Qt::QueuedConnection);
    });
    mdi_->addSubWindow(hijo);
    // An area of 1000 by 700 gives a child of 800 by 560; an area of 600 by 400 falls under the
    // minimum and gives 640 by 420.
    hijo->resize(std::max(640, mdi_->width() * 4 / 5), std::max(420, mdi_->height() * 4 / 5));
    hijo->show();
    mdi_->setActiveSubWindow(hijo);
    hijo->TitulaVentanas();
    // Only the first child switches the menu bar; later ones find it already built.
    if (!conDocumento_) {
        conDocumento_ = true;
        ConstruyeMenus();
    }
    vista->setFocus();
    ActualizaAcciones();
}

// Runs after each child has gone but changes the menus only when none is left. Panes 1 and 2 are
// cleared because no view remains to overwrite them.
void VentanaPrincipal::TrasCerrar() {
    if (mdi_->subWindowList().isEmpty() && conDocumento_) {
        conDocumento_ = false;
        ConstruyeMenus();
        paneles_[1]->clear();
        paneles_[2]->clear();
    }
    ActualizaAcciones();
}

void VentanaPrincipal::Nuevo() {
    auto doc = std::make_shared<CVebrinDoc>();
    doc->OnNewDocument();
    // The counter only grows, so names run Vebrin1, Vebrin2 and so on, and closing a window does
    // not free its number.
    AnadeHijo(new MarcoHijo(doc, QString("Vebrin%1").arg(++nuevos_)));
}

bool VentanaPrincipal::Abre(const QString& ruta) {
    const QString absoluta = QFileInfo(ruta).absoluteFilePath();
    // The canonical path resolves symbolic links, so a file reached by two routes counts as one.
    // It is empty for a file that does not exist.
    const QString canonica = QFileInfo(ruta).canonicalFilePath();
    for (MarcoHijo* h : Hijos()) {
        const QString suya = h->Ruta();
        // Both emptiness tests are needed: a document without a path has nothing to compare, and
        // two missing files would otherwise match through their empty canonical paths.
        if (!suya.isEmpty() && !canonica.isEmpty() &&
            QFileInfo(suya).canonicalFilePath() == canonica) {
            mdi_->setActiveSubWindow(h);
            return true;
        }
    }
    auto doc = std::make_shared<CVebrinDoc>();
    std::string mensaje;
    bool abierto;
    {
        // The block ends the wait cursor's life before a message box can appear.
        CursorEspera espera;
        abierto = doc->Abrir(absoluta.toStdString(), mensaje);
    }
    if (!abierto) {
        // The document already said that the file is no graph.
        if (mensaje != CVebrinDoc::kMensajeNoGrafo)
            plat::Message(mensaje, plat::Buttons::Ok, plat::Icon::Warning);
        return false;
    }
    // Reached only after a successful load, so a file that fails to open gets neither a window nor
    // a place in the recent list.
    AnadeHijo(new MarcoHijo(doc));
    AnadeReciente(absoluta);
    return true;
}

// Recomputes each action from scratch: both flags start false and each case raises what applies.
// Commands not named here belong to the view, whose controller is asked for their state; with no
// view, or when DelMarco claims the id, they stay disabled.
void VentanaPrincipal::ActualizaAcciones() {
    VistaGrafo* v = VistaActiva();
    for (auto& [id, a] : acciones_) {
        bool habilitado = false;
        bool marcado = false;
        switch (id) {
            case cmd::kNuevo:
            case cmd::kAbrir:
            case cmd::kSalir:
                habilitado = true;
                break;
            case cmd::kCerrar:
            case cmd::kGuardarComo:
            case cmd::kNuevaVentana:
            case cmd::kCascada:
            case cmd::kMosaico:
            case cmd::kOrganizarIconos:
                habilitado = v != nullptr;
                break;
            case cmd::kBarraHerramientas:
                habilitado = true;
                // isHidden tells whether the bar itself was hidden, so the mark is right even
                // before the main window is shown, when isVisible would still be false.
                marcado = !herramientas_->isHidden();
                break;
            case cmd::kBarraEstado:
                habilitado = true;
                marcado = !statusBar()->isHidden();
                break;
            case cmd::kBarraColores:
                habilitado = true;
                marcado = !colores_->isHidden();
                break;
            case cmd::kConfigurarImpresora:
            case cmd::kTemasAyuda:
            case cmd::kAcercaDe:
            case cmd::kAyudaContexto:
                habilitado = true;
                break;
            default:
                if (v && !cmd::DelMarco(id)) {
                    const auto e = v->Controlador().EstadoComando(id);
                    habilitado = e.habilitado;
                    marcado = e.marcado;
                }
        }
        a->setEnabled(habilitado);
        // A click flips a checkable action by itself, so the real state is written over it here.
        // setChecked emits toggled but not triggered, so the command does not run again.
        if (a->isCheckable()) a->setChecked(marcado);
    }
    if (v) v->Controlador().RefrescaEstado();
    TitulaVentana();
}

void VentanaPrincipal::Ejecuta(int id) {
    MarcoHijo* h = HijoActivo();
    VistaGrafo* v = VistaActiva();
    switch (id) {
        case cmd::kNuevo:
            Nuevo();
            break;
        case cmd::kAbrir: {
            const QStringList rutas = QFileDialog::getOpenFileNames(this, "Abrir", QString(),
                                                                    DialogoGuardarComo::kFiltro);
            // Cancelling the dialog returns an empty list, so nothing is opened.
            for (const QString& r : rutas) Abre(r);
            break;
        }
        case cmd::kSalir:
            // Goes through closeEvent, so a document may still refuse.
            close();
            break;
        case cmd::kCerrar:
            if (h) h->close();
            break;
        case cmd::kGuardar:
            if (h) h->Guarda();
            break;
        case cmd::kGuardarComo:
            if (h) h->GuardaComo();
            break;
        case cmd::kNuevaVentana:
            // The new child shares the same document object, so two windows can show and edit one
            // graph; closeEvent allows for this.
            if (h) AnadeHijo(new MarcoHijo(h->Documento(), h->Nombre()));
            break;
        case cmd::kCascada:
            mdi_->cascadeSubWindows();
            break;
        case cmd::kMosaico:
            mdi_->tileSubWindows();
            break;
        case cmd::kOrganizarIconos:
            break;
        case cmd::kBarraHerramientas:
            herramientas_->setVisible(herramientas_->isHidden());
            break;
        case cmd::kBarraEstado:
            statusBar()->setVisible(statusBar()->isHidden());
            break;
        case cmd::kBarraColores:
            colores_->setVisible(colores_->isHidden());
            break;
        case cmd::kConfigurarImpresora: {
            QPageSetupDialog dialogo(&Impresora(), this);
            dialogo.setWindowTitle("Configurar impresora");
            dialogo.exec();
            break;
        }
        case cmd::kImprimir:
            ImprimeActiva();
            break;
        case cmd::kPresentacion:
            PresentaActiva();
            break;
        case cmd::kAcercaDe: {
            DialogoAcerca acerca(this);
            acerca.exec();
            break;
        }
        case cmd::kTemasAyuda: {
            // The guide installed beside the program, when there is one.
            const QString guia =
                QApplication::applicationDirPath() + "/../share/doc/vebrin/README.md";
            // The test order means the desktop is asked to open the guide only if the file exists;
            // the message covers both failures.
            if (!QFileInfo::exists(guia) || !QDesktopServices::openUrl(QUrl::fromLocalFile(guia)))
                plat::Message("No se encuentra la ayuda de vebrin.");
            break;
        }
        case cmd::kAyudaContexto:
            QWhatsThis::enterWhatsThisMode();
            break;
        default:
            if (v) v->Controlador().Comando(id);
    }
    // Done after every command, including ones that did nothing, because a click may have flipped
    // a check mark.
    ActualizaAcciones();
}

// Works in two passes so that a refusal leaves every window open. With two windows on document A
// and one on B, only two questions can be asked; then all three windows close without asking
// again.
void VentanaPrincipal::closeEvent(QCloseEvent* e) {
    // Each document is asked about once, all before any window closes.
    const std::vector<MarcoHijo*> hijos = Hijos();
    std::vector<CVebrinDoc*> vistos;
    for (MarcoHijo* h : hijos) {
        CVebrinDoc* d = h->Documento().get();
        if (std::find(vistos.begin(), vistos.end(), d) != vistos.end()) continue;
        vistos.push_back(d);
        if (!h->PuedeCerrar()) {
            e->ignore();
            return;
        }
    }
    for (MarcoHijo* h : hijos) h->CierraSinPreguntar();
    e->accept();
}

void VentanaPrincipal::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void VentanaPrincipal::dropEvent(QDropEvent* e) {
    // Each dropped local file is opened in turn; URLs of other kinds are passed over.
    for (const QUrl& u : e->mimeData()->urls())
        if (u.isLocalFile()) Abre(u.toLocalFile());
    e->acceptProposedAction();
}
