// The lower bound of a schedule and the tables of optimum lengths.
#include "algoritmos/ejecucion/cota.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "algoritmos/ejecucion/optimos.h"
#include "base_comun.h"

namespace {

using prueba::Tarea;

// Holds a function that makes the graph and not the graph, because parameters are copied and a
// unique_ptr cannot be; each case builds its own when it runs.
struct CasoCota {
    std::string nombre;
    std::function<std::unique_ptr<TGrafo>()> grafo;
    DuracionCota duracion;
    int cpus, tapis;
    // Adds a term for each kind of processor, with the work of its own tasks over its own count.
    bool porTipos;
    int cota;
    // Shown by its name when a case fails.
    friend void PrintTo(const CasoCota& c, std::ostream* os) { *os << c.nombre; }
};

// A chain, so the critical path is the sum of the three tasks: 9 with maximums, 3 with minimums
// and 1 + 2 + 3 = 6 with differences.
std::unique_ptr<TGrafo> Cadena() {
    return prueba::Grafo({{"CPU", 1, 2}, {"TAPI", 1, 3}, {"CPU/TAPI", 1, 4}}, {{0, 1}, {1, 2}});
}

// One task, three of 5 (tmin 2) under it, and one that joins them.
std::unique_ptr<TGrafo> Abanico() {
    // With maximums the work is 2 + 15 + 1 = 18, which is 9 over two processors but only 3 over
    // six, where the path of 8 wins. With minimums both the path 1 + 2 + 1 and the work 8 / 2 give
    // 4.
    return prueba::Grafo(
        {{"CPU", 1, 2}, {"CPU", 2, 5}, {"TAPI", 2, 5}, {"CPU/TAPI", 2, 5}, {"CPU", 1, 1}},
        {{0, 1}, {0, 2}, {0, 3}, {1, 4}, {2, 4}, {3, 4}});
}

// Four tasks with no edges: the longest path is one task, 3 with maximums, and the work is 12.
std::unique_ptr<TGrafo> Sueltas(const std::string& tipo) {
    return prueba::Grafo({{tipo, 1, 3}, {tipo, 1, 3}, {tipo, 1, 3}, {tipo, 1, 3}});
}

// The Sueltas rows show what porTipos changes. Four CPU tasks on one CPU and three TAPI give 12 /
// 1 = 12 by kinds, but 12 / 4 = 3 over all processors. With no processors the work of 4 stands
// undivided.
const CasoCota kCotas[] = {
    {"cadena_maximos", Cadena, DuracionCota::kMaximo, 1, 1, true, 9},
    {"cadena_minimos", Cadena, DuracionCota::kMinimo, 1, 1, true, 3},
    {"cadena_diferencias", Cadena, DuracionCota::kDiferencia, 1, 1, true, 6},
    // The work over two processors outlasts the critical path (2 + 5 + 1).
    {"abanico_trabajo", Abanico, DuracionCota::kMaximo, 1, 1, true, 9},
    {"abanico_camino", Abanico, DuracionCota::kMaximo, 3, 3, true, 8},
    {"abanico_minimos", Abanico, DuracionCota::kMinimo, 1, 1, true, 4},
    {"solo_cpu_por_tipos", [] { return Sueltas("CPU"); }, DuracionCota::kMaximo, 1, 3, true, 12},
    {"solo_cpu_sin_tipos", [] { return Sueltas("CPU"); }, DuracionCota::kMaximo, 1, 3, false, 3},
    {"solo_tapi_por_tipos", [] { return Sueltas("TAPI"); }, DuracionCota::kMaximo, 3, 2, true, 6},
    {"solo_tapi_sin_tipos", [] { return Sueltas("TAPI"); }, DuracionCota::kMaximo, 3, 2, false, 3},
    // A CPU/TAPI task counts in neither kind's term.
    {"cpu_tapi_no_son_de_un_tipo", [] { return Sueltas("CPU/TAPI"); }, DuracionCota::kMaximo, 1, 1,
     true, 6},
    {"sin_procesadores", [] { return Sueltas("CPU"); }, DuracionCota::kMinimo, 0, 0, true, 4},
    {"minimo_mayor_que_maximo",
     [] {
         // The differences are -3 and 3. The bound stays at 3: the negative one must not lower it,
         // nor count by its size, which would raise the CPU work to 6.
         return prueba::Grafo({{"CPU", 5, 2}, {"CPU", 1, 4}});
     },
     DuracionCota::kDiferencia, 1, 1, true, 3},
    // The two tasks of the cycle are left out.
    {"ciclo",
     [] {
         // The helper gets one edge and the second is added afterwards to close the cycle. Only
         // the TAPI task of 3 counts; with the other two, the CPU work would be 8.
         auto g = prueba::Grafo({{"CPU", 4, 4}, {"CPU", 4, 4}, {"TAPI", 2, 3}}, {{0, 1}});
         prueba::AristaDeFichero(*g, 1, 0);
         return g;
     },
     DuracionCota::kMaximo, 1, 1, true, 3},
    {"vacio", [] { return prueba::Grafo({}); }, DuracionCota::kMaximo, 1, 1, true, 0},
};

class CotaDeGrafo : public ::testing::TestWithParam<CasoCota> {};

TEST_P(CotaDeGrafo, EsLaMayorDeSusTerminos) {
    const CasoCota& c = GetParam();
    EXPECT_EQ(Cota(*c.grafo(), c.duracion, c.cpus, c.tapis, c.porTipos), c.cota);
}

INSTANTIATE_TEST_SUITE_P(Casos, CotaDeGrafo, ::testing::ValuesIn(kCotas), prueba::PorNombre());

TEST(TablaOptimos, LeeLineasDeTresYCuatroCamposConCabeceraComentariosYCrlf) {
    TablaOptimos t;
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(t.Lee("grafo,m,optimo\r\n"
                    "# del conjunto estándar\n"
                    "\n"
                    "50/rand0000.stg,2,10\r\n"
                    "50/rand0001.stg,4,7,9\n"
                    "50/rand0002.stg,4,8",
                    "optimos.csv"),
              std::nullopt);
    // Header, comment and blank line add no entry, while the last line counts without a line end.
    EXPECT_EQ(t.size(), 3u);
    auto o = t.Busca("stg/50/rand0000.stg", 2);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->valor, 10);
    EXPECT_TRUE(o->exacto);
    o = t.Busca("stg/50/rand0001.stg", 4);
    ASSERT_TRUE(o);
    // With four fields the value is the bound, 7, and not the best known length, 9; it is
    // therefore not exact.
    EXPECT_EQ(o->valor, 7);
    EXPECT_FALSE(o->exacto);
    EXPECT_TRUE(t.Busca("50/rand0002.stg", 4));
    // Another processor count is another entry.
    EXPECT_FALSE(t.Busca("stg/50/rand0000.stg", 4));
    EXPECT_FALSE(t.Busca("", 2));
    // A second text adds to the first.
    EXPECT_EQ(t.Lee("otro.stg,1,3\n", "mas.csv"), std::nullopt);
    EXPECT_EQ(t.size(), 4u);
}

