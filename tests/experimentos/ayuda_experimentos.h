#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace prueba {

// A fresh folder of its own under the tests' temporary folder, removed with
// the object.
class Carpeta {
  public:
    Carpeta() {
        std::string plantilla =
            (std::filesystem::path(testing::TempDir()) / "vebrin_experimentos_XXXXXX").string();
        if (mkdtemp(plantilla.data()) != nullptr) ruta_ = plantilla;
    }
    ~Carpeta() {
        std::error_code ec;
        if (!ruta_.empty()) std::filesystem::remove_all(ruta_, ec);
    }
    Carpeta(const Carpeta&) = delete;
    Carpeta& operator=(const Carpeta&) = delete;

    std::string operator/(const std::string& nombre) const { return ruta_ + "/" + nombre; }
    const std::string& Ruta() const { return ruta_; }
    // Writes `texto` to the file `nombre` of the folder (its subfolders made) and gives its path.
    std::string Escribe(const std::string& nombre, const std::string& texto) const {
        const std::filesystem::path p = *this / nombre;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << texto;
        return p.string();
    }

  private:
    std::string ruta_;
};

}  // namespace prueba
