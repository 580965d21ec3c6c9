#pragma once

#include <string>
#include <vector>

#include "plataforma/ui.h"

namespace CLI {
class App;
}

// vebrin-cli almacen: the subgraph database.
struct OpcionesAlmacen {
    std::string bd;
    std::string documento;
    std::string destino;
    // Numbers are read as text: the parser's own reading follows the locale.
    std::string tipo;
    std::string funcion;
    std::string tamano = "0";
    bool divisible = false;
    std::string descripcion;
    CLI::App* crear = nullptr;
    CLI::App* guardar = nullptr;
    CLI::App* listar = nullptr;
    CLI::App* extraer = nullptr;
};
// Adds "almacen" and its orders to `app`; the options land in `op`.
CLI::App* DefineAlmacen(CLI::App& app, OpcionesAlmacen& op);
int Almacen(const OpcionesAlmacen& op);

// vebrin-cli componer: a composition program run through the five functions.
struct OpcionesComponer {
    std::string bd;
    std::string programa;
    std::string destino;
};
CLI::App* DefineComponer(CLI::App& app, OpcionesComponer& op);
int Componer(const OpcionesComponer& op);

// While it lives, the union library's message boxes are collected instead of
// written; Avisos() writes those that are not `error` as notes.
class MensajesUnion : public plat::Ui {
  public:
    MensajesUnion();
    ~MensajesUnion() override;
    plat::Answer MessageBox(const std::string& text, const std::string& caption,
                            plat::Buttons buttons, plat::Icon icon) override;
    plat::Answer RunDialog(plat::DialogModel& dialog) override;
    void Avisos(const std::string& error = "");

  private:
    plat::Ui* anterior_;
    std::vector<std::string> textos_;
};

// Prints the library's error text (ObtenerError) and the other notes.
void ErrorUnion(MensajesUnion& mensajes);
