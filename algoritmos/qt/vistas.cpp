/*
 * Builds Qt dialogs over the dialog models and runs the one that fits a given model.
 * EjecutaDialogoAlgoritmos finds the model's concrete type, creates the matching view on the stack
 * and turns the result of exec into an Answer. The selection, time and processor views read their
 * model once in the constructor and write to it only in accept, so cancelling leaves its values as
 * they were. The assignment view instead passes each list change to a model handler and then
 * redraws itself from the model through Carga, with cargando_ keeping the redraw from triggering
 * the handlers.
 */
#include "algoritmos/qt/vistas.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <climits>
#include <functional>

namespace {

// The bytes of `s` are taken as UTF-8, which is how fromStdString decodes them.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// "&Aceptar" as the default button, at the right of a row of its own.
QPushButton* BotonAceptar(QDialog* d, QBoxLayout* fila) {
    auto* b = new QPushButton(kAceptar, d);
    b->setDefault(true);
    fila->addStretch();
    fila->addWidget(b);
    // QDialog::accept is virtual, so the click runs the accept of the concrete view, which copies
    // the widgets into the model before closing.
    QObject::connect(b, &QPushButton::clicked, d, &QDialog::accept);
    return b;
}

// Radio buttons of one group, the one at `marcado` checked.
std::vector<QRadioButton*> HazRadios(QWidget* padre, QBoxLayout* caja,
                                     const std::vector<std::string>& textos, int marcado) {
    // The group is a child of `padre` and is destroyed with it, so no pointer to it needs to be
    // kept.
    auto* grupo = new QButtonGroup(padre);
    std::vector<QRadioButton*> radios;
    for (std::size_t k = 0; k < textos.size(); ++k) {
        auto* r = new QRadioButton(Q(textos[k]), padre);
        grupo->addButton(r, static_cast<int>(k));
        caja->addWidget(r);
        radios.push_back(r);
    }
    // An index out of range, such as -1, leaves every button unchecked; Marcado then falls back to
    // its second argument.
    if (marcado >= 0 && marcado < static_cast<int>(radios.size()))
        radios[static_cast<std::size_t>(marcado)]->setChecked(true);
    return radios;
}

// Position in `radios` of the first checked button, or `siNinguno` when none is checked. With the
// third of four checked it returns 2.
int Marcado(const std::vector<QRadioButton*>& radios, int siNinguno) {
    for (std::size_t k = 0; k < radios.size(); ++k)
        if (radios[k]->isChecked()) return static_cast<int>(k);
    return siNinguno;
}

}  // namespace

VistaSeleccion::VistaSeleccion(DialogoSeleccion& modelo, QWidget* parent)
    : QDialog(parent), modelo_(modelo) {
    setWindowTitle(DialogoSeleccion::kTitulo);
    auto* caja = new QVBoxLayout(this);
    caja->addWidget(new QLabel(DialogoSeleccion::kEtiqueta, this));
    // Created without a parent: addLayout hands it to `caja`, which then owns it.
    auto* rejilla = new QGridLayout;
    caja->addLayout(rejilla);
    // One group spans all the boxes. Radio buttons exclude each other by themselves only among
    // siblings, so without it each box could keep its own checked button.
    auto* grupo = new QButtonGroup(this);
    const auto& textos = DialogoSeleccion::Algoritmos();
    int g = 0;
    for (const DialogoSeleccion::Grupo& gr : DialogoSeleccion::Grupos()) {
        auto* marco = new QGroupBox(gr.titulo, this);
        auto* dentro = new QVBoxLayout(marco);
        // `k` indexes the whole list of texts, not the box. Marcado later returns a position in
        // radios_, so the groups must follow one another from 0 without gaps for that position to
        // equal `k`.
        for (int k = gr.primero; k < gr.primero + gr.cuantos; ++k) {
            auto* r = new QRadioButton(Q(textos[static_cast<std::size_t>(k)]), marco);
            grupo->addButton(r, k);
            dentro->addWidget(r);
            radios_.push_back(r);
        }
        dentro->addStretch();
        // Two boxes per row, filled from left to right: the fourth box (g = 3) goes to row 1,
        // column 1.
        rejilla->addWidget(marco, g / 2, g % 2);
        ++g;
    }
    if (modelo_.tipo >= 0 && modelo_.tipo < static_cast<int>(radios_.size()))
        radios_[static_cast<std::size_t>(modelo_.tipo)]->setChecked(true);
    auto* fila = new QHBoxLayout;
    caja->addLayout(fila);
    aceptar_ = BotonAceptar(this, fila);
}

void VistaSeleccion::accept() {
    // With no button checked the model keeps the type it had.
    modelo_.tipo = Marcado(radios_, modelo_.tipo);
    QDialog::accept();
}

