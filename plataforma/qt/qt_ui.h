#pragma once

#include <functional>
#include <map>
#include <string>

#include "plataforma/ui.h"

class QWidget;

namespace plat {

// The user interaction of a Qt program: message boxes as QMessageBox, and
// dialog models run through the Qt view registered for their id (Cancel,
// with nothing shown, for a model without a view). Messages without a
// caption take the application's title.
class QtUi : public Ui {
  public:
    using Vista = std::function<Answer(DialogModel&, QWidget* padre)>;

    Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                      Icon icon) override;
    Answer RunDialog(DialogModel& dialog) override;

    void Registra(const std::string& id, Vista vista) { vistas_[id] = std::move(vista); }
    bool TieneVista(const std::string& id) const { return vistas_.count(id) > 0; }
    // The window the dialogs and boxes belong to (null: none).
    void PonPadre(QWidget* padre) { padre_ = padre; }

  private:
    std::map<std::string, Vista> vistas_;
    QWidget* padre_ = nullptr;
};

}  // namespace plat
