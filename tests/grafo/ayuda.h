#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "grafo/grafo.h"
#include "plataforma/archive.h"
#include "plataforma/ui.h"

namespace prueba {

// Keeps the process-wide layout limits and puts them back when it ends: the
// drawing and the tests change them.
class LimitesGuardados {
  public:
    LimitesGuardados() = default;
    LimitesGuardados(const LimitesGuardados&) = delete;
    LimitesGuardados& operator=(const LimitesGuardados&) = delete;
    ~LimitesGuardados() {
        LimiteX = x_;
        LimiteY = y_;
    }

  private:
    int x_ = LimiteX;
    int y_ = LimiteY;
};

using Bytes = std::vector<std::uint8_t>;

// Builds the bytes of a binary record by hand, field by field.
class Bin {
  public:
    Bin& I(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k) b_.push_back(static_cast<std::uint8_t>(u >> (8 * k)));
        return *this;
    }
    Bin& F(float v) {
        std::uint32_t u = 0;
        std::memcpy(&u, &v, 4);
        return I(static_cast<std::int32_t>(u));
    }
    Bin& B(std::uint8_t v) {
        b_.push_back(v);
        return *this;
    }
    // CString of fewer than 255 characters, already in Windows-1252.
    Bin& S(const std::string& cp1252) {
        b_.push_back(static_cast<std::uint8_t>(cp1252.size()));
        b_.insert(b_.end(), cp1252.begin(), cp1252.end());
        return *this;
    }
    Bin& Raw(const Bytes& r) {
        b_.insert(b_.end(), r.begin(), r.end());
        return *this;
    }
    const Bytes& bytes() const { return b_; }
    operator const Bytes&() const { return b_; }

  private:
    Bytes b_;
};

// Names parameterised cases after their `nombre`.
struct PorNombre {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& p) const {
        return p.param.nombre;
    }
};

inline Bytes DeTexto(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Name of the archive that selects a form: text for ".txt".
inline std::string Nombre(bool texto) {
    return texto ? "grafo.txt" : "grafo.vbn";
}

template <class T>
Bytes Guarda(T& objeto, bool texto) {
    Bytes out;
    plat::Archive ar(out, plat::Archive::Mode::Store, Nombre(texto));
    objeto.Serialize(ar);
    return out;
}

template <class T>
void Carga(T& objeto, const Bytes& bytes, bool texto) {
    auto ar = plat::Archive::FromBytes(bytes.data(), bytes.size(), Nombre(texto));
    objeto.Serialize(*ar);
}

// Texts of the message boxes a scripted Ui has shown, in order.
inline std::vector<std::string> Textos(const plat::ScriptedUi& ui) {
    std::vector<std::string> v;
    for (const auto& m : ui.messages) v.push_back(m.text);
    return v;
}

}  // namespace prueba
