/*
 * Checks writing a task graph as DOT text and reading it back, along with what the reader accepts
 * and refuses. A sample graph goes through EscribeDotTexto and LeeDotTexto and must produce the
 * same text when written again. Plain DOT texts must yield CPU tasks with default times and a
 * vertical layout, while faulty ones give a null grafo and a message in error. The remaining tests
 * repeat reads in sequence and on several threads, because one read must not affect another.
 */
#include "grafo/dot.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Three tasks of every kind of field, two edges.
TGrafo Muestra() {
    std::vector<TNodo> nodos(3);
    const char* tipos[] = {"CPU", "TAPI", "CPU/TAPI"};
    for (int i = 0; i < 3; ++i) {
        TNodo::TData& d = nodos[static_cast<std::size_t>(i)].Valor();
        // Quotes and a non-ASCII letter in the name must survive the quoting of DOT strings.
        d.nombre = i == 1 ? "Tarea con \"comillas\" y ñ" : "T" + std::to_string(i);
        d.tipo = tipos[i];
        d.tmin = 2 + i;
        d.tmax = 5 + i;
        d.interrumpible = i % 2;
        d.tinterrupcion = 3 * i;
        // Neither literal has an exact binary form, so the text must carry enough digits to
        // restore the same float; the comparison of Datos allows no tolerance.
        d.lectura = i == 2 ? 12.345f : 0.1f;
        d.descripcion = i == 0 ? "" : "línea uno\nlínea dos";
        if (i == 2) {
            d.funcion = TMatrizInt(2, 4);
            // Fills the matrix by rows with -3 to 4, so signs and cell order both count: k = 5
            // lands in row 1, column 1 with value 2.
            for (int k = 0; k < 8; ++k) d.funcion(k / 4, k % 4) = k - 3;
        }
        nodos[static_cast<std::size_t>(i)].Punto() = plat::Point{100 * i, -50 * i - 7};
        nodos[static_cast<std::size_t>(i)].Radio() = 30 + i;
        // Numbers start at 1 and so differ from the indices; a reader that renumbered from the
        // index would fail the round trip.
        nodos[static_cast<std::size_t>(i)].Numero() = i + 1;
    }
    // The edge to node 2 comes before the one to node 1, so a reader that sorted edges by
    // destination would be noticed.
    std::vector<TArista> aristas{TArista(0, 2), TArista(0, 1)};
    aristas[0].coste = 4;
    aristas[1].coste = 0;
    TGrafo g;
    g.ordenacion = 0;
    g.Reemplaza(nodos, aristas);
    return g;
}

