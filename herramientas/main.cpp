// vebrin-cli: the toolset's libraries from scripts.
#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <clocale>

#include "herramientas/comandos.h"
#include "herramientas/entrada.h"
#include "plataforma/ui.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    plat::ConsoleUi ui;
    plat::ScopedUi instalada(ui);

    CLI::App app{"Herramientas de grafos de tareas de Vebrin.", "vebrin-cli"};
    app.require_subcommand(1);
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina.");

    std::string fichero, destino;
    auto* info = app.add_subcommand("info", "Muestra la cabecera, los nodos y las aristas de un documento.");
    info->add_option("FICHERO", fichero, "Documento (.vbn o .txt)")->required();

    std::string origen;
    auto* convertir = app.add_subcommand(
        "convertir", "Escribe un documento en la forma que elige el nombre del destino (.txt: texto).");
    convertir->add_option("ORIGEN", origen, "Documento de entrada")->required();
    convertir->add_option("DESTINO", destino, "Documento de salida")->required();

    auto* renumerar = app.add_subcommand("renumerar", "Numera las tareas en orden topológico.");
    renumerar->add_option("FICHERO", fichero, "Documento")->required();
    renumerar->add_option("DESTINO", destino, "Documento de salida (por omisión, el mismo)");

    OpcionesPlanificar op;
    auto* planificar = app.add_subcommand("planificar", "Planifica un grafo y muestra la planificación.");
    planificar->add_option("GRAFO", op.grafo, "Documento o fichero .stg")->required();
    planificar->add_option("--algoritmo", op.algoritmo, "Algoritmo: cordalio")->capture_default_str();
    auto* tmax = planificar->add_flag("--tmax", "Duración de cada tarea: su tiempo máximo (por omisión)");
    planificar->add_flag("--tmin", op.tmin, "Duración de cada tarea: su tiempo mínimo")->excludes(tmax);
    planificar->add_option("--cpu", op.cpu, "Número de CPU")->check(CLI::Range(1, 4096))->capture_default_str();
    planificar->add_option("--tapi", op.tapi, "Número de TAPI")->check(CLI::Range(1, 4096))->capture_default_str();
    planificar->add_option("--asignacion", op.asignacion,
                           "Tabla de distribución (registro de matriz en forma de texto)");
    planificar->add_option("--salida", op.salida, "Fichero de la planificación (.txt: texto)");
    planificar->add_flag("--verificar", op.verificar, "Comprueba la planificación; error si no es válida");

    std::string rutaGrafo;
    auto* plan = app.add_subcommand("plan", "Lee un fichero de planificación y la muestra.");
    plan->add_option("PLAN", fichero, "Fichero de planificación")->required();
    plan->add_option("--grafo", rutaGrafo, "Grafo planificado (documento o .stg), para los nombres");

    for (auto* sub : app.get_subcommands({})) sub->set_help_flag("-h,--help", "Muestra esta ayuda y termina.");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kUsoIncorrecto;
    }

    try {
        if (*info) return Info(fichero);
        if (*convertir) return Convertir(origen, destino);
        if (*renumerar) return Renumerar(fichero, destino);
        if (*planificar) return Planificar(op);
        if (*plan) return Plan(fichero, rutaGrafo);
    } catch (const std::bad_alloc&) {
        Error("no hay memoria suficiente.");
        return kEntradaIncorrecta;
    } catch (const std::exception& e) {
        Error(e.what());
        return kEntradaIncorrecta;
    }
    return kUsoIncorrecto;
}
