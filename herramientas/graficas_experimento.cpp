// The plots of vebrin-cli experimento --graficas.
#include "herramientas/graficas_experimento.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "herramientas/entrada.h"
#include "herramientas/grafica.h"
#include "herramientas/subcomandos.h"
#include "plataforma/qt/diagramas.h"
#include "plataforma/texto.h"

namespace fs = std::filesystem;

namespace {

// Pixels of the plots: a box plot widens with its boxes.
constexpr int kAltoDiagrama = 600;
constexpr int kAnchoDispersion = 1100;
// The longest line of a box's label: its name or one option.
std::size_t Letras(const std::vector<plat::Caja>& cajas) {
    // Lengths are bytes, which is enough for an estimate of width. "espacial-limite --previo
    // prec1" breaks before the option into pieces of 15 and 14 bytes, so it gives 15.
    std::size_t letras = 0;
    for (const plat::Caja& c : cajas) {
        std::size_t a = 0;
        // Stepping to b + 1 passes the space but leaves the dashes in the next piece, and keeps
        // find from stopping at the same break again.
        for (std::size_t b; (b = c.nombre.find(" --", a)) != std::string::npos; a = b + 1)
            letras = std::max(letras, b - a);
        // The loop measures only pieces that another option follows; the last one, or a name
        // without options, is measured here.
        letras = std::max(letras, c.nombre.size() - a);
    }
    return letras;
}

// A box plot is as wide as its labels need, up to kAnchoMaximoCajas; beyond,
// its labels lean and each box takes 90 pixels.
constexpr std::size_t kAnchoMaximoCajas = 1600;
std::size_t AnchoCaja(const std::vector<plat::Caja>& cajas) {
    // Seven pixels a byte and 24 of margin: 15 bytes give 129 pixels, while 12 or fewer stay at
    // the floor of 110.
    return std::max<std::size_t>(110, 7 * Letras(cajas) + 24);
}
bool Inclinadas(const std::vector<plat::Caja>& cajas) {
    // The 160 pixels are the part of the width that does not grow with the boxes. At 129 pixels a
    // box, 11 boxes take 1579 and stay upright; 12 would take 1708 and lean. No boxes give 160, so
    // an empty plot never leans.
    return 160 + AnchoCaja(cajas) * cajas.size() > kAnchoMaximoCajas;
}
int AnchoCajas(const std::vector<plat::Caja>& cajas) {
    // Asks Inclinadas, as EscribeGraficas does for the plot itself, so that width and lean agree.
    // Once leaning, 12 boxes take 160 + 12 * 90 = 1240 pixels, and nothing caps the width for
    // larger numbers.
    const std::size_t caja = Inclinadas(cajas) ? 90 : AnchoCaja(cajas);
    return static_cast<int>(std::max<std::size_t>(800, 160 + caja * cajas.size()));
}
// A schedule chart wider than this loses horizontal scale.
constexpr int kAnchoGantt = 3000;

// Quantile p of sorted values, interpolated between the two nearest.
double Cuantil(const std::vector<double>& v, double p) {
    // h is a position between 0 and size - 1, so v must hold at least one value. For {1, 2, 4, 8}
    // and p = 0.25, h is 0.75 and the result 1 + 0.75 * (2 - 1) = 1.75.
    const double h = (static_cast<double>(v.size()) - 1) * p;
    const std::size_t i = static_cast<std::size_t>(std::floor(h));
    // With a single value, or p = 1, there is no right-hand neighbour to interpolate with.
    if (i + 1 >= v.size()) return v.back();
    return v[i] + (h - static_cast<double>(i)) * (v[i + 1] - v[i]);
}

// Takes the values by copy because it sorts them. They must not be empty, which EscribeGraficas
// checks before calling; it also sets the colour, which is not known here.
plat::Caja CajaDe(const std::string& nombre, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    plat::Caja c;
    c.nombre = nombre;
    c.minimo = v.front();
    c.primerCuartil = Cuantil(v, 0.25);
    c.mediana = Cuantil(v, 0.5);
    c.tercerCuartil = Cuantil(v, 0.75);
    c.maximo = v.back();
    return c;
}

// A file name from an algorithm's label: "espacial-limite --previo prec1"
// gives "espacial-limite_previo_prec1".
std::string NombreDeFichero(const std::string& etiqueta) {
    std::string r;
    std::size_t a = 0;
    while (a < etiqueta.size()) {
        std::size_t b = etiqueta.find(' ', a);
        if (b == std::string::npos) b = etiqueta.size();
        std::string trozo = etiqueta.substr(a, b - a);
        // For a piece made only of dashes find_first_not_of gives npos, erase then clears it, and
        // the piece is left out of the name below.
        trozo.erase(0, trozo.find_first_not_of('-'));
        for (char& c : trozo) {
            const unsigned char u = static_cast<unsigned char>(c);
            // The ranges are compared by hand, so the result does not follow the locale. Each byte
            // outside them becomes an underscore, so a letter of two bytes gives two. Different
            // labels can therefore end in one name; EscribeGraficas numbers those apart.
            if (u >= 'A' && u <= 'Z') c = static_cast<char>(u - 'A' + 'a');
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'))
                c = '_';
        }
        if (!trozo.empty()) r += (r.empty() ? "" : "_") + trozo;
        a = b + 1;
    }
    return r.empty() ? "algoritmo" : r;
}

std::string Procesadores(int cpu, int tapi) {
    return plat::FormatInt(cpu) + " CPU, " + plat::FormatInt(tapi) + " TAPI";
}

// "2cpu_1tapi".
std::string Sufijo(int cpu, int tapi) {
    return plat::FormatInt(cpu) + "cpu_" + plat::FormatInt(tapi) + "tapi";
}

// The series of a scatter plot side by side around each number of tasks, so
// that the algorithms of one graph do not hide each other: over half the
// least gap between two task counts, and at most 5 % of their range.
void Separa(std::vector<plat::SerieDePuntos>& series) {
    // One series has nothing to be hidden by, and n below would be 0 and divide by zero.
    if (series.size() < 2) return;
    std::set<double> xs;
    for (const auto& s : series)
        for (const auto& p : s.puntos) xs.insert(p.first);
    // Stays 1 when all the points share one task count. The loop calls std::next on the first
    // element, so the series must hold at least one point between them; the caller adds only
    // series with points.
    double hueco = 1;
    for (auto a = xs.begin(), b = std::next(a); b != xs.end(); ++a, ++b)
        hueco = a == xs.begin() ? *b - *a : std::min(hueco, *b - *a);
    double ancho = 0.5 * hueco;
    // For counts 10, 20 and 100 the least gap is 10, half of it 5, and 5 % of the range 4.5, so
    // 4.5 is used. Three series then move by -2.25, 0 and 2.25.
    if (xs.size() > 1) ancho = std::min(ancho, 0.05 * (*xs.rbegin() - *xs.begin()));
    const double n = static_cast<double>(series.size() - 1);
    for (std::size_t k = 0; k < series.size(); ++k)
        for (auto& p : series[k].puntos) p.first += (static_cast<double>(k) / n - 0.5) * ancho;
}

// Both forms of one plot; the first failure's message.
template <class Diagrama>
bool EscribeAmbos(const std::string& base, const Diagrama& d, int ancho, int alto,
                  std::vector<std::string>& escritos) {
    // Stops at the first failure, so a failed .svg means no attempt at the .png; escritos receives
    // only files that were written.
    for (const char* ext : {".svg", ".png"}) {
        std::string error;
        if (!plat::EscribeDiagrama(base + ext, d, ancho, alto, error)) {
            Error(error);
            return false;
        }
        escritos.push_back(base + ext);
    }
    return true;
}

// The schedule chart of one run: the occupation chart with its time axis and
// loads, and the general line, under a title that names the run.
bool Gantt(const std::string& base, const std::string& titulo, Planificacion& e,
           std::vector<std::string>& escritos) {
    int modo[kTamanoModo] = {};
    modo[kModoOcupacion] = 1;
    modo[kModoGeneral] = 1;
    modo[kModoEje] = 1;
    modo[kModoCarga] = 1;
    // About 20 cm of chart: a short schedule is drawn larger than grafica
    // draws it, a long one lower down to what kAnchoGantt holds.
    modo[kModoEscala] = std::clamp(16000 / std::max(1, e.alg->Tiempo()), 100, 1000);
    modo[kModoAltura] = 100;
    DibujoPlanificacion como;
    como.titulo = titulo;
    como.anchoMaximo = kAnchoGantt;
    for (const char* ext : {".svg", ".png"}) {
        int copia[kTamanoModo];
        std::copy(std::begin(modo), std::end(modo), copia);
        plat::Size tamano;
        if (!DibujaPlanificacion(*e.alg, copia, kColoresGrafica, base + ext, como, tamano))
            return false;
        escritos.push_back(base + ext);
    }
    return true;
}

}  // namespace

