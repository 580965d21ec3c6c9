// vebrin-cli experimento: graphs x algorithms x processor counts, one CSV row
// per run.
#include <fmt/core.h>
#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "algoritmos/catalogo/fabrica.h"
#include "algoritmos/ejecucion/cota.h"
#include "algoritmos/ejecucion/optimos.h"
#include "algoritmos/base/verificador.h"
#include "grafo/aleatorio.h"
#include "grafo/dialogos.h"
#include "grafo/grafo.h"
#include "herramientas/subcomandos.h"
#include "herramientas/ejecucion_consola.h"
#include "herramientas/entrada.h"
#include "herramientas/graficas_experimento.h"
#include "plataforma/texto.h"
#include "plataforma/ui.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr const char* kCabecera =
    "ejecucion,grafo,tareas,aristas,algoritmo,nombre,opciones,cpu,tapi,tiempo_total,"
    "cota_inferior,optimo,razon,interrupciones,comunicaciones,carga_media,ms,verificacion";

constexpr std::size_t kMaximoEjecuciones = 10'000'000;

// Bad input found while reading the program: its message, exit 1.
struct ProgramaMalo {
    std::string texto;
};

// One graph of the program: read (or generated) before the runs.
struct Grafo {
    std::string nombre;  // as the CSV shows it
    std::string ruta;    // empty for a generated one
    std::shared_ptr<const TGrafo> grafo;
    std::string error;
};

struct Variante {
    OpcionesPlanificar op;
    std::string opciones;  // what the CSV shows
};

struct Programa {
    std::vector<Grafo> grafos;
    std::vector<Variante> variantes;
    std::vector<int> cpu{1}, tapi{1};
    bool rotacion = false;
    TablaOptimos optimos;
};

struct Ejecucion1 {
    std::size_t numero;  // 1-based, in program order
    const Grafo* grafo;
    const Variante* variante;
    int cpu, tapi;
};

std::string Int(long long v) {
    return plat::FormatInt(v);
}

// RFC 4180: a field with a comma, a quote or a line break goes in quotes,
// its quotes doubled. Line breaks become blanks so that a row is a line.
std::string Campo(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    if (s.find_first_of(",\"") == std::string::npos) return s;
    std::string r = "\"";
    for (char c : s) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) throw ProgramaMalo{"no se puede abrir el fichero «" + ruta + "»."};
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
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
    if (patron.find_first_of("*?[") == std::string::npos) return {patron};
    const fs::path p(patron);
    const std::string modelo = p.filename().string();
    if (p.parent_path().string().find_first_of("*?[") != std::string::npos)
        throw ProgramaMalo{"el patrón «" + patron +
                           "» solo puede llevar *, ? y [...] en el nombre."};
    std::vector<std::string> r;
    std::error_code ec;
    const fs::path carpeta = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    for (const auto& e : fs::directory_iterator(carpeta, ec)) {
        const std::string nombre = e.path().filename().string();
        if (e.is_regular_file(ec) && fnmatch(modelo.c_str(), nombre.c_str(), FNM_PERIOD) == 0)
            r.push_back((p.parent_path() / nombre).string());
    }
    std::sort(r.begin(), r.end());
    if (r.empty()) throw ProgramaMalo{"el patrón «" + patron + "» no encuentra ningún fichero."};
    return r;
}

int Entero(const json& j, const std::string& que, int minimo, int maximo) {
    if (!j.is_number_integer() || j.get<long long>() < minimo || j.get<long long>() > maximo)
        throw ProgramaMalo{que + " debe ser un número entero de " + Int(minimo) + " a " +
                           Int(maximo) + "."};
    return static_cast<int>(j.get<long long>());
}

std::vector<int> Lista(const json& j, const std::string& que, int minimo) {
    std::vector<int> r;
    if (j.is_number_integer()) return {Entero(j, que, minimo, 4096)};
    if (!j.is_array() || j.empty())
        throw ProgramaMalo{que + " debe ser un número o una lista de números."};
    for (const json& v : j) r.push_back(Entero(v, que, minimo, 4096));
    return r;
}

