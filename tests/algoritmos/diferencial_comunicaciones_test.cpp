// The communications scheduler against its former implementation on graphs
// made to need many communications: dense edges with costs, several
// processors, interruptible tasks; edges read as a file may give (cycles,
// self-loops, repeated edges, negative costs); small layered graphs like the
// benchmark's; wide sparse ones; and a second run on the same object. Besides the schedule
// files, totals and messages, every public member must agree at the end.
// VEBRIN_CORPUS graphs per kind (a tenth of them for the layered ones).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "algoritmos/planificadores/comunicaciones.h"
#include "espacio_temporal_comun.h"
#include "grafo/grafo.h"
#include "plataforma/archive.h"
#include "plataforma/texto.h"
#include "plataforma/ui.h"
#include "referencia/comunicaciones.h"

#ifndef VEBRIN_CORPUS
#define VEBRIN_CORPUS 20
#endif
#ifndef VEBRIN_PREFIJO
#define VEBRIN_PREFIJO Corto
#endif

namespace {

// A matrix as a caller sees it: its size and its elements.
struct Matriz {
    std::string nombre;
    int dimX = -1;
    int dimY = -1;
    std::vector<std::int32_t> datos;
    bool operator==(const Matriz&) const = default;
};

template <class M>
Matriz Toma(std::string nombre, const M* m) {
    Matriz r;
    r.nombre = std::move(nombre);
    if (m != nullptr) {
        r.dimX = m->dimX;
        r.dimY = m->dimY;
        r.datos.assign(m->datos.begin(), m->datos.end());
    }
    return r;
}

// What one run leaves.
struct Estado {
    int ejecuta = 0;
    int tiempo = 0;
    int nTareas = 0;
    int limites[2] = {0, 0};
    std::vector<std::uint8_t> texto;
    std::vector<std::uint8_t> binario;
    std::vector<std::string> mensajes;
    std::vector<Matriz> miembros;
};

template <class A>
void Miembros(const A& a, Estado& e) {
    e.limites[0] = a.limiteCPU;
    e.limites[1] = a.limiteTAPI;
    e.miembros = {
        Toma("finTemprano", &a.finTemprano),
        Toma("duracionRestante", &a.duracionRestante),
        Toma("inicioTemprano", &a.inicioTemprano),
        Toma("pendiente", &a.pendiente),
        Toma("preparada", &a.preparada),
        Toma("tareaProcesador", &a.tareaProcesador),
        Toma("retraso", &a.retraso),
        Toma("adicional", &a.adicional),
        Toma("registro", &a.registro),
        Toma("registroProcesadores", &a.registroProcesadores),
        Toma("tipoTarea", &a.tipoTarea),
        Toma("interrumpibleTarea", &a.interrumpibleTarea),
        Toma("costeProcesador", &a.costeProcesador),
        Toma("procesadorPredecesor", &a.procesadorPredecesor),
        Toma("interrumpida", &a.interrumpida),
        Toma("matriz", a.matriz.get()),
        Toma("cierre", a.cierre.get()),
        Toma("tabla", a.tabla.get()),
        Toma("nPredecesores", a.nPredecesores.get()),
        Toma("nSucesores", a.nSucesores.get()),
    };
}

// One graph, its processors and option.
struct Caso {
    std::vector<TNodo> nodos;
    std::vector<TArista> aristas;
    int opcion = 1;
    int cpus = 1;
    int tapis = 1;
    int ejecuciones = 1;
};

TNodo Nodo(std::mt19937& rng, int minimo, int maximo) {
    auto uno = [&rng](int a, int b) { return a + static_cast<int>(rng() % (b - a + 1)); };
    static const char* const tipos[] = {"CPU", "TAPI", "CPU/TAPI"};
    TNodo::TData d;
    d.tipo = tipos[uno(0, 2)];
    d.tmax = uno(minimo, maximo);
    d.tmin = uno(minimo, d.tmax);
    d.interrumpible = uno(0, 3) > 0 ? 1 : 0;
    d.nombre = "T" + plat::FormatInt(uno(1, 999));
    return TNodo(d);
}

// Many edges between lower and higher numbers (shuffled now and then), of
// costs up to 9; now and then no task or one, or more than 64 processors.
Caso Densos(unsigned semilla) {
    std::mt19937 rng(semilla);
    auto uno = [&rng](int a, int b) { return a + static_cast<int>(rng() % (b - a + 1)); };
    Caso c;
    const int n = semilla % 23 == 0 ? static_cast<int>(semilla % 2) : uno(2, 40);
    for (int i = 0; i < n; ++i) c.nodos.push_back(Nodo(rng, uno(0, 1), 8));
    std::vector<int> nombre(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) nombre[static_cast<std::size_t>(i)] = i;
    if (uno(0, 2) == 0) std::shuffle(nombre.begin(), nombre.end(), rng);
    const int densidad = uno(2, 8);
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            if (uno(0, 9) >= densidad) continue;
            TArista e(nombre[static_cast<std::size_t>(a)], nombre[static_cast<std::size_t>(b)]);
            e.coste = uno(0, 9);
            c.aristas.push_back(e);
        }
    }
    c.opcion = uno(0, 1);
    c.cpus = uno(1, 4);
    c.tapis = uno(1, 4);
    if (semilla % 11 == 0) {
        c.cpus = uno(30, 40);
        c.tapis = uno(30, 40);
    }
    return c;
}

