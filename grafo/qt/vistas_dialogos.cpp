/*
 * Builds the task-data dialogs from Qt widgets and moves values between them and their models,
 * which hold the data and decide what is valid. In the task and function dialogs Carga copies the
 * model into the widgets and Lee copies the widgets back. A handler that depends on typed values
 * runs Lee, then the model's handler, then Carga. Accepting closes a dialog only when the model's
 * OnOK agrees. Each view keeps a reference to its model, so the model must outlive it.
 */
#include "grafo/qt/vistas_dialogos.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <functional>
#include <optional>

#include "plataforma/qt/qt_ui.h"

namespace {

constexpr const char* kMensajeEntero = "Escriba un número entero.";
constexpr const char* kMensajeNumero = "Escriba un número.";

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The validator limits what can be typed, not what setText puts in, and it allows an empty box and
// a number of any length. Entero therefore still has to handle "" and 3000000000. The box is the
// validator's parent and deletes it.
QLineEdit* CajaDigitos(QWidget* padre) {
    auto* caja = new QLineEdit(padre);
    caja->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), caja));
    return caja;
}

// The integer of a box; without one the number message, the focus on the box
// and nothing.
std::optional<int> Entero(QLineEdit* caja) {
    // toInt clears ok for an empty text and for a number beyond the int range. A typed 0 is a
    // valid result, and callers test whether the optional holds a value, not the value itself.
    bool ok = false;
    const int v = caja->text().trimmed().toInt(&ok);
    if (ok) return v;
    plat::Message(kMensajeEntero, plat::Buttons::Ok, plat::Icon::Warning);
    caja->setFocus();
    caja->selectAll();
    return std::nullopt;
}

// QDialog::accept is virtual, so the accept button reaches the override of the view. The cancel
// button closes without reading the boxes, but it does not undo what earlier handlers already
// wrote into the model; the caller has to go by the answer.
QDialogButtonBox* Botones(QDialog* d) {
    auto* b = new QDialogButtonBox(d);
    b->addButton("&Aceptar", QDialogButtonBox::AcceptRole);
    b->addButton("&Cancelar", QDialogButtonBox::RejectRole);
    QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return b;
}

// Shows one view modally and blocks until it closes; closing it in any way other than acceptance
// counts as Cancel. The cast is unchecked, so m must really be a Modelo.
template <class Vista, class Modelo>
plat::Answer Ejecuta(plat::DialogModel& m, QWidget* padre) {
    Vista v(static_cast<Modelo&>(m), padre);
    return v.exec() == QDialog::Accepted ? plat::Answer::Ok : plat::Answer::Cancel;
}

}  // namespace

// Task dialog.

