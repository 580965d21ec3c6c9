/*
 * Composes one large task graph from subgraphs stored in a database and writes it to a document
 * file. InicializaGrafo opens the database and creates an empty result, each AnadirSubGrafo call
 * appends one operator, split into parts by size, and FinalizaGrafo lays the graph out and writes
 * it. An operator leaves pending links for its consumers, which are turned into edges when the
 * consumer is added, so producers must be added before their consumers. All calls share a single
 * state; a failure while adding or writing discards the composition but keeps the error text for
 * ObtenerError.
 */
#include "union/composicion.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "grafo/dialogos.h"
#include "grafo/grafo.h"
#include "plataforma/archive.h"
#include "plataforma/texto.h"
#include "plataforma/ui.h"
#include "union/almacen.h"
#include "union/cabecera.h"
#include "union/error_union.h"
#include "union/lectura_grafo.h"
#include "union/textos.h"

namespace {

// A pending link from the last node of a producer's part to a consumer not yet
// added.
struct EnlaceHijo {
    // hijo is the consumer's id, while nodoPadre is a node index in the result graph. desde and
    // hasta bound, both included, the slice of 1..kRangoTiempo that the producer's part covers.
    int hijo = -1;
    int nodoPadre = -1;
    int desde = -1;
    int hasta = -1;
};

// The result graph. Parts are appended as Pegar appends them, without its
// per-edge search: a part only gains edges from older nodes, so no cycle can
// arise, and the levels are computed once, before the layout.
class GrafoComposicion : public TGrafo {
  public:
    // Node i of the part becomes node base + i, and edge ends move by the same amount: appended to
    // a graph of 10 nodes, the edge 0 to 2 becomes 10 to 12. Existing nodes keep their indices,
    // which the pending links in listaHijos rely on.
    void AnadeParte(const TGrafo& g) {
        const int base = Nodos();
        for (int i = 0; i < g.Nodos(); ++i) {
            nodos.push_back(g.Nodo(i));
            nodos.back().numero = base + i;
        }
        for (int k = 0; k < g.Aristas(); ++k) {
            aristas.push_back(g.Arista(k));
            aristas.back().origen += base;
            aristas.back().destino += base;
        }
    }
    // An edge as Add(a, 1.0, coste) adds it between an older and a newer node.
    void AnadeArista(int origen, int destino, int coste) {
        // A negative cost means that the user is asked, once for each edge added; leaving the
        // dialog without OK gives cost 0.
        if (coste < 0) {
            DialogoTiempos dialogo;
            coste = dialogo.DoModal() == plat::Answer::Ok ? dialogo.tiempo : 0;
        }
        TArista a(origen, destino);
        a.coste = coste;
        // Nothing here looks for an equal edge, so the caller has to keep duplicates out, as Anade
        // does with its set of direct producers.
        aristas.push_back(a);
    }
    void Niveles() { ReordenaNiveles(); }
};

// The composition in progress. It exists while both grafoResultado and lecturaGrafo are set;
// Abortar ends it by releasing them together with the links.
struct Estado {
    std::unique_ptr<GrafoComposicion> grafoResultado;
    std::unique_ptr<CLecturaGrafo> lecturaGrafo;
    std::vector<EnlaceHijo> listaHijos;
    // Indices into listaHijos by consumer id, in list order.
    std::unordered_map<int, std::vector<std::size_t>> porHijo;
    // Outlives the composition: Abortar leaves it alone, so the reason for a failure can still be
    // fetched afterwards.
    std::string textoError;
    std::string directorioTemporal;
    ParametrosComposicion parametros;
};

// Created on first use and shared by the whole process, so there is one composition at a time.
// Access to its members takes no lock; calls from several threads must be serialised by the
// caller.
Estado& E() {
    static Estado estado;
    return estado;
}

// A failure that ends the composition.
int FallaYAborta(const std::string& texto) {
    // The text is kept and shown first, then the state is dropped. Callers return this 0 directly,
    // and later adds fail until InicializaGrafo succeeds again.
    FallaUnion(texto);
    Abortar();
    return 0;
}

std::string Par(int tipoOPI, int funcionOPI) {
    return "tipo " + plat::FormatInt(tipoOPI) + ", función " + plat::FormatInt(funcionOPI);
}

std::string SinComposicion() {
    return "No hay ninguna composición en curso: falta InicializaGrafo.";
}

// The time range of part j of k: 1..kRangoTiempo split into k consecutive ranges.
int Desde(std::int64_t j, std::int64_t k) {
    // If the range were 100 and k were 3, the parts would cover 1..33, 34..66 and 67..100. Desde(j
    // + 1, k) is Hasta(j, k) + 1, so the ranges leave no gap and do not overlap. The product is
    // taken in 64 bits.
    return static_cast<int>((j * kRangoTiempo) / k + 1);
}
int Hasta(std::int64_t j, std::int64_t k) {
    return static_cast<int>(((j + 1) * kRangoTiempo) / k);
}

// The first of the k parts whose range ends at or after v.
std::int64_t ParteDe(int v, std::int64_t k) {
    // Binary search, which works because Hasta grows with the part number; v must lie in
    // 1..kRangoTiempo. With a range of 100, k = 3 and v = 34, part 1 ends at 66 and stays a
    // candidate, part 0 ends at 33 and is dropped, so the result is 1.
    std::int64_t lo = 0, hi = k - 1;
    while (lo < hi) {
        const std::int64_t mitad = lo + (hi - lo) / 2;
        if (Hasta(mitad, k) >= v)
            hi = mitad;
        else
            lo = mitad + 1;
    }
    return lo;
}

// The task record of the inserted transfer node.
TGrafo GrafoCPUTAPI(int tmin, int tmax) {
    // Gives a graph of exactly one node, so AnadeParte can append it like any part and its index
    // is the node count from just before.
    TNodo::TData d;
    d.nombre = "CPU/TAPI";
    d.descripcion = "Created by Tresol 2";
    d.tipo = "CPU/TAPI";
    d.lectura = 50.0f;
    d.tmin = tmin;
    d.tmax = tmax;
    d.tinterrupcion = 10;
    d.interrumpible = 0;
    TGrafo g;
    TNodo n(d);
    g.Add(n, 1.0, 750);
    return g;
}

// Multiplies every node's times by f; the first task whose time leaves the
// 32-bit range gives its description and nothing changes.
std::string EscalarTiempos(TGrafo& g, int f) {
    // This first pass only checks, in 64 bits, where the product of two 32-bit values cannot
    // overflow. A time of 3000000 with factor 1000 gives 3000000000, above 2147483647, and is
    // refused.
    for (int i = 0; i < g.Nodos(); ++i) {
        const TNodo::TData& d = g.Datos(i);
        for (std::int64_t t : {std::int64_t{d.tmin}, std::int64_t{d.tmax}}) {
            const std::int64_t v = t * f;
            if (v < INT32_MIN || v > INT32_MAX)
                return "el tiempo " + plat::FormatInt(t) + " de la tarea " +
                       plat::FormatInt(i + 1) + " multiplicado por " + plat::FormatInt(f) +
                       " sale del rango de 32 bits";
        }
    }
    // Reached when every product fits, so the 32-bit multiplications below cannot overflow and a
    // graph is never left partly scaled.
    for (int i = 0; i < g.Nodos(); ++i) {
        TNodo::TData d = g.Datos(i);
        d.tmin *= f;
        d.tmax *= f;
        g.DatosNuevos(i, d);
    }
    return "";
}

// Works in two stages: up to the sort it reads the shared state and prepares local copies, and the
// loop over the parts then changes the result. A link to an id that was added earlier stays
// pending. Links are not removed once used, so adding the same id again connects it to the same
// producers again.
int Anade(int id, int tipoOPI, int funcionOPI, unsigned long tamano, int** hijos, int numHijos,
          const std::string& prefijo) {
    Estado& e = E();
    // With no composition there is nothing to discard, so this failure reports without calling
    // Abortar.
    if (!e.grafoResultado || !e.lecturaGrafo) return FallaUnion(SinComposicion());
    const std::string par = Par(tipoOPI, funcionOPI);

    // The consumer lists, checked before anything changes.
    std::vector<int> consumidores;
    // A null array is accepted when numHijos is 0, which is how an operator without consumers is
    // given.
    if (numHijos < 0 || (numHijos > 0 && !hijos))
        return FallaYAborta("La lista de hijos del OPI " + par + " es incorrecta.");
    for (int i = 0; i < numHijos; ++i) {
        const int* lista = hijos[i];
        if (!lista || lista[0] < 0)
            return FallaYAborta("La lista de hijos " + plat::FormatInt(i + 1) + " del OPI " + par +
                                " es incorrecta.");
        // lista[0] holds the number of consumers and their ids sit at the odd positions: for two
        // consumers, lista[1] and lista[3] are read and the values between them are skipped. The
        // limit is tested before each id is taken, so an excessive count stops early.
        for (int j = 0; j < lista[0]; ++j) {
            if (consumidores.size() >= static_cast<std::size_t>(kMaxEnlaces))
                return FallaYAborta(textos::Texto(textos::kNoAmpliaHijos));
            consumidores.push_back(lista[1 + 2 * j]);
        }
    }

    // 1, 2: the stored subgraph.
    std::optional<FilaGrafo> fila = e.lecturaGrafo->Busca(tipoOPI, funcionOPI);
    if (!fila) {
        // No row was returned; the reader's last failure tells a pair that is absent from a row
        // that cannot be used and from trouble with the database itself.
        switch (e.lecturaGrafo->Ultimo()) {
            case CLecturaGrafo::Fallo::Ninguno:
                return FallaYAborta(textos::Texto(textos::kNoEncuentraOPI) + par);
            case CLecturaGrafo::Fallo::Fila:
                return FallaYAborta("La fila del OPI " + par + " en la BD no se puede usar: " +
                                    e.lecturaGrafo->Motivo() + ".");
            default:
                return FallaYAborta(textos::Texto(textos::kNoAccedeBD) + e.lecturaGrafo->Ruta() +
                                    "\nMotivo: " + e.lecturaGrafo->Motivo() + ".");
        }
    }
    GrafoGuardado leido = LeeGrafoGuardado(fila->grafo);
    // Past this check the graph has at least one task, which the later use of node 0 and of the
    // part's last node depends on.
    if (!leido.grafo)
        return FallaYAborta("El grafo guardado para el OPI " + par + " no se puede usar:\n" +
                            leido.motivo);
    TGrafo& g = *leido.grafo;

    // 3: descriptions.
    for (int i = 0; i < g.Nodos(); ++i) {
        // Done on the single loaded copy before it is split, so all parts carry the prefix.
        TNodo::TData d = g.Datos(i);
        d.descripcion = prefijo + ": " + d.descripcion;
        g.DatosNuevos(i, d);
    }

    // 4: parts. An instance always gives at least one part, also for size 0.
    if (tamano > static_cast<unsigned long>(INT32_MAX))
        return FallaYAborta("El tamaño " + plat::FormatInt(static_cast<std::int64_t>(tamano)) +
                            " del OPI " + par + " sale del rango de 32 bits (máximo " +
                            plat::FormatInt(INT32_MAX) + ").");
    const std::int32_t t = static_cast<std::int32_t>(tamano);
    std::int64_t k = 1;
    // The size divided by the stored part size, rounded up: 1000 with parts of 400 gives 999 / 400
    // + 1 = 3, and 800 gives 2. The lower bound of 1 matters for size 0 with a part size of 1,
    // where the formula gives 0.
    if (fila->divisible && fila->tamano > 0)
        k = std::max<std::int64_t>(1, (std::int64_t{t} - 1) / fila->tamano + 1);
    if (k > kMaxPartes)
        return FallaYAborta("El OPI " + par + " de tamaño " + plat::FormatInt(t) +
                            " se dividiría en " + plat::FormatInt(k) + " partes; el máximo es " +
                            plat::FormatInt(kMaxPartes) + ".");

    // 5, 6: the transfer node and the time scaling.
    TGrafo cputapi = GrafoCPUTAPI(e.parametros.tminCPUTAPI, e.parametros.tmaxCPUTAPI);
    if (t != 0) {
        // Whole units in one part, with both divisions rounding down: size 1000 in 3 parts with
        // unit 100 gives 333 / 100 = 3, so times are tripled. Factors 0 and 1 leave the times as
        // stored. InicializaGrafo refuses a unit that is not positive, so the divisor cannot be
        // zero.
        const int f = static_cast<int>((t / k) / e.parametros.unidad);
        if (f > 1) {
            std::string motivo = EscalarTiempos(g, f);
            if (motivo.empty()) {
                // The transfer task is scaled by the same factor as the subgraph, even if no link
                // turns out to need it.
                motivo = EscalarTiempos(cputapi, f);
                if (!motivo.empty()) motivo = "en la tarea de transferencia CPU/TAPI, " + motivo;
            }
            if (!motivo.empty())
                return FallaYAborta("No se pueden escalar los tiempos del OPI " + par + ": " +
                                    motivo + ".");
        }
    }

    // Duplicate edges inside the subgraph are refused once, as Pegar refuses them.
    TGrafo parte;
    parte.Pegar(g);

    // 7: which pending links reach which part, in list order.
    GrafoComposicion& r = *e.grafoResultado;
    // Links enter a part at its first node and leave from its last one, so the type of node 0
    // decides about transfers and costs.
    const std::string& tf = parte.Datos(0).tipo;
    // Only the low byte counts: 1 turns insertion on, 256 does not.
    const bool transferir = (e.parametros.insertarCPUTAPI & 0xFF) != 0;
    // True for a link between a CPU and a TAPI node in either direction; a node of type "CPU/TAPI"
    // matches neither name and is linked directly. It is asked once while counting and again while
    // adding, and the answers agree because node types do not change in between.
    auto necesitaTransferencia = [&](int padre) {
        const std::string& tp = r.Datos(padre).tipo;
        return transferir && ((tp == "CPU" && tf == "TAPI") || (tp == "TAPI" && tf == "CPU"));
    };
    std::vector<std::pair<std::int64_t, std::size_t>> enlaces;  // (part, index in listaHijos)
    std::int64_t nuevasTareas = k * parte.Nodos();
    std::int64_t nuevasAristas = k * parte.Aristas();
    if (auto it = e.porHijo.find(id); it != e.porHijo.end()) {
        for (std::size_t indice : it->second) {
            const EnlaceHijo& l = e.listaHijos[indice];
            // A link reaches the consumer parts whose ranges overlap its own. With a range of 100,
            // a producer in 2 parts and a consumer in 3, the producer part covering 1..50 reaches
            // parts 0 and 1, and the one covering 51..100 reaches parts 1 and 2.
            const std::int64_t primera = ParteDe(l.desde, k), ultima = ParteDe(l.hasta, k);
            const std::int64_t n = ultima - primera + 1;
            const bool pasa = necesitaTransferencia(l.nodoPadre);
            // Each transfer costs one node and two edges, a direct link one edge. Repeated direct
            // links are counted too although they are skipped later, so the totals are upper
            // bounds.
            nuevasTareas += pasa ? n : 0;
            nuevasAristas += pasa ? 2 * n : n;
            // Stops before the list of links grows needlessly; one of the two limit checks below
            // is then certain to fail.
            if (nuevasTareas > kMaxTareas || nuevasAristas > kMaxAristas) break;
            for (std::int64_t j = primera; j <= ultima; ++j) enlaces.emplace_back(j, indice);
        }
    }
    if (r.Nodos() + nuevasTareas > kMaxTareas)
        return FallaYAborta("Con el OPI " + par + " el grafo resultado tendría más de " +
                            plat::FormatInt(kMaxTareas) + " tareas.");
    if (r.Aristas() + nuevasAristas > kMaxAristas)
        return FallaYAborta("Con el OPI " + par + " el grafo resultado tendría más de " +
                            plat::FormatInt(kMaxAristas) + " aristas.");
    // Each part leaves one pending link per listed consumer, so 3 parts with 2 consumers add 6.
    if (static_cast<std::int64_t>(e.listaHijos.size()) +
            k * static_cast<std::int64_t>(consumidores.size()) >
        kMaxEnlaces)
        return FallaYAborta(textos::Texto(textos::kNoAmpliaHijos));
    // Grouping by part lets the loop below walk the links once. The stable sort keeps list order
    // inside a part, which fixes the order of the transfer nodes and edges.
    std::stable_sort(enlaces.begin(), enlaces.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    // Nothing has changed so far; now every part goes in.
    std::size_t siguiente = 0;
    std::unordered_set<int> directos;
    for (std::int64_t j = 0; j < k; ++j) {
        const int desde = Desde(j, k), hasta = Hasta(j, k);
        const int primero = r.Nodos();
        r.AnadeParte(parte);
        // Taken before any transfer node is appended, since those raise the node count and the
        // pending links must start at the part's own last node.
        const int ultimo = r.Nodos() - 1;
        // Direct edges can repeat only within one part, because the next part has another first
        // node.
        directos.clear();
        for (; siguiente < enlaces.size() && enlaces[siguiente].first == j; ++siguiente) {
            const int p = e.listaHijos[enlaces[siguiente].second].nodoPadre;
            if (necesitaTransferencia(p)) {
                const int n = r.Nodos();
                // Every link that needs a transfer gets a node of its own, giving the path p, n,
                // primero.
                r.AnadeParte(cputapi);
                r.AnadeArista(p, n, e.parametros.costeDistinto);
                r.AnadeArista(n, primero, e.parametros.costeDistinto);
            } else if (!directos.insert(p).second) {
                // Happens when the producer listed this consumer more than once. The repeated edge
                // is skipped after the message and the composition goes on.
                plat::Message("Arista ya existente.");
            } else {
                const ParametrosComposicion& q = e.parametros;
                r.AnadeArista(p, primero, r.Datos(p).tipo == tf ? q.costeIgual : q.costeDistinto);
            }
        }
        for (int hijo : consumidores) {
            // The size before the push is the index that the new link is about to get, so this
            // line has to come first.
            e.porHijo[hijo].push_back(e.listaHijos.size());
            e.listaHijos.push_back(EnlaceHijo{hijo, ultimo, desde, hasta});
        }
    }
    return 1;
}

int Finaliza(const std::string& fichero) {
    Estado& e = E();
    if (!e.grafoResultado) return FallaUnion(SinComposicion());
    GrafoComposicion& r = *e.grafoResultado;
    // Adding parts leaves the levels uncomputed, so they are set here, before the vertical layout
    // and the write.
    r.Niveles();
    r.ReordenaVertical();
    try {
        plat::Archive ar(fichero, plat::Archive::Mode::Store);
        EscribeCabecera(ar);
        r.Serialize(ar);
        // Closed inside the try, so that an ArchiveError raised on closing is also reported as a
        // failed write.
        ar.Close();
    } catch (const plat::ArchiveError& error) {
        return FallaYAborta(textos::Texto(textos::kNoEscribeResultado) + fichero +
                            "\nMotivo: " + error.what());
    }
    // Success ends the composition as well: the result is released, and a new one needs
    // InicializaGrafo.
    Abortar();
    return 1;
}

}  // namespace

// Keeps the text in place of any earlier one and shows it. The composition is left as it is, so a
// failed GuardaGrafo does not disturb one in progress.
int FallaUnion(const std::string& texto) {
    E().textoError = texto;
    plat::Message(texto);
    return 0;
}

int InicializaGrafo(const std::string& baseDatos, const std::string& directorioTemporal,
                    int costeDistinto, int costeIgual, int insertarCPUTAPI, int tminCPUTAPI,
                    int tmaxCPUTAPI, int unidad) {
    Estado& e = E();
    e.parametros = {costeDistinto, costeIgual, insertarCPUTAPI, tminCPUTAPI, tmaxCPUTAPI, unidad};
    e.directorioTemporal = directorioTemporal;
    // The previous composition is dropped before the arguments are checked, so a refused call
    // leaves none in progress.
    Abortar();
    if (unidad <= 0)
        return FallaUnion("La unidad de tamaño debe ser positiva (vale " + plat::FormatInt(unidad) +
                          ").");
    try {
        auto bd = std::make_unique<CLecturaGrafo>(baseDatos);
        if (!bd->Abre(CLecturaGrafo::Modo::Lectura)) {
            const textos::Id id = bd->Ultimo() == CLecturaGrafo::Fallo::Apertura
                                      ? textos::kNoAbreBaseDatos
                                      : textos::kNoAccedeBD;
            return FallaUnion(textos::Texto(id) + baseDatos + "\nMotivo: " + bd->Motivo() + ".");
        }
        // The reader enters the shared state once it is open, so a database that cannot be opened
        // leaves the state empty.
        e.lecturaGrafo = std::move(bd);
        e.grafoResultado = std::make_unique<GrafoComposicion>();
    } catch (const std::bad_alloc&) {
        // Memory may run out after the reader was stored, so Abortar is needed to release it.
        return FallaYAborta(textos::Texto(textos::kNoCreaResultado));
    }
    return 1;
}

int InicializaGrafo(const std::string& baseDatos, const ParametrosComposicion& p) {
    return InicializaGrafo(baseDatos, "", p.costeDistinto, p.costeIgual, p.insertarCPUTAPI,
                           p.tminCPUTAPI, p.tmaxCPUTAPI, p.unidad);
}

int AnadirSubGrafo(int id, int tipoOPI, int funcionOPI, unsigned long tamano, int** hijos,
                   int numHijos, const std::string& prefijo) {
    try {
        return Anade(id, tipoOPI, funcionOPI, tamano, hijos, numHijos, prefijo);
    } catch (const std::bad_alloc&) {
        // Memory can run out halfway through appending parts; the whole composition is discarded,
        // so no partly added operator remains.
        return FallaYAborta("No hay memoria suficiente para añadir el OPI " +
                            Par(tipoOPI, funcionOPI) + ".");
    }
}

int AnadirSubGrafo(const OperadorComposicion& o) {
    // Each consumer list as the array form takes it: {n, id1, 0, id2, 0, ...}.
    std::vector<std::vector<int>> listas;
    std::vector<int*> punteros;
    try {
        for (const auto& h : o.hijos) {
            std::vector<int> l{static_cast<int>(h.size())};
            for (int c : h) l.insert(l.end(), {c, 0});
            listas.push_back(std::move(l));
        }
        // The pointers refer to the buffers owned by listas, so they are taken once it is
        // complete, and listas has to live until the call below returns.
        for (auto& l : listas) punteros.push_back(l.data());
    } catch (const std::bad_alloc&) {
        return FallaYAborta("No hay memoria suficiente para añadir el OPI " +
                            Par(o.tipo, o.funcion) + ".");
    }
    return AnadirSubGrafo(o.id, o.tipo, o.funcion, o.tamano, punteros.data(),
                          static_cast<int>(punteros.size()), o.prefijo);
}

int FinalizaGrafo(const std::string& fichero) {
    try {
        return Finaliza(fichero);
    } catch (const std::bad_alloc&) {
        return FallaYAborta(textos::Texto(textos::kNoEscribeResultado) + fichero +
                            "\nMotivo: no hay memoria suficiente.");
    }
}

int ObtenerError(std::string& texto) {
    // Hands the text over and leaves none behind; the explicit clear is needed because a
    // moved-from string has no guaranteed content. Without an error the caller gets an empty text,
    // and the result is still 1.
    texto = std::move(E().textoError);
    E().textoError.clear();
    return 1;
}

extern "C" int Abortar(void) {
    // Can be called with nothing in progress. porHijo holds indices into listaHijos, so both must
    // be emptied together. The error text and the parameters stay.
    Estado& e = E();
    e.grafoResultado.reset();
    e.lecturaGrafo.reset();
    e.listaHijos.clear();
    e.listaHijos.shrink_to_fit();
    e.porHijo.clear();
    return 1;
}

const TGrafo* GrafoResultado() {
    // The graph stays owned by the composition. The pointer is null when none is in progress, and
    // it dangles after FinalizaGrafo, Abortar, a failed add or a new InicializaGrafo.
    return E().grafoResultado.get();
}