TEST(Dot, IdaYVueltaExacta) {
    TGrafo g = Muestra();
    // The initialisers follow the order cpu, cputapi, tapi, as the checks below show.
    const ColoresDot colores{0x123456, 0xabcdef, 0x1};
    const std::string texto = EscribeDotTexto(g, colores);
    ResultadoDot r = LeeDotTexto(texto);
    // Has to be fatal: the next line dereferences grafo, which is null when a read fails.
    ASSERT_TRUE(r.error.empty()) << r.error << "\n" << texto;
    const TGrafo& h = *r.grafo;
    EXPECT_EQ(h.ordenacion, 0);
    EXPECT_EQ(r.colores.cpu, 0x123456u);
    EXPECT_EQ(r.colores.cputapi, 0xabcdefu);
    EXPECT_EQ(r.colores.tapi, 0x1u);
    ASSERT_EQ(h.Nodos(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(h.Datos(i) == g.Datos(i)) << i;
        EXPECT_EQ(h.Nodo(i).Punto().x, g.Nodo(i).Punto().x);
        EXPECT_EQ(h.Nodo(i).Punto().y, g.Nodo(i).Punto().y);
        EXPECT_EQ(h.Nodo(i).radio, g.Nodo(i).radio);
        EXPECT_EQ(h.Nodo(i).numero, g.Nodo(i).numero);
    }
    ASSERT_EQ(h.Aristas(), 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(h.Arista(k).origen, g.Arista(k).origen);
        EXPECT_EQ(h.Arista(k).destino, g.Arista(k).destino);
        EXPECT_EQ(h.Arista(k).coste, g.Arista(k).coste);
    }
    // Written again, the same text.
    EXPECT_EQ(EscribeDotTexto(h, r.colores), texto);
}

struct Ajeno {
    const char* nombre;
    const char* texto;
    // Expected duration of each task, used for both tmin and tmax; entries follow the order in
    // which nodes first appear in the text.
    std::vector<int> tiempos;
    std::vector<std::string> nombres;
    int aristas;
};

class DotAjeno : public testing::TestWithParam<Ajeno> {};

TEST_P(DotAjeno, TareasCpuDispuestasEnVertical) {
    const Ajeno& caso = GetParam();
    ResultadoDot r = LeeDotTexto(caso.texto);
    ASSERT_TRUE(r.error.empty()) << r.error;
    const TGrafo& g = *r.grafo;
    // Fatal because the loop below indexes tiempos and nombres by node.
    ASSERT_EQ(g.Nodos(), static_cast<int>(caso.tiempos.size()));
    EXPECT_EQ(g.Aristas(), caso.aristas);
    for (int i = 0; i < g.Nodos(); ++i) {
        EXPECT_EQ(g.Datos(i).tipo, "CPU");
        EXPECT_EQ(g.Datos(i).tmin, caso.tiempos[static_cast<std::size_t>(i)]);
        EXPECT_EQ(g.Datos(i).tmax, caso.tiempos[static_cast<std::size_t>(i)]);
        EXPECT_EQ(g.Datos(i).nombre, caso.nombres[static_cast<std::size_t>(i)]);
    }
    // Levels as rows from the top down: a successor lies lower.
    for (int k = 0; k < g.Aristas(); ++k)
        EXPECT_GT(g.Nodo(g.Arista(k).origen).Punto().y, g.Nodo(g.Arista(k).destino).Punto().y);
}

// A node without attributes takes time 1 and its identifier as name. A numeric label becomes the
// time, so y lasts 7 and keeps its name, while a textual one becomes the name; weight 2.6 gives 3,
// not 2. With tmax alone, tmin takes the same value.
INSTANTIATE_TEST_SUITE_P(
    Casos, DotAjeno,
    testing::Values(
        Ajeno{"SinAtributos",
              "digraph { a -> b; a -> c; b -> d; c -> d }",
              {1, 1, 1, 1},
              {"a", "b", "c", "d"},
              4},
        Ajeno{"PesoYEtiqueta",
              "digraph G { x [weight=3]; y [label=\"7\"]; z [label=\"Filtro\", weight=2.6];\n"
              "  x -> y -> z }",
              {3, 7, 3},
              {"x", "y", "Filtro"},
              2},
        Ajeno{"NoDirigido", "graph { a -- b -- c }", {1, 1, 1}, {"a", "b", "c"}, 2},
        Ajeno{"ConAlgunosCampos",
              "digraph { node [shape=box]; a [tmax=4, nombre=\"Uno\"]; b; a -> b [coste=2] }",
              {4, 1},
              {"Uno", "b"},
              1}),
    [](const testing::TestParamInfo<Ajeno>& i) { return std::string(i.param.nombre); });

struct Malo {
    const char* nombre;
    const char* texto;
    // A fragment that the error must contain, not the full message.
    const char* mensaje;
};

class DotMalo : public testing::TestWithParam<Malo> {};

TEST_P(DotMalo, MensajeClaro) {
    ResultadoDot r = LeeDotTexto(GetParam().texto);
    EXPECT_EQ(r.grafo, nullptr);
    EXPECT_NE(r.error.find(GetParam().mensaje), std::string::npos) << r.error;
}

// A self-loop counts as a cycle, and a duplicate edge is refused rather than merged. In
// FuncionMala the size 2x4 calls for 8 values but 2 are given. The vebrin mark makes pos
// mandatory, whereas unmarked texts without it are laid out automatically.
INSTANTIATE_TEST_SUITE_P(
    Casos, DotMalo,
    testing::Values(Malo{"Ciclo", "digraph { a -> b -> c -> a }", "ciclo"},
                    Malo{"Bucle", "digraph { a -> a }", "ciclo"},
                    Malo{"Sintaxis", "digraph {\n a -> ;\n}", "error de sintaxis en la línea 2"},
                    Malo{"Vacio", "", "no contiene ningún grafo"},
                    Malo{"Repetida", "digraph { a -> b; a -> b }", "repetida"},
                    Malo{"TiempoMalo", "digraph { a [tmax=\"x\"] }", "tmax"},
                    Malo{"FuncionMala", "digraph { a [funcion=\"2x4:1,2\"] }", "funcion"},
                    Malo{"PropioSinPosicion", "digraph { vebrin=1; a }", "pos"}),
    [](const testing::TestParamInfo<Malo>& i) { return std::string(i.param.nombre); });

TEST(Dot, VariosHilosALaVez) {
    const TGrafo g = Muestra();
    const std::string texto = EscribeDotTexto(g, {});
    std::vector<std::thread> hilos;
    // One counter per thread: each writes just its own int, so no lock is needed.
    std::vector<int> bien(4, 0);
    for (int t = 0; t < 4; ++t)
        hilos.emplace_back([&, t] {
            for (int k = 0; k < 20; ++k) {
                ResultadoDot r = LeeDotTexto(texto);
                // Adds 1 for a read that reproduces the text and 0 otherwise; the && keeps a null
                // grafo from being dereferenced.
                bien[static_cast<std::size_t>(t)] +=
                    r.grafo && EscribeDotTexto(*r.grafo, r.colores) == texto;
            }
        });
    // Joining first makes the counters final before they are read.
    for (auto& h : hilos) h.join();
    for (int b : bien) EXPECT_EQ(b, 20);
}

}  // namespace

// The library's line count starts again with each text.
TEST(Dot, LineaDeCadaTexto) {
    // Each round follows a good text with a faulty one, so from the second round on the good text
    // is read right after a syntax error.
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(LeeDotTexto("digraph {\n a -> b\n}\n").grafo);
        ResultadoDot r = LeeDotTexto("digraph {\n a -> ;\n}");
        EXPECT_NE(r.error.find("línea 2,"), std::string::npos) << r.error;
    }
}

// What follows the first graph of a text does not leak into the next read.
TEST(Dot, NadaDeUnTextoEnElSiguiente) {
    ResultadoDot a = LeeDotTexto("digraph { a } digraph { x -> y -> z }");
    ASSERT_TRUE(a.grafo) << a.error;
    // Just the first graph is taken; the second, with three nodes, is neither merged nor reported
    // as an error.
    EXPECT_EQ(a.grafo->Nodos(), 1);
    ResultadoDot b = LeeDotTexto("digraph { p -> q }");
    ASSERT_TRUE(b.grafo) << b.error;
    EXPECT_EQ(b.grafo->Nodos(), 2);
    // Had the rest of the earlier text been left in the input, the first node here would be x
    // instead of p.
    EXPECT_EQ(b.grafo->Datos(0).nombre, "p");
}