VistaEntradaProceso::VistaEntradaProceso(EntradaProceso& modelo, QWidget* padre)
    : QDialog(padre), modelo_(modelo) {
    setWindowTitle("Caracteristicas del Proceso");
    nombre_ = new QLineEdit(this);
    procesador_ = new QComboBox(this);
    for (const auto& p : EntradaProceso::Procesadores()) procesador_->addItem(Q(p));
    interrumpible_ = new QRadioButton("&Interrumpible", this);
    noInterrumpible_ = new QRadioButton("&No Interrumpible", this);
    maximo_ = CajaDigitos(this);
    minimo_ = CajaDigitos(this);
    escritura_ = CajaDigitos(this);
    lectura_ = CajaDigitos(this);
    auto* funcion = new QPushButton("&Función...", this);
    estado_ = new QLabel(this);
    descripcion_ = new QPlainTextEdit(this);
    // Without this, Tab would insert a tab character in the description instead of moving to the
    // next control.
    descripcion_->setTabChangesFocus(true);
    // Maps the model's control ids to widgets. It must be filled before the tooltips and the first
    // Carga, which both work through it; a widget left out would get neither a tooltip nor its
    // enabled state.
    controles_ = {{EntradaProceso::kNombre, nombre_},
                  {EntradaProceso::kProcesador, procesador_},
                  {EntradaProceso::kInterrumpible, interrumpible_},
                  {EntradaProceso::kNoInterrumpible, noInterrumpible_},
                  {EntradaProceso::kMaximo, maximo_},
                  {EntradaProceso::kMinimo, minimo_},
                  {EntradaProceso::kEscritura, escritura_},
                  {EntradaProceso::kLectura, lectura_},
                  {EntradaProceso::kFuncion, funcion},
                  {EntradaProceso::kEstadoFuncion, estado_},
                  {EntradaProceso::kDescripcion, descripcion_}};
    // An id with no widget in this view gives null and is skipped.
    for (const auto& [id, texto] : EntradaProceso::Tooltips())
        if (QWidget* w = Control(id)) w->setToolTip(Q(texto));

    auto* arriba = new QGridLayout;
    arriba->addWidget(new QLabel("Nombre:", this), 0, 0);
    arriba->addWidget(nombre_, 0, 1);
    arriba->addWidget(new QLabel("Procesador:", this), 1, 0);
    arriba->addWidget(procesador_, 1, 1);

    auto* tipo = new QGroupBox(" Tipo de proceso ", this);
    // Adding the radio buttons to this layout moves them from the dialog into the group box. They
    // must share a parent, because Qt makes sibling radio buttons exclude each other.
    auto* lt = new QVBoxLayout(tipo);
    lt->addWidget(interrumpible_);
    lt->addWidget(noInterrumpible_);

    auto* tiempos = new QGroupBox("Tiempos de ejecución ", this);
    auto* ltm = new QGridLayout(tiempos);
    ltm->addWidget(new QLabel("Máximo:", this), 0, 0);
    ltm->addWidget(maximo_, 0, 1);
    ltm->addWidget(new QLabel("Mínino ó variación:", this), 1, 0);
    ltm->addWidget(minimo_, 1, 1);

    auto* costes = new QGroupBox("Costes de interrupción ", this);
    auto* lc = new QGridLayout(costes);
    lc->addWidget(new QLabel("Escritura:", this), 0, 0);
    lc->addWidget(escritura_, 0, 1);
    lc->addWidget(new QLabel("Lectura:", this), 1, 0);
    lc->addWidget(lectura_, 1, 1);
    lc->addWidget(funcion, 2, 0);
    lc->addWidget(estado_, 2, 1);

    auto* medio = new QHBoxLayout;
    medio->addWidget(tipo);
    medio->addWidget(tiempos);
    medio->addWidget(costes);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addLayout(medio);
    todo->addWidget(new QLabel("Descripción:", this));
    todo->addWidget(descripcion_);
    todo->addWidget(Botones(this));
    // Room for four lines of text plus 12 pixels: a line spacing of 16 gives a height of 76.
    descripcion_->setFixedHeight(descripcion_->fontMetrics().lineSpacing() * 4 + 12);

    // activated is emitted for a choice by the user, not for setCurrentIndex, so Carga cannot
    // trigger this handler again. Lee has to come first, since Carga refills the boxes from the
    // model and would discard what was typed.
    connect(procesador_, &QComboBox::activated, this, [this] {
        if (!Lee()) return;
        modelo_.OnSelchangeProcesadores();
        Carga();
    });
    // clicked, unlike toggled, is not emitted by setChecked, so the Carga at the end does not
    // re-enter the handler.
    for (QRadioButton* r : {interrumpible_, noInterrumpible_})
        connect(r, &QRadioButton::clicked, this, [this] {
            if (!Lee()) return;
            modelo_.OnInterrumpible();
            Carga();
        });
    connect(funcion, &QPushButton::clicked, this, [this] {
        if (!Lee()) return;
        modelo_.OnBtFuncInter();
        Carga();
    });
    Carga();
    nombre_->setFocus();
}

QWidget* VistaEntradaProceso::Control(int id) const {
    auto it = controles_.find(id);
    return it == controles_.end() ? nullptr : it->second;
}

