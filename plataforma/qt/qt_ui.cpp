/*
 * Shows message boxes with Spanish button labels and passes dialog models to the views registered
 * for their ids. MessageBox turns the requested button set into a list, runs the box and maps the
 * clicked button back to its answer, while RunDialog leaves the whole exchange to the view. Both
 * use padre_ as parent, so a window set with PonPadre applies to the calls that follow.
 */
#include "plataforma/qt/qt_ui.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace plat {

namespace {

QMessageBox::Icon IconoQt(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Error:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

Answer QtUi::MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                        Icon icon) {
    QMessageBox caja(
        IconoQt(icon),
        caption.empty() ? QApplication::applicationName() : QString::fromStdString(caption),
        QString::fromStdString(text), QMessageBox::NoButton, padre_);
    struct Boton {
        const char* texto;
        QMessageBox::ButtonRole papel;
        Answer respuesta;
    };
    // Order matters: the first entry becomes the default button and the last one answers for a box
    // closed without a click. The list must not be empty when front() is called, so a new Buttons
    // value needs its own case.
    std::vector<Boton> lista;
    switch (buttons) {
        case Buttons::Ok:
            lista = {{"Aceptar", QMessageBox::AcceptRole, Answer::Ok}};
            break;
        case Buttons::OkCancel:
            lista = {{"Aceptar", QMessageBox::AcceptRole, Answer::Ok},
                     {"Cancelar", QMessageBox::RejectRole, Answer::Cancel}};
            break;
        case Buttons::YesNo:
            lista = {{"&Sí", QMessageBox::YesRole, Answer::Yes},
                     {"&No", QMessageBox::NoRole, Answer::No}};
            break;
        case Buttons::YesNoCancel:
            lista = {{"&Sí", QMessageBox::YesRole, Answer::Yes},
                     {"&No", QMessageBox::NoRole, Answer::No},
                     {"Cancelar", QMessageBox::RejectRole, Answer::Cancel}};
            break;
        case Buttons::RetryCancel:
            lista = {{"&Reintentar", QMessageBox::AcceptRole, Answer::Retry},
                     {"Cancelar", QMessageBox::RejectRole, Answer::Cancel}};
            break;
    }
    std::vector<std::pair<QAbstractButton*, Answer>> botones;
    for (const Boton& b : lista)
        botones.emplace_back(caja.addButton(b.texto, b.papel), b.respuesta);
    // The cast holds because addButton with a text and a role creates a QPushButton.
    caja.setDefaultButton(static_cast<QPushButton*>(botones.front().first));
    // Blocks until the box closes. The buttons belong to caja, so their pointers are good while it
    // lives.
    caja.exec();
    for (const auto& [boton, respuesta] : botones)
        if (caja.clickedButton() == boton) return respuesta;
    // Closed from the title bar: the box's escape answer.
    return botones.size() > 1 ? botones.back().second : botones.front().second;
}

// Cancel can come from the view or from a missing one; TieneVista tells the two apart beforehand.
Answer QtUi::RunDialog(DialogModel& dialog) {
    auto it = vistas_.find(dialog.DialogId());
    if (it == vistas_.end()) return Answer::Cancel;
    return it->second(dialog, padre_);
}

}  // namespace plat
