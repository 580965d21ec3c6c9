/*
 * Shows the store dialog's model as a Qt form and writes the user's input back into it. The
 * constructor builds the controls from the model's own list of labels and keeps them in maps by
 * control id. Carga copies the model into the controls and Lee copies them back, with a check of
 * the numbers. The browse buttons and OK both start with Lee, so the model works on what is on
 * screen; browsing ends with Carga to show what the model changed.
 */
#include "union/qt/vista_almacena.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

std::string S(const QString& s) {
    return s.toStdString();
}

// "Texto (*.a)|*.a|Otro (*.*)|*.*||" in Qt's form "Texto (*.a);;Otro (*.*)".
QString FiltroQt(const std::string& filtro) {
    // The sample splits into four parts, description and pattern in turn, once the empty ones at
    // the end are dropped. Parts 0 and 2 are kept, since Qt reads the pattern from the parentheses
    // of the description.
    const QStringList partes = Q(filtro).split('|', Qt::SkipEmptyParts);
    QStringList nombres;
    for (int k = 0; k < partes.size(); k += 2) nombres << partes[k];
    return nombres.join(";;");
}

}  // namespace

VistaAlmacena::VistaAlmacena(DialogoAlmacena& modelo, QWidget* parent)
    : QDialog(parent), modelo_(modelo) {
    setWindowTitle(Q(DialogoAlmacena::kTitulo));
    auto* rejilla = new QGridLayout(this);
    // Blocks anything but digits while typing, but still accepts an empty box or a number of any
    // length, so Lee has to check the value again.
    auto* digitos = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    int fila = 0;
    for (const auto& [control, etiqueta] : DialogoAlmacena::Etiquetas()) {
        // A browse button shares the row of the field before it. That field has already advanced
        // `fila`: placed in row 5, it leaves 6, and the button goes to 6 - 1 = 5. The label list
        // must therefore name each button straight after its field.
        if (control == DialogoAlmacena::kBuscarBaseDatos ||
            control == DialogoAlmacena::kBuscarDirectorio) {
            auto* boton = new QPushButton(Q(etiqueta), this);
            rejilla->addWidget(boton, fila - 1, 2);
            botones_[control] = boton;
            continue;
        }
        // The check box carries its own label, so column 0 stays empty.
        if (control == DialogoAlmacena::kDivisible) {
            divisible_ = new QCheckBox(Q(etiqueta), this);
            rejilla->addWidget(divisible_, fila++, 1);
            continue;
        }
        auto* campo = new QLineEdit(this);
        if (control == DialogoAlmacena::kTipo || control == DialogoAlmacena::kFuncion ||
            control == DialogoAlmacena::kTamano)
            campo->setValidator(digitos);
        if (control == DialogoAlmacena::kDescripcion)
            campo->setMaxLength(DialogoAlmacena::kMaxDescripcion);
        rejilla->addWidget(new QLabel(Q(etiqueta), this), fila, 0);
        rejilla->addWidget(campo, fila++, 1);
        campos_[control] = campo;
    }
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText("OK");
    botones->button(QDialogButtonBox::Cancel)->setText("Cancel");
    // `fila` is now the first free row; the buttons span all three columns.
    rejilla->addWidget(botones, fila, 0, 1, 3);
    connect(botones, &QDialogButtonBox::accepted, this, &VistaAlmacena::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &VistaAlmacena::reject);

    // elector_ is looked up on each click rather than here, so a chooser set with PonElector after
    // construction is used.
    auto elige = [this](const std::string& filtro, const std::string& inicial) {
        return elector_ ? elector_(filtro, inicial) : EligeFichero(filtro, inicial);
    };
    connect(botones_[DialogoAlmacena::kBuscarBaseDatos], &QPushButton::clicked, this,
            [this, elige] {
                // Reading first keeps what the user has typed, which Carga would otherwise
                // overwrite with the model's old values. An invalid number stops the browsing.
                if (!Lee()) return;
                modelo_.OnBuscarBaseDatos(elige);
                Carga();
            });
    connect(botones_[DialogoAlmacena::kBuscarDirectorio], &QPushButton::clicked, this,
            [this, elige] {
                if (!Lee()) return;
                modelo_.OnBuscarDirectorio(elige);
                Carga();
            });
    // Must come last, because Carga uses all the controls without checking for null.
    Carga();
}

