/*
 * Reads and writes task graphs as DOT text through Graphviz's cgraph library. LeeDot loads a file
 * and hands its bytes to LeeDotTexto, which parses them and passes the result to Convierte to
 * build the TGrafo; a failure on the way comes back as text in the result's error, without a
 * graph. EscribeDotTexto goes the other way and marks its output with the graph attribute
 * vebrin=1, by which Convierte tells its own files from those of other programs. Parsing and
 * writing hold one mutex, because cgraph's state and the error collector are shared by the whole
 * process.
 */
#include "grafo/dot.h"

#include <graphviz/cgraph.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "plataforma/archive.h"
#include "plataforma/texto.h"

// Exported by cgraph but not declared in its header: drops the lexer's buffer.
extern "C" void aglexbad(void);

namespace {

// cgraph keeps its error handler and its string pool for the whole process.
std::mutex& Cerrojo() {
    // A local static is created on first use, and the language makes that creation thread-safe.
    static std::mutex m;
    return m;
}

// Points to a local string of LeeDotTexto while it parses, under the lock, and is null otherwise.
std::string* mensajes = nullptr;  // the error text of the read in progress

int RecogeError(char* texto) {
    // cgraph may deliver one message in several calls, so the pieces are appended and not
    // assigned.
    if (mensajes != nullptr && texto != nullptr) *mensajes += texto;
    return 0;
}

constexpr std::size_t kMayorFichero = 64u << 20;

bool Termina(const std::string& s, const char* fin) {
    const std::size_t n = std::strlen(fin);
    // The length is tested first because size() - n would wrap around for a string shorter than
    // the ending.
    return s.size() >= n && s.compare(s.size() - n, n, fin) == 0;
}

// cgraph declares its name and value parameters as char*, so constant text needs this cast to be
// passed.
char* C(const char* s) {
    return const_cast<char*>(s);
}

std::string Texto(std::int64_t v) {
    return plat::FormatInt(v);
}

// The whole text must be one number: "12" passes, while "", " 12", "+12" and "12px" fail. Use v
// only after true, since "12px" stores 12 before being refused.
bool Entero(std::string_view s, int& v) {
    const char* fin = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), fin, v);
    return ec == std::errc() && p == fin && !s.empty();
}

// Takes bare hexadecimal digits: "ff00" passes, but "0xff" fails because the conversion stops at
// the x.
bool Hex(std::string_view s, std::uint32_t& v) {
    const char* fin = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), fin, v, 16);
    return ec == std::errc() && p == fin && !s.empty();
}

std::string Real(float v) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : "0";
}

bool Real(std::string_view s, float& v) {
    const char* fin = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), fin, v);
    return ec == std::errc() && p == fin && !s.empty();
}

// A time written by another program: a number from 0 to 10^9.
bool Numero(const std::string& v, double& t) {
    // "1e3" is accepted as 1000, while "inf", "nan", negative numbers and text after the number
    // are not. The upper limit lets the rounded time fit in an int.
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), t);
    return !v.empty() && ec == std::errc() && p == v.data() + v.size() && std::isfinite(t) &&
           t >= 0 && t <= 1e9;
}

// The interrupt-cost function as "FxC:a,b,c,d;e,f,g,h" (rows of C values).
std::string Funcion(const TMatrizInt& m) {
    // A matrix of two rows and four columns becomes, for example, "2x4:0,5,0,1;5,10000,2,3".
    std::string s = Texto(m.DimX()) + "x" + Texto(m.DimY()) + ":";
    for (int i = 0; i < m.DimX(); ++i) {
        if (i > 0) s += ';';
        for (int j = 0; j < m.DimY(); ++j) s += (j > 0 ? "," : "") + Texto(m(i, j));
    }
    return s;
}