// Edges as a file may hold them: besides edges from lower to higher
// numbers, a few in any direction, self-loops, repeated pairs, negative costs.
Caso Ciclos(unsigned semilla) {
    std::mt19937 rng(semilla);
    auto uno = [&rng](int a, int b) { return a + static_cast<int>(rng() % (b - a + 1)); };
    Caso c;
    const int n = uno(2, 24);
    for (int i = 0; i < n; ++i) c.nodos.push_back(Nodo(rng, 1, 6));
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            if (uno(0, 9) >= 3) continue;
            TArista e(a, b);
            e.coste = uno(-1, 7);
            c.aristas.push_back(e);
        }
    }
    for (int k = uno(1, 3); k > 0; --k) {
        TArista e(uno(0, n - 1), uno(0, n - 1));
        e.coste = uno(-2, 7);
        c.aristas.push_back(e);
    }
    c.opcion = uno(0, 1);
    c.cpus = uno(1, 3);
    c.tapis = uno(1, 3);
    return c;
}

// Levels of about sqrt(n) tasks, one or two edges from the level above.
Caso Capas(unsigned semilla) {
    std::mt19937 rng(semilla);
    auto uno = [&rng](int a, int b) { return a + static_cast<int>(rng() % (b - a + 1)); };
    Caso c;
    const int n = uno(30, 100);
    const int ancho = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
    for (int i = 0; i < n; ++i) c.nodos.push_back(Nodo(rng, 1, 20));
    for (int i = ancho; i < n; ++i) {
        const int arriba = (i / ancho - 1) * ancho;
        for (int k = uno(1, 2); k > 0; --k) {
            TArista e(arriba + uno(0, ancho - 1), i);
            e.coste = uno(0, 5);
            c.aristas.push_back(e);
        }
    }
    c.cpus = uno(1, 4);
    c.tapis = uno(1, 3);
    return c;
}

// Few edges between many tasks, as `vebrin-cli aleatorio` makes them: wide
// fronts of ready tasks, many of them below the same exit task.
Caso Anchos(unsigned semilla) {
    std::mt19937 rng(semilla);
    auto uno = [&rng](int a, int b) { return a + static_cast<int>(rng() % (b - a + 1)); };
    Caso c;
    const int n = uno(40, 90);
    for (int i = 0; i < n; ++i) c.nodos.push_back(Nodo(rng, 1, 10));
    for (int k = uno(n, 2 * n); k > 0; --k) {
        const int a = uno(0, n - 1);
        const int b = uno(0, n - 1);
        if (a == b) continue;
        TArista e(std::min(a, b), std::max(a, b));
        e.coste = uno(0, 5);
        c.aristas.push_back(e);
    }
    c.opcion = uno(0, 1);
    c.cpus = uno(1, 4);
    c.tapis = uno(1, 3);
    return c;
}

// Twice on the same object: the second run starts from the table of the first.
Caso DosVeces(unsigned semilla) {
    Caso c = Densos(semilla);
    c.ejecuciones = 2;
    return c;
}

// With a limit on the choices (through a derived class), or as the class
// itself, which takes its own shortcuts.
template <class A>
std::vector<Estado> Corre(const Caso& c, bool conTope = true) {
    plat::ScriptedUi ui;
    plat::ScopedUi instalada(ui);
    TGrafo g;
    g.Reemplaza(c.nodos, c.aristas);
    std::unique_ptr<A> propia;
    if (!conTope) propia = std::make_unique<A>(c.opcion, &g);
    prueba::ComunicacionesConTope<A> topada(c.opcion, &g);
    A& alg = conTope ? topada : *propia;
    alg.CPU(c.cpus);
    alg.TAPI(c.tapis);
    alg.CrearTabla();
    std::vector<Estado> estados;
    for (int k = 0; k < c.ejecuciones; ++k) {
        Estado e;
        try {
            e.ejecuta = alg.Ejecuta();
        } catch (const prueba::SinFin&) {
            e.ejecuta = -1;
        }
        e.tiempo = alg.tiempo;
        e.nTareas = alg.nTareas;
        {
            plat::Archive ar(e.texto, plat::Archive::Mode::Store, "plan.txt");
            alg.Serialize(ar);
        }
        {
            plat::Archive ar(e.binario, plat::Archive::Mode::Store, "plan.vpl");
            alg.Serialize(ar);
        }
        for (const auto& m : ui.messages) e.mensajes.push_back(m.text);
        Miembros(alg, e);
        estados.push_back(std::move(e));
    }
    return estados;
}