// A random family: {"aleatorio": {"cpu": "3..6", ...}, "semilla": 1, "cantidad": 5}.
void Familia(const json& j, std::vector<Grafo>& grafos) {
    const json& a = j["aleatorio"];
    if (!a.is_object()) throw ProgramaMalo{"«aleatorio» debe ser un objeto de rangos."};
    OpcionesAleatorio op;
    RangoEntero* rangos[6] = {&op.cpu,     &op.tapi,      &op.cputapi,
                              &op.aristas, &op.ejecucion, &op.comunicacion};
    const char* nombres[6] = {"cpu", "tapi", "cputapi", "aristas", "ejecucion", "comunicacion"};
    for (auto it = a.begin(); it != a.end(); ++it) {
        int k = 0;
        while (k < 6 && it.key() != nombres[k]) ++k;
        if (it.key() == "radio") {
            op.radio = Entero(*it, "«aleatorio.radio»", 1, 1000000);
            continue;
        }
        if (k == 6) throw ProgramaMalo{"«aleatorio» no conoce «" + it.key() + "»."};
        const std::string texto = it->is_number_integer() ? Int(it->get<long long>())
                                  : it->is_string()       ? it->get<std::string>()
                                                          : "";
        if (!LeeRango(texto, *rangos[k]))
            throw ProgramaMalo{"«aleatorio." + it.key() + "» espera \"N..M\" o un número entero."};
    }
    DialogoAleatorio d;
    d.cpuMin = op.cpu.minimo, d.cpuMax = op.cpu.maximo;
    d.tapiMin = op.tapi.minimo, d.tapiMax = op.tapi.maximo;
    d.ctMin = op.cputapi.minimo, d.ctMax = op.cputapi.maximo;
    d.aristasMin = op.aristas.minimo, d.aristasMax = op.aristas.maximo;
    d.ejecMin = op.ejecucion.minimo, d.ejecMax = op.ejecucion.maximo;
    d.comMin = op.comunicacion.minimo, d.comMax = op.comunicacion.maximo;
    int control = 0;
    if (std::string m = d.Validacion(&control); !m.empty()) throw ProgramaMalo{"«aleatorio»: " + m};
    const int semilla =
        j.contains("semilla") ? Entero(j["semilla"], "«semilla»", 0, 2147483647) : 1;
    const int cantidad =
        j.contains("cantidad") ? Entero(j["cantidad"], "«cantidad»", 1, 100000) : 1;
    const std::string nombre = j.contains("nombre") && j["nombre"].is_string()
                                   ? j["nombre"].get<std::string>()
                                   : "aleatorio";
    for (int k = 0; k < cantidad; ++k) {
        // Each graph from its own seed, as «vebrin-cli aleatorio --semilla S» makes it.
        const unsigned s = static_cast<unsigned>(semilla) + static_cast<unsigned>(k);
        aleatorio::Semilla(s);
        Grafo g;
        g.nombre = nombre + ":" + Int(s);
        g.grafo = std::make_shared<TGrafo>(d.cpuMin, d.cpuMax, d.tapiMin, d.tapiMax, d.ctMin,
                                           d.ctMax, d.aristasMin, d.aristasMax, d.ejecMin,
                                           d.ejecMax, d.comMin, d.comMax, 1.0, op.radio);
        grafos.push_back(std::move(g));
    }
}