VistaTiempo::VistaTiempo(DialogoTiempo& modelo, QWidget* parent)
    : QDialog(parent), modelo_(modelo) {
    setWindowTitle(Q(DialogoTiempo::kTitulo));
    auto* caja = new QVBoxLayout(this);
    radios_ = HazRadios(this, caja, modelo_.Opciones(), modelo_.eleccion);
    auto* fila = new QHBoxLayout;
    caja->addLayout(fila);
    aceptar_ = BotonAceptar(this, fila);
}

void VistaTiempo::accept() {
    // The current choice is also the fallback, so accepting with nothing checked changes nothing.
    modelo_.eleccion = Marcado(radios_, modelo_.eleccion);
    QDialog::accept();
}

VistaProcesadores::VistaProcesadores(DialogoProcesadores& modelo, QWidget* parent)
    : QDialog(parent), modelo_(modelo) {
    setWindowTitle(Q(DialogoProcesadores::kTitulo));
    auto* rejilla = new QGridLayout(this);
    // The boxes take any int: the library sets no range.
    auto caja = [this](int valor) {
        auto* s = new QSpinBox(this);
        // The range must be set before the value: a new QSpinBox allows 0 to 99 and would clamp a
        // larger or negative value.
        s->setRange(INT_MIN, INT_MAX);
        s->setValue(valor);
        return s;
    };
    cpu_ = caja(modelo_.cpus);
    tapi_ = caja(modelo_.tapis);
    rejilla->addWidget(new QLabel(Q(DialogoProcesadores::kEtiquetaCPU), this), 0, 0);
    rejilla->addWidget(cpu_, 0, 1);
    rejilla->addWidget(new QLabel(Q(DialogoProcesadores::kEtiquetaTAPI), this), 1, 0);
    rejilla->addWidget(tapi_, 1, 1);
    auto* fila = new QHBoxLayout;
    // The button row takes row 2 and spans both columns.
    rejilla->addLayout(fila, 2, 0, 1, 2);
    aceptar_ = BotonAceptar(this, fila);
}

void VistaProcesadores::accept() {
    modelo_.cpus = cpu_->value();
    modelo_.tapis = tapi_->value();
    QDialog::accept();
}

VistaAsignacion::VistaAsignacion(DialogoAsignacion& modelo, QWidget* parent)
    : QDialog(parent), modelo_(modelo) {
    using D = DialogoAsignacion;
    setWindowTitle(Q(D::kTitulo));
    auto* caja = new QVBoxLayout(this);
    auto* tarea = new QGroupBox(Q(D::kGrupoTarea), this);
    auto* datos = new QGroupBox(Q(D::kGrupoDatos), this);
    auto* procesador = new QGroupBox(Q(D::kGrupoProcesador), this);
    QGridLayout* rejillas[3] = {new QGridLayout(tarea), new QGridLayout(datos),
                                new QGridLayout(procesador)};
    int filas[3] = {0, 0, 0};
    for (const D::Etiqueta& e : D::Etiquetas()) {
        // The numeric order of the Control values picks the box: up to kTarea the task box, from
        // kCPU on the processor box, and those between them the data box. A new control has to be
        // placed in the enumeration accordingly.
        const int g = e.control <= D::kTarea ? 0 : e.control >= D::kCPU ? 2 : 1;
        QGroupBox* marco = g == 0 ? tarea : g == 1 ? datos : procesador;
        QWidget* w = nullptr;
        // Controls outside the data box are lists the user can change; those inside it only
        // display text and are read-only.
        if (g != 1) {
            auto* lista = new QComboBox(marco);
            listas_[e.control] = lista;
            w = lista;
        } else if (e.control == D::kDescripcion) {
            descripcion_ = new QPlainTextEdit(marco);
            descripcion_->setReadOnly(true);
            descripcion_->setMaximumHeight(60);
            w = descripcion_;
        } else {
            auto* campo = new QLineEdit(marco);
            campo->setReadOnly(true);
            campos_[e.control] = campo;
            w = campo;
        }
        auto* etiqueta = new QLabel(Q(e.texto), marco);
        // A shortcut letter in the label's text moves the focus to the control beside it.
        etiqueta->setBuddy(w);
        etiquetas_[e.control] = etiqueta;
        rejillas[g]->addWidget(etiqueta, filas[g], 0);
        // The row advances only here, after the label has used the same number, so both share a
        // row. Each box counts its own rows.
        rejillas[g]->addWidget(w, filas[g]++, 1);
    }
    // These lists are filled once, before the signals are connected, because adding the first item
    // to an empty combo box already changes its current index. The task list is left to Carga,
    // which refills it each time.
    for (const std::string& t : D::Tipos()) listas_[D::kTipo]->addItem(Q(t));
    for (const std::string& t : modelo_.listaCPU) listas_[D::kCPU]->addItem(Q(t));
    for (const std::string& t : modelo_.listaTAPI) listas_[D::kTAPI]->addItem(Q(t));
    caja->addWidget(tarea);
    caja->addWidget(datos);
    caja->addWidget(procesador);
    auto* fila = new QHBoxLayout;
    caja->addLayout(fila);
    aceptar_ = BotonAceptar(this, fila);
    cancelar_ = new QPushButton(kCancelar, this);
    fila->addWidget(cancelar_);
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);

    // The user's choices reach the model at once; the model says what shows.
    auto cambio = [this](D::Control c, void (D::*manejador)(int)) {
        // `manejador` is captured by value since it is a parameter of `cambio` and is gone by the
        // time the signal arrives. The redraw after the handler is needed because one choice may
        // alter what the other controls show.
        connect(listas_[c], &QComboBox::currentIndexChanged, this, [this, manejador](int k) {
            if (cargando_) return;
            std::invoke(manejador, modelo_, k);
            Carga();
        });
    };
    cambio(D::kTipo, &D::OnSelchangeTipo);
    cambio(D::kTarea, &D::OnSelchangeTarea);
    cambio(D::kCPU, &D::OnSelchangeCPU);
    cambio(D::kTAPI, &D::OnSelchangeTAPI);
    Carga();
}