// Drops the word --semilla and the word after it, whatever that is. "dinamico" with "--semilla 7
// --variacion" gives "dinamico --variacion", so runs that differ only in their seed share one
// label and one box.
std::string EtiquetaAlgoritmo(const std::string& nombre, const std::string& opciones) {
    std::string r = nombre;
    std::size_t a = 0;
    bool semilla = false;
    while (a < opciones.size()) {
        std::size_t b = opciones.find(' ', a);
        if (b == std::string::npos) b = opciones.size();
        const std::string trozo = opciones.substr(a, b - a);
        if (trozo == "--semilla") {
            semilla = true;
        } else if (semilla) {
            semilla = false;
        } else if (!trozo.empty()) {
            r += " " + trozo;
        }
        a = b + 1;
    }
    return r;
}

int EscribeGraficas(const std::vector<FilaExperimento>& todas, const std::string& carpeta,
                    const RepiteEjecucion& repite) {
    // One Qt application for every plot and picture.
    plat::AplicacionDeDiagramas aplicacion;
    std::error_code ec;
    fs::create_directories(carpeta, ec);
    if (ec || !fs::is_directory(carpeta, ec)) {
        Error("no se puede crear la carpeta de las gráficas «" + carpeta + "».");
        return kEntradaIncorrecta;
    }
    std::vector<const FilaExperimento*> filas;
    for (const FilaExperimento& f : todas) filas.push_back(&f);
    std::sort(filas.begin(), filas.end(),
              [](auto* a, auto* b) { return a->ejecucion < b->ejecucion; });
    // Algorithms and processor counts in the order of the program.
    std::vector<std::string> algoritmos;
    std::map<std::string, std::size_t> indice;
    std::vector<std::pair<int, int>> procesadores;
    for (const FilaExperimento* f : filas) {
        const std::string e = EtiquetaAlgoritmo(f->nombre, f->opciones);
        if (indice.emplace(e, algoritmos.size()).second) algoritmos.push_back(e);
        if (std::find(procesadores.begin(), procesadores.end(), std::pair(f->cpu, f->tapi)) ==
            procesadores.end())
            procesadores.emplace_back(f->cpu, f->tapi);
    }
    auto de = [&](const FilaExperimento* f) {
        return indice.at(EtiquetaAlgoritmo(f->nombre, f->opciones));
    };
    const fs::path dir(carpeta);
    std::vector<std::string> escritos;
    bool bien = true;

    for (const auto& [cpu, tapi] : procesadores) {
        std::vector<std::vector<double>> razones(algoritmos.size());
        for (const FilaExperimento* f : filas)
            if (f->cpu == cpu && f->tapi == tapi && f->razon) razones[de(f)].push_back(*f->razon);
        plat::DiagramaCajas d;
        d.titulo = "Razón al óptimo o a la cota: " + Procesadores(cpu, tapi);
        d.ejeX = "Algoritmo";
        d.ejeY = "Razón al óptimo o a la cota";
        for (std::size_t k = 0; k < algoritmos.size(); ++k) {
            if (razones[k].empty()) continue;
            d.cajas.push_back(CajaDe(algoritmos[k], razones[k]));
            d.cajas.back().color = k;
        }
        if (d.cajas.empty()) d.titulo += " (ninguna ejecución con razón)";
        d.inclinadas = Inclinadas(d.cajas);
        const std::string base = (dir / ("razon_" + Sufijo(cpu, tapi))).string();
        // Leaning labels take their room from the plot's height.
        const int alto = d.inclinadas ? kAltoDiagrama + 100 : kAltoDiagrama;
        bien = EscribeAmbos(base, d, AnchoCajas(d.cajas), alto, escritos) && bien;

        plat::DiagramaDispersion t;
        t.titulo = "Tiempo total según el número de tareas: " + Procesadores(cpu, tapi);
        t.ejeX = "Tareas";
        t.ejeY = "Tiempo total";
        for (std::size_t k = 0; k < algoritmos.size(); ++k) {
            plat::SerieDePuntos s;
            s.nombre = algoritmos[k];
            s.color = k;
            for (const FilaExperimento* f : filas)
                if (f->cpu == cpu && f->tapi == tapi && de(f) == k && f->tareas && f->tiempo)
                    s.puntos.emplace_back(*f->tareas, *f->tiempo);
            if (!s.puntos.empty()) t.series.push_back(std::move(s));
        }
        if (t.series.empty()) t.titulo += " (ninguna ejecución planificada)";
        Separa(t.series);
        bien = EscribeAmbos((dir / ("tiempo_tareas_" + Sufijo(cpu, tapi))).string(), t,
                            kAnchoDispersion, kAltoDiagrama, escritos) &&
               bien;
    }

    // The best and the worst run of each algorithm, run again and drawn.
    std::set<std::string> usados;
    for (std::size_t k = 0; k < algoritmos.size(); ++k) {
        const FilaExperimento *mejor = nullptr, *peor = nullptr;
        for (const FilaExperimento* f : filas) {
            if (de(f) != k || !f->razon) continue;
            if (!mejor || *f->razon < *mejor->razon) mejor = f;
            if (!peor || *f->razon > *peor->razon) peor = f;
        }
        if (!mejor) continue;
        std::string nombre = NombreDeFichero(algoritmos[k]);
        for (int n = 2; !usados.insert(nombre).second; ++n)
            nombre = NombreDeFichero(algoritmos[k]) + "_" + plat::FormatInt(n);
        const std::pair<const char*, const FilaExperimento*> casos[] = {{"mejor", mejor},
                                                                        {"peor", peor}};
        for (const auto& [cual, f] : casos) {
            Planificacion e;
            if (repite(f->ejecucion, e) != kExito) {
                Error("no se ha podido repetir la ejecución " +
                      plat::FormatInt(static_cast<long long>(f->ejecucion)) +
                      " para su gráfica de Gantt.");
                bien = false;
                continue;
            }
            if (f->tiempo && e.alg->Tiempo() != *f->tiempo)
                Error("aviso: la ejecución " +
                      plat::FormatInt(static_cast<long long>(f->ejecucion)) +
                      " repetida da un tiempo total de " + plat::FormatInt(e.alg->Tiempo()) +
                      " y la tabla dice " + plat::FormatInt(*f->tiempo) +
                      "; la gráfica de Gantt es la de la repetición.");
            const std::string titulo =
                std::string(cual == std::string("mejor") ? "Mejor" : "Peor") + " ejecución de " +
                algoritmos[k] + " (n.º " + plat::FormatInt(static_cast<long long>(f->ejecucion)) +
                "): " + f->grafo + ", " + Procesadores(f->cpu, f->tapi) + ", razón " +
                plat::FormatFixed(*f->razon, 4);
            const std::string base = (dir / ("gantt_" + nombre + "_" + cual)).string();
            bien = Gantt(base, titulo, e, escritos) && bien;
        }
    }
    fmt::print("Gráficas: {} ficheros en {}\n", escritos.size(), carpeta);
    return bien ? kExito : kEntradaIncorrecta;
}
