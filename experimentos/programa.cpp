/*
 * Turns a JSON experiment program into a numbered list of runs and the options each one needs.
 * LeeProgramaDeTexto fills a Programa: it expands file patterns, generates random graphs at once
 * and makes one variant per seed, while graph files are only named until CargaGrafo reads them.
 * Ejecuciones then crosses graphs, variants, CPU and TAPI counts, Parte picks one share of that
 * list and OpcionesDe completes the options of a run. The runs point into the Programa, so it must
 * outlive them and its lists must not grow meanwhile. Random graphs use the process-wide state of
 * `aleatorio`, so programs should not be read concurrently.
 */
#include "experimentos/programa.h"

#include <fnmatch.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "grafo/aleatorio.h"
#include "grafo/dialogos.h"
#include "plataforma/archive.h"
#include "plataforma/texto.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

std::string Int(long long v) {
    return plat::FormatInt(v);
}

std::pair<std::size_t, std::size_t> LineaYColumna(const std::string& texto, std::size_t byte) {
    std::size_t linea = 1, columna = 0;
    for (std::size_t i = 0; i < texto.size() && i < byte; ++i) {
        if (texto[i] == '\n') {
            ++linea;
            columna = 0;
        } else {
            ++columna;
        }
    }
    return {linea, columna == 0 ? 1 : columna};
}

// A glob pattern of one path: '*', '?' and '[...]' in the last component (as
// the shell matches them), the files in name order.
std::vector<std::string> Expande(const std::string& patron) {
    // A path without wildcards is returned as it is, without checking that it exists; a missing
    // file shows up when the graph is read.
    if (patron.find_first_of("*?[") == std::string::npos) return {patron};
    const fs::path p(patron);
    const std::string modelo = p.filename().string();
    if (p.parent_path().string().find_first_of("*?[") != std::string::npos)
        throw ErrorExperimento{"el patrón «" + patron +
                               "» solo puede llevar *, ? y [...] en el nombre."};
    std::vector<std::string> r;
    std::error_code ec;
    const fs::path carpeta = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    for (const auto& e : fs::directory_iterator(carpeta, ec)) {
        const std::string nombre = e.path().filename().string();
        // FNM_PERIOD keeps '*' and '?' from matching a leading dot, so hidden files are left out
        // unless the pattern writes the dot. A folder that cannot be opened yields no entries and
        // ends in the "no encuentra" error.
        if (e.is_regular_file(ec) && fnmatch(modelo.c_str(), nombre.c_str(), FNM_PERIOD) == 0)
            r.push_back((p.parent_path() / nombre).string());
    }
    // Directory order is unspecified. Sorting keeps the run numbers the same between invocations,
    // which split runs and their join depend on.
    std::sort(r.begin(), r.end());
    if (r.empty())
        throw ErrorExperimento{"el patrón «" + patron + "» no encuentra ningún fichero."};
    return r;
}

int Entero(const json& j, const std::string& que, int minimo, int maximo) {
    // 3.0 is a floating-point number for the parser and is refused, like any non-number. The
    // bounds are inclusive and are checked before the value is narrowed to int.
    if (!j.is_number_integer() || j.get<long long>() < minimo || j.get<long long>() > maximo)
        throw ErrorExperimento{que + " debe ser un número entero de " + Int(minimo) + " a " +
                               Int(maximo) + "."};
    return static_cast<int>(j.get<long long>());
}

std::vector<int> Lista(const json& j, const std::string& que, int minimo) {
    std::vector<int> r;
    // A lone number stands for a list of one. An empty array is refused, so a list read here
    // cannot bring the count of runs down to zero.
    if (j.is_number_integer()) return {Entero(j, que, minimo, 4096)};
    if (!j.is_array() || j.empty())
        throw ErrorExperimento{que + " debe ser un número o una lista de números."};
    for (const json& v : j) r.push_back(Entero(v, que, minimo, 4096));
    return r;
}