void VistaEntradaProceso::Carga() {
    nombre_->setText(Q(modelo_.nombre));
    // The search is exact and case-sensitive. A type that is not in the list gives -1, which
    // leaves the box without a selection; Lee then keeps modelo_.tipo as it was.
    const int k = procesador_->findText(Q(modelo_.tipo));
    if (k < 0) procesador_->setEditText(Q(modelo_.tipo));
    procesador_->setCurrentIndex(k);
    // Qt ignores unchecking the checked button of an exclusive pair, so the change happens when
    // the other one is checked. Both calls together reach the right state from either starting
    // point.
    interrumpible_->setChecked(modelo_.eleccion == EntradaProceso::kEsInterrumpible);
    noInterrumpible_->setChecked(modelo_.eleccion == EntradaProceso::kNoEsInterrumpible);
    maximo_->setText(QString::number(modelo_.tmax));
    minimo_->setText(QString::number(modelo_.tmin));
    escritura_->setText(QString::number(modelo_.escritura));
    // Six significant digits hide the widening from float: 0.1f becomes 0.10000000149 as a double
    // but is shown as 0.1.
    lectura_->setText(QString::number(static_cast<double>(modelo_.lectura)));
    estado_->setText(Q(modelo_.estadoFuncion));
    // Setting the text again would reset the cursor and the undo history, so it is done only when
    // the text differs.
    if (descripcion_->toPlainText() != Q(modelo_.descripcion))
        descripcion_->setPlainText(Q(modelo_.descripcion));
    for (const auto& [id, w] : controles_) w->setEnabled(modelo_.Habilitado(id));
}

// Reads the widgets in a fixed order and stops at the first box without a valid number, after a
// message and with the focus on it. False does not mean an untouched model: fields read earlier
// keep their new values.
bool VistaEntradaProceso::Lee() {
    modelo_.descripcion = descripcion_->toPlainText().toStdString();
    modelo_.nombre = nombre_->text().toStdString();
    if (procesador_->currentIndex() >= 0) modelo_.tipo = procesador_->currentText().toStdString();
    // Both times are parsed before either is stored, so the model never gets a new maximum with an
    // old minimum from here.
    const auto maximo = Entero(maximo_);
    if (!maximo) return false;
    const auto minimo = Entero(minimo_);
    if (!minimo) return false;
    modelo_.tmax = *maximo;
    modelo_.tmin = *minimo;
    // With neither button checked the task counts as interruptible.
    modelo_.eleccion = noInterrumpible_->isChecked() ? EntradaProceso::kNoEsInterrumpible
                                                     : EntradaProceso::kEsInterrumpible;
    const auto escritura = Entero(escritura_);
    if (!escritura) return false;
    modelo_.escritura = *escritura;
    bool ok = false;
    // Parsed as a decimal number, so a stored 12.5 shown by Carga can be read back. Both
    // directions use a point as the decimal separator, whatever the locale.
    const float lectura = lectura_->text().trimmed().toFloat(&ok);
    if (!ok) {
        plat::Message(kMensajeNumero, plat::Buttons::Ok, plat::Icon::Warning);
        lectura_->setFocus();
        return false;
    }
    modelo_.lectura = lectura;
    return true;
}

void VistaEntradaProceso::accept() {
    if (!Lee()) return;
    // When the model refuses the values, the dialog stays open with the minimum time selected for
    // correction.
    if (!modelo_.OnOK()) {
        minimo_->setFocus();
        minimo_->selectAll();
        return;
    }
    QDialog::accept();
}

// Function editor.