void Algoritmo1(const json& j, std::vector<Variante>& variantes) {
    Variante v;
    std::vector<unsigned> semillas;
    std::vector<std::string> opciones;
    if (j.is_string()) {
        v.op.algoritmo = j.get<std::string>();
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            auto flag = [&](bool& destino) {
                if (!it->is_boolean()) throw ProgramaMalo{"«" + k + "» debe ser true o false."};
                destino = it->get<bool>();
            };
            if (k == "nombre") {
                if (!it->is_string()) throw ProgramaMalo{"«nombre» debe ser un texto."};
                v.op.algoritmo = it->get<std::string>();
            } else if (k == "tmin") {
                flag(v.op.tmin);
                v.op.tiempoDado = true;
                if (v.op.tmin) opciones.push_back("--tmin");
            } else if (k == "variacion") {
                flag(v.op.variacion);
                v.op.intervaloDado = true;
                if (v.op.variacion) opciones.push_back("--variacion");
            } else if (k == "previo") {
                if (!it->is_string()) throw ProgramaMalo{"«previo» debe ser un texto."};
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
                for (const json& s : it->is_array() ? *it : json::array({*it}))
                    semillas.push_back(
                        static_cast<unsigned>(Entero(s, "«" + k + "»", 0, 2147483647)));
            } else {
                throw ProgramaMalo{"un algoritmo no conoce la opción «" + k + "»."};
            }
        }
    } else {
        throw ProgramaMalo{"cada algoritmo es un nombre o un objeto con «nombre»."};
    }
    const Planificador* a = BuscaPlanificador(v.op.algoritmo);
    if (a == nullptr)
        throw ProgramaMalo{"algoritmo desconocido «" + v.op.algoritmo +
                           "» (disponibles: " + NombresDisponibles() + ")."};
    if (!semillas.empty() && v.op.algoritmo != "dinamico" && v.op.previo != "dinamico")
        throw ProgramaMalo{"«semillas» solo vale para dinamico."};
    const bool dinamico =
        v.op.algoritmo == "dinamico" || (RequierePrevio(a->tipo) && v.op.previo == "dinamico");
    // The dynamic test is repeatable: seed 1 unless the program gives its seeds.
    if (dinamico && semillas.empty()) semillas.push_back(1);
    std::string base;
    for (const auto& o : opciones) base += (base.empty() ? "" : " ") + o;
    if (semillas.empty()) {
        v.opciones = base;
        variantes.push_back(v);
        return;
    }
    for (unsigned s : semillas) {
        Variante w = v;
        w.op.haySemilla = true;
        w.op.semilla = s;
        w.opciones = base + (base.empty() ? "" : " ") + "--semilla " + Int(s);
        variantes.push_back(w);
    }
}

fs::path Relativa(const fs::path& base, const std::string& ruta) {
    const fs::path r(ruta);
    return r.is_absolute() ? r : base / r;
}

Programa LeePrograma(const std::string& ruta) {
    const std::string texto = Lee(ruta);
    json j;
    try {
        j = json::parse(texto);
    } catch (const json::parse_error& e) {
        auto [linea, columna] = LineaYColumna(texto, e.byte);
        throw ProgramaMalo{"el programa «" + ruta +
                           "» no es JSON válido: error de sintaxis en la línea " + Int(linea) +
                           ", columna " + Int(columna) + "."};
    }
    if (!j.is_object()) throw ProgramaMalo{"el programa debe ser un objeto JSON."};
    // Paths are read from the program's folder.
    const fs::path base = fs::path(ruta).parent_path();
    Programa p;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "grafos") {
            if (!it->is_array()) throw ProgramaMalo{"«grafos» debe ser una lista."};
            for (const json& g : *it) {
                if (g.is_string()) {
                    const std::string patron = g.get<std::string>();
                    for (const std::string& f : Expande(Relativa(base, patron).string())) {
                        Grafo x;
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
                    throw ProgramaMalo{
                        "cada grafo es una ruta, un patrón o un objeto con «aleatorio»."};
                }
            }
        } else if (k == "algoritmos") {
            if (!it->is_array() || it->empty())
                throw ProgramaMalo{"«algoritmos» debe ser una lista no vacía."};
            for (const json& a : *it) Algoritmo1(a, p.variantes);
        } else if (k == "cpu") {
            p.cpu = Lista(*it, "«cpu»", 0);
        } else if (k == "tapi") {
            p.tapi = Lista(*it, "«tapi»", 0);
        } else if (k == "asignacion") {
            const std::string v = it->is_string() ? it->get<std::string>() : "";
            if (v != "tabla" && v != "rotacion")
                throw ProgramaMalo{"«asignacion» es \"tabla\" o \"rotacion\"."};
            p.rotacion = v == "rotacion";
        } else if (k == "optimos") {
            for (const json& o : it->is_array() ? *it : json::array({*it})) {
                if (!o.is_string()) throw ProgramaMalo{"«optimos» debe ser una lista de rutas."};
                if (auto m = p.optimos.LeeFichero(Relativa(base, o.get<std::string>()).string()))
                    throw ProgramaMalo{*m};
            }
        } else {
            throw ProgramaMalo{"el programa no conoce «" + k +
                               "» (se esperaba grafos, algoritmos, cpu, tapi, asignacion u "
                               "optimos)."};
        }
    }
    if (p.grafos.empty()) throw ProgramaMalo{"el programa no tiene «grafos»."};
    if (p.variantes.empty()) throw ProgramaMalo{"el programa no tiene «algoritmos»."};
    const std::size_t total = p.grafos.size() * p.variantes.size() * p.cpu.size() * p.tapi.size();
    if (total > kMaximoEjecuciones)
        throw ProgramaMalo{"el programa pide " + Int(static_cast<long long>(total)) +
                           " ejecuciones; el máximo es " + Int(kMaximoEjecuciones) + "."};
    return p;
}

