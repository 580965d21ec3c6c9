/*
 * Tests the reader that turns a task graph in STG text into a TGrafo. A result holds either a
 * graph and an empty error, or a null graph and a message, and the tests look at both sides of
 * that contract. Most feed text directly to LeerStgTexto, while the last two go through LeerStg
 * and the file system. The artificial entry and exit tasks of the format are left out of the
 * graph, so task i becomes node i - 1.
 */
#include "grafo/stg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ayuda.h"

namespace {

// Four real tasks: 1 and 2 after the entry, 3 after 1 and 2, 4 after 1.
const char kPequeno[] =
    "   4\n"
    "   0   0   0\n"
    "   1   5   1   0\n"
    "   2   3   1   0\n"
    "   3   7   2   1   2\n"
    "   4   2   2   0   1\n"
    "   5   0   2   3   4\n"
    "# comentario\n"
    "#  CP Length 12\n";

// A task line gives number, time, count of predecessors and then the predecessors. Five of them
// are listed by the real tasks besides the entry's mentions, yet just three become edges: 1 -> 3,
// 2 -> 3 and 1 -> 4, shown here as (0, 2), (1, 2) and (0, 3). Links with the entry or exit task
// make none.
TEST(Stg, ImportaUnGrafoPequeno) {
    ResultadoStg r = LeerStgTexto(kPequeno);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_NE(r.grafo, nullptr);
    const TGrafo& g = *r.grafo;
    ASSERT_EQ(g.Nodos(), 4);
    // The single time of a task fills both tmin and tmax.
    const int tiempos[] = {5, 3, 7, 2};
    for (int i = 0; i < 4; ++i) {
        const TNodo::TData& d = g.Datos(i);
        EXPECT_EQ(d.nombre, "T" + std::to_string(i + 1));
        EXPECT_EQ(d.tipo, "CPU");
        EXPECT_EQ(d.tmin, tiempos[i]);
        EXPECT_EQ(d.tmax, tiempos[i]);
        EXPECT_EQ(d.interrumpible, 0);
        EXPECT_EQ(g.Nodo(i).numero, i);
    }
    ASSERT_EQ(g.Aristas(), 3);
    EXPECT_EQ(g(0, 2), 1);
    EXPECT_EQ(g(1, 2), 1);
    EXPECT_EQ(g(0, 3), 1);
    for (int k = 0; k < g.Aristas(); ++k) EXPECT_EQ(g.Arista(k).coste, 0);
    // Vertical layout by levels: 0 and 1 above, 2 and 3 below.
    EXPECT_EQ(g.ordenacion, 1);
    // Neighbouring places are 90 apart, starting 45 from each axis, and y grows more negative
    // downwards.
    EXPECT_EQ(g.Nodo(0).nivel, 0);
    EXPECT_EQ(g.Nodo(2).nivel, 1);
    EXPECT_EQ(g.Nodo(0).punto, plat::Point(45, -45));
    EXPECT_EQ(g.Nodo(1).punto, plat::Point(135, -45));
    EXPECT_EQ(g.Nodo(2).punto, plat::Point(45, -135));
    EXPECT_EQ(g.Nodo(3).punto, plat::Point(135, -135));
}

// Task 2 names task 1 twice, and the repetition must neither add a second edge nor be taken for an
// error.
TEST(Stg, FinesDeLineaWindowsYPredecesorRepetido) {
    ResultadoStg r = LeerStgTexto("2\r\n0 0 0\r\n1 4 1 0\r\n2 4 2 1 1\r\n3 0 1 2\r\n");
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.grafo->Nodos(), 2);
    EXPECT_EQ(r.grafo->Aristas(), 1);
}

struct CasoError {
    const char* nombre;
    std::string texto;
    std::string prefijo;  // start of the error
};

class StgError : public ::testing::TestWithParam<CasoError> {};

