// vebrin-cli componer: a composition program (JSON) through the five functions.
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "grafo/grafo.h"
#include "herramientas/entrada.h"
#include "herramientas/subcomando_almacen.h"
#include "herramientas/subcomandos.h"
#include "union/composicion.h"
#include "union/programa_composicion.h"

namespace {

// Reports its own errors, so the caller only has to turn an empty result into an exit code. Binary
// mode hands the bytes to the parser unchanged.
std::optional<ProgramaComposicion> CargaPrograma(const std::string& ruta) {
    std::ifstream in(ruta, std::ios::binary);
    if (!in) {
        Error("No se puede abrir el fichero «" + ruta + "».");
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LecturaPrograma lectura = LeeProgramaComposicion(texto, ruta);
    if (!lectura.programa) Error(lectura.error);
    // A member is not moved implicitly on return; without std::move the program would be copied.
    return std::move(lectura.programa);
}

}  // namespace

// The options are bound to op by reference and filled during parsing, so op must still exist then.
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
    MensajesUnion mensajes;
    // Common exit for a failed step: the messages are reported before the composition is aborted.
    auto falla = [&mensajes] {
        ErrorUnion(mensajes);
        Abortar();
        return kEntradaIncorrecta;
    };
    if (!InicializaGrafo(op.bd, programa->parametros)) return falla();
    for (const OperadorComposicion& o : programa->operadores)
        if (!AnadirSubGrafo(o)) return falla();
    // Counted before FinalizaGrafo, so the result graph is not touched once the composition is
    // closed; printed only after it succeeds.
    const int tareas = GrafoResultado()->Nodos(), aristas = GrafoResultado()->Aristas();
    if (!FinalizaGrafo(op.destino)) return falla();
    mensajes.Avisos();
    fmt::print("Operadores: {}\nTareas: {}\nAristas: {}\n", programa->operadores.size(), tareas,
               aristas);
    return kExito;
}