struct Clase {
    const char* nombre;
    Caso (*genera)(unsigned);
    int casos;  // per VEBRIN_CORPUS
    int divisor;
};

const Clase kClases[] = {
    {"densos", Densos, 1, 1},  {"ciclos", Ciclos, 1, 1},      {"capas", Capas, 1, 10},
    {"anchos", Anchos, 1, 10}, {"dos_veces", DosVeces, 1, 2},
};

class DiferencialComunicaciones : public ::testing::TestWithParam<Clase> {};

TEST_P(DiferencialComunicaciones, MismoEstado) {
    const Clase& clase = GetParam();
    const int casos = std::max(2, VEBRIN_CORPUS * clase.casos / clase.divisor);
    int planes = 0;
    int comunicaciones = 0;
    int ciclicos = 0;
    for (int n = 0; n < casos; ++n) {
        const Caso c = clase.genera(static_cast<unsigned>(n) * 7919u + 17u);
        {
            TGrafo g;
            g.Reemplaza(c.nodos, c.aristas);
            ciclicos += g.Incoherencia().empty() ? 0 : 1;
        }
        const auto antes = Corre<referencia::CAlgoritmoComunicaciones>(c);
        const auto ahora = Corre<CAlgoritmoComunicaciones>(c);
        // The class itself, when the former one ended within the limit.
        const bool termina = std::none_of(antes.begin(), antes.end(),
                                          [](const Estado& e) { return e.ejecuta == -1; });
        const auto propia = termina ? Corre<CAlgoritmoComunicaciones>(c, false) : antes;
        ASSERT_EQ(antes.size(), ahora.size());
        ASSERT_EQ(antes.size(), propia.size());
        for (std::size_t k = 0; k < 2 * antes.size(); ++k) {
            const Estado& a = antes[k % antes.size()];
            const Estado& b = k < antes.size() ? ahora[k] : propia[k - antes.size()];
            const std::string donde = std::string(clase.nombre) + " caso " + std::to_string(n) +
                                      " ejecución " + std::to_string(k % antes.size() + 1) +
                                      (k < antes.size() ? "" : " (la clase misma)");
            EXPECT_EQ(a.ejecuta, b.ejecuta) << donde;
            EXPECT_EQ(a.tiempo, b.tiempo) << donde;
            EXPECT_EQ(a.nTareas, b.nTareas) << donde;
            EXPECT_EQ(a.limites[0], b.limites[0]) << donde;
            EXPECT_EQ(a.limites[1], b.limites[1]) << donde;
            EXPECT_EQ(a.mensajes, b.mensajes) << donde;
            EXPECT_TRUE(a.texto == b.texto)
                << donde << "\nantes:\n"
                << std::string(a.texto.begin(), a.texto.end()) << "\nahora:\n"
                << std::string(b.texto.begin(), b.texto.end());
            EXPECT_TRUE(a.binario == b.binario) << donde;
            ASSERT_EQ(a.miembros.size(), b.miembros.size());
            for (std::size_t m = 0; m < a.miembros.size(); ++m) {
                const Matriz& x = a.miembros[m];
                const Matriz& y = b.miembros[m];
                EXPECT_EQ(x.dimX, y.dimX) << donde << ": " << x.nombre;
                EXPECT_EQ(x.dimY, y.dimY) << donde << ": " << x.nombre;
                EXPECT_TRUE(x.datos == y.datos) << donde << ": " << x.nombre;
            }
            if (::testing::Test::HasFailure()) return;
            if (k >= antes.size()) continue;
            planes += a.ejecuta == 1 ? 1 : 0;
            comunicaciones += a.nTareas - static_cast<int>(c.nodos.size());
        }
    }
    // The corpus gives schedules, and communications in them.
    EXPECT_GT(planes, casos / 2);
    EXPECT_GT(comunicaciones, casos / 4);
    // Those read as a file have cycles and self-loops now and then.
    if (clase.genera == Ciclos) {
        EXPECT_GT(ciclicos, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(VEBRIN_PREFIJO, DiferencialComunicaciones, ::testing::ValuesIn(kClases),
                         [](const ::testing::TestParamInfo<Clase>& i) {
                             return std::string(i.param.nombre);
                         });

}  // namespace
