/*
 * Reads back the CSV tables that experiment runs leave on disk and joins those of a split run into
 * one text. UneTablas takes each part through FilasDeParte, which turns away an unfinished one,
 * keys its rows by the run number they start with, and lets a sorted map put them in run order.
 * When the program's runs are given, each row is also checked against its run, and Faltan reports
 * the gaps, naming the parts to blame when their order allows it. Nothing is written here: the
 * joined text goes back to the caller, and bad input leaves as ErrorExperimento.
 */
#include "experimentos/partes.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "experimentos/fila.h"
#include "plataforma/texto.h"

namespace fs = std::filesystem;

namespace {

std::string Int(long long v) {
    return plat::FormatInt(v);
}

}  // namespace

// The rows of a CSV written by experimento, header checked; a last line
// without its line break (a run stopped while writing it) is left out.
std::vector<std::string> FilasDeTabla(const std::string& ruta) {
    const std::string texto = LeeTexto(ruta);
    std::vector<std::string> r;
    std::size_t a = 0;
    bool cabecera = false;
    // Only text closed by a line break enters the loop, so an empty file, or a header without its
    // break, also ends in the header error below.
    for (std::size_t b; (b = texto.find('\n', a)) != std::string::npos; a = b + 1) {
        const std::string linea = texto.substr(a, b - a);
        if (!cabecera) {
            // The comparison is exact: a header ending in "\r", or with its columns in another
            // order, is refused.
            if (linea != kCabeceraExperimento) break;
            cabecera = true;
        } else if (!linea.empty()) {
            r.push_back(linea);
        }
    }
    if (!cabecera)
        throw ErrorExperimento{"«" + ruta +
                               "» no es una tabla de vebrin-cli experimento (su cabecera no es la "
                               "esperada)."};
    return r;
}

std::size_t NumeroDeFila(const std::string& fila) {
    std::size_t n = 0;
    auto [q, ec] = std::from_chars(fila.data(), fila.data() + fila.size(), n);
    // The end test must come before *q is read. "12,a.vbn" gives 12; a sign, a number too large
    // for size_t, a missing comma and run 0 are all refused, so callers can index with n - 1.
    if (ec != std::errc() || q == fila.data() + fila.size() || *q != ',' || n == 0)
        throw ErrorExperimento{"una fila no empieza por su número de ejecución: «" +
                               fila.substr(0, 40) + "»."};
    return n;
}

namespace {

// A part given to the join: the table, or why it is not there.
std::vector<std::string> FilasDeParte(const std::string& parte) {
    std::error_code ec;
    // The ".parcial" file is looked for only when the finished table is missing. If neither
    // exists, FilasDeTabla reports that the file cannot be opened.
    if (!fs::exists(parte, ec) && fs::exists(parte + ".parcial", ec))
        throw ErrorExperimento{"la parte «" + parte + "» no ha terminado (queda «" + parte +
                               ".parcial»): sígala con --continuar y vuelva a unir."};
    return FilasDeTabla(parte);
}

// Whether row `f` describes run `x` of the program.
bool EsDe(const std::string& f, const Ejecucion1& x) {
    // Only the columns that identify a run are compared, not its results. A row that cannot be
    // read as a table row counts as belonging to another run.
    const std::optional<FilaExperimento> r = LeeFilaExperimento(f);
    return r && r->grafo == x.grafo->nombre &&
           r->nombre == BuscaPlanificador(x.variante->op.algoritmo)->nombre &&
           r->opciones == x.variante->opciones && r->cpu == x.cpu && r->tapi == x.tapi;
}

// The missing runs of a join with the program: which part lacks them when
// the parts were given in order (part k holds the runs k, k+N...).
std::string Faltan(const std::vector<std::size_t>& faltan, std::size_t total,
                   const std::vector<std::string>& partes,
                   const std::vector<std::set<std::size_t>>& restos) {
    // `faltan` must hold at least one run, in ascending order, since its first element is quoted
    // as the first one missing.
    std::string m = faltan.size() == 1
                        ? "falta la ejecución " + Int(static_cast<long long>(faltan[0])) +
                              " de las " + Int(static_cast<long long>(total))
                        : "faltan " + Int(static_cast<long long>(faltan.size())) + " de las " +
                              Int(static_cast<long long>(total)) + " ejecuciones (la primera, la " +
                              Int(static_cast<long long>(faltan[0])) + ")";
    const std::size_t n = partes.size();
    bool enOrden = true;
    // A part is in its place when its rows all leave remainder k, its own position; an empty part
    // fits anywhere. Otherwise the position says nothing about which part should hold a run, and
    // no part is named.
    for (std::size_t k = 0; k < n; ++k)
        enOrden =
            enOrden && (restos[k].empty() || (restos[k].size() == 1 && *restos[k].begin() == k));
    if (!enOrden) return m + ": ¿están todas las partes, y completas?";
    std::set<std::size_t> incompletas;
    // With 3 parts, missing run 5 gives (5 - 1) % 3 = 1, the second part. The set names each part
    // once, in the order given.
    for (std::size_t f : faltan) incompletas.insert((f - 1) % n);
    std::string lista;
    for (std::size_t k : incompletas) lista += (lista.empty() ? "«" : ", «") + partes[k] + "»";
    return m +
           (incompletas.size() == 1 ? ": está incompleta la parte "
                                    : ": están incompletas las partes ") +
           lista;
}

}  // namespace