// The algorithms' messages during the runs: into the row of the thread's run
// (through Error), answered as the console answers them; safe from any thread.
class UiDeEjecuciones : public plat::Ui {
  public:
    plat::Answer MessageBox(const std::string& text, const std::string&, plat::Buttons buttons,
                            plat::Icon) override {
        {
            std::lock_guard<std::mutex> g(m_);
            Error(text);
        }
        switch (buttons) {
            case plat::Buttons::Ok:
                return plat::Answer::Ok;
            case plat::Buttons::YesNo:
            case plat::Buttons::YesNoCancel:
                return plat::Answer::No;
            default:
                return plat::Answer::Cancel;
        }
    }
    plat::Answer RunDialog(plat::DialogModel&) override { return plat::Answer::Cancel; }

  private:
    std::mutex m_;  // for the messages outside a run, printed
};

// The dynamic test draws from the scheduling library's one random state.
std::mutex azarCerrojo;

// The row of a run that could not be made: the run's description and its error.
std::string FilaDeError(const Ejecucion1& x, const std::string& m) {
    const Grafo& g = *x.grafo;
    const Variante& v = *x.variante;
    const Planificador* a = BuscaPlanificador(v.op.algoritmo);
    std::vector<std::string> c;
    c.push_back(Int(static_cast<long long>(x.numero)));
    c.push_back(Campo(g.nombre));
    c.push_back(g.grafo ? Int(g.grafo->Nodos()) : "");
    c.push_back(g.grafo ? Int(g.grafo->Aristas()) : "");
    c.push_back(Campo(a->texto));
    c.push_back(Campo(a->nombre));
    c.push_back(Campo(v.opciones));
    c.push_back(Int(x.cpu));
    c.push_back(Int(x.tapi));
    for (int k = 0; k < 8; ++k) c.push_back("");
    c.push_back(Campo("error: " + m));
    std::string r;
    for (std::size_t k = 0; k < c.size(); ++k) r += (k ? "," : "") + c[k];
    return r;
}

std::string FilaDe(const Programa& p, const Ejecucion1& x, bool sinTiempos) {
    const Grafo& g = *x.grafo;
    const Variante& v = *x.variante;
    const Planificador* a = BuscaPlanificador(v.op.algoritmo);
    std::vector<std::string> c;
    c.push_back(Int(static_cast<long long>(x.numero)));
    c.push_back(Campo(g.nombre));
    auto error = [&](const std::string& m) { return FilaDeError(x, m); };
    if (!g.grafo) return error(g.error);
    OpcionesPlanificar op = v.op;
    op.cpu = x.cpu;
    op.tapi = x.tapi;
    op.rotacion = p.rotacion;
    Ejecucion e;
    e.grafo = std::make_unique<TGrafo>(*g.grafo);
    CapturaErrores captura;
    const bool dinamico =
        op.algoritmo == "dinamico" || (RequierePrevio(a->tipo) && op.previo == "dinamico");
    const auto inicio = std::chrono::steady_clock::now();
    int codigo;
    {
        std::unique_lock<std::mutex> cerrojo(azarCerrojo, std::defer_lock);
        if (dinamico) cerrojo.lock();
        codigo = EjecutaAlgoritmo(op, e);
    }
    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
            .count();
    if (codigo != kExito)
        return error(captura.texto.empty() ? "no se ha podido planificar." : captura.texto);
    CAlgoritmo& alg = *e.alg;
    const auto faltas = VerificaPlan(*e.grafo, alg, VerificacionDe(e));
    alg.CuentaInterrupciones();
    const int procesadores = alg.nCPU + alg.nTAPI;
    // The durations the temporal algorithm plans with; the dynamic test's
    // real times are drawn, so an optimum of the fixed times does not apply
    // to it.
    const bool alAzar = e.temporal->sorteo;
    int cota = CotaDe(e);
    const std::optional<Optimo> optimo = alAzar ? std::nullopt : p.optimos.Busca(g.ruta, x.cpu);
    if (optimo && !optimo->exacto) cota = std::max(cota, optimo->valor);
    const int tiempo = alg.Tiempo();
    const int referencia = optimo && optimo->exacto ? optimo->valor : cota;
    long long ocupado = 0;
    for (int k = 0; k < alg.nCPU; ++k) ocupado += alg.ProcesadorCPU(k).Ocupacion();
    for (int k = 0; k < alg.nTAPI; ++k) ocupado += alg.ProcesadorTAPI(k).Ocupacion();
    c.push_back(Int(e.grafo->Nodos()));
    c.push_back(Int(e.grafo->Aristas()));
    c.push_back(Campo(a->texto));
    c.push_back(Campo(a->nombre));
    c.push_back(Campo(v.opciones));
    c.push_back(Int(x.cpu));
    c.push_back(Int(x.tapi));
    c.push_back(Int(tiempo));
    c.push_back(Int(cota));
    c.push_back(optimo && optimo->exacto ? Int(optimo->valor) : "");
    c.push_back(referencia > 0 ? plat::FormatFixed(static_cast<double>(tiempo) / referencia, 4)
                               : "");
    c.push_back(Int(alg.nInterrupciones));
    c.push_back(Int(alg.nComunicaciones));
    c.push_back(
        procesadores > 0 && tiempo > 0
            ? plat::FormatFixed(
                  static_cast<double>(ocupado) / (static_cast<double>(procesadores) * tiempo), 4)
            : "");
    c.push_back(sinTiempos ? "" : plat::FormatFixed(ms, 3));
    std::string veredicto = "correcta";
    if (!faltas.empty()) {
        veredicto = "incorrecta:";
        for (const auto& f : faltas) veredicto += " " + f;
    }
    c.push_back(Campo(veredicto));
    std::string r;
    for (std::size_t k = 0; k < c.size(); ++k) r += (k ? "," : "") + c[k];
    return r;
}