// Only the start of the message is compared, so its wording can change while the reported line
// stays checked.
TEST_P(StgError, MensajeConLinea) {
    ResultadoStg r = LeerStgTexto(GetParam().texto);
    EXPECT_EQ(r.grafo, nullptr);
    EXPECT_EQ(r.error.rfind(GetParam().prefijo, 0), 0u) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, StgError,
    ::testing::Values(
        CasoError{"vacio", "", "línea 1: "},
        CasoError{"cabecera_no_numerica", "cuatro\n", "línea 1: "},
        CasoError{"cabecera_negativa", "-3\n", "línea 1: "},
        CasoError{"n_enorme", "2000000000\n0 0 0\n", "línea 3: "},
        CasoError{"faltan_tareas", "2\n0 0 0\n1 4 1 0\n", "línea 4: "},
        CasoError{"tarea_fuera_de_orden", "1\n0 0 0\n2 4 1 0\n", "línea 3: "},
        CasoError{"predecesores_que_faltan", "1\n0 0 0\n1 4 3 0\n", "línea 3: "},
        CasoError{"predecesores_de_mas", "1\n0 0 0\n1 4 1 0 0\n", "línea 3: "},
        CasoError{"predecesor_posterior", "2\n0 0 0\n1 4 1 2\n2 1 1 0\n3 0 1 2\n", "línea 3: "},
        CasoError{"predecesor_igual", "1\n0 0 0\n1 4 1 1\n2 0 1 1\n", "línea 3: "},
        CasoError{"predecesor_negativo", "1\n0 0 0\n1 4 1 -1\n2 0 1 1\n", "línea 3: "},
        CasoError{"tiempo_negativo", "1\n0 0 0\n1 -4 1 0\n2 0 1 1\n", "línea 3: "},
        CasoError{"numero_enorme", "1\n0 0 0\n1 99999999999 1 0\n2 0 1 1\n", "línea 3: "},
        CasoError{"basura", "1\n0 0 0\n1 4 x 0\n2 0 1 1\n", "línea 3: "},
        CasoError{"texto_tras_las_tareas", "1\n0 0 0\n1 4 1 0\n2 0 1 1\n7 7\n", "línea 5: "},
        CasoError{"lineas_en_blanco_cuentan", "1\n\n0 0 0\n1 4 1 0\n2 0 1 1\nx\n", "línea 6: "}),
    prueba::PorNombre());

TEST(Stg, ArchivoQueNoExiste) {
    ResultadoStg r = LeerStg("/no/existe/grafo.stg");
    EXPECT_EQ(r.grafo, nullptr);
    EXPECT_FALSE(r.error.empty());
}

TEST(Stg, ConjuntoCompleto) {
    std::filesystem::path dir = std::filesystem::path(VEBRIN_SHARED_DATA) / "stg" / "50";
    // The shared data may be absent on a machine; the test is then skipped instead of failing.
    if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "sin " << dir;
    int archivos = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().extension() != ".stg") continue;
        ResultadoStg r = LeerStg(e.path().string());
        ASSERT_TRUE(r.error.empty()) << e.path() << ": " << r.error;
        const TGrafo& g = *r.grafo;
        EXPECT_EQ(g.Nodos(), 50) << e.path();
        for (int k = 0; k < g.Aristas(); ++k) {
            // Predecessors come first: every edge runs to a higher index and level.
            EXPECT_LT(g.Arista(k).origen, g.Arista(k).destino);
            EXPECT_LT(g.Nodo(g.Arista(k).origen).nivel, g.Nodo(g.Arista(k).destino).nivel);
        }
        for (int i = 0; i < g.Nodos(); ++i) {
            // Centres have positive x and negative y, the quadrant in which the graph is drawn.
            EXPECT_GT(g.Nodo(i).punto.x, 0);
            EXPECT_LT(g.Nodo(i).punto.y, 0);
        }
        ++archivos;
    }
    // Without this count a folder holding no .stg file would pass with nothing checked.
    EXPECT_GT(archivos, 0);
}

}  // namespace