struct CasoLineaMala {
    std::string nombre;
    std::string linea;
    // Shown by its name when a case fails.
    friend void PrintTo(const CasoLineaMala& c, std::ostream* os) { *os << c.nombre; }
};

class TablaOptimosMala : public ::testing::TestWithParam<CasoLineaMala> {};

// A line past the first that is not of the form: its file and line number.
TEST_P(TablaOptimosMala, DiceSuLinea) {
    TablaOptimos t;
    const auto m = t.Lee("a.stg,2,10\n# nada\n" + GetParam().linea + "\nb.stg,2,3\n", "opt.csv");
    ASSERT_TRUE(m);
    EXPECT_EQ(*m, "«opt.csv», línea 3: se esperaba «nombre,m,óptimo» o «nombre,m,cota,mejor».");
}

// The last rows show that a number must fill its field: a trailing blank or a decimal part is
// refused, not cut off.
INSTANTIATE_TEST_SUITE_P(Lineas, TablaOptimosMala,
                         ::testing::Values(CasoLineaMala{"dos_campos", "b.stg,2"},
                                           CasoLineaMala{"cinco_campos", "b.stg,2,3,4,5"},
                                           CasoLineaMala{"m_no_numerico", "b.stg,dos,3"},
                                           CasoLineaMala{"optimo_vacio", "b.stg,2,"},
                                           CasoLineaMala{"mejor_no_numerico", "b.stg,2,3,x"},
                                           CasoLineaMala{"blanco_detras", "b.stg,2,3 "},
                                           CasoLineaMala{"decimal", "b.stg,2,3.5"}),
                         prueba::PorNombre());

TEST(TablaOptimos, BuscaElNombreMasLargoQueAcabaEnUnaBarra) {
    TablaOptimos t;
    ASSERT_EQ(t.Lee("rand.stg,2,5\n50/rand.stg,2,7\nstg/50/rand.stg,2,9\n", "o.csv"), std::nullopt);
    // The first path ends in all three names and takes 9, from the longest. "otra/50/rand.stg"
    // does not end in "stg/50/rand.stg", so it takes 7.
    const std::pair<std::string, std::optional<int>> casos[] = {
        {"/datos/stg/50/rand.stg", 9},
        {"stg/50/rand.stg", 9},
        {"otra/50/rand.stg", 7},
        {"50/rand.stg", 7},
        {"a/./b/../50/rand.stg", 7},
        {"x50/rand.stg", 5},  // "50/rand.stg" does not end at a '/'
        {"rand.stg", 5},
        {"xrand.stg", std::nullopt},
        {"rand.stg.bak", std::nullopt},
    };
    for (const auto& [ruta, valor] : casos) {
        SCOPED_TRACE(ruta);
        const auto o = t.Busca(ruta, 2);
        EXPECT_EQ(o ? std::optional<int>(o->valor) : std::nullopt, valor);
        // The same path with another processor count finds nothing, however well the name matches.
        EXPECT_FALSE(t.Busca(ruta, 3));
    }
    TablaOptimos sola;
    // Without the shorter "rand.stg" to fall back on, "x50/rand.stg" finds nothing.
    ASSERT_EQ(sola.Lee("50/rand.stg,2,7\n", "o.csv"), std::nullopt);
    EXPECT_FALSE(sola.Busca("x50/rand.stg", 2));
    EXPECT_TRUE(sola.Busca("y/50/rand.stg", 2));
}

TEST(TablaOptimos, LeeFichero) {
    TablaOptimos t;
    // The macro must be a string literal, as it is joined to the file name at compile time.
    EXPECT_EQ(t.LeeFichero(VEBRIN_DATOS_CLI "/optimos.csv"), std::nullopt);
    EXPECT_EQ(t.size(), 3u);
    const auto o = t.Busca(VEBRIN_DATOS_CLI "/pequeno.stg", 1);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->valor, 10);
    // A file that cannot be opened comes back as a message, like a bad line. Only part of the text
    // is compared.
    const auto m = t.LeeFichero(VEBRIN_DATOS_CLI "/no_existe.csv");
    ASSERT_TRUE(m);
    EXPECT_NE(m->find("no se puede abrir el fichero"), std::string::npos);
}

}  // namespace