// A random family: {"aleatorio": {"cpu": "3..6", ...}, "semilla": 1, "cantidad": 5}.
void Familia(const json& j, std::vector<GrafoPrograma>& grafos) {
    const json& a = j["aleatorio"];
    if (!a.is_object()) throw ErrorExperimento{"«aleatorio» debe ser un objeto de rangos."};
    // The ranges start as the dialog's initial values.
    RangoEntero cpu{5, 5}, tapi{5, 5}, cputapi{5, 5}, aristas{10, 10}, ejecucion{10, 10},
        comunicacion{0, 0};
    int radio = 750;
    // `rangos` and `nombres` run in parallel: the position of a key's name is also that of the
    // range it fills. A new range goes at the same position in both, and the limit of 6 changes
    // with them.
    RangoEntero* rangos[6] = {&cpu, &tapi, &cputapi, &aristas, &ejecucion, &comunicacion};
    const char* nombres[6] = {"cpu", "tapi", "cputapi", "aristas", "ejecucion", "comunicacion"};
    for (auto it = a.begin(); it != a.end(); ++it) {
        int k = 0;
        while (k < 6 && it.key() != nombres[k]) ++k;
        // "radio" is a single number and not one of the six names, so k is 6 here too; this test
        // must stay ahead of the unknown-key error.
        if (it.key() == "radio") {
            radio = Entero(*it, "«aleatorio.radio»", 1, 1000000);
            continue;
        }
        if (k == 6) throw ErrorExperimento{"«aleatorio» no conoce «" + it.key() + "»."};
        // A plain number follows the same rule as a text: 4 becomes "4" and then the range 4..4.
        // Any other type becomes the empty text, which LeeRango refuses.
        const std::string texto = it->is_number_integer() ? Int(it->get<long long>())
                                  : it->is_string()       ? it->get<std::string>()
                                                          : "";
        if (!LeeRango(texto, *rangos[k]))
            throw ErrorExperimento{"«aleatorio." + it.key() +
                                   "» espera \"N..M\" o un número entero."};
    }
    DialogoAleatorio d;
    d.cpuMin = cpu.minimo, d.cpuMax = cpu.maximo;
    d.tapiMin = tapi.minimo, d.tapiMax = tapi.maximo;
    d.ctMin = cputapi.minimo, d.ctMax = cputapi.maximo;
    d.aristasMin = aristas.minimo, d.aristasMax = aristas.maximo;
    d.ejecMin = ejecucion.minimo, d.ejecMax = ejecucion.maximo;
    d.comMin = comunicacion.minimo, d.comMax = comunicacion.maximo;
    int control = 0;
    // The ranges are checked as a whole before any graph is built; only the message is used, not
    // `control`.
    if (std::string m = d.Validacion(&control); !m.empty())
        throw ErrorExperimento{"«aleatorio»: " + m};
    const int semilla =
        j.contains("semilla") ? Entero(j["semilla"], "«semilla»", 0, 2147483647) : 1;
    const int cantidad =
        j.contains("cantidad") ? Entero(j["cantidad"], "«cantidad»", 1, 100000) : 1;
    const std::string nombre = j.contains("nombre") && j["nombre"].is_string()
                                   ? j["nombre"].get<std::string>()
                                   : "aleatorio";
    // With "semilla" 7 and "cantidad" 3 the seeds are 7, 8 and 9, and the graphs are named
    // "aleatorio:7" to "aleatorio:9". The sum is unsigned because the largest seed plus k would
    // overflow an int.
    for (int k = 0; k < cantidad; ++k) {
        // Each graph from its own seed, as «vebrin-cli aleatorio --semilla S» makes it.
        const unsigned s = static_cast<unsigned>(semilla) + static_cast<unsigned>(k);
        // Must come right before the TGrafo constructor, which draws from this state. A draw in
        // between would change the graph that the seed in its name stands for.
        aleatorio::Semilla(s);
        GrafoPrograma g;
        g.nombre = nombre + ":" + Int(s);
        g.grafo = std::make_shared<TGrafo>(d.cpuMin, d.cpuMax, d.tapiMin, d.tapiMax, d.ctMin,
                                           d.ctMax, d.aristasMin, d.aristasMax, d.ejecMin,
                                           d.ejecMax, d.comMin, d.comMax, 1.0, radio);
        grafos.push_back(std::move(g));
    }
}