// A fault inside a run ends that run only.
std::string Fila(const Programa& p, const Ejecucion1& x, bool sinTiempos) {
    try {
        return FilaDe(p, x, sinTiempos);
    } catch (const std::bad_alloc&) {
        return FilaDeError(x, "no hay memoria suficiente.");
    } catch (const std::exception& ex) {
        return FilaDeError(x, ex.what());
    }
}

// Progress on a terminal only.
class Progreso {
  public:
    explicit Progreso(std::size_t total) : total_(total), activo_(isatty(STDERR_FILENO) == 1) {}
    void Uno() {
        if (!activo_) return;
        ++hechas_;
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio_).count();
        // A few lines a second at most.
        if (hechas_ != total_ && s < ultima_ + 0.2) return;
        ultima_ = s;
        const double resto =
            hechas_ ? s / static_cast<double>(hechas_) * static_cast<double>(total_ - hechas_) : 0;
        fmt::print(stderr, "\r{} de {} ejecuciones, {} s, quedan unos {} s   ", hechas_, total_,
                   plat::FormatFixed(s, 0), plat::FormatFixed(resto, 0));
        if (hechas_ == total_) fmt::print(stderr, "\n");
    }

  private:
    std::size_t total_, hechas_ = 0;
    bool activo_;
    double ultima_ = -1;
    std::chrono::steady_clock::time_point inicio_ = std::chrono::steady_clock::now();
};

// The rows of a CSV written by experimento, header checked; a last line
// without its line break (a run stopped while writing it) is left out.
std::vector<std::string> Filas(const std::string& ruta) {
    const std::string texto = Lee(ruta);
    std::vector<std::string> r;
    std::size_t a = 0;
    bool cabecera = false;
    for (std::size_t b; (b = texto.find('\n', a)) != std::string::npos; a = b + 1) {
        const std::string linea = texto.substr(a, b - a);
        if (!cabecera) {
            if (linea != kCabecera) break;
            cabecera = true;
        } else if (!linea.empty()) {
            r.push_back(linea);
        }
    }
    if (!cabecera)
        throw ProgramaMalo{"«" + ruta +
                           "» no es una tabla de vebrin-cli experimento (su cabecera no es la "
                           "esperada)."};
    return r;
}

std::size_t NumeroDe(const std::string& fila) {
    std::size_t n = 0;
    auto [q, ec] = std::from_chars(fila.data(), fila.data() + fila.size(), n);
    if (ec != std::errc() || q == fila.data() + fila.size() || *q != ',' || n == 0)
        throw ProgramaMalo{"una fila no empieza por su número de ejecución: «" +
                           fila.substr(0, 40) + "»."};
    return n;
}

