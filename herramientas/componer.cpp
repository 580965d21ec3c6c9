// vebrin-cli componer: a composition program (JSON) through the five functions.
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <climits>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "grafo/grafo.h"
#include "herramientas/subcomando_almacen.h"
#include "herramientas/subcomandos.h"
#include "herramientas/entrada.h"
#include "union/composicion.h"

namespace {

using nlohmann::json;

struct Operador {
    int id = 0;
    int tipo = 0;
    int funcion = 0;
    unsigned long tamano = 0;
    std::vector<std::vector<int>> hijos;
    std::string prefijo;
};

struct Programa {
    // The parameters' values before the first InicializaGrafo.
    int costeDistinto = 75;
    int costeIgual = 75;
    int insertarCPUTAPI = 1;
    int tminCPUTAPI = 1;
    int tmaxCPUTAPI = 1;
    int unidad = 1000;
    std::vector<Operador> operadores;
};

// A fault of the program's contents: where and what.
struct Fallo {
    std::string texto;
};

int Entero32(const json& v, const std::string& donde) {
    if (!v.is_number_integer() || v.get<long long>() < INT_MIN || v.get<long long>() > INT_MAX ||
        (v.is_number_unsigned() && v.get<unsigned long long>() > INT_MAX))
        throw Fallo{donde + " debe ser un número entero de 32 bits"};
    return v.get<int>();
}

void SoloClaves(const json& o, const std::set<std::string>& claves, const std::string& donde) {
    for (const auto& [clave, valor] : o.items())
        if (!claves.count(clave))
            throw Fallo{donde + " tiene la clave desconocida «" + clave + "»"};
}

Operador LeeOperador(const json& o, const std::string& donde) {
    if (!o.is_object()) throw Fallo{donde + " debe ser un objeto"};
    SoloClaves(o, {"id", "tipo", "funcion", "tamano", "hijos", "prefijo"}, donde);
    Operador op;
    for (const char* clave : {"id", "tipo", "funcion"})
        if (!o.contains(clave)) throw Fallo{donde + " no tiene «" + clave + "»"};
    op.id = Entero32(o["id"], donde + ".id");
    op.tipo = Entero32(o["tipo"], donde + ".tipo");
    op.funcion = Entero32(o["funcion"], donde + ".funcion");
    if (o.contains("tamano")) {
        const json& t = o["tamano"];
        if (!t.is_number_integer() ||
            (t.is_number_integer() && !t.is_number_unsigned() && t.get<long long>() < 0))
            throw Fallo{donde + ".tamano debe ser un número entero no negativo"};
        const unsigned long long v = t.get<unsigned long long>();
        if (v > ULONG_MAX) throw Fallo{donde + ".tamano es demasiado grande"};
        op.tamano = static_cast<unsigned long>(v);
    }
    if (o.contains("hijos")) {
        const json& h = o["hijos"];
        if (!h.is_array()) throw Fallo{donde + ".hijos debe ser una lista de listas"};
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

Programa LeePrograma(const json& j) {
    if (!j.is_object()) throw Fallo{"el programa debe ser un objeto"};
    SoloClaves(j,
               {"costeDistinto", "costeIgual", "insertarCPUTAPI", "tminCPUTAPI", "tmaxCPUTAPI",
                "unidad", "operadores"},
               "el programa");
    Programa p;
    const std::pair<const char*, int*> parametros[] = {
        {"costeDistinto", &p.costeDistinto},     {"costeIgual", &p.costeIgual},
        {"insertarCPUTAPI", &p.insertarCPUTAPI}, {"tminCPUTAPI", &p.tminCPUTAPI},
        {"tmaxCPUTAPI", &p.tmaxCPUTAPI},         {"unidad", &p.unidad}};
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
    return {linea, columna == 0 ? 1 : columna};
}

std::optional<Programa> CargaPrograma(const std::string& ruta) {
    std::ifstream in(ruta, std::ios::binary);
    if (!in) {
        Error("No se puede abrir el fichero «" + ruta + "».");
        return std::nullopt;
    }
    const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    json j;
    try {
        j = json::parse(texto);
    } catch (const json::parse_error& e) {
        auto [linea, columna] = LineaYColumna(texto, e.byte);
        Error("el programa «" + ruta + "» no es JSON válido: error de sintaxis en la línea " +
              std::to_string(linea) + ", columna " + std::to_string(columna) + ".");
        return std::nullopt;
    }
    try {
        return LeePrograma(j);
    } catch (const Fallo& f) {
        Error("el programa «" + ruta + "»: " + f.texto + ".");
    }
    return std::nullopt;
}

}  // namespace

CLI::App* DefineComponer(CLI::App& app, OpcionesComponer& op) {
    auto* componer = app.add_subcommand(
        "componer", "Compone un grafo con los subgrafos de la base de datos según un programa.");
    componer->add_option("BD", op.bd, "Base de datos")->required();
    componer->add_option("PROGRAMA", op.programa, "Programa de composición (JSON)")->required();
    componer->add_option("DESTINO", op.destino, "Documento resultado (.txt: texto)")->required();
    return componer;
}

int Componer(const OpcionesComponer& op) {
    auto programa = CargaPrograma(op.programa);
    if (!programa) return kEntradaIncorrecta;
    const Programa& p = *programa;
    MensajesUnion mensajes;
    auto falla = [&mensajes] {
        ErrorUnion(mensajes);
        Abortar();
        return kEntradaIncorrecta;
    };
    if (!InicializaGrafo(op.bd, "", p.costeDistinto, p.costeIgual, p.insertarCPUTAPI, p.tminCPUTAPI,
                         p.tmaxCPUTAPI, p.unidad))
        return falla();
    for (const Operador& o : p.operadores) {
        // Each consumer list as the library takes it: {n, id1, 0, id2, 0, ...}.
        std::vector<std::vector<int>> listas;
        std::vector<int*> punteros;
        for (const auto& h : o.hijos) {
            std::vector<int> l{static_cast<int>(h.size())};
            for (int c : h) l.insert(l.end(), {c, 0});
            listas.push_back(std::move(l));
        }
        for (auto& l : listas) punteros.push_back(l.data());
        if (!AnadirSubGrafo(o.id, o.tipo, o.funcion, o.tamano, punteros.data(),
                            static_cast<int>(punteros.size()), o.prefijo))
            return falla();
    }
    const int tareas = GrafoResultado()->Nodos(), aristas = GrafoResultado()->Aristas();
    if (!FinalizaGrafo(op.destino)) return falla();
    mensajes.Avisos();
    fmt::print("Operadores: {}\nTareas: {}\nAristas: {}\n", p.operadores.size(), tareas, aristas);
    return kExito;
}