// Adds one variant, or one per seed. The option text is built next to the options themselves
// because it goes into the table and is compared when parts are joined: changing its spelling
// makes rows already written stop matching their runs.
void LeeVariante(const json& j, std::vector<Variante>& variantes) {
    Variante v;
    std::vector<unsigned> semillas;
    std::vector<std::string> opciones;
    if (j.is_string()) {
        v.op.algoritmo = j.get<std::string>();
    } else if (j.is_object()) {
        // The parser keeps an object's keys sorted, so the option text comes out the same however
        // the program orders them.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            auto flag = [&](bool& destino) {
                if (!it->is_boolean()) throw ErrorExperimento{"«" + k + "» debe ser true o false."};
                destino = it->get<bool>();
            };
            if (k == "nombre") {
                if (!it->is_string()) throw ErrorExperimento{"«nombre» debe ser un texto."};
                v.op.algoritmo = it->get<std::string>();
            } else if (k == "tmin") {
                // The "Dado" field records that the key was present, even with false, while the
                // option text shows the flag only when it is true.
                flag(v.op.tmin);
                v.op.tiempoDado = true;
                if (v.op.tmin) opciones.push_back("--tmin");
            } else if (k == "variacion") {
                flag(v.op.variacion);
                v.op.intervaloDado = true;
                if (v.op.variacion) opciones.push_back("--variacion");
            } else if (k == "previo") {
                if (!it->is_string()) throw ErrorExperimento{"«previo» debe ser un texto."};
                v.op.previo = it->get<std::string>();
                v.op.previoDado = true;
                opciones.push_back("--previo " + v.op.previo);
            } else if (k == "limite-cpu") {
                v.op.limiteCpu = Entero(*it, "«limite-cpu»", 0, 4096);
                v.op.limiteCpuDado = true;
                opciones.push_back("--limite-cpu " + Int(v.op.limiteCpu));
            } else if (k == "limite-tapi") {
                v.op.limiteTapi = Entero(*it, "«limite-tapi»", 0, 4096);
                v.op.limiteTapiDado = true;
                opciones.push_back("--limite-tapi " + Int(v.op.limiteTapi));
            } else if (k == "semillas" || k == "semilla") {
                // A single seed is wrapped in an array so that both forms share the loop. An empty
                // array counts as no seeds given.
                for (const json& s : it->is_array() ? *it : json::array({*it}))
                    semillas.push_back(
                        static_cast<unsigned>(Entero(s, "«" + k + "»", 0, 2147483647)));
            } else {
                throw ErrorExperimento{"un algoritmo no conoce la opción «" + k + "»."};
            }
        }
    } else {
        throw ErrorExperimento{"cada algoritmo es un nombre o un objeto con «nombre»."};
    }
    // Unknown names stop here, which lets later code, such as the check of a joined row, use the
    // planner found by this name without a null test.
    const Planificador* a = BuscaPlanificador(v.op.algoritmo);
    if (a == nullptr)
        throw ErrorExperimento{"algoritmo desconocido «" + v.op.algoritmo +
                               "» (disponibles: " + NombresDisponibles() + ")."};
    // The temporal algorithm draws its durations.
    const Planificador* temporal = TemporalDe(v.op);
    // Asked only now because TemporalDe needs the options complete, and the keys are not read in a
    // fixed order of importance.
    const bool dinamico = temporal != nullptr && temporal->sorteo;
    if (!semillas.empty() && !dinamico)
        throw ErrorExperimento{"«semillas» solo vale para dinamico."};
    // The dynamic test is repeatable: seed 1 unless the program gives its seeds.
    if (dinamico && semillas.empty()) semillas.push_back(1);
    std::string base;
    for (const auto& o : opciones) base += (base.empty() ? "" : " ") + o;
    if (semillas.empty()) {
        v.opciones = base;
        variantes.push_back(v);
        return;
    }
    // With "variacion" true and seeds 1 and 2 this adds two variants, shown as "--variacion
    // --semilla 1" and "--variacion --semilla 2", so each seed has rows of its own.
    for (unsigned s : semillas) {
        Variante w = v;
        w.op.haySemilla = true;
        w.op.semilla = s;
        w.opciones = base + (base.empty() ? "" : " ") + "--semilla " + Int(s);
        variantes.push_back(w);
    }
}