void Escribe(const std::string& ruta, const std::string& texto) {
    plat::WriteFileAtomically(ruta, std::vector<std::uint8_t>(texto.begin(), texto.end()));
}

// Reads one graph file of the program (once); a graph that cannot be read
// keeps its error for its rows.
void CargaGrafo1(Grafo& g) {
    if (g.grafo || !g.error.empty()) return;
    CapturaErrores captura;
    std::unique_ptr<TGrafo> leido = CargaGrafo(g.ruta);
    if (leido)
        g.grafo = std::move(leido);
    else
        g.error = captura.texto.empty() ? "no se puede leer" : captura.texto;
    // The file as the program names it.
    const std::string largo = "«" + g.ruta + "»", corto = "«" + g.nombre + "»";
    for (std::size_t at = 0; (at = g.error.find(largo, at)) != std::string::npos;
         at += corto.size())
        g.error.replace(at, largo.size(), corto);
}

// Every run of the program, in order: graph, algorithm, CPU, TAPI.
std::vector<Ejecucion1> Ejecuciones(const Programa& p) {
    std::vector<Ejecucion1> todas;
    for (const Grafo& g : p.grafos)
        for (const Variante& v : p.variantes)
            for (int c : p.cpu)
                for (int t : p.tapi) todas.push_back({todas.size() + 1, &g, &v, c, t});
    return todas;
}

// Run `x` made again for its schedule chart, as FilaDe made it.
int Repite(const Programa& p, const Ejecucion1& x, Ejecucion& e) {
    if (!x.grafo->grafo) return kEntradaIncorrecta;
    OpcionesPlanificar op = x.variante->op;
    op.cpu = x.cpu;
    op.tapi = x.tapi;
    op.rotacion = p.rotacion;
    e.grafo = std::make_unique<TGrafo>(*x.grafo->grafo);
    return EjecutaAlgoritmo(op, e);
}

// The plots of a table's rows; the graphs of the runs drawn again are read
// when needed.
int Graficas(const std::string& tabla, Programa& p, const std::vector<Ejecucion1>& todas,
             const std::string& carpeta) {
    std::vector<FilaExperimento> filas;
    for (const std::string& f : Filas(tabla)) {
        std::optional<FilaExperimento> x = LeeFilaExperimento(f);
        if (!x || x->ejecucion == 0 || x->ejecucion > todas.size())
            throw ProgramaMalo{"«" + tabla + "» tiene una fila que no es de este programa: «" +
                               f.substr(0, 60) + "»."};
        filas.push_back(std::move(*x));
    }
    return EscribeGraficas(filas, carpeta, [&](std::size_t n, Ejecucion& e) {
        const Ejecucion1& x = todas[n - 1];
        CargaGrafo1(p.grafos[static_cast<std::size_t>(x.grafo - p.grafos.data())]);
        return Repite(p, x, e);
    });
}

// A part given to the join: the table, or why it is not there.
std::vector<std::string> FilasDeParte(const std::string& parte) {
    std::error_code ec;
    if (!fs::exists(parte, ec) && fs::exists(parte + ".parcial", ec))
        throw ProgramaMalo{"la parte «" + parte + "» no ha terminado (queda «" + parte +
                           ".parcial»): sígala con --continuar y vuelva a unir."};
    return Filas(parte);
}

// Whether row `f` describes run `x` of the program.
bool EsDe(const std::string& f, const Ejecucion1& x) {
    const std::optional<FilaExperimento> r = LeeFilaExperimento(f);
    return r && r->grafo == x.grafo->nombre &&
           r->nombre == BuscaPlanificador(x.variante->op.algoritmo)->nombre &&
           r->opciones == x.variante->opciones && r->cpu == x.cpu && r->tapi == x.tapi;
}

std::string Describe(const Ejecucion1& x) {
    std::string a = x.variante->op.algoritmo;
    if (!x.variante->opciones.empty()) a += " " + x.variante->opciones;
    return x.grafo->nombre + ", " + a + ", " + Int(x.cpu) + " CPU, " + Int(x.tapi) + " TAPI";
}