VistaEditorFuncion::VistaEditorFuncion(EditorFuncion& modelo, QWidget* padre)
    : QDialog(padre), modelo_(modelo) {
    setWindowTitle("Definicción de la función de costes de interupción");
    lista_ = new QListWidget(this);
    lista_->setFont(QFont("Monospace"));
    auto* datos = new QGroupBox(" Datos del intervalo: ", this);
    auto* ld = new QGridLayout(datos);
    // The order of this table is the order of the rows in the grid.
    const std::pair<int, const char*> cajas[] = {{EditorFuncion::kComienzo, "Comienzo:"},
                                                 {EditorFuncion::kFinal, "Final:"},
                                                 {EditorFuncion::kCEscritura, "C. Escritura:"},
                                                 {EditorFuncion::kCLectura, "C. Lectura:"}};
    int fila = 0;
    for (const auto& [id, etiqueta] : cajas) {
        auto* caja = CajaDigitos(this);
        ld->addWidget(new QLabel(etiqueta, this), fila, 0);
        ld->addWidget(caja, fila++, 1);
        cajas_[id] = caja;
        controles_[id] = caja;
    }
    auto* anadir = new QPushButton("<-  A&ñadir", this);
    auto* modificar = new QPushButton("<-  &Modificar", this);
    auto* quitar = new QPushButton("->  &Quitar", this);
    controles_[EditorFuncion::kLista] = lista_;
    controles_[EditorFuncion::kAnadir] = anadir;
    controles_[EditorFuncion::kModificar] = modificar;
    controles_[EditorFuncion::kQuitar] = quitar;

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(new QLabel("Intervalos de tiempo:", this));
    izquierda->addWidget(lista_);
    izquierda->addWidget(new QLabel(EditorFuncion::Cabecera(), this));
    auto* centro = new QVBoxLayout;
    centro->addStretch();
    centro->addWidget(anadir);
    centro->addWidget(modificar);
    centro->addWidget(quitar);
    centro->addStretch();
    auto* filaPrincipal = new QHBoxLayout;
    filaPrincipal->addLayout(izquierda);
    filaPrincipal->addLayout(centro);
    filaPrincipal->addWidget(datos);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(filaPrincipal);
    todo->addWidget(Botones(this));

    // This signal also follows changes made by code, so a row equal to the model's selection is
    // ignored. Text typed in the boxes is not read here; Carga replaces it with the model's
    // values.
    connect(lista_, &QListWidget::currentRowChanged, this, [this](int k) {
        if (k == modelo_.seleccion) return;
        modelo_.OnSelchange(k);
        Carga();
    });
    // Shared path of the add and modify buttons. On refusal Carga is skipped, so the typed values
    // stay on screen and the focus goes to the box the model names in foco, if there is one.
    auto accion = [this](bool (EditorFuncion::*f)()) {
        if (!Lee()) return;
        if (!std::invoke(f, modelo_)) {
            if (QLineEdit* c = cajas_[modelo_.foco]) c->setFocus();
            return;
        }
        Carga();
    };
    // accion is a local of the constructor, so the lambda must hold a copy; a reference would
    // dangle by the time of the click.
    connect(anadir, &QPushButton::clicked, this, [accion] { accion(&EditorFuncion::OnAnadir); });
    connect(modificar, &QPushButton::clicked, this,
            [accion] { accion(&EditorFuncion::OnModificar); });
    // Lee is not called, so an empty or invalid box does not prevent a removal.
    connect(quitar, &QPushButton::clicked, this, [this] {
        modelo_.OnQuitar();
        Carga();
    });
    Carga();
}

QWidget* VistaEditorFuncion::Control(int id) const {
    auto it = controles_.find(id);
    return it == controles_.end() ? nullptr : it->second;
}

void VistaEditorFuncion::Carga() {
    // clear and setCurrentRow would otherwise emit currentRowChanged, and its handler would call
    // OnSelchange and Carga in the middle of the refill. Signals resume when the blocker leaves
    // scope.
    const QSignalBlocker bloqueo(lista_);
    lista_->clear();
    for (const auto& t : modelo_.Textos()) lista_->addItem(Q(t));
    lista_->setCurrentRow(modelo_.seleccion);
    cajas_[EditorFuncion::kComienzo]->setText(QString::number(modelo_.comienzo));
    cajas_[EditorFuncion::kFinal]->setText(QString::number(modelo_.final));
    cajas_[EditorFuncion::kCEscritura]->setText(QString::number(modelo_.escritura));
    cajas_[EditorFuncion::kCLectura]->setText(QString::number(modelo_.lectura));
}

bool VistaEditorFuncion::Lee() {
    // Pairs each box with the model field it fills. Values are stored one by one, so a bad third
    // box leaves the first two already written.
    const std::pair<int, int*> valores[] = {{EditorFuncion::kComienzo, &modelo_.comienzo},
                                            {EditorFuncion::kFinal, &modelo_.final},
                                            {EditorFuncion::kCEscritura, &modelo_.escritura},
                                            {EditorFuncion::kCLectura, &modelo_.lectura}};
    for (const auto& [id, valor] : valores) {
        const auto v = Entero(cajas_[id]);
        if (!v) return false;
        *valor = *v;
    }
    return true;
}

void VistaEditorFuncion::accept() {
    // The boxes are not read here: numbers typed but not added or modified into the list do not
    // reach the model.
    if (!modelo_.OnOK()) return;
    QDialog::accept();
}

