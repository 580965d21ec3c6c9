// vebrin-cli: the toolset's libraries from scripts.
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <clocale>

#include "herramientas/comandos.h"
#include "herramientas/entrada.h"
#include "plataforma/ui.h"

namespace {

bool Termina(const std::string& s, const std::string& fin) {
    return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

// The parser's faults, in Spanish.
std::string FalloDeUso(const CLI::App*, const CLI::Error& e) {
    const std::string que = e.what();
    std::string texto;
    if (que == "A subcommand is required")
        texto = "falta la orden: info, convertir, renumerar, planificar o plan";
    else if (Termina(que, " is required"))
        texto = "falta el argumento " + que.substr(0, que.size() - 12);
    else if (dynamic_cast<const CLI::ExtrasError*>(&e) && que.find(':') != std::string::npos)
        texto = "sobra o no se conoce:" + que.substr(que.find(':') + 1);
    else if (dynamic_cast<const CLI::ExcludesError*>(&e))
        texto = "--tmax y --tmin no pueden ir juntas";
    else if (dynamic_cast<const CLI::ConversionError*>(&e) && que.find(':') != std::string::npos)
        texto = "valor no válido:" + que.substr(que.find(':') + 1);
    else
        texto = que;
    return "vebrin-cli: uso incorrecto: " + texto +
           ".\nUse «vebrin-cli --help» o «vebrin-cli ORDEN --help».\n";
}

void EnEspanol(CLI::App& app) {
    app.option_defaults()->group("Opciones");
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina.");
    auto formato = app.get_formatter();
    formato->label("Usage", "Uso");
    formato->label("OPTIONS", "OPCIONES");
    formato->label("SUBCOMMAND", "ORDEN");
    formato->label("SUBCOMMANDS", "ÓRDENES");
    formato->label("Positionals", "Argumentos");
    formato->label("REQUIRED", "(obligatorio)");
    formato->label("Excludes", "Excluye");
    formato->label("TEXT", "TEXTO");
    formato->label("INT", "ENTERO");
    app.failure_message(FalloDeUso);
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    plat::ConsoleUi ui;
    plat::ScopedUi instalada(ui);

    CLI::App app{"Herramientas de grafos de tareas de Vebrin.", "vebrin-cli"};
    app.require_subcommand(1);
    EnEspanol(app);

    std::string fichero, destino;
    auto* info =
        app.add_subcommand("info", "Muestra la cabecera, los nodos y las aristas de un documento.");
    info->add_option("FICHERO", fichero, "Documento (.vbn o .txt)")->required();

    std::string origen;
    auto* convertir = app.add_subcommand(
        "convertir",
        "Escribe un documento en la forma que elige el nombre del destino (.txt: texto).");
    convertir->add_option("ORIGEN", origen, "Documento de entrada")->required();
    convertir->add_option("DESTINO", destino, "Documento de salida")->required();

    auto* renumerar = app.add_subcommand("renumerar", "Numera las tareas en orden topológico.");
    renumerar->add_option("FICHERO", fichero, "Documento")->required();
    renumerar->add_option("DESTINO", destino, "Documento de salida (por omisión, el mismo)");

    OpcionesPlanificar op;
    auto* planificar =
        app.add_subcommand("planificar", "Planifica un grafo y muestra la planificación.");
    planificar->add_option("GRAFO", op.grafo, "Documento o fichero .stg")->required();
    planificar->add_option("--algoritmo", op.algoritmo, "Algoritmo: cordalio")
        ->capture_default_str();
    bool usaTmax = false;
    auto* tmax = planificar->add_flag("--tmax", usaTmax,
                                      "Duración de cada tarea: su tiempo máximo (por omisión)");
    planificar->add_flag("--tmin", op.tmin, "Duración de cada tarea: su tiempo mínimo")
        ->excludes(tmax);
    planificar->add_option("--cpu", op.cpu, "Número de CPU")->type_name("N")->capture_default_str();
    planificar->add_option("--tapi", op.tapi, "Número de TAPI")
        ->type_name("N")
        ->capture_default_str();
    planificar->add_option("--asignacion", op.asignacion,
                           "Tabla de distribución (registro de matriz en forma de texto)");
    planificar->add_option("--salida", op.salida, "Fichero de la planificación (.txt: texto)");
    planificar->add_flag("--verificar", op.verificar,
                         "Comprueba la planificación; error si no es válida");

    std::string rutaGrafo;
    auto* plan = app.add_subcommand("plan", "Lee un fichero de planificación y la muestra.");
    plan->add_option("PLAN", fichero, "Fichero de planificación")->required();
    plan->add_option("--grafo", rutaGrafo,
                     "Grafo planificado (documento o .stg), para los nombres");

    for (auto* sub : app.get_subcommands({})) {
        sub->group("Órdenes");
        EnEspanol(*sub);
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kUsoIncorrecto;
    }

    if (*planificar && (op.cpu < 1 || op.cpu > 4096 || op.tapi < 1 || op.tapi > 4096)) {
        Error("uso incorrecto: --cpu y --tapi van de 1 a 4096.");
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
