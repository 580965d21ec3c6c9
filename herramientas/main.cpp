// vebrin-cli: the toolset's libraries from scripts.
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <clocale>
#include <thread>

#include "grafo/grafo.h"
#include "herramientas/ejecucion_consola.h"
#include "herramientas/entrada.h"
#include "herramientas/subcomando_almacen.h"
#include "herramientas/subcomandos.h"
#include "plataforma/ui.h"

namespace {

// Builds the command line with CLI11, reports its faults in Spanish and hands the chosen order to
// the function that carries it out. The options are bound by reference to variables of main, so
// these must live until the order has run. After parsing, main fills in which options were really
// typed and checks what the parser leaves open: ranges, zoom, parts of an experiment and
// combinations of options. Just one order runs, and its result is the exit code; exceptions from
// it end as an input error.
bool Termina(const std::string& s, const std::string& fin) {
    return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

// The parser's faults, in Spanish.
std::string FalloDeUso(const CLI::App*, const CLI::Error& e) {
    // The cases below recognise the English wording of CLI11's messages as well as the type of the
    // error, so a change in that wording sends a fault to the last case, which shows the original
    // text.
    const std::string que = e.what();
    std::string texto;
    // Has to be tested before the ending " is required", which this message also has; otherwise it
    // would be reported as a missing argument called "A subcommand".
    if (que == "A subcommand is required")
        texto =
            "falta la orden: info, convertir, renumerar, reordenar, aleatorio, dibujar, "
            "planificar, grafica, plan, algoritmos, almacen, componer o experimento";
    else if (Termina(que, " is required"))
        texto = "falta el argumento " + que.substr(0, que.size() - 12);
    else if (dynamic_cast<const CLI::ExtrasError*>(&e) && que.find(':') != std::string::npos)
        texto = "sobra o no se conoce:" + que.substr(que.find(':') + 1);
    else if (dynamic_cast<const CLI::ExcludesError*>(&e))
        texto = que.find("vertical") != std::string::npos
                    ? "--vertical y --horizontal no pueden ir juntas"
                : que.find("todas") != std::string::npos
                    ? "--todas y --visibles no pueden ir juntas"
                : que.find("--plan") != std::string::npos
                    ? "--plan dibuja una planificación guardada: no lleva --algoritmo ni las "
                      "demás opciones de la planificación"
                : que.find("intervalo") != std::string::npos
                    ? "--intervalo y --variacion no pueden ir juntas"
                    : "--tmax y --tmin no pueden ir juntas";
    else if (dynamic_cast<const CLI::ConversionError*>(&e) && que.find(':') != std::string::npos)
        texto = "valor no válido:" + que.substr(que.find(':') + 1);
    else
        texto = que;
    // The closing line points to the help, and the text brings its own line end.
    return "vebrin-cli: uso incorrecto: " + texto +
           ".\nUse «vebrin-cli --help» o «vebrin-cli ORDEN --help».\n";
}

// Gives one app its Spanish help, labels and fault messages. It does not go down into subcommands;
// main calls it for each of them.
void EnEspanol(CLI::App& app) {
    // Defaults reach only the options added afterwards, the help flag of the next line among them,
    // so this line goes first.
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

// The options of a run (planificar and grafica share them).
struct MarcasAlgoritmo {
    // These pointers belong to the CLI11 app, which must outlive this struct. They are kept to
    // ask, after parsing, how often each option was typed.
    CLI::Option *tmax, *tmin, *intervalo, *variacion, *semilla, *previo, *limiteCpu, *limiteTapi;
    std::vector<CLI::Option*> deEjecucion;  // every option of the run
    // Call it only after the parse, since every count is zero before. It records what the values
    // cannot tell: an option typed with its default value looks the same in `op` as one left out.
    void Completa(OpcionesPlanificar& op) const {
        // --tmax and --tmin exclude each other, so the sum only says that one was typed; op.tmin
        // says which. The same holds for --intervalo and --variacion in the next line.
        op.tiempoDado = tmax->count() + tmin->count() > 0;
        op.intervaloDado = intervalo->count() + variacion->count() > 0;
        op.haySemilla = semilla->count() > 0;
        op.previoDado = previo->count() > 0;
        op.limiteCpuDado = limiteCpu->count() > 0;
        op.limiteTapiDado = limiteTapi->count() > 0;
    }
};

// Adds the options to `sub` and binds them to `op`, which must stay in place until the order has
// run. Main calls it twice, each time with its own `op`, so planificar and grafica do not share
// values. An option added here must also go into deEjecucion, or grafica would accept it together
// with --plan.
MarcasAlgoritmo OpcionesAlgoritmo(CLI::App* sub, OpcionesPlanificar& op) {
    MarcasAlgoritmo m;
    auto& v = m.deEjecucion;
    v.push_back(sub->add_option("--algoritmo", op.algoritmo,
                                "Algoritmo (vebrin-cli algoritmos los enumera con sus textos)")
                    ->capture_default_str());
    m.previo = sub->add_option("--previo", op.previo,
                               "Espaciales: el algoritmo temporal cuya planificación reparten")
                   ->capture_default_str();
    m.limiteCpu = sub->add_option("--limite-cpu", op.limiteCpu, "espacial-limite: límite de CPU")
                      ->type_name("A");
    m.limiteTapi =
        sub->add_option("--limite-tapi", op.limiteTapi, "espacial-limite: límite de TAPI")
            ->type_name("B");
    v.insert(v.end(), {m.previo, m.limiteCpu, m.limiteTapi});
    // The callback is empty because this is the default behaviour; the flag exists to be counted
    // and to clash with --tmin. It is created first because --tmin needs its pointer for the
    // exclusion.
    m.tmax = sub->add_flag_callback(
        "--tmax", [] {}, "Duración de cada tarea: su tiempo máximo (por omisión)");
    m.tmin = sub->add_flag("--tmin", op.tmin, "Duración de cada tarea: su tiempo mínimo")
                 ->excludes(m.tmax);
    // Same pattern as --tmax: nothing to store, only a count and an exclusion for --variacion.
    m.intervalo = sub->add_flag_callback(
        "--intervalo", [] {}, "dinamico: tiempos reales en [mínimo, máximo] (por omisión)");
    m.variacion =
        sub->add_flag("--variacion", op.variacion,
                      "dinamico: tiempos reales en máximo +/- variación (el mínimo de la tarea)")
            ->excludes(m.intervalo);
    m.semilla = sub->add_option("--semilla", op.semilla, "dinamico: semilla (por omisión, la hora)")
                    ->type_name("S");
    v.insert(v.end(), {m.tmax, m.tmin, m.intervalo, m.variacion, m.semilla});
    v.push_back(
        sub->add_option("--cpu", op.cpu,
                        "Número de CPU (límite de CPU en los algoritmos con límite, desde 0)")
            ->type_name("N")
            ->capture_default_str());
    v.push_back(sub->add_option("--tapi", op.tapi, "Número de TAPI (o su límite)")
                    ->type_name("N")
                    ->capture_default_str());
    v.push_back(sub->add_option("--asignacion", op.asignacion,
                                "Tabla de distribución (registro de matriz en forma de texto)"));
    v.push_back(
        sub->add_option("--salida", op.salida, "Fichero de la planificación (.txt: texto)"));
    v.push_back(sub->add_flag("--verificar", op.verificar,
                              "Comprueba la planificación; error si no es válida"));
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    // Layouts and random graphs get the limits the editor's first drawing sets
    // on this platform, whose devices hold 32-bit coordinates.
    LimiteX = 2147482647;
    LimiteY = -2147482647;
    // The ui is declared before the object that installs it, so it is destroyed after it and the
    // installed one never points to a dead object.
    plat::ConsoleUi ui;
    plat::ScopedUi instalada(ui);

    CLI::App app{"Herramientas de grafos de tareas de Vebrin.", "vebrin-cli"};
    // Exactly one order is required, which is why the tests by order further down need no priority
    // among them.
    app.require_subcommand(1);
    // Called before the orders are added: CLI11 passes the option defaults of an app on to a
    // subcommand when it is created, so the options of the orders land in the group "Opciones"
    // too.
    EnEspanol(app);

    // Shared by several orders. That is possible because only one of them is parsed in a run; an
    // order that left destino out finds it empty.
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

    auto* reordenar =
        app.add_subcommand("reordenar", "Coloca las tareas por niveles y las numera en orden.");
    // Only `horizontal` is passed on. `vertical` gives the flag of the default a place to write,
    // so that it can be typed and can clash with the other.
    bool vertical = false, horizontal = false;
    auto* porFilas = reordenar->add_flag("--vertical", vertical,
                                         "Niveles en filas, de arriba abajo (por omisión)");
    reordenar->add_flag("--horizontal", horizontal, "Niveles en columnas, de izquierda a derecha")
        ->excludes(porFilas);
    reordenar->add_option("FICHERO", fichero, "Documento")->required();
    reordenar->add_option("DESTINO", destino, "Documento de salida (por omisión, el mismo)");

    OpcionesAleatorio al;
    // The ranges are kept as text and read by LeeRango after the parse. An empty text means that
    // the option was not given and the value already in `al` stays.
    std::string rangos[6];
    auto* aleatorio = app.add_subcommand(
        "aleatorio", "Genera un grafo aleatorio, ordenado verticalmente, y lo guarda.");
    aleatorio->add_option("DESTINO", al.destino, "Documento de salida (.vbn o .txt)")->required();
    // The index k ties together nombres, ayudas, rangos and, after the parse, destinos. All four
    // must keep the same order, or a range would be stored in the wrong field.
    const char* nombres[6] = {"--cpu",     "--tapi",      "--cputapi",
                              "--aristas", "--ejecucion", "--comunicacion"};
    const char* ayudas[6] = {"Número de tareas CPU (5)",      "Número de tareas TAPI (5)",
                             "Número de tareas CPU/TAPI (5)", "Número de aristas (10)",
                             "Coste de ejecución (10)",       "Coste de comunicación (0)"};
    for (int k = 0; k < 6; ++k)
        aleatorio->add_option(nombres[k], rangos[k], ayudas[k])->type_name("N..M");
    // The pointer is kept for its count, which tells a typed seed from a missing one whatever its
    // value.
    auto* semilla = aleatorio->add_option("--semilla", al.semilla, "Semilla (por omisión, la hora)")
                        ->type_name("S");
    aleatorio->add_flag("--sin-limites", al.sinLimites,
                        "Admite rangos mayores que los del diálogo (hasta 1000000)");
    aleatorio->add_option("--radio", al.radio, "Radio de los nodos")
        ->type_name("R")
        ->capture_default_str();

    OpcionesDibujar di;
    auto* dibujar = app.add_subcommand(
        "dibujar", "Dibuja el grafo de un documento en una imagen PNG, SVG o PDF.");
    dibujar->add_option("FICHERO", di.fichero, "Documento")->required();
    dibujar->add_option("SALIDA", di.salida, "Imagen: .png, .svg o .pdf")->required();
    // Read as text: the parser's own number reading follows the locale.
    std::string zoom = "1";
    dibujar->add_option("--zoom", zoom, "Zoom del editor, 1 = 100 % (de 0.01 a 10)")
        ->type_name("Z")
        ->capture_default_str();
    // As with --vertical, the default flag is there to be typed and to exclude the other; the
    // choice is made from `visibles`.
    bool todas = false, visibles = false;
    auto* opTodas = dibujar->add_flag("--todas", todas, "Todas las aristas (por omisión)");
    dibujar->add_flag("--visibles", visibles, "Solo las aristas con un extremo visible")
        ->excludes(opTodas);

    OpcionesPlanificar op;
    auto* planificar =
        app.add_subcommand("planificar", "Planifica un grafo y muestra la planificación.");
    planificar->add_option("GRAFO", op.grafo, "Documento o fichero .stg")->required();
    MarcasAlgoritmo marcasPlan = OpcionesAlgoritmo(planificar, op);

    OpcionesGrafica gr;
    auto* grafica = app.add_subcommand(
        "grafica",
        "Planifica un grafo (o lee su planificación) y dibuja sus gráficas en una imagen PNG, "
        "SVG o PDF.");
    grafica->add_option("GRAFO", gr.plan.grafo, "Documento o fichero .stg")->required();
    grafica->add_option("SALIDA", gr.imagen, "Imagen: .png, .svg o .pdf")->required();
    MarcasAlgoritmo marcasGrafica = OpcionesAlgoritmo(grafica, gr.plan);
    auto* conPlan = grafica->add_option(
        "--plan", gr.fichero, "Dibuja esta planificación del grafo en lugar de planificarlo");
    // A saved schedule replaces the run, so --plan is refused next to any option of the run.
    // Exclusions look at what was typed, so default values such as that of --cpu do not count.
    for (CLI::Option* o : marcasGrafica.deEjecucion) conPlan->excludes(o);
    grafica
        ->add_option("--bloques", gr.bloques,
                     "Partes, separadas por comas: grafo, cpu, cputapi, tapi, tabla, ocupacion, "
                     "general, interrumpidas")
        ->type_name("LISTA")
        ->capture_default_str();
    grafica->add_flag("--marcas-fin", gr.marcasFin, "Marca el final de cada intervalo");
    grafica->add_flag("--marcas-inicio", gr.marcasInicio, "Marca el comienzo de cada intervalo");
    grafica->add_flag("--eje", gr.eje, "Eje de tiempos con líneas de división");
    grafica
        ->add_option("--escala", gr.escala,
                     "Escala horizontal, por ciento (100: 1,25 mm por unidad de tiempo)")
        ->type_name("P")
        ->capture_default_str();
    grafica->add_option("--altura", gr.altura, "Altura de las filas, por ciento (100: 5 mm)")
        ->type_name("P")
        ->capture_default_str();
    grafica->add_flag("--carga", gr.carga, "Ocupación al final de cada fila de procesador");
    grafica->add_flag("--tabla-vertical", gr.tablaVertical, "Tabla de tareas en una sola columna");
    grafica->add_flag("--ingles", gr.ingles, "Textos de la tabla y de la gráfica en inglés");
    // Taken as plain text; Grafica checks it, and an empty text keeps the default colours.
    grafica
        ->add_option("--colores", gr.colores,
                     "Colores de los intervalos CPU, CPU/TAPI, TAPI, comunicación CPU (y "
                     "rejilla), comunicación TAPI: 0x00BBGGRR separados por comas (por "
                     "omisión 0xFF,0xB000,0xFF0000,0xC0C0C0,0xC000C0)")
        ->type_name("C0,...,C4");

    auto* algoritmos = app.add_subcommand(
        "algoritmos",
        "Enumera los algoritmos de planificar con los textos del diálogo de selección.");

    std::string rutaGrafo;
    auto* plan = app.add_subcommand("plan", "Lee un fichero de planificación y la muestra.");
    plan->add_option("PLAN", fichero, "Fichero de planificación")->required();
    plan->add_option("--grafo", rutaGrafo,
                     "Grafo planificado (documento o .stg), para los nombres");

    OpcionesAlmacen am;
    // The options of this order are defined elsewhere and bound to `am`, which therefore has to
    // live until Almacen receives it.
    auto* almacen = DefineAlmacen(app, am);
    OpcionesComponer co;
    auto* componer = DefineComponer(app, co);

    // experimento: graphs x algorithms x processor counts to a CSV table.
    OpcionesExperimento ex;
    // Read as K/N after the parse, once it is known that experimento was chosen.
    std::string parteTexto;
    auto* experimento = app.add_subcommand(
        "experimento",
        "Ejecuta un programa de experimentos (JSON) y escribe una fila CSV por ejecución.");
    // Not marked as required, because --unir can do without it; the check after the parse asks for
    // at least one of the two.
    experimento->add_option("PROGRAMA", ex.programa,
                            "Programa JSON del experimento (con --unir, el de las partes)");
    experimento->add_option("--salida", ex.salida, "Tabla CSV de resultados")->required();
    experimento->add_option("--hilos", ex.hilos, "Hilos (por omisión, todos los núcleos)")
        ->type_name("N");
    experimento->add_option("--parte", parteTexto, "Solo la parte K de N (de 1 a N)")
        ->type_name("K/N");
    experimento
        ->add_option("--unir", ex.unir,
                     "Une las partes en la tabla de --salida; con el PROGRAMA, comprueba que "
                     "estén todas sus ejecuciones")
        ->type_name("PARTE.csv ...");
    experimento->add_flag("--continuar", ex.continuar, "Sigue una ejecución interrumpida");
    experimento->add_flag("--sin-tiempos", ex.sinTiempos,
                          "Deja vacía la columna ms (tablas idénticas byte a byte)");
    experimento
        ->add_option("--graficas", ex.graficas,
                     "Carpeta de las gráficas (SVG y PNG) de la tabla: razones, tiempos y "
                     "Gantt de la mejor y la peor ejecución de cada algoritmo")
        ->type_name("CARPETA");

    // The empty filter asks for all the orders, while a call without arguments would give just the
    // parsed ones. It runs after the last order has been added, since one added later would miss
    // its group and its Spanish texts.
    for (auto* sub : app.get_subcommands({})) {
        sub->group("Órdenes");
        EnEspanol(*sub);
    }
    // The loop above reaches a single level, and almacen has orders of its own.
    for (auto* sub : almacen->get_subcommands({})) EnEspanol(*sub);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Asking for help is no fault: exit prints the text and returns 0. CallForHelp derives
        // from ParseError, so it must be caught first or help would end with the code of a wrong
        // use.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Prints the fault through FalloDeUso. The number CLI11 returns is dropped so that a wrong
        // use has the same code whether the parser or main finds it.
        app.exit(e);
        return kUsoIncorrecto;
    }

    // Only now are the counts known, and both orders read these marks, so this comes before the
    // dispatch.
    if (*planificar) marcasPlan.Completa(op);
    if (*grafica) marcasGrafica.Completa(gr.plan);
    if (*aleatorio) {
        // Same order as nombres. Only the ranges typed are read, so the others keep the values of
        // `al`.
        RangoEntero* destinos[6] = {&al.cpu,     &al.tapi,      &al.cputapi,
                                    &al.aristas, &al.ejecucion, &al.comunicacion};
        for (int k = 0; k < 6; ++k) {
            if (!rangos[k].empty() && !LeeRango(rangos[k], *destinos[k])) {
                Error(std::string("uso incorrecto: ") + nombres[k] +
                      " espera N..M (de N a M) o un número entero.");
                return kUsoIncorrecto;
            }
        }
        al.haySemilla = semilla->count() > 0;
        if (al.radio < 1 || al.radio > 1000000) {
            Error("uso incorrecto: --radio va de 1 a 1000000.");
            return kUsoIncorrecto;
        }
    }
    if (*dibujar) {
        // from_chars always reads a decimal point, whatever the locale: "0.5" is accepted, and
        // "1,5" stops at the comma and is refused because the text is not used up.
        auto [fin, ec] = std::from_chars(zoom.data(), zoom.data() + zoom.size(), di.zoom);
        // The range is written as a negated test so that "nan", which from_chars can read, is
        // refused as well: both of its comparisons are false.
        if (ec != std::errc() || fin != zoom.data() + zoom.size() ||
            !(di.zoom >= 0.01 && di.zoom <= 10)) {
            Error("uso incorrecto: --zoom va de 0.01 a 10.");
            return kUsoIncorrecto;
        }
        di.todas = visibles ? 0 : 1;
    }
    // Covers the orders and the checks of experimento, so that an exception becomes a message and
    // an exit code instead of ending the program abruptly.
    try {
        if (*reordenar) return Reordenar(fichero, destino, horizontal);
        if (*aleatorio) return Aleatorio(al);
        if (*dibujar) return Dibujar(di);
        if (*info) return Info(fichero);
        if (*convertir) return Convertir(origen, destino);
        if (*renumerar) return Renumerar(fichero, destino);
        if (*planificar) return Planificar(op);
        if (*grafica) return Grafica(gr);
        if (*plan) return Plan(fichero, rutaGrafo);
        if (*algoritmos) return Algoritmos();
        if (*almacen) return Almacen(am);
        if (*componer) return Componer(co);
        if (*experimento) {
            // "2/5" gives parte 2 and partes 5. Each number must reach its end, the bar or the end
            // of the text, so "2/5x" is refused, and so is "3/2" because K is above N. The missing
            // bar is tested first, since the other tests use its position.
            const auto barra = parteTexto.find('/');
            if (!parteTexto.empty() &&
                (barra == std::string::npos ||
                 std::from_chars(parteTexto.data(), parteTexto.data() + barra, ex.parte).ptr !=
                     parteTexto.data() + barra ||
                 std::from_chars(parteTexto.data() + barra + 1,
                                 parteTexto.data() + parteTexto.size(), ex.partes)
                         .ptr != parteTexto.data() + parteTexto.size() ||
                 ex.partes < 1 || ex.parte < 1 || ex.parte > ex.partes)) {
                Error("uso incorrecto: --parte espera K/N con 1 <= K <= N.");
                return kUsoIncorrecto;
            }
            // A value of 0 threads passes here and is replaced below by the number of cores.
            if ((ex.unir.empty() && ex.programa.empty()) || ex.hilos < 0 || ex.hilos > 1024) {
                Error(
                    "uso incorrecto: experimento lleva un PROGRAMA, --unir PARTES o los dos, y "
                    "--hilos va de 1 a 1024.");
                return kUsoIncorrecto;
            }
            // Joining works on tables already written, so there is neither a part to choose nor a
            // run to take up again.
            if (!ex.unir.empty() && (!parteTexto.empty() || ex.continuar)) {
                Error("uso incorrecto: --unir no lleva --parte ni --continuar.");
                return kUsoIncorrecto;
            }
            if (!ex.graficas.empty() && !parteTexto.empty()) {
                Error(
                    "uso incorrecto: --graficas dibuja la tabla entera y una parte tiene solo "
                    "algunas filas; dibújelas al unir las partes: «vebrin-cli experimento "
                    "PROGRAMA.json --unir PARTES... --salida TABLA.csv --graficas CARPETA».");
                return kUsoIncorrecto;
            }
            // An empty PROGRAMA can only get here together with --unir, because the check above
            // demands one of them; that is why the message speaks of joining.
            if (!ex.graficas.empty() && ex.programa.empty()) {
                Error(
                    "uso incorrecto: --graficas al unir necesita el PROGRAMA, para repetir las "
                    "ejecuciones de las gráficas de Gantt: «vebrin-cli experimento PROGRAMA.json "
                    "--unir PARTES... --salida TABLA.csv --graficas CARPETA».");
                return kUsoIncorrecto;
            }
            // hardware_concurrency may return 0 when the number is unknown, and the maximum turns
            // that into one thread. On 12 cores the result is 12.
            if (ex.hilos == 0)
                ex.hilos = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
            return Experimento(ex);
        }
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so it is caught first to give this clear text
        // instead of the library's what().
        Error("no hay memoria suficiente.");
        return kEntradaIncorrecta;
    } catch (const std::exception& e) {
        Error(e.what());
        return kEntradaIncorrecta;
    }
    // Each order above returns its own code, so this line only closes the function for the case
    // that none was selected.
    return kUsoIncorrecto;
}