// The missing runs of a join with the program: which part lacks them when
// the parts were given in order (part k holds the runs k, k+N...).
std::string Faltan(const std::vector<std::size_t>& faltan, std::size_t total,
                   const std::vector<std::string>& partes,
                   const std::vector<std::set<std::size_t>>& restos) {
    std::string m = faltan.size() == 1
                        ? "falta la ejecución " + Int(static_cast<long long>(faltan[0])) +
                              " de las " + Int(static_cast<long long>(total))
                        : "faltan " + Int(static_cast<long long>(faltan.size())) + " de las " +
                              Int(static_cast<long long>(total)) + " ejecuciones (la primera, la " +
                              Int(static_cast<long long>(faltan[0])) + ")";
    const std::size_t n = partes.size();
    bool enOrden = true;
    for (std::size_t k = 0; k < n; ++k)
        enOrden =
            enOrden && (restos[k].empty() || (restos[k].size() == 1 && *restos[k].begin() == k));
    if (!enOrden) return m + ": ¿están todas las partes, y completas?";
    std::set<std::size_t> incompletas;
    for (std::size_t f : faltan) incompletas.insert((f - 1) % n);
    std::string lista;
    for (std::size_t k : incompletas) lista += (lista.empty() ? "«" : ", «") + partes[k] + "»";
    return m +
           (incompletas.size() == 1 ? ": está incompleta la parte "
                                    : ": están incompletas las partes ") +
           lista;
}

int Unir(const OpcionesExperimento& op) {
    std::optional<Programa> p;
    std::vector<Ejecucion1> todas;
    if (!op.programa.empty()) {
        p = LeePrograma(op.programa);
        todas = Ejecuciones(*p);
    } else {
        Error(
            "aviso: sin el PROGRAMA no se sabe si a una parte le faltan sus últimas ejecuciones; "
            "para comprobarlo, dé también el programa: «vebrin-cli experimento PROGRAMA.json "
            "--unir PARTES... --salida TABLA.csv».");
    }
    std::map<std::size_t, std::string> filas;
    // The remainders of each part's run numbers over the number of parts.
    std::vector<std::set<std::size_t>> restos(op.unir.size());
    for (std::size_t k = 0; k < op.unir.size(); ++k) {
        const std::string& parte = op.unir[k];
        for (std::string& f : FilasDeParte(parte)) {
            const std::size_t n = NumeroDe(f);
            if (p) {
                if (n > todas.size())
                    throw ProgramaMalo{"«" + parte + "» tiene la ejecución " +
                                       Int(static_cast<long long>(n)) +
                                       ", y el programa solo tiene " +
                                       Int(static_cast<long long>(todas.size())) + "."};
                if (!EsDe(f, todas[n - 1]))
                    throw ProgramaMalo{"la fila de la ejecución " + Int(static_cast<long long>(n)) +
                                       " de «" + parte + "» no es de este programa (se esperaba " +
                                       Describe(todas[n - 1]) + ")."};
            }
            restos[k].insert((n - 1) % op.unir.size());
            if (!filas.emplace(n, std::move(f)).second)
                throw ProgramaMalo{"la ejecución " + Int(static_cast<long long>(n)) +
                                   " está en más de una parte."};
        }
    }
    const std::string noEscrita = "; no se ha escrito «" + op.salida + "».";
    if (p) {
        std::vector<std::size_t> faltan;
        for (std::size_t n = 1; n <= todas.size(); ++n)
            if (!filas.count(n)) faltan.push_back(n);
        if (!faltan.empty())
            throw ProgramaMalo{Faltan(faltan, todas.size(), op.unir, restos) + noEscrita};
    }
    std::size_t esperada = 1;
    std::string texto = std::string(kCabecera) + "\n";
    for (const auto& [n, f] : filas) {
        if (n != esperada)
            throw ProgramaMalo{"falta la ejecución " + Int(static_cast<long long>(esperada)) +
                               ": ¿están todas las partes?" + noEscrita};
        ++esperada;
        texto += f + "\n";
    }
    Escribe(op.salida, texto);
    if (!op.graficas.empty()) return Graficas(op.salida, *p, todas, op.graficas);
    return kExito;
}

