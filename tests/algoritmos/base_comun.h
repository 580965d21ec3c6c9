#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "grafo/arista.h"
#include "grafo/grafo.h"
#include "grafo/nodo.h"
#include "plataforma/archive.h"
#include "plataforma/objeto.h"

namespace prueba {

// A file path of its own for each test, in the test's temporary folder.
inline std::string Ruta(const std::string& nombre) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string prefijo = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : prefijo) {
        if (c == '/') c = '_';
    }
    return (std::filesystem::path(testing::TempDir()) / (prefijo + "_" + nombre)).string();
}

inline std::string LeeArchivo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void EscribeArchivo(const std::string& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Stores `o` in a file named `nombre` (its ending chooses the form) and returns the bytes.
inline std::string Guarda(plat::Object& o, const std::string& nombre) {
    const std::string ruta = Ruta(nombre);
    {
        plat::Archive ar(ruta, plat::Archive::Mode::Store);
        o.Serialize(ar);
        ar.Close();
    }
    return LeeArchivo(ruta);
}

// Writes `bytes` to a file named `nombre` and lets `o` read it.
inline void Carga(plat::Object& o, const std::string& nombre, const std::string& bytes) {
    const std::string ruta = Ruta(nombre);
    EscribeArchivo(ruta, bytes);
    plat::Archive ar(ruta, plat::Archive::Mode::Load);
    o.Serialize(ar);
}

// Expected binary bytes, built field by field.
class Bytes {
  public:
    Bytes& Int(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k) s_ += static_cast<char>((u >> (8 * k)) & 0xFF);
        return *this;
    }
    Bytes& Ints(std::initializer_list<std::int32_t> vs) {
        for (auto v : vs) Int(v);
        return *this;
    }
    // A short string in the archive's form: one length byte, then the bytes.
    Bytes& Cadena(const std::string& cp1252) {
        s_ += static_cast<char>(cp1252.size());
        s_ += cp1252;
        return *this;
    }
    const std::string& str() const { return s_; }

  private:
    std::string s_;
};

// One task of a test graph.
struct Tarea {
    std::string tipo;
    int tmin = 0;
    int tmax = 0;
};

// A graph with these tasks and edges (origin, destination), built as the editor does.
inline std::unique_ptr<TGrafo> Grafo(const std::vector<Tarea>& tareas,
                                     const std::vector<std::pair<int, int>>& aristas = {}) {
    auto g = std::make_unique<TGrafo>();
    for (const Tarea& t : tareas) {
        TNodo n;
        n.valor.tipo = t.tipo;
        n.valor.tmin = t.tmin;
        n.valor.tmax = t.tmax;
        g->Add(n, 1.0, 30);
    }
    for (const auto& [o, d] : aristas) {
        TArista a(o, d);
        g->Add(a, 1.0, 0);
    }
    return g;
}

// Reaches the edges of any graph (a member pointer of the base).
struct AccesoAristas : TGrafo {
    static constexpr auto kAristas = &AccesoAristas::aristas;
};

// Adds the edge origen -> destino as a file may hold it, even one that closes
// a cycle (which TGrafo::Add refuses).
inline void AristaDeFichero(TGrafo& g, int origen, int destino) {
    (g.*AccesoAristas::kAristas).emplace_back(origen, destino);
}

// A parameterised case's name: `nombre` with '_' for what a test name cannot hold.
inline std::string NombreDeCaso(std::string nombre) {
    for (char& c : nombre)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return nombre;
}

// Names parameterised cases after their `nombre`.
struct PorNombre {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& p) const {
        return NombreDeCaso(p.param.nombre);
    }
};

}  // namespace prueba