bool Funcion(std::string_view s, TMatrizInt& m) {
    const auto x = s.find('x'), dos = s.find(':');
    if (x == std::string_view::npos || dos == std::string_view::npos || x > dos) return false;
    int filas = 0, columnas = 0;
    if (!Entero(s.substr(0, x), filas) || !Entero(s.substr(x + 1, dos - x - 1), columnas))
        return false;
    // The sizes are bounded before they are multiplied: at most 100000 * 16 = 1,600,000 values, so
    // the index i * columnas below fits in an int.
    if (filas < 0 || columnas < 0 || filas > 100000 || columnas > 16) return false;
    std::vector<int> valores;
    std::string_view resto = s.substr(dos + 1);
    while (!resto.empty()) {
        // Commas and semicolons separate values alike; the rows come from the sizes in front.
        // "2x2:1,2,3,4" and "2x2:1,2;3,4" give the same matrix.
        const auto corte = resto.find_first_of(",;");
        int v = 0;
        if (!Entero(resto.substr(0, corte), v)) return false;
        valores.push_back(v);
        if (corte == std::string_view::npos) break;
        resto = resto.substr(corte + 1);
        // A separator with nothing after it is refused, as in "1x2:1,2,".
        if (resto.empty()) return false;
    }
    if (valores.size() != static_cast<std::size_t>(filas) * static_cast<std::size_t>(columnas))
        return false;
    // m is assigned only after the text has passed the checks, so a refused text leaves it as it
    // was.
    m = TMatrizInt(filas, columnas);
    for (int i = 0; i < filas; ++i)
        for (int j = 0; j < columnas; ++j)
            m(i, j) = valores[static_cast<std::size_t>(i * columnas + j)];
    return true;
}

// The value of an attribute; empty when the object has none.
std::string Atributo(void* objeto, const char* nombre) {
    // agget returns null for an attribute never declared and the declared default for one not set,
    // so callers cannot tell a missing attribute from an empty one.
    const char* v = agget(objeto, C(nombre));
    return v == nullptr ? std::string() : std::string(v);
}

// "syntax error in line 3 near 'x'" → "error de sintaxis en la línea 3, cerca de «x»".
std::string EnEspanol(std::string m) {
    while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
    const std::string sintaxis = "syntax error in line ";
    const auto at = m.find(sintaxis);
    // Any message other than a syntax error is passed on as cgraph worded it.
    if (at == std::string::npos) return m.empty() ? "no es un fichero DOT válido" : m;
    std::string resto = m.substr(at + sintaxis.size());
    std::size_t n = 0;
    while (n < resto.size() && resto[n] >= '0' && resto[n] <= '9') ++n;
    std::string texto = "error de sintaxis en la línea " + resto.substr(0, n);
    const auto cerca = resto.find("near '");
    if (cerca != std::string::npos) {
        // Skips the six characters of "near '"; if the closing quote is missing, the rest of the
        // message is kept.
        std::string palabra = resto.substr(cerca + 6);
        const auto cierre = palabra.find('\'');
        if (cierre != std::string::npos) palabra.resize(cierre);
        texto += ", cerca de «" + palabra + "»";
    }
    return texto;
}

// Closes the graph on each way out of the scope. In both users it is declared after the lock, so
// the graph is closed while the lock is still held.
struct Cierra {
    Agraph_t* g;
    ~Cierra() {
        if (g != nullptr) agclose(g);
    }
};