// With an empty base, as when the program's path has no folder, the result is the path unchanged,
// relative to the working directory.
fs::path Relativa(const fs::path& base, const std::string& ruta) {
    const fs::path r(ruta);
    return r.is_absolute() ? r : base / r;
}

}  // namespace

std::string LeeTexto(const std::string& ruta) {
    std::optional<std::string> texto = plat::ReadWholeFile(ruta);
    if (!texto) throw ErrorExperimento{"no se puede abrir el fichero «" + ruta + "»."};
    return std::move(*texto);
}

Programa LeeProgramaDeTexto(const std::string& texto, const std::string& ruta,
                            const std::string& carpeta) {
    json j;
    try {
        j = json::parse(texto);
    } catch (const json::parse_error& e) {
        auto [linea, columna] = LineaYColumna(texto, e.byte);
        throw ErrorExperimento{"el programa «" + ruta +
                               "» no es JSON válido: error de sintaxis en la línea " + Int(linea) +
                               ", columna " + Int(columna) + "."};
    }
    if (!j.is_object()) throw ErrorExperimento{"el programa debe ser un objeto JSON."};
    const fs::path base = carpeta;
    Programa p;
    // The keys come sorted by name, not as written, so no branch may count on another having run.
    // What is required is checked after the loop.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "grafos") {
            if (!it->is_array()) throw ErrorExperimento{"«grafos» debe ser una lista."};
            for (const json& g : *it) {
                if (g.is_string()) {
                    const std::string patron = g.get<std::string>();
                    for (const std::string& f : Expande(Relativa(base, patron).string())) {
                        GrafoPrograma x;
                        x.ruta = f;
                        // Shown as written in the program, with the pattern's match.
                        x.nombre = patron.find_first_of("*?[") == std::string::npos
                                       ? patron
                                       : (fs::path(patron).parent_path() / fs::path(f).filename())
                                             .string();
                        p.grafos.push_back(std::move(x));
                    }
                } else if (g.is_object() && g.contains("aleatorio")) {
                    Familia(g, p.grafos);
                } else {
                    throw ErrorExperimento{
                        "cada grafo es una ruta, un patrón o un objeto con «aleatorio»."};
                }
            }
        } else if (k == "algoritmos") {
            if (!it->is_array() || it->empty())
                throw ErrorExperimento{"«algoritmos» debe ser una lista no vacía."};
            for (const json& a : *it) LeeVariante(a, p.variantes);
        } else if (k == "cpu") {
            p.cpu = Lista(*it, "«cpu»", 0);
        } else if (k == "tapi") {
            p.tapi = Lista(*it, "«tapi»", 0);
        } else if (k == "asignacion") {
            // A value that is not a text becomes empty and falls into the same error as an unknown
            // word.
            const std::string v = it->is_string() ? it->get<std::string>() : "";
            if (v != "tabla" && v != "rotacion")
                throw ErrorExperimento{"«asignacion» es \"tabla\" o \"rotacion\"."};
            p.rotacion = v == "rotacion";
        } else if (k == "optimos") {
            for (const json& o : it->is_array() ? *it : json::array({*it})) {
                if (!o.is_string())
                    throw ErrorExperimento{"«optimos» debe ser una lista de rutas."};
                // Unlike the graph files, these tables are read at once, and a message from
                // LeeFichero stops the whole program.
                if (auto m = p.optimos.LeeFichero(Relativa(base, o.get<std::string>()).string()))
                    throw ErrorExperimento{*m};
            }
        } else {
            throw ErrorExperimento{"el programa no conoce «" + k +
                                   "» (se esperaba grafos, algoritmos, cpu, tapi, asignacion u "
                                   "optimos)."};
        }
    }
    if (p.grafos.empty()) throw ErrorExperimento{"el programa no tiene «grafos»."};
    if (p.variantes.empty()) throw ErrorExperimento{"el programa no tiene «algoritmos»."};
    // 3 graphs, 2 variants, 2 CPU counts and 1 TAPI count make 12 runs. The limit is applied
    // before Ejecuciones builds the list in memory.
    const std::size_t total = p.grafos.size() * p.variantes.size() * p.cpu.size() * p.tapi.size();
    if (total > kMaximoEjecuciones)
        throw ErrorExperimento{"el programa pide " + Int(static_cast<long long>(total)) +
                               " ejecuciones; el máximo es " + Int(kMaximoEjecuciones) + "."};
    return p;
}

