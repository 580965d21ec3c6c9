/*
 * Turns a described case into the graph and assignment table a scheduler needs, then reads the
 * finished schedule back as text or as a list of broken rules. Tasks are numbered from 0 in edges,
 * table rows and intervals, while the table's processor numbers start at 1. Random cases come from
 * a seed alone, so a failing seed can be run again.
 */
#include "algoritmo1_comun.h"

#include <algorithm>
#include <random>
#include <utility>

#include "algoritmos/base/verificador.h"
#include "grafo/arista.h"
#include "grafo/nodo.h"
#include "plataforma/texto.h"

namespace prueba {

namespace {

std::string Num(int v) {
    return plat::FormatInt(v);
}

// Returns pointers into the processor, so it must stay unchanged while they are used. Intervals
// with equal starts keep their stored order.
std::vector<const CIntervalo*> PorInicio(const CProcesador& p) {
    std::vector<const CIntervalo*> v;
    for (int i = 0; i < p.NIntervalos(); ++i) v.push_back(p.Intervalo(i));
    std::stable_sort(v.begin(), v.end(), [](const CIntervalo* a, const CIntervalo* b) {
        return a->inicio < b->inicio;
    });
    return v;
}

}  // namespace

std::unique_ptr<TGrafo> CreaGrafo(const Caso& c) {
    auto g = std::make_unique<TGrafo>();
    for (std::size_t i = 0; i < c.tareas.size(); ++i) {
        const Tarea& t = c.tareas[i];
        TNodo::TData d;
        d.nombre = "T" + Num(static_cast<int>(i) + 1);
        d.tipo = t.tipo;
        d.tmax = t.tmax;
        // A negative minimum means the same as the maximum: tmax 5 with tmin -1 gives 5 for both.
        d.tmin = t.tmin < 0 ? t.tmax : t.tmin;
        d.interrumpible = t.interrumpible;
        TNodo n(d);
        g->Add(n, 1.0, 30);
    }
    // Edges name their ends by task index, so the nodes have to be in the graph first.
    for (const auto& [o, d] : c.aristas) {
        TArista a(o, d);
        g->Add(a, 1.0, 0);
    }
    return g;
}

TMatrizInt CreaTabla(const Caso& c) {
    TMatrizInt t(static_cast<int>(c.tareas.size()), 2);
    for (std::size_t i = 0; i < c.tareas.size(); ++i) {
        const Tarea& x = c.tareas[i];
        const int k = static_cast<int>(i);
        // -1 marks a processor class the task does not use. A CPU task on processor 2 gives the
        // row (2, -1); a CPU/TAPI task fills both columns.
        t(k, 0) = x.tipo == "TAPI" ? -1 : x.cpu;
        t(k, 1) = x.tipo == "CPU" ? -1 : x.tapi;
    }
    return t;
}

void Prepara(CAlgoritmo& alg, TGrafo& g, const Caso& c) {
    alg.Grafo(&g);
    alg.CPU(c.cpus);
    alg.TAPI(c.tapis);
    alg.Tabla(CreaTabla(c));
}

std::string Plan(const CAlgoritmo& alg) {
    std::string s;
    for (int clase = 0; clase < 2; ++clase) {
        const int n = static_cast<int>(clase == 0 ? alg.procCPU.size() : alg.procTAPI.size());
        for (int k = 0; k < n; ++k) {
            const CProcesador& p = clase == 0 ? alg.ProcesadorCPU(k) : alg.ProcesadorTAPI(k);
            // A processor without intervals still prints its heading, so an idle one reads "T1:"
            // and the number of sections stays fixed.
            if (!s.empty()) s += " | ";
            s += (clase == 0 ? "C" : "T") + Num(k + 1) + ":";
            for (const CIntervalo* i : PorInicio(p)) {
                s += " " + Num(i->inicio) + "-" + Num(i->fin) + ":" + Num(i->proceso);
            }
        }
    }
    return s;
}

// Runs the general checker first and then appends two checks per processor: that the table assigns
// the task there, and that an uninterruptible task is in one piece.
std::vector<std::string> Faltas(const TGrafo& g, const CAlgoritmo& alg, bool tiempoMaximo) {
    OpcionesVerificacion op;
    op.tiempoMaximo = tiempoMaximo;
    std::vector<std::string> faltas = VerificaPlan(g, alg, op);
    const TMatrizInt* tabla = alg.Tabla();
    for (int clase = 0; clase < 2; ++clase) {
        const int n = static_cast<int>(clase == 0 ? alg.procCPU.size() : alg.procTAPI.size());
        for (int k = 0; k < n; ++k) {
            const CProcesador& p = clase == 0 ? alg.ProcesadorCPU(k) : alg.ProcesadorTAPI(k);
            const std::string nombre = (clase == 0 ? "CPU " : "TAPI ") + Num(k + 1);
            std::vector<int> vistas;
            for (const CIntervalo* i : PorInicio(p)) {
                const int t = i->proceso;
                const TMatrizInt& tab = *tabla;
                // The class index doubles as the table column. Since k + 1 is at least 1, a
                // CPU-only task found on a TAPI meets -1 and is reported too.
                if (tab(t, clase) != k + 1) {
                    faltas.push_back(nombre + ": tarea " + Num(t + 1) + " fuera de la tabla.");
                }
                // Two pieces count as a split even when they touch, and each piece after the first
                // adds its own fault.
                if (g.Datos(t).interrumpible == 0 &&
                    std::find(vistas.begin(), vistas.end(), t) != vistas.end()) {
                    faltas.push_back(nombre + ": tarea " + Num(t + 1) +
                                     " no interrumpible partida.");
                }
                vistas.push_back(t);
            }
        }
    }
    return faltas;
}

Caso CasoAleatorio(unsigned semilla, int maxTareas, int minimo, bool topologico) {
    std::mt19937 rng(semilla);
    // Both ends are included: uno(1, 3) adds a remainder of 0 to 2 to 1. Every call advances the
    // generator, so adding, removing or reordering draws changes the cases the seeds give.
    auto uno = [&rng](int a, int b) { return a + static_cast<int>(rng() % (b - a + 1)); };
    Caso c;
    const int n = uno(1, maxTareas);
    c.cpus = uno(1, 3);
    c.tapis = uno(1, 2);
    static const char* const tipos[] = {"CPU", "TAPI", "CPU/TAPI"};
    for (int i = 0; i < n; ++i) {
        Tarea t;
        t.tipo = tipos[uno(0, 2)];
        t.tmax = uno(minimo, 6);
        t.tmin = uno(minimo, t.tmax);
        t.interrumpible = uno(0, 1);
        // Drawn within the counts chosen above, so the table names only existing processors; both
        // are drawn whatever the type.
        t.cpu = uno(1, c.cpus);
        t.tapi = uno(1, c.tapis);
        c.tareas.push_back(t);
    }
    std::vector<int> nombre(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) nombre[static_cast<std::size_t>(i)] = i;
    // Shuffles the task numbers by swapping each place with one at or before it. With `topologico`
    // the loop never runs and the numbers stay in order.
    for (int i = n - 1; i > 0 && !topologico; --i) {
        std::swap(nombre[static_cast<std::size_t>(i)], nombre[static_cast<std::size_t>(uno(0, i))]);
    }
    const int densidad = uno(1, 6);  // tenths
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            // A density of 3 accepts draws 0, 1 and 2, about 30% of the pairs.
            if (uno(0, 9) < densidad) {
                // Edges run from an earlier place to a later one, so the graph has no cycle even
                // after the shuffle. With `nombre` {2, 0, 1}, places 0 and 1 give the edge 2 to 0.
                c.aristas.emplace_back(nombre[static_cast<std::size_t>(a)],
                                       nombre[static_cast<std::size_t>(b)]);
            }
        }
    }
    return c;
}

}  // namespace prueba