// Null for an id that has no text box, such as a button or the check box; accept relies on this.
QLineEdit* VistaAlmacena::Campo(int control) const {
    auto it = campos_.find(control);
    return it == campos_.end() ? nullptr : it->second;
}

QPushButton* VistaAlmacena::Boton(int control) const {
    auto it = botones_.find(control);
    return it == botones_.end() ? nullptr : it->second;
}

void VistaAlmacena::Carga() {
    campos_[DialogoAlmacena::kTipo]->setText(QString::number(modelo_.tipo));
    campos_[DialogoAlmacena::kFuncion]->setText(QString::number(modelo_.funcion));
    campos_[DialogoAlmacena::kTamano]->setText(QString::number(modelo_.tamano));
    divisible_->setChecked(modelo_.divisible);
    campos_[DialogoAlmacena::kDescripcion]->setText(Q(modelo_.descripcion));
    campos_[DialogoAlmacena::kBaseDatos]->setText(Q(modelo_.baseDatos));
    campos_[DialogoAlmacena::kDirectorio]->setText(Q(modelo_.directorioTemporal));
}

// Copies the controls into the model, numbers first. It stops at the first invalid number, with a
// warning and the focus on its box. Numbers before it are already stored by then: if the function
// is invalid, the new type is in the model but the size and the texts are not.
bool VistaAlmacena::Lee() {
    const std::pair<int, int*> numeros[] = {{DialogoAlmacena::kTipo, &modelo_.tipo},
                                            {DialogoAlmacena::kFuncion, &modelo_.funcion},
                                            {DialogoAlmacena::kTamano, &modelo_.tamano}};
    for (const auto& [control, valor] : numeros) {
        auto v = DialogoAlmacena::LeeEntero(S(campos_[control]->text()));
        if (!v) {
            plat::Message(DialogoAlmacena::MensajeEntero(), plat::Buttons::Ok, plat::Icon::Warning);
            campos_[control]->setFocus();
            return false;
        }
        *valor = *v;
    }
    modelo_.divisible = divisible_->isChecked();
    modelo_.descripcion = S(campos_[DialogoAlmacena::kDescripcion]->text());
    modelo_.baseDatos = S(campos_[DialogoAlmacena::kBaseDatos]->text());
    modelo_.directorioTemporal = S(campos_[DialogoAlmacena::kDirectorio]->text());
    return true;
}

// Replaces the slot behind OK. The dialog stays open when a number is invalid or the model refuses
// the values; in the second case the focus moves to the control the model names in `foco`, if that
// is a text box.
void VistaAlmacena::accept() {
    if (!Lee()) return;
    if (!modelo_.OnOK()) {
        if (QLineEdit* campo = Campo(modelo_.foco)) campo->setFocus();
        return;
    }
    // Only the base method closes the dialog with the Accepted result that EjecutaAlmacena tests.
    QDialog::accept();
}

std::optional<std::string> VistaAlmacena::EligeFichero(const std::string& filtro,
                                                       const std::string& inicial) {
    const QString ruta =
        QFileDialog::getOpenFileName(this, QString(), Q(inicial), FiltroQt(filtro));
    // Qt returns an empty path when the user cancels.
    if (ruta.isEmpty()) return std::nullopt;
    return S(ruta);
}

// The view holds a reference to `modelo`, so the values are in it on return. Cancel does not undo
// what a browse button already stored there.
plat::Answer EjecutaAlmacena(DialogoAlmacena& modelo, QWidget* parent) {
    VistaAlmacena vista(modelo, parent);
    return vista.exec() == QDialog::Accepted ? plat::Answer::Ok : plat::Answer::Cancel;
}
