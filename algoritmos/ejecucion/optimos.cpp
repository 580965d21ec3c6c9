/*
 * Holds a table of known schedule lengths, keyed by graph name and processor count, and finds the
 * entry for a graph file. LeeFichero loads the whole file and hands its text to Lee, which parses
 * it line by line into optimos_; Busca then scans that map. Successive reads add to the same map.
 */
#include "algoritmos/ejecucion/optimos.h"

#include <charconv>
#include <filesystem>
#include <sstream>
#include <vector>

#include "plataforma/archive.h"
#include "plataforma/texto.h"

namespace {

// The whole field must be a number: "12" passes, while "12x", " 12", an empty field or a value too
// large for int fails.
bool Numero(const std::string& t, int& v) {
    auto [q, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && q == t.data() + t.size() && !t.empty();
}

}  // namespace

std::optional<std::string> TablaOptimos::Lee(const std::string& texto, const std::string& ruta) {
    std::istringstream s(texto);
    std::string linea;
    int n = 0;
    while (std::getline(s, linea)) {
        ++n;
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (linea.empty() || linea[0] == '#') continue;
        std::vector<std::string> c;
        std::size_t a = 0;
        for (std::size_t b; (b = linea.find(',', a)) != std::string::npos; a = b + 1)
            c.push_back(linea.substr(a, b - a));
        c.push_back(linea.substr(a));
        int m = 0, l = 0, mejor = 0;
        const bool bien = (c.size() == 3 || c.size() == 4) && Numero(c[1], m) && Numero(c[2], l) &&
                          (c.size() == 3 || Numero(c[3], mejor));
        if (!bien) {
            // A header line is allowed at the top.
            if (n == 1) continue;
            return "«" + ruta + "», línea " + plat::FormatInt(n) +
                   ": se esperaba «nombre,m,óptimo» o «nombre,m,cota,mejor».";
        }
        // A repeated name and processor count replaces the earlier entry. With four fields the
        // bound l is kept; mejor is checked as a number but not stored.
        optimos_[{c[0], m}] = Optimo{l, c.size() == 3};
    }
    return std::nullopt;
}

std::optional<std::string> TablaOptimos::LeeFichero(const std::string& ruta) {
    const std::optional<std::string> texto = plat::ReadWholeFile(ruta);
    if (!texto) return "no se puede abrir el fichero «" + ruta + "».";
    return Lee(*texto, ruta);
}

std::optional<Optimo> TablaOptimos::Busca(const std::string& rutaGrafo, int procesadores) const {
    if (rutaGrafo.empty() || optimos_.empty()) return std::nullopt;
    // Normalising works on the text alone, without touching the disk: "a/../50/x.stg" becomes
    // "50/x.stg".
    const std::string ruta = std::filesystem::path(rutaGrafo).lexically_normal().generic_string();
    std::optional<Optimo> r;
    std::size_t largo = 0;
    for (const auto& [clave, o] : optimos_) {
        if (clave.second != procesadores) continue;
        const std::string& n = clave.first;
        // The name must start at a path component: "50/x.stg" matches "d/50/x.stg" but not
        // "d/150/x.stg".
        const bool termina = ruta.size() >= n.size() &&
                             ruta.compare(ruta.size() - n.size(), n.size(), n) == 0 &&
                             (ruta.size() == n.size() || ruta[ruta.size() - n.size() - 1] == '/');
        // Starting from length 0 with a strict comparison, an empty name can't win.
        if (termina && n.size() > largo) {
            r = o;
            largo = n.size();
        }
    }
    return r;
}
