// The exported C entry points over the composition functions.
#include "union/vebrin_union.h"

#include <cstring>
#include <exception>
#include <string>

#include "union/composicion.h"
#include "union/error_union.h"

namespace {

// A host may pass null, from which a std::string must not be built; it becomes an empty text.
std::string Texto(const char* s) {
    return s ? std::string(s) : std::string();
}

// No exception may cross into a host written in another language.
template <class F>
int Protegida(F f) {
    // The composition is abandoned first; FallaUnion then stores and shows the message, and its 0
    // becomes the host's result.
    try {
        return f();
    } catch (const std::exception& e) {
        Abortar();
        return FallaUnion(e.what());
    } catch (...) {
        Abortar();
        return FallaUnion("Error inesperado en la composición.");
    }
}

}  // namespace

extern "C" int InicializaGrafo(const char* baseDatos, const char* directorioTemporal,
                               int costeDistinto, int costeIgual, int insertarCPUTAPI,
                               int tminCPUTAPI, int tmaxCPUTAPI, int unidad) {
    // The std::string arguments select the C++ overload from composicion.h; with the raw pointers
    // this function would call itself.
    return Protegida([&] {
        return InicializaGrafo(Texto(baseDatos), Texto(directorioTemporal), costeDistinto,
                               costeIgual, insertarCPUTAPI, tminCPUTAPI, tmaxCPUTAPI, unidad);
    });
}

extern "C" int AnadirSubGrafo(int id, int tipoOPI, int funcionOPI, unsigned long tamano,
                              int** hijos, int numHijos, const char* prefijo) {
    return Protegida([&] {
        return AnadirSubGrafo(id, tipoOPI, funcionOPI, tamano, hijos, numHijos, Texto(prefijo));
    });
}

extern "C" int FinalizaGrafo(const char* fichero) {
    return Protegida([&] { return FinalizaGrafo(Texto(fichero)); });
}

extern "C" int ObtenerError(char* texto, size_t capacidad) {
    std::string t;
    ObtenerError(t);
    if (!texto || capacidad == 0) return 1;
    // One byte is kept for the terminator. With "aé" (61 C3 A9) and a capacity of 3, n starts at
    // 2; byte 2 is a continuation byte, so n drops to 1 and only "a" is copied.
    std::size_t n = t.size() < capacidad ? t.size() : capacidad - 1;
    // Never half a UTF-8 character.
    if (n < t.size())
        while (n > 0 && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80) --n;
    std::memcpy(texto, t.data(), n);
    texto[n] = '\0';
    return 1;
}