QComboBox* VistaAsignacion::Lista(DialogoAsignacion::Control c) const {
    return listas_[c];
}
// Holds only the single-line fields; the description has its own editor, descripcion_.
QLineEdit* VistaAsignacion::Campo(DialogoAsignacion::Control c) const {
    return campos_[c];
}
QLabel* VistaAsignacion::Etiqueta(DialogoAsignacion::Control c) const {
    return etiquetas_[c];
}

void VistaAsignacion::Carga() {
    using D = DialogoAsignacion;
    // Clearing, filling and selecting below emit currentIndexChanged. Without this flag each of
    // those signals would call a model handler with a passing index, and then Carga again from
    // within itself.
    cargando_ = true;
    listas_[D::kTipo]->setCurrentIndex(modelo_.tipo);
    QComboBox* tareas = listas_[D::kTarea];
    tareas->clear();
    for (const std::string& t : modelo_.tareas) tareas->addItem(Q(t));
    // Comes after the filling, since the first item added becomes the current one; an index of -1
    // leaves nothing selected.
    tareas->setCurrentIndex(modelo_.tarea);
    const std::pair<D::Control, const std::string*> textos[] = {
        {D::kNumero, &modelo_.numero},   {D::kTmin, &modelo_.tmin},
        {D::kTmax, &modelo_.tmax},       {D::kInterrumpible, &modelo_.interrumpible},
        {D::kLectura, &modelo_.lectura}, {D::kInterrupcion, &modelo_.interrupcion},
        {D::kFuncion, &modelo_.funcion},
    };
    for (const auto& [c, t] : textos) campos_[c]->setText(Q(*t));
    descripcion_->setPlainText(Q(modelo_.descripcion));
    listas_[D::kCPU]->setCurrentIndex(modelo_.cpu);
    listas_[D::kTAPI]->setCurrentIndex(modelo_.tapi);
    for (D::Control c : {D::kCPU, D::kTAPI}) {
        const bool si = c == D::kCPU ? modelo_.cpuHabilitado : modelo_.tapiHabilitado;
        listas_[c]->setEnabled(si);
        // The label is greyed together with its list.
        etiquetas_[c]->setEnabled(si);
    }
    cargando_ = false;
}

// Blocks until the dialog closes. A model of none of the four types shows nothing and answers
// Cancel.
plat::Answer EjecutaDialogoAlgoritmos(plat::DialogModel& modelo, QWidget* parent) {
    auto corre = [](QDialog& d) {
        return d.exec() == QDialog::Accepted ? plat::Answer::Ok : plat::Answer::Cancel;
    };
    if (auto* m = dynamic_cast<DialogoSeleccion*>(&modelo)) {
        VistaSeleccion v(*m, parent);
        return corre(v);
    }
    if (auto* m = dynamic_cast<DialogoTiempo*>(&modelo)) {
        VistaTiempo v(*m, parent);
        return corre(v);
    }
    if (auto* m = dynamic_cast<DialogoProcesadores*>(&modelo)) {
        VistaProcesadores v(*m, parent);
        return corre(v);
    }
    if (auto* m = dynamic_cast<DialogoAsignacion*>(&modelo)) {
        VistaAsignacion v(*m, parent);
        return corre(v);
    }
    return plat::Answer::Cancel;
}
