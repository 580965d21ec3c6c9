/*
 * Imports a task graph from text: a line with the task count n, then n + 2 task lines numbered
 * from 0, the first and last being dummy entry and exit tasks. LeerStg loads the file and passes
 * its text to LeerStgTexto, which runs Importa and turns a failure into a message with its line
 * number. Lector delivers the lines and counts them, Palabras splits them, and Entero converts the
 * words. The graph is built after the whole text has been accepted, so a result never holds a
 * partial one.
 */
#include "grafo/stg.h"

#include <charconv>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "plataforma/archive.h"
#include "plataforma/error.h"
#include "plataforma/texto.h"

namespace {

// Failure of the import at a line (1-based).
struct ErrorStg {
    std::int64_t linea = 0;
    std::string texto;
};

bool EsBlanco(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// The words are views into the text, valid as long as the caller keeps it alive.
std::vector<std::string_view> Palabras(std::string_view linea) {
    std::vector<std::string_view> palabras;
    std::size_t i = 0;
    while (i < linea.size()) {
        while (i < linea.size() && EsBlanco(linea[i])) ++i;
        std::size_t inicio = i;
        while (i < linea.size() && !EsBlanco(linea[i])) ++i;
        if (i > inicio) palabras.push_back(linea.substr(inicio, i - inicio));
    }
    return palabras;
}

// A whole word as a decimal integer.
bool Entero(std::string_view palabra, std::int64_t& valor) {
    // from_chars accepts a minus sign but no plus or leading blank, and reports overflow. The test
    // on p rejects "12x", where it stops after 12.
    const char* fin = palabra.data() + palabra.size();
    auto [p, ec] = std::from_chars(palabra.data(), fin, valor);
    return ec == std::errc() && p == fin;
}

class Lector {
  public:
    explicit Lector(std::string_view texto) : texto_(texto) {}

    // The next line that is not blank, or false at the end.
    bool Siguiente(std::string_view& linea, bool saltaComentarios) {
        while (pos_ < texto_.size()) {
            std::size_t fin = texto_.find('\n', pos_);
            if (fin == std::string_view::npos) fin = texto_.size();
            linea = texto_.substr(pos_, fin - pos_);
            // Steps over the '\n'. After a last line without one, pos_ ends at size + 1, which the
            // loop condition handles.
            pos_ = fin + 1;
            // Blank and comment lines count too, so the number matches what a text editor shows.
            ++numero_;
            // Drops the '\r' of a CRLF ending, which EsBlanco does not treat as blank and which
            // would stick to the last word.
            if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
            std::size_t primero = 0;
            while (primero < linea.size() && EsBlanco(linea[primero])) ++primero;
            if (primero == linea.size()) continue;
            if (saltaComentarios && linea[primero] == '#') continue;
            return true;
        }
        return false;
    }
    std::int64_t Numero() const { return numero_; }

  private:
    std::string_view texto_;
    std::size_t pos_ = 0;
    std::int64_t numero_ = 0;
};

// A word quoted in a message, cut when long.
std::string Corta(std::string_view palabra) {
    constexpr std::size_t kMaximo = 20;
    if (palabra.size() <= kMaximo) return std::string(palabra);
    return std::string(palabra.substr(0, kMaximo)) + "...";
}

std::string Texto(std::int64_t v) {
    return plat::FormatInt(v);
}

bool Importa(std::string_view texto, std::unique_ptr<TGrafo>& grafo, ErrorStg& error) {
    // Returns false so that a check can record its error and leave in one statement.
    auto falla = [&error](std::int64_t linea, std::string mensaje) {
        error = {linea, std::move(mensaje)};
        return false;
    };
    Lector lector(texto);
    std::string_view linea;
    if (!lector.Siguiente(linea, false))
        return falla(lector.Numero() + 1, "falta el número de tareas");
    auto cabecera = Palabras(linea);
    std::int64_t n = 0;
    // The upper bound keeps n + 1, the number of the exit task, within 32 bits, so the int casts
    // below lose nothing.
    if (cabecera.size() != 1 || !Entero(cabecera[0], n) || n < 0 || n > INT32_MAX - 2)
        return falla(lector.Numero(), "se esperaba el número de tareas");

    // Nodes and edges grow with the lines read: the declared count only says
    // how many lines to expect.
    std::vector<TNodo> nodos;
    std::vector<TArista> aristas;
    const std::int64_t salida = n + 1;
    // Runs over n + 2 lines: for n = 2, tasks 0 to 3, of which 1 and 2 become nodes.
    for (std::int64_t k = 0; k <= salida; ++k) {
        if (!lector.Siguiente(linea, false))
            return falla(lector.Numero() + 1, "el archivo acaba antes de la tarea " + Texto(k) +
                                                  " (se declararon " + Texto(n) +
                                                  " tareas más la entrada y la salida)");
        auto p = Palabras(linea);
        std::int64_t tarea = 0, tiempo = 0, npred = 0;
        if (p.size() < 3 || !Entero(p[0], tarea) || !Entero(p[1], tiempo) || !Entero(p[2], npred))
            return falla(lector.Numero(),
                         "se esperaba «tarea tiempo número_de_predecesores predecesores…»");
        if (tarea != k)
            return falla(lector.Numero(),
                         "se esperaba la tarea " + Texto(k) + " y se encontró la " + Texto(tarea));
        if (tiempo < 0 || tiempo > INT32_MAX)
            return falla(lector.Numero(), "tiempo de proceso no válido: " + Texto(tiempo));
        // The first three words are task, time and count; the rest are predecessors. "3 5 2 1 2"
        // has five words, so the count must be 2.
        if (npred < 0 || npred != static_cast<std::int64_t>(p.size()) - 3)
            return falla(lector.Numero(), "la tarea " + Texto(k) + " declara " + Texto(npred) +
                                              " predecesores y la línea trae " +
                                              Texto(static_cast<std::int64_t>(p.size()) - 3));
        std::set<std::int64_t> vistos;
        for (std::size_t i = 3; i < p.size(); ++i) {
            std::int64_t pred = 0;
            if (!Entero(p[i], pred))
                return falla(lector.Numero(), "predecesor no válido: «" + Corta(p[i]) + "»");
            // Predecessors must have a lower number than the task, so the edges cannot form a
            // cycle.
            if (pred < 0 || pred >= k)
                return falla(lector.Numero(), "el predecesor " + Texto(pred) + " de la tarea " +
                                                  Texto(k) + " no es una tarea anterior");
            // The dummy tasks and their edges are left out; a repeated
            // predecessor gives one edge.
            if (pred == 0 || k == salida || !vistos.insert(pred).second) continue;
            // Tasks count from 1 and nodes from 0: predecessor 1 of task 3 gives the edge 0 to 2.
            aristas.emplace_back(static_cast<int>(pred - 1), static_cast<int>(k - 1));
        }
        // The dummy tasks are checked like the others, but their times are dropped.
        if (k == 0 || k == salida) continue;
        TNodo nodo;
        TNodo::TData& d = nodo.Valor();
        d.nombre = std::string("T") + Texto(k);
        d.tipo = "CPU";
        // The format gives one time per task, so minimum and maximum are equal.
        d.tmin = d.tmax = static_cast<int>(tiempo);
        d.interrumpible = 0;
        // Matches the node's position in nodos, which the edges refer to.
        nodo.Numero() = static_cast<int>(k - 1);
        nodos.push_back(nodo);
    }
    // '#' lines are skipped here alone; before the last task one would be read as data and
    // rejected.
    if (lector.Siguiente(linea, true))
        return falla(lector.Numero(),
                     "texto inesperado tras la última tarea (se esperaban "
                     "solo comentarios «#»)");

    grafo = std::make_unique<TGrafo>();
    grafo->Reemplaza(std::move(nodos), std::move(aristas));
    // The new nodes still have their default position, so the layout comes after Reemplaza has put
    // them in the graph.
    grafo->DisponVertical();
    return true;
}

}  // namespace

ResultadoStg LeerStgTexto(std::string_view texto) {
    ResultadoStg r;
    ErrorStg e;
    if (!Importa(texto, r.grafo, e)) {
        r.grafo.reset();
        r.error = "línea " + Texto(e.linea) + ": " + e.texto;
    }
    return r;
}

ResultadoStg LeerStg(const std::string& ruta) {
    std::string texto;
    try {
        plat::Archive ar(ruta, plat::Archive::Mode::Load);
        texto.resize(ar.Remaining());
        // An empty file skips the read and fails in LeerStgTexto for lack of a task count.
        if (!texto.empty()) ar.Read(texto.data(), texto.size());
    } catch (const plat::ArchiveError& e) {
        // A failure to open or read has no line, so the archive's message is returned as it is.
        ResultadoStg r;
        r.error = e.what();
        return r;
    }
    return LeerStgTexto(texto);
}