std::string UneTablas(const std::vector<std::string>& partes, const std::vector<Ejecucion1>* todas,
                      const std::string& salida) {
    // Keyed by run number, so walking the map gives the rows in run order whatever the order of
    // the parts.
    std::map<std::size_t, std::string> filas;
    // The remainders of each part's run numbers over the number of parts.
    std::vector<std::set<std::size_t>> restos(partes.size());
    for (std::size_t k = 0; k < partes.size(); ++k) {
        const std::string& parte = partes[k];
        for (std::string& f : FilasDeParte(parte)) {
            const std::size_t n = NumeroDeFila(f);
            if (todas) {
                if (n > todas->size())
                    throw ErrorExperimento{"«" + parte + "» tiene la ejecución " +
                                           Int(static_cast<long long>(n)) +
                                           ", y el programa solo tiene " +
                                           Int(static_cast<long long>(todas->size())) + "."};
                if (!EsDe(f, (*todas)[n - 1]))
                    throw ErrorExperimento{"la fila de la ejecución " +
                                           Int(static_cast<long long>(n)) + " de «" + parte +
                                           "» no es de este programa (se esperaba " +
                                           Describe((*todas)[n - 1]) + ")."};
            }
            restos[k].insert((n - 1) % partes.size());
            // The row is moved away here, so the check against the program has to come first. A
            // run number already present makes emplace fail, and the join stops rather than choose
            // between two rows.
            if (!filas.emplace(n, std::move(f)).second)
                throw ErrorExperimento{"la ejecución " + Int(static_cast<long long>(n)) +
                                       " está en más de una parte."};
        }
    }
    const std::string noEscrita = "; no se ha escrito «" + salida + "».";
    if (todas) {
        std::vector<std::size_t> faltan;
        for (std::size_t n = 1; n <= todas->size(); ++n)
            if (!filas.count(n)) faltan.push_back(n);
        if (!faltan.empty())
            throw ErrorExperimento{Faltan(faltan, todas->size(), partes, restos) + noEscrita};
    }
    // Without the program, only gaps below the highest run present can be seen: runs 1, 2, 4 stop
    // at 3, while 1, 2 pass as a whole table.
    std::size_t esperada = 1;
    std::string texto = std::string(kCabeceraExperimento) + "\n";
    for (const auto& [n, f] : filas) {
        if (n != esperada)
            throw ErrorExperimento{"falta la ejecución " + Int(static_cast<long long>(esperada)) +
                                   ": ¿están todas las partes?" + noEscrita};
        ++esperada;
        texto += f + "\n";
    }
    return texto;
}