// Edge-time dialog.

VistaTiempos::VistaTiempos(DialogoTiempos& modelo, QWidget* padre)
    : QDialog(padre), modelo_(modelo) {
    setWindowTitle("Tiempos de Conexión.");
    tiempo_ = CajaDigitos(this);
    tiempo_->setText(QString::number(modelo_.tiempo));
    // With the text selected, the first key typed replaces the old time.
    tiempo_->selectAll();
    auto* todo = new QGridLayout(this);
    todo->addWidget(new QLabel("Cambio de Procesador:", this), 0, 0);
    todo->addWidget(tiempo_, 0, 1);
    todo->addWidget(Botones(this), 1, 0, 1, 2);
}

void VistaTiempos::accept() {
    const auto v = Entero(tiempo_);
    if (!v) return;
    modelo_.tiempo = *v;
    if (!modelo_.OnOK()) {
        tiempo_->setFocus();
        tiempo_->selectAll();
        return;
    }
    QDialog::accept();
}

// Random graph dialog.

VistaAleatorio::VistaAleatorio(DialogoAleatorio& modelo, QWidget* padre)
    : QDialog(padre), modelo_(modelo) {
    setWindowTitle(DialogoAleatorio::kTitulo);
    auto* todo = new QGridLayout(this);
    int fila = 0;
    const char* anterior = "";
    for (const auto& g : DialogoAleatorio::Grupos()) {
        // Compares the characters, not the pointers. A heading appears whenever the label differs
        // from the previous group's, so groups under one heading must be adjacent.
        if (std::string(g.etiqueta) != anterior) {
            auto* titulo = new QLabel(g.etiqueta, this);
            QFont f = titulo->font();
            f.setBold(true);
            titulo->setFont(f);
            todo->addWidget(titulo, fila++, 0, 1, 5);
            anterior = g.etiqueta;
        }
        todo->addWidget(new QLabel(g.tipo, this), fila, 0);
        int columna = 1;
        // Fills columns 1 to 4 with label, box, label, box. With the type name in column 0 this
        // makes the five columns that the headings and the buttons span.
        for (auto [id, etiqueta] : {std::pair{g.minimo, DialogoAleatorio::kMin},
                                    std::pair{g.maximo, DialogoAleatorio::kMax}}) {
            auto* caja = CajaDigitos(this);
            // Campo is dereferenced unchecked, so the model must know each id that Grupos lists.
            caja->setText(QString::number(*modelo_.Campo(id)));
            todo->addWidget(new QLabel(etiqueta, this), fila, columna++);
            todo->addWidget(caja, fila, columna++);
            campos_[id] = caja;
        }
        ++fila;
    }
    todo->addWidget(Botones(this), fila, 0, 1, 5);
}

QLineEdit* VistaAleatorio::Campo(int control) const {
    auto it = campos_.find(control);
    return it == campos_.end() ? nullptr : it->second;
}

// Every box is stored before OnOK judges the ranges, since a maximum can only be judged beside its
// minimum. A box that does not parse ends the attempt, with the earlier fields already stored.
void VistaAleatorio::accept() {
    for (const auto& g : DialogoAleatorio::Grupos())
        for (int id : {g.minimo, g.maximo}) {
            const auto v = Entero(campos_[id]);
            if (!v) return;
            *modelo_.Campo(id) = *v;
        }
    if (!modelo_.OnOK()) {
        if (QLineEdit* c = Campo(modelo_.foco)) {
            c->setFocus();
            c->selectAll();
        }
        return;
    }
    QDialog::accept();
}

void RegistraVistasGrafo(plat::QtUi& ui) {
    // Pairing a view with the wrong model class does not compile, but a wrong name does, and
    // Ejecuta would then cast to the wrong class.
    ui.Registra("EntradaProceso", Ejecuta<VistaEntradaProceso, EntradaProceso>);
    ui.Registra("EditorFuncion", Ejecuta<VistaEditorFuncion, EditorFuncion>);
    ui.Registra("DialogoTiempos", Ejecuta<VistaTiempos, DialogoTiempos>);
    ui.Registra("DialogoAleatorio", Ejecuta<VistaAleatorio, DialogoAleatorio>);
}