// Builds the graph from the parsed file; an empty string on success.
std::string Convierte(Agraph_t* g, ResultadoDot& r) {
    // Written by this toolset: every field is in the file, absent ones are
    // empty or zero. Another program's graph gets the defaults.
    const bool propio = Atributo(g, "vebrin") == "1";
    // A node's position in this list becomes its index in the TGrafo, and the edges below are
    // translated with the same list.
    std::vector<Agnode_t*> orden;
    for (Agnode_t* n = agfstnode(g); n != nullptr; n = agnxtnode(g, n)) orden.push_back(n);
    std::vector<TNodo> nodos;
    nodos.reserve(orden.size());
    for (std::size_t i = 0; i < orden.size(); ++i) {
        Agnode_t* n = orden[i];
        const std::string id = agnameof(n);
        auto falla = [&](const char* campo, const std::string& valor, const char* que) {
            return "el atributo " + std::string(campo) + " del nodo «" + id + "» no es " + que +
                   ": «" + valor + "»";
        };
        TNodo nodo;
        TNodo::TData& d = nodo.Valor();
        // The position is only the starting value; a "numero" attribute replaces it below.
        nodo.Numero() = static_cast<int>(i);
        if (!propio) {
            d.nombre = id;
            d.tipo = "CPU";
            d.tmin = d.tmax = 1;
            // The weight, or a label that is a number, is the task's time;
            // another label is its name.
            for (const char* campo : {"weight", "label"}) {
                double t = 0;
                // The weight is tried before the label and the first number wins. With weight=3
                // and label="Carga" the task takes 3 and is named Carga; with only label="7.6" the
                // time is rounded to 8 and the name stays the node's id.
                if (Numero(Atributo(n, campo), t)) {
                    d.tmin = d.tmax = static_cast<int>(std::lround(t));
                    break;
                }
            }
            const std::string etiqueta = Atributo(n, "label");
            double t = 0;
            // "\N" is Graphviz's default label and stands for the node's own name, so it is not
            // taken as a task name.
            if (!etiqueta.empty() && etiqueta != "\\N" && !Numero(etiqueta, t)) d.nombre = etiqueta;
        }
        const std::string nombre = Atributo(n, "nombre");
        // In an own file an empty value is meaningful and is stored; in another program's file it
        // means the attribute is absent, and the default set above stays.
        if (propio || !nombre.empty()) d.nombre = nombre;
        const std::string tipo = Atributo(n, "tipo");
        if (propio || !tipo.empty()) d.tipo = tipo;
        const std::string descripcion = Atributo(n, "descripcion");
        if (propio || !descripcion.empty()) d.descripcion = descripcion;
        // Pairs each attribute with the field it fills, inside this node. An absent attribute
        // leaves its field as it is.
        const std::pair<const char*, int*> enteros[] = {{"tmin", &d.tmin},
                                                        {"tmax", &d.tmax},
                                                        {"interrumpible", &d.interrumpible},
                                                        {"tinterrupcion", &d.tinterrupcion},
                                                        {"radio", &nodo.Radio()},
                                                        {"numero", &nodo.Numero()}};
        for (const auto& [campo, destino] : enteros) {
            const std::string v = Atributo(n, campo);
            if (v.empty()) continue;
            if (!Entero(v, *destino)) return falla(campo, v, "un número entero");
        }
        // A time given alone is both times.
        if (!propio && Atributo(n, "tmin").empty() != Atributo(n, "tmax").empty()) {
            // Exactly one of the two was given here. With tmin=4 alone, tmax would otherwise stay
            // at its earlier value, for example the default 1, below the minimum.
            if (Atributo(n, "tmin").empty())
                d.tmin = d.tmax;
            else
                d.tmax = d.tmin;
        }
        if (const std::string v = Atributo(n, "lectura"); !v.empty() && !Real(v, d.lectura))
            return falla("lectura", v, "un número");
        if (const std::string v = Atributo(n, "funcion"); !v.empty() && !Funcion(v, d.funcion))
            return falla("funcion", v, "una función de costes (FxC:a,b,c,d;...)");
        if (propio) {
            // Positions are required in own files, which store them as whole numbers "x,y". Other
            // graphs skip this and are laid out by DisponVertical at the end.
            const std::string pos = Atributo(n, "pos");
            const auto coma = pos.find(',');
            int x = 0, y = 0;
            if (coma == std::string::npos || !Entero(pos.substr(0, coma), x) ||
                !Entero(pos.substr(coma + 1), y))
                return falla("pos", pos, "una posición «x,y»");
            nodo.Punto() = plat::Point{x, y};
        }
        nodos.push_back(nodo);
    }
    auto indice = [&](Agnode_t* n) {
        return static_cast<int>(std::find(orden.begin(), orden.end(), n) - orden.begin());
    };
    // The edges in the order they were written.
    std::vector<Agedge_t*> lados;
    // Only outgoing edges are visited, so each edge is collected once, under its origin node.
    for (Agnode_t* n : orden)
        for (Agedge_t* e = agfstout(g, n); e != nullptr; e = agnxtout(g, e)) lados.push_back(e);
    // Graphviz writes the edges node by node: "orden" keeps the graph's order.
    std::vector<std::pair<long long, Agedge_t*>> claves;
    for (Agedge_t* e : lados) {
        int k = 0;
        const std::string lugar = Atributo(e, "orden");
        // An "orden" fits in an int, so adding 2^32 to the sequence number places edges without
        // one after those that have it: sequence 5 gives the key 4294967301. Those edges keep the
        // order in which cgraph created them.
        claves.emplace_back(Entero(lugar, k) ? k : static_cast<long long>(AGSEQ(e)) + (1LL << 32),
                            e);
    }
    std::stable_sort(claves.begin(), claves.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 0; k < lados.size(); ++k) lados[k] = claves[k].second;
    std::vector<TArista> aristas;
    aristas.reserve(lados.size());
    for (Agedge_t* e : lados) {
        TArista a(indice(agtail(e)), indice(aghead(e)));
        const std::string coste = Atributo(e, "coste");
        if (!coste.empty() && !Entero(coste, a.coste))
            return "el atributo coste de la arista «" + std::string(agnameof(agtail(e))) +
                   "» -> «" + agnameof(aghead(e)) + "» no es un número entero: «" + coste + "»";
        for (const TArista& otra : aristas)
            if (otra == a)
                return "la arista «" + std::string(agnameof(agtail(e))) + "» -> «" +
                       agnameof(aghead(e)) + "» está repetida";
        // Reached only when no earlier edge joins the same two nodes in the same direction. The
        // comparison ignores the cost, so a second edge with another cost is also refused.
        aristas.push_back(a);
    }
    const std::pair<const char*, std::uint32_t*> colores[] = {{"colorcpu", &r.colores.cpu},
                                                              {"colorcputapi", &r.colores.cputapi},
                                                              {"colortapi", &r.colores.tapi}};
    // An absent colour keeps the value r already holds, and that value is handed to the graph
    // below.
    for (const auto& [campo, destino] : colores) {
        const std::string v = Atributo(g, campo);
        if (!v.empty() && !Hex(v, *destino))
            return "el atributo " + std::string(campo) +
                   " del grafo no es un color hexadecimal: «" + v + "»";
    }
    auto grafo = std::make_unique<TGrafo>();
    if (const std::string v = Atributo(g, "ordenacion"); !v.empty()) {
        int o = 1;
        if (!Entero(v, o) || (o != 0 && o != 1))
            return "el atributo ordenacion del grafo no es 0 ni 1: «" + v + "»";
        grafo->ordenacion = o;
    }
    // The graph must hold its nodes and edges before Incoherencia can check them, and the layout
    // for other programs' graphs runs only once that check has passed.
    grafo->Reemplaza(std::move(nodos), std::move(aristas));
    if (std::string falta = grafo->Incoherencia(); !falta.empty()) return falta;
    if (!propio) grafo->DisponVertical();
    grafo->ColorCPU(r.colores.cpu);
    grafo->ColorCPUTAPI(r.colores.cputapi);
    grafo->ColorTAPI(r.colores.tapi);
    // The result receives the graph as the last step, so the error returns above leave r.grafo
    // unset.
    r.grafo = std::move(grafo);
    return {};
}