Programa LeePrograma(const std::string& ruta) {
    // Paths are read from the program's folder.
    return LeeProgramaDeTexto(LeeTexto(ruta), ruta, fs::path(ruta).parent_path().string());
}

void CargaGrafo(GrafoPrograma& g, const LectorGrafos& lector) {
    // Generated graphs already have their graph, and a failed read has its error, so neither
    // reaches the reader again.
    if (g.grafo || !g.error.empty()) return;
    std::string error;
    std::unique_ptr<TGrafo> leido = lector(g.ruta, error);
    if (leido)
        g.grafo = std::move(leido);
    else
        g.error = error.empty() ? "no se puede leer" : error;
    // The file as the program names it.
    const std::string largo = "«" + g.ruta + "»", corto = "«" + g.nombre + "»";
    // Stepping over the inserted name keeps the search from finding the path again inside it,
    // which could otherwise repeat forever. After a successful read the error is empty and nothing
    // is replaced.
    for (std::size_t at = 0; (at = g.error.find(largo, at)) != std::string::npos;
         at += corto.size())
        g.error.replace(at, largo.size(), corto);
}

// TAPI varies fastest and the graph slowest. Run n sits at index n - 1, which UneTablas relies on
// to find the run of a row.
std::vector<Ejecucion1> Ejecuciones(const Programa& p) {
    std::vector<Ejecucion1> todas;
    for (const GrafoPrograma& g : p.grafos)
        for (const Variante& v : p.variantes)
            for (int c : p.cpu)
                for (int t : p.tapi) todas.push_back({todas.size() + 1, &g, &v, c, t});
    return todas;
}

// Part 2 of 3 gets runs 2, 5, 8 and so on, the rule by which Faltan traces a missing run to its
// part. `partes` must be at least 1 and `parte` from 1 to `partes`. The result points into
// `todas`, which must stay alive and unchanged.
std::vector<const Ejecucion1*> Parte(const std::vector<Ejecucion1>& todas, int parte, int partes) {
    std::vector<const Ejecucion1*> mias;
    for (const Ejecucion1& x : todas)
        if ((x.numero - 1) % static_cast<std::size_t>(partes) ==
            static_cast<std::size_t>(parte - 1))
            mias.push_back(&x);
    return mias;
}

OpcionesEjecucion OpcionesDe(const Programa& p, const Ejecucion1& x) {
    // Works on a copy: the variant is shared by all its runs, and only the CPU and TAPI counts and
    // the assignment mode are filled in here.
    OpcionesEjecucion op = x.variante->op;
    op.cpu = x.cpu;
    op.tapi = x.tapi;
    op.rotacion = p.rotacion;
    return op;
}

std::string Describe(const Ejecucion1& x) {
    std::string a = x.variante->op.algoritmo;
    if (!x.variante->opciones.empty()) a += " " + x.variante->opciones;
    return x.grafo->nombre + ", " + a + ", " + Int(x.cpu) + " CPU, " + Int(x.tapi) + " TAPI";
}
