/*
 * Turns the JSON text of a composition program into the structures that InicializaGrafo and
 * AnadirSubGrafo take. The text is parsed first; LeePrograma then walks the tree and hands each
 * entry of "operadores" to LeeOperador, and both use SoloClaves and Entero32 for their checks. A
 * wrong value throws Fallo from whatever depth it sits at, and LeeProgramaComposicion catches it
 * and builds the error sentence, so only the first fault found is reported. No state is kept
 * between calls.
 */
#include "union/programa_composicion.h"

#include <climits>
#include <cstddef>
#include <new>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

namespace {

using nlohmann::json;

// A fault of the program's contents: where and what.
struct Fallo {
    // Carries neither the program's name nor the final period; LeeProgramaComposicion adds both.
    std::string texto;
};

int Entero32(const json& v, const std::string& donde) {
    // A value written as 3.0 is a float and is refused. The separate unsigned test is needed
    // because get<long long> wraps large values: 18446744073709551615 would read as -1 and pass
    // the first two range tests.
    if (!v.is_number_integer() || v.get<long long>() < INT_MIN || v.get<long long>() > INT_MAX ||
        (v.is_number_unsigned() && v.get<unsigned long long>() > INT_MAX))
        throw Fallo{donde + " debe ser un número entero de 32 bits"};
    return v.get<int>();
}

// `o` must already be known to be an object, which both callers check first.
void SoloClaves(const json& o, const std::set<std::string>& claves, const std::string& donde) {
    for (const auto& [clave, valor] : o.items())
        if (!claves.count(clave))
            throw Fallo{donde + " tiene la clave desconocida «" + clave + "»"};
}

OperadorComposicion LeeOperador(const json& o, const std::string& donde) {
    if (!o.is_object()) throw Fallo{donde + " debe ser un objeto"};
    SoloClaves(o, {"id", "tipo", "funcion", "tamano", "hijos", "prefijo"}, donde);
    OperadorComposicion op;
    // Must run before the reads below: operator[] on a const json requires the key to exist.
    for (const char* clave : {"id", "tipo", "funcion"})
        if (!o.contains(clave)) throw Fallo{donde + " no tiene «" + clave + "»"};
    op.id = Entero32(o["id"], donde + ".id");
    op.tipo = Entero32(o["tipo"], donde + ".tipo");
    op.funcion = Entero32(o["funcion"], donde + ".funcion");
    if (o.contains("tamano")) {
        const json& t = o["tamano"];
        // The parser stores a non-negative integer as unsigned, but a signed value of 0 or more is
        // accepted too, so the conversion below cannot wrap.
        if (!t.is_number_integer() || (!t.is_number_unsigned() && t.get<long long>() < 0))
            throw Fallo{donde + ".tamano debe ser un número entero no negativo"};
        const unsigned long long v = t.get<unsigned long long>();
        // Matters where unsigned long has 32 bits: 4294967296 is refused there instead of being
        // cut to 0.
        if (v > ULONG_MAX) throw Fallo{donde + ".tamano es demasiado grande"};
        op.tamano = static_cast<unsigned long>(v);
    }
    if (o.contains("hijos")) {
        const json& h = o["hijos"];
        if (!h.is_array()) throw Fallo{donde + ".hijos debe ser una lista de listas"};
        // An empty outer or inner list is accepted. The place is built from both indexes, so the
        // error names the exact element.
        for (std::size_t i = 0; i < h.size(); ++i) {
            const std::string lugar = donde + ".hijos[" + std::to_string(i) + "]";
            if (!h[i].is_array()) throw Fallo{lugar + " debe ser una lista de identificadores"};
            std::vector<int> lista;
            for (std::size_t j = 0; j < h[i].size(); ++j)
                lista.push_back(Entero32(h[i][j], lugar + "[" + std::to_string(j) + "]"));
            op.hijos.push_back(std::move(lista));
        }
    }
    if (o.contains("prefijo")) {
        if (!o["prefijo"].is_string()) throw Fallo{donde + ".prefijo debe ser un texto"};
        op.prefijo = o["prefijo"].get<std::string>();
    }
    return op;
}

ProgramaComposicion LeePrograma(const json& j) {
    if (!j.is_object()) throw Fallo{"el programa debe ser un objeto"};
    SoloClaves(j,
               {"costeDistinto", "costeIgual", "insertarCPUTAPI", "tminCPUTAPI", "tmaxCPUTAPI",
                "unidad", "operadores"},
               "el programa");
    ProgramaComposicion p;
    ParametrosComposicion& q = p.parametros;
    // The pointers lead into `p`, so each value found lands directly in the result, while an
    // absent key leaves the member's default untouched.
    const std::pair<const char*, int*> parametros[] = {
        {"costeDistinto", &q.costeDistinto},     {"costeIgual", &q.costeIgual},
        {"insertarCPUTAPI", &q.insertarCPUTAPI}, {"tminCPUTAPI", &q.tminCPUTAPI},
        {"tmaxCPUTAPI", &q.tmaxCPUTAPI},         {"unidad", &q.unidad}};
    for (const auto& [clave, destino] : parametros)
        if (j.contains(clave)) *destino = Entero32(j[clave], clave);
    if (!j.contains("operadores")) throw Fallo{"el programa no tiene «operadores»"};
    const json& ops = j["operadores"];
    if (!ops.is_array()) throw Fallo{"«operadores» debe ser una lista"};
    for (std::size_t i = 0; i < ops.size(); ++i)
        p.operadores.push_back(LeeOperador(ops[i], "operadores[" + std::to_string(i) + "]"));
    return p;
}

// Line and column (from 1) of the byte at `posicion` (from 1) of `texto`.
std::pair<std::size_t, std::size_t> LineaYColumna(const std::string& texto, std::size_t posicion) {
    std::size_t linea = 1, columna = 0;
    for (std::size_t k = 0; k < posicion && k < texto.size(); ++k) {
        if (texto[k] == '\n') {
            ++linea;
            columna = 0;
        } else {
            ++columna;
        }
    }
    // The column is still 0 when the text is empty or the last byte counted is a newline; columns
    // start at 1.
    return {linea, columna == 0 ? 1 : columna};
}

}  // namespace

LecturaPrograma LeeProgramaComposicion(const std::string& texto, const std::string& nombre) {
    LecturaPrograma lectura;
    json j;
    try {
        j = json::parse(texto);
    } catch (const std::bad_alloc&) {
        lectura.error = "el programa «" + nombre + "» no cabe en la memoria.";
        return lectura;
    } catch (const json::parse_error& e) {
        auto [linea, columna] = LineaYColumna(texto, e.byte);
        lectura.error = "el programa «" + nombre +
                        "» no es JSON válido: error de sintaxis en la línea " +
                        std::to_string(linea) + ", columna " + std::to_string(columna) + ".";
        return lectura;
    }
    try {
        // Assigned only if LeePrograma returns, so after a Fallo `programa` stays empty and
        // `error` alone is filled.
        lectura.programa = LeePrograma(j);
    } catch (const Fallo& f) {
        lectura.error = "el programa «" + nombre + "»: " + f.texto + ".";
    } catch (const std::bad_alloc&) {
        lectura.error = "el programa «" + nombre + "» no cabe en la memoria.";
    }
    return lectura;
}