// Output callback for agwrite: canal is the std::string given to that call, and a result other
// than EOF tells cgraph that the write succeeded.
int Pon(void* canal, const char* texto) {
    static_cast<std::string*>(canal)->append(texto);
    return 1;
}

int Vacia(void*) {
    return 0;
}

}  // namespace

bool EsDot(const std::string& ruta) {
    return Termina(ruta, ".dot") || Termina(ruta, ".gv");
}

ResultadoDot LeeDotTexto(std::string_view texto) {
    ResultadoDot r;
    // agmemread needs text ending in a null byte, which a string_view does not promise. For the
    // same reason a null byte inside is refused: parsing would stop there and ignore the rest.
    const std::string copia(texto);
    if (copia.find('\0') != std::string::npos) {
        r.error = "no es un fichero DOT: contiene bytes nulos";
        return r;
    }
    std::lock_guard<std::mutex> cerrojo(Cerrojo());
    std::string errores;
    mensajes = &errores;
    agusererrf anterior = agseterrf(RecogeError);
    // The lexer keeps what it read ahead of the last graph and counts lines
    // across reads: each text starts with an empty buffer at line 1.
    aglexbad();
    agsetfile(C("DOT"));
    agreadline(1);
    Agraph_t* g = agmemread(copia.c_str());
    // The earlier handler comes back and mensajes is cleared before any return below, so neither
    // refers to the local errores once this function has ended.
    agseterrf(anterior);
    mensajes = nullptr;
    Cierra cierre{g};
    if (g == nullptr) {
        // No graph and no message means the text held nothing to parse, as with an empty file.
        r.error = errores.empty() ? "no contiene ningún grafo DOT" : EnEspanol(errores);
        return r;
    }
    // cgraph may recover from some faults and still give a graph: refuse it.
    if (errores.find("error") != std::string::npos) {
        r.error = EnEspanol(errores);
        return r;
    }
    r.error = Convierte(g, r);
    if (!r.error.empty()) r.grafo.reset();
    return r;
}

ResultadoDot LeeDot(const std::string& ruta) {
    ResultadoDot r;
    std::vector<std::uint8_t> bytes;
    try {
        plat::Archive fichero(ruta, plat::Archive::Mode::Load);
        // The size is tested before the buffer is allocated, so an oversized file costs no memory.
        if (fichero.Remaining() > kMayorFichero) {
            r.error = "«" + ruta + "» es demasiado grande para un grafo DOT (más de 64 MiB).";
            return r;
        }
        bytes.resize(fichero.Remaining());
        if (!bytes.empty()) fichero.Read(bytes.data(), bytes.size());
    } catch (const plat::ArchiveError& e) {
        r.error = e.what();
        return r;
    }
    // Replaces the whole result. An error found in the text then gets the path in front and a
    // final full stop if it lacks one.
    r = LeeDotTexto(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!r.error.empty())
        r.error = "«" + ruta + "»: " + r.error + (r.error.back() == '.' ? "" : ".");
    return r;
}

