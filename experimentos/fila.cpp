#include "experimentos/fila.h"

#include <charconv>
#include <iterator>

#include "plataforma/texto.h"

namespace {

// A field with a comma or a quote goes in quotes, its quotes doubled; line
// breaks become blanks so that a row is a line.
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

std::string Entero(const std::optional<int>& v) {
    return v ? plat::FormatInt(*v) : "";
}

std::string Real(const std::optional<double>& v, int decimales) {
    return v ? plat::FormatFixed(*v, decimales) : "";
}

template <class T>
bool Numero(const std::string& t, T& v) {
    auto [q, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && q == t.data() + t.size() && !t.empty();
}

template <class T>
std::optional<T> Optativo(const std::string& t) {
    T v{};
    if (Numero(t, v)) return v;
    return std::nullopt;
}

}  // namespace

std::string LineaDe(const FilaExperimento& f) {
    const std::string c[] = {plat::FormatInt(static_cast<long long>(f.ejecucion)),
                             Campo(f.grafo),
                             Entero(f.tareas),
                             Entero(f.aristas),
                             Campo(f.algoritmo),
                             Campo(f.nombre),
                             Campo(f.opciones),
                             plat::FormatInt(f.cpu),
                             plat::FormatInt(f.tapi),
                             Entero(f.tiempo),
                             Entero(f.cota),
                             Entero(f.optimo),
                             Real(f.razon, 4),
                             Entero(f.interrupciones),
                             Entero(f.comunicaciones),
                             Real(f.carga, 4),
                             Real(f.ms, 3),
                             Campo(f.verificacion)};
    std::string r;
    for (std::size_t k = 0; k < std::size(c); ++k) r += (k ? "," : "") + c[k];
    return r;
}

std::vector<std::string> CamposCsv(const std::string& linea) {
    std::vector<std::string> r(1);
    bool comillas = false;
    for (std::size_t i = 0; i < linea.size(); ++i) {
        const char c = linea[i];
        if (comillas) {
            if (c != '"') {
                r.back() += c;
            } else if (i + 1 < linea.size() && linea[i + 1] == '"') {
                r.back() += '"';
                ++i;
            } else {
                comillas = false;
            }
        } else if (c == '"') {
            comillas = true;
        } else if (c == ',') {
            r.emplace_back();
        } else {
            r.back() += c;
        }
    }
    return r;
}

std::optional<FilaExperimento> LeeFilaExperimento(const std::string& linea) {
    const std::vector<std::string> c = CamposCsv(linea);
    if (c.size() != 18) return std::nullopt;
    FilaExperimento f;
    if (!Numero(c[0], f.ejecucion) || !Numero(c[7], f.cpu) || !Numero(c[8], f.tapi))
        return std::nullopt;
    f.grafo = c[1];
    f.tareas = Optativo<int>(c[2]);
    f.aristas = Optativo<int>(c[3]);
    f.algoritmo = c[4];
    f.nombre = c[5];
    f.opciones = c[6];
    f.tiempo = Optativo<int>(c[9]);
    f.cota = Optativo<int>(c[10]);
    f.optimo = Optativo<int>(c[11]);
    f.razon = Optativo<double>(c[12]);
    f.interrupciones = Optativo<int>(c[13]);
    f.comunicaciones = Optativo<int>(c[14]);
    f.carga = Optativo<double>(c[15]);
    f.ms = Optativo<double>(c[16]);
    f.verificacion = c[17];
    return f;
}