int Ejecuta(const OpcionesExperimento& op) {
    Programa p = LeePrograma(op.programa);
    // The folder of the plots before the runs, not after hours of them.
    if (!op.graficas.empty()) {
        std::error_code ec;
        fs::create_directories(op.graficas, ec);
        if (ec || !fs::is_directory(op.graficas, ec))
            throw ProgramaMalo{"no se puede crear la carpeta de las gráficas «" + op.graficas +
                               "»."};
    }
    // The graphs are read first, in order, on this thread.
    for (Grafo& g : p.grafos) CargaGrafo1(g);
    const std::vector<Ejecucion1> todas = Ejecuciones(p);
    // Shard K of N: every N-th run from the K-th.
    std::vector<const Ejecucion1*> mias;
    for (const Ejecucion1& x : todas)
        if ((x.numero - 1) % static_cast<std::size_t>(op.partes) ==
            static_cast<std::size_t>(op.parte - 1))
            mias.push_back(&x);
    // Rows are kept in a partial file beside the result, renamed at the end.
    const std::string parcial = op.salida + ".parcial";
    std::vector<std::string> previas;
    if (op.continuar) {
        for (const std::string& f : {parcial, op.salida}) {
            std::error_code ec;
            if (fs::exists(f, ec)) {
                previas = Filas(f);
                break;
            }
        }
        if (previas.size() > mias.size())
            throw ProgramaMalo{"«" + op.salida + "» tiene más filas que el programa ejecuciones."};
        for (std::size_t k = 0; k < previas.size(); ++k)
            if (NumeroDe(previas[k]) != mias[k]->numero)
                throw ProgramaMalo{"«" + op.salida + "» no es de este programa: su fila " +
                                   Int(static_cast<long long>(k + 1)) + " no es la ejecución " +
                                   Int(static_cast<long long>(mias[k]->numero)) + "."};
    }
    std::FILE* f = std::fopen(parcial.c_str(), "wb");
    if (f == nullptr) throw ProgramaMalo{"no se puede escribir «" + parcial + "»."};
    std::string cabeza = std::string(kCabecera) + "\n";
    for (const auto& r : previas) cabeza += r + "\n";
    std::fwrite(cabeza.data(), 1, cabeza.size(), f);
    std::fflush(f);

    const std::size_t desde = previas.size(), total = mias.size();
    std::vector<std::optional<std::string>> filas(total);
    std::mutex m;
    std::condition_variable listo;
    std::atomic<std::size_t> siguiente{desde};
    Progreso progreso(total - desde);
    const int hilos =
        std::max<int>(1, std::min<std::size_t>(static_cast<std::size_t>(op.hilos),
                                               std::max<std::size_t>(1, total - desde)));
    std::size_t escrita = desde;
    bool falloEscritura = false;
    auto trabajo = [&] {
        for (std::size_t k; (k = siguiente.fetch_add(1)) < total;) {
            std::string fila = Fila(p, *mias[k], op.sinTiempos);
            std::lock_guard<std::mutex> g(m);
            filas[k] = std::move(fila);
            progreso.Uno();
            // Written as they complete in order.
            while (escrita < total && filas[escrita]) {
                const std::string linea = *filas[escrita] + "\n";
                if (std::fwrite(linea.data(), 1, linea.size(), f) != linea.size())
                    falloEscritura = true;
                filas[escrita].reset();
                ++escrita;
            }
            std::fflush(f);
        }
    };
    UiDeEjecuciones ui;
    plat::ScopedUi instalada(ui);
    std::vector<std::thread> grupo;
    for (int h = 1; h < hilos; ++h) grupo.emplace_back(trabajo);
    trabajo();
    for (auto& t : grupo) t.join();
    const bool cerrado = std::fclose(f) == 0;
    if (falloEscritura || !cerrado)
        throw ProgramaMalo{"no se ha podido escribir «" + parcial + "»."};
    std::error_code ec;
    fs::rename(parcial, op.salida, ec);
    if (ec) throw ProgramaMalo{"no se puede escribir «" + op.salida + "»: " + ec.message()};
    // From the rows of the table: with --continuar, those of the earlier run too.
    if (!op.graficas.empty()) return Graficas(op.salida, p, todas, op.graficas);
    return kExito;
}

}  // namespace

int Experimento(const OpcionesExperimento& op) {
    try {
        if (!op.unir.empty()) return Unir(op);
        return Ejecuta(op);
    } catch (const ProgramaMalo& e) {
        Error(e.texto);
    } catch (const plat::ArchiveError& e) {
        Error(e.what());
    }
    return kEntradaIncorrecta;
}