std::string EscribeDotTexto(const TGrafo& grafo, const ColoresDot& colores) {
    std::lock_guard<std::mutex> cerrojo(Cerrojo());
    // Sends the output to Pon. The null first entry is the read callback, which writing does not
    // use.
    Agiodisc_t io = {nullptr, Pon, Vacia};
    // Memory and identifier handling stay cgraph's own. Both structures are declared before
    // cierre, so they still exist when the graph is closed.
    Agdisc_t disciplina = {&AgMemDisc, &AgIdDisc, &io};
    Agraph_t* g = agopen(C("vebrin"), Agdirected, &disciplina);
    Cierra cierre{g};
    agattr(g, AGRAPH, C("vebrin"), C("1"));
    agattr(g, AGRAPH, C("ordenacion"), C(Texto(grafo.ordenacion).c_str()));
    agattr(g, AGRAPH, C("colorcpu"), C(plat::FormatHex(colores.cpu).c_str()));
    agattr(g, AGRAPH, C("colorcputapi"), C(plat::FormatHex(colores.cputapi).c_str()));
    agattr(g, AGRAPH, C("colortapi"), C(plat::FormatHex(colores.tapi).c_str()));
    const char* campos[] = {"label",         "nombre",        "tipo",    "tmin",        "tmax",
                            "interrumpible", "tinterrupcion", "lectura", "descripcion", "funcion",
                            "pos",           "radio",         "numero"};
    // agset works only on declared attributes, so each one is declared with an empty default
    // first. cgraph leaves out values equal to the default, which is why Convierte reads a missing
    // field of an own file as empty.
    for (const char* c : campos) agattr(g, AGNODE, C(c), C(""));
    agattr(g, AGEDGE, C("coste"), C(""));
    agattr(g, AGEDGE, C("orden"), C(""));
    std::vector<Agnode_t*> nodos;
    for (int i = 0; i < grafo.Nodos(); ++i) {
        const TNodo& n = grafo.Nodo(i);
        const TNodo::TData& d = n.Valor();
        // The DOT name is the position plus one, not the task's name: two tasks may share a name,
        // and agnode would return the same node for both.
        Agnode_t* v = agnode(g, C(Texto(i + 1).c_str()), 1);
        nodos.push_back(v);
        // The label falls back to the node's number so that a drawing shows something, while
        // "nombre" keeps the real, possibly empty, name for reading back.
        const std::pair<const char*, std::string> valores[] = {
            {"label", d.nombre.empty() ? Texto(i + 1) : d.nombre},
            {"nombre", d.nombre},
            {"tipo", d.tipo},
            {"tmin", Texto(d.tmin)},
            {"tmax", Texto(d.tmax)},
            {"interrumpible", Texto(d.interrumpible)},
            {"tinterrupcion", Texto(d.tinterrupcion)},
            {"lectura", Real(d.lectura)},
            {"descripcion", d.descripcion},
            {"funcion", Funcion(d.funcion)},
            {"pos", Texto(n.Punto().x) + "," + Texto(n.Punto().y)},
            {"radio", Texto(n.radio)},
            {"numero", Texto(n.numero)}};
        for (const auto& [campo, valor] : valores) agset(v, C(campo), C(valor.c_str()));
    }
    for (int k = 0; k < grafo.Aristas(); ++k) {
        const TArista& a = grafo.Arista(k);
        // The ends of a sound graph are nodes; the others cannot be written.
        if (a.origen < 0 || a.origen >= grafo.Nodos() || a.destino < 0 ||
            a.destino >= grafo.Nodos())
            continue;
        Agedge_t* e = agedge(g, nodos[static_cast<std::size_t>(a.origen)],
                             nodos[static_cast<std::size_t>(a.destino)], nullptr, 1);
        agset(e, C("coste"), C(Texto(a.coste).c_str()));
        // Stores the position in the graph's own edge list, from which Convierte rebuilds the
        // order. Skipped edges leave gaps in these numbers, which do no harm because only their
        // order counts.
        agset(e, C("orden"), C(Texto(k).c_str()));
    }
    std::string texto;
    // The string's address reaches Pon as its canal argument, so the text builds up there piece by
    // piece.
    agwrite(g, &texto);
    return texto;
}
