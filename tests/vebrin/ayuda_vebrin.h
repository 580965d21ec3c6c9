#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "grafo/dialogos.h"
#include "grafo/grafo.h"
#include "plataforma/recording_canvas.h"
#include "plataforma/ui.h"
#include "vebrin/documento.h"
#include "vebrin/vista.h"

namespace prueba {

// A window for the view: a 96 dpi recording canvas, a scroll position and
// size, and what the view wrote into the status panes.
class Superficie : public SuperficieVista {
  public:
    plat::Canvas& Dc() override { return dc; }
    plat::Point PosicionScroll() const override { return scroll; }
    plat::Size TamanoScroll() const override { return tamano; }
    void PonTamanoScroll(plat::Size p) override { tamano = p; }
    void DesplazaPor(plat::Size p) override {
        scroll.x += p.cx;
        scroll.y += p.cy;
    }
    void Repinta() override { ++repintados; }
    void TextoPanel(int panel, const std::string& texto) override { paneles[panel] = texto; }
    bool PonDatos(const std::vector<std::uint8_t>& datos) override {
        if (!disponible) return false;
        portapapeles = datos;
        hayDatos = true;
        return true;
    }
    int TomaDatos(std::vector<std::uint8_t>& datos) override {
        if (!disponible) return -1;
        if (!hayDatos) return 0;
        datos = portapapeles;
        return 1;
    }
    bool HayDatos() const override { return hayDatos; }
    bool PonImagen(plat::Size pixeles, const std::function<void(plat::Canvas&)>& dibuja) override {
        hayDatos = false;
        imagen = pixeles;
        plat::RecordingCanvas lienzo;
        dibuja(lienzo);
        dibujoImagen = lienzo.Lines();
        return true;
    }

    plat::RecordingCanvas dc;
    plat::Point scroll;
    plat::Size tamano;
    int repintados = 0;
    std::string paneles[3];
    // The clipboard: the editor's bytes, whether it offers them, whether it
    // can be opened, and the last picture asked for.
    std::vector<std::uint8_t> portapapeles;
    bool hayDatos = false;
    bool disponible = true;
    plat::Size imagen;
    std::vector<std::string> dibujoImagen;
};

// A scripted Ui whose task dialog accepts a task of the given type and whose
// edge-time dialog answers `tiempo`.
class UiGuion : public plat::ScriptedUi {
  public:
    UiGuion() : instalada_(*this) {
        OnDialog("EntradaProceso", [this](plat::DialogModel& d) {
            auto& e = static_cast<EntradaProceso&>(d);
            e.tipo = tipo;
            return plat::Answer::Ok;
        });
        OnDialog("DialogoTiempos", [this](plat::DialogModel& d) {
            static_cast<DialogoTiempos&>(d).tiempo = tiempo;
            return plat::Answer::Ok;
        });
    }
    std::string tipo = "CPU";
    int tiempo = 7;

  private:
    plat::ScopedUi instalada_;
};

// A folder of its own for the files of one test.
class Carpeta {
  public:
    Carpeta()
        : ruta_(
              std::filesystem::temp_directory_path() /
              ("vebrin_prueba_" + std::to_string(::getpid()) + "_" + std::to_string(Cuenta()++))) {
        std::filesystem::create_directories(ruta_);
    }
    ~Carpeta() {
        std::error_code e;
        std::filesystem::remove_all(ruta_, e);
    }
    Carpeta(const Carpeta&) = delete;
    Carpeta& operator=(const Carpeta&) = delete;
    std::string operator/(const std::string& nombre) const { return (ruta_ / nombre).string(); }

  private:
    static int& Cuenta() {
        static int n = 0;
        return n;
    }
    std::filesystem::path ruta_;
};

inline std::vector<std::uint8_t> Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void Escribe(const std::string& ruta, const std::string& contenido) {
    std::ofstream(ruta, std::ios::binary) << contenido;
}

// Keeps the editor-wide and library-wide limits and puts them back.
class LimitesVista {
  public:
    LimitesVista() = default;
    LimitesVista(const LimitesVista&) = delete;
    LimitesVista& operator=(const LimitesVista&) = delete;
    ~LimitesVista() {
        LimiteCoordenada = c_;
        LimiteX = x_;
        LimiteY = y_;
    }

  private:
    int c_ = LimiteCoordenada;
    int x_ = LimiteX;
    int y_ = LimiteY;
};

}  // namespace prueba
