/*
 * Builds result graphs out of graphs stored in a temporary database and checks their tasks, edges,
 * costs and times. With the fixture, a test stores graphs under a type and function, opens a
 * composition with its costs, adds operator instances one after another, a producer before the
 * consumers it names, and reads the result. FinalizaGrafo writes the result out and closes the
 * composition; a refused instance drops it, and only a new InicializaGrafo lets work go on. The
 * composition and its last error sit behind free functions that take no handle, so they carry over
 * from one call to the next.
 */
#include "union/composicion.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <tuple>

#include "grafo/grafo.h"
#include "tests/union/ayuda_union.h"
#include "union/almacen.h"
#include "union/cabecera.h"
#include "union/lectura_grafo.h"
#include "union/vebrin_union.h"

namespace {

using prueba::Grafo;
using Arista = std::tuple<int, int, int>;

class Composicion : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(CLecturaGrafo::Crea(bd), "");
        // Reading the error also clears it, so this throws away one left by an earlier test.
        Error();
    }
    // A composition left open would outlive the fixture, because it does not belong to it.
    void TearDown() override { Abortar(); }

    // The stored size decides how a divisible graph is cut into parts. GuardaGrafo takes size
    // before divisible, the reverse of this helper. A failed ASSERT here leaves only Guarda, and
    // the test that called it runs on.
    void Guarda(int tipo, int funcion, TGrafo g, bool divisible = false, int tamano = 0) {
        ASSERT_EQ(GuardaGrafo(&g, bd, "", tipo, funcion, tamano, divisible, ""), 1);
    }
    // The costs 40 (the two tasks differ in type) and 7 (same type) are far enough apart for an
    // edge to show which rule set it. The fixed 2 and 3 are the tmin and tmax of an inserted
    // transfer task. The unit of 1000000 is above the sizes used with it, so times stay unscaled
    // unless a test passes a smaller one.
    int Inicia(int distinto = 40, int igual = 7, int insertar = 1, int unidad = 1000000) {
        return InicializaGrafo(bd, "", distinto, igual, insertar, 2, 3, unidad);
    }
    // One operator instance; each list of `hijos` holds consumer ids.
    int Anade(int id, int tipo, int funcion, unsigned long tamano,
              std::vector<std::vector<int>> hijos = {}, const std::string& prefijo = "P") {
        // Lays out the array form: a count of consumers, then two ints for each. The list {2, 3}
        // becomes {2, 2, -7, 3, -7}, so the count is of pairs and not of ints. The -7 has no
        // counterpart in the struct form, which composes the same graph.
        std::vector<std::vector<int>> listas;
        for (const auto& h : hijos) {
            std::vector<int> l{static_cast<int>(h.size())};
            for (int c : h) l.insert(l.end(), {c, -7});
            listas.push_back(l);
        }
        // The pointers are taken once listas has stopped growing, and they stay good only while
        // listas lives, which covers the call below. An instance without consumers passes a count
        // of 0.
        std::vector<int*> p;
        for (auto& l : listas) p.push_back(l.data());
        return AnadirSubGrafo(id, tipo, funcion, tamano, p.data(), static_cast<int>(p.size()),
                              prefijo);
    }
    // A second call in a row gives "", since ObtenerError hands over each error once. Keep the
    // text if it is needed twice.
    std::string Error() {
        std::string t;
        ObtenerError(t);
        return t;
    }
    // Valid only while a composition is open: GrafoResultado gives null after a refused call and
    // after FinalizaGrafo, and this dereferences it unchecked.
    const TGrafo& R() { return *GrafoResultado(); }
    // Edges as (origin, destination, cost) in the order the graph holds them, so comparing against
    // a list fixes the order of insertion too.
    std::vector<Arista> Aristas() {
        std::vector<Arista> a;
        for (int k = 0; k < R().Aristas(); ++k)
            a.emplace_back(R().Arista(k).origen, R().Arista(k).destino, R().Arista(k).coste);
        return a;
    }
    std::vector<std::string> Tipos() {
        std::vector<std::string> t;
        for (int i = 0; i < R().Nodos(); ++i) t.push_back(R().Datos(i).tipo);
        return t;
    }

    // The order of these members matters: bd is built from dir, and instalada refers to ui, so it
    // must be made after ui and destroyed before it.
    prueba::Carpeta dir;
    std::string bd = dir / "ejemplo.db";
    plat::ScriptedUi ui;
    plat::ScopedUi instalada{ui};
};

// A divisible graph with a positive stored size gives the size divided by it, rounded up, and at
// least 1: 1001 over 1000 gives 2 parts, 2500 gives 3. If it is not divisible, or the stored size
// is 0 or negative, there is one part whatever the size.
struct CasoPartes {
    bool divisible;
    int tamanoGuardado;
    unsigned long tamano;
    int partes;
};

class Partes : public Composicion, public ::testing::WithParamInterface<CasoPartes> {};

// Each part is a whole copy of the stored graph, two tasks and one edge, with nothing joining the
// parts: 3 parts give 6 tasks and 3 edges.
TEST_P(Partes, NumeroDePartes) {
    const auto& c = GetParam();
    Guarda(1, 1, Grafo({{"CPU"}, {"CPU"}}, {{0, 1, 5}}), c.divisible, c.tamanoGuardado);
    ASSERT_EQ(Inicia(), 1);
    ASSERT_EQ(Anade(1, 1, 1, c.tamano), 1) << Error();
    EXPECT_EQ(R().Nodos(), 2 * c.partes);
    EXPECT_EQ(R().Aristas(), c.partes);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Partes,
    ::testing::Values(CasoPartes{false, 1000, 5000, 1}, CasoPartes{true, 1000, 1000, 1},
                      CasoPartes{true, 1000, 1001, 2}, CasoPartes{true, 1000, 2500, 3},
                      CasoPartes{true, 0, 5000, 1}, CasoPartes{true, -5, 5000, 1},
                      // Size 0 is still one part, whatever the stored size.
                      CasoPartes{true, 1, 0, 1}, CasoPartes{true, 1000, 0, 1}));

// The factor is the size of one part divided by the unit, rounded down, and never below 1. With a
// stored size of 1000, the divisible case cuts 2500 into 3 parts of 833, and 833 over 100 gives 8.
// The undivided 1999 over 1000 gives 1, and size 0 also gives 1.
struct CasoEscala {
    bool divisible;
    unsigned long tamano;
    int unidad;
    int factor;
};

class Escala : public Composicion, public ::testing::WithParamInterface<CasoEscala> {};

TEST_P(Escala, TiemposPorElFactor) {
    const auto& c = GetParam();
    Guarda(1, 1, Grafo({{"CPU", 3, 4}}), c.divisible, 1000);
    // A TAPI producer before a CPU consumer forces a transfer task. Node 0 is the producer, node 1
    // the consumer's first part and node 2 its transfer, which is scaled by the consumer's factor
    // although the producer has size 0.
    Guarda(2, 1, Grafo({{"TAPI", 1, 1}}));
    ASSERT_EQ(Inicia(40, 7, 1, c.unidad), 1);
    ASSERT_EQ(Anade(0, 2, 1, 0, {{1}}), 1);
    ASSERT_EQ(Anade(1, 1, 1, c.tamano), 1) << Error();
    // The first part's task, then the transfer task that joins it (times 2, 3).
    EXPECT_EQ(R().Datos(1).tmin, 3 * c.factor);
    EXPECT_EQ(R().Datos(1).tmax, 4 * c.factor);
    const TNodo::TData& t = R().Datos(2);
    EXPECT_EQ(t.tipo, "CPU/TAPI");
    EXPECT_EQ(t.tmin, 2 * c.factor);
    EXPECT_EQ(t.tmax, 3 * c.factor);
}

INSTANTIATE_TEST_SUITE_P(Casos, Escala,
                         ::testing::Values(CasoEscala{false, 5000, 1000, 5},
                                           CasoEscala{false, 1999, 1000, 1},
                                           CasoEscala{false, 0, 1000, 1},
                                           CasoEscala{true, 2500, 100, 8}));

// A producer part whose last task is `padre` and a consumer whose first is
// `hijo`: a transfer task or a direct edge, with its cost.
struct CasoEnlace {
    const char* padre;
    const char* hijo;
    int insertar;
    bool transferencia;
    int coste;
};

class Enlace : public Composicion, public ::testing::WithParamInterface<CasoEnlace> {};

// A transfer task goes in only between CPU and TAPI, in either direction, and only when insertar
// asks for it; 256 does not, although it is not zero. Otherwise one direct edge joins the tasks,
// at 7 if their types are equal and 40 if they differ, so CPU to CPU/TAPI costs 40.
TEST_P(Enlace, TransferenciaOAristaDirecta) {
    const auto& c = GetParam();
    Guarda(1, 1, Grafo({{"CPU/TAPI"}, {c.padre}}, {{0, 1, 1}}));
    Guarda(2, 1, Grafo({{c.hijo}}));
    ASSERT_EQ(Inicia(40, 7, c.insertar), 1);
    ASSERT_EQ(Anade(1, 1, 1, 0, {{2}}), 1);
    ASSERT_EQ(Anade(2, 2, 1, 0), 1);
    if (c.transferencia) {
        // The transfer task is numbered after the consumer's own task, so it is 3 while the
        // consumer is 2. The link starts at the producer's last task, 1, and both of its halves
        // cost 40 because CPU/TAPI differs from either end.
        EXPECT_EQ(Tipos(), (std::vector<std::string>{"CPU/TAPI", c.padre, c.hijo, "CPU/TAPI"}));
        EXPECT_EQ(Aristas(), (std::vector<Arista>{{0, 1, 1}, {1, 3, 40}, {3, 2, 40}}));
        EXPECT_EQ(R().Datos(3).descripcion, "Created by Tresol 2");
        EXPECT_EQ(R().Nodo(3).radio, 750);
    } else {
        EXPECT_EQ(R().Nodos(), 3);
        EXPECT_EQ(Aristas(), (std::vector<Arista>{{0, 1, 1}, {1, 2, c.coste}}));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, Enlace,
                         ::testing::Values(CasoEnlace{"CPU", "TAPI", 1, true, 40},
                                           CasoEnlace{"TAPI", "CPU", 1, true, 40},
                                           CasoEnlace{"CPU", "TAPI", 256, false, 40},
                                           CasoEnlace{"CPU/TAPI", "CPU/TAPI", 1, false, 7},
                                           CasoEnlace{"CPU", "CPU/TAPI", 1, false, 40},
                                           CasoEnlace{"TAPI", "TAPI", 1, false, 7}));

// Four instances by hand: a producer in two parts, a consumer of it in four
// parts behind transfer tasks, a consumer that names a producer already added,
// and a second instance with the same id.
TEST_F(Composicion, VariosOperadoresAMano) {
    Guarda(1, 1, Grafo({{"CPU"}, {"CPU"}}, {{0, 1, 11}}), true, 1000);
    Guarda(2, 1, Grafo({{"TAPI"}, {"CPU"}}, {{0, 1, 22}}), true, 1000);
    Guarda(3, 1, Grafo({{"CPU/TAPI"}, {"TAPI"}}, {{0, 1, 33}}));
    Guarda(4, 1, Grafo({{"CPU/TAPI"}}));
    ASSERT_EQ(Inicia(), 1);
    // Size 2000 over 1000 gives two parts, tasks 0-1 and 2-3, whose last tasks 1 and 3 are where
    // consumers attach.
    ASSERT_EQ(Anade(1, 1, 1, 2000, {{2}, {3}}, "A"), 1);
    // Four consumer parts share two producer parts in order: B 0 and B 1 hang from task 1, B 2 and
    // B 3 from task 3. Each part takes three nodes, its two tasks and then its transfer.
    ASSERT_EQ(Anade(2, 2, 1, 4000, {}, "B"), 1);
    ASSERT_EQ(Anade(3, 3, 1, 1, {{1}}, "C"), 1);  // 1 is already there: no edge
    // The id 3 is used again, and what A declared for it still holds, so D receives edges from
    // both parts of A just as C did.
    ASSERT_EQ(Anade(3, 4, 1, 1, {}, "D"), 1);
    const std::string X = "CPU/TAPI";
    EXPECT_EQ(Tipos(), (std::vector<std::string>{"CPU", "CPU", "CPU", "CPU",          // A
                                                 "TAPI", "CPU", X, "TAPI", "CPU", X,  // B
                                                 "TAPI", "CPU", X, "TAPI", "CPU", X,  //
                                                 X, "TAPI",                           // C
                                                 X}));                                // D
    EXPECT_EQ(Aristas(), (std::vector<Arista>{{0, 1, 11},
                                              {2, 3, 11},  // A
                                              {4, 5, 22},
                                              {1, 6, 40},
                                              {6, 4, 40},  // B 0
                                              {7, 8, 22},
                                              {1, 9, 40},
                                              {9, 7, 40},  // B 1
                                              {10, 11, 22},
                                              {3, 12, 40},
                                              {12, 10, 40},  // B 2
                                              {13, 14, 22},
                                              {3, 15, 40},
                                              {15, 13, 40},  // B 3
                                              {16, 17, 33},
                                              {1, 16, 40},
                                              {3, 16, 40},  // C
                                              {1, 18, 40},
                                              {3, 18, 40}}));  // D
    // The text form keeps no descriptions: the stored ones are lost.
    EXPECT_EQ(R().Datos(0).descripcion, "A: ");
    EXPECT_EQ(R().Datos(17).descripcion, "C: ");
    EXPECT_EQ(R().Datos(6).descripcion, "Created by Tresol 2");
    // Finishing writes the file and closes the composition, hence the null result; the graph is
    // then checked by reading the file back.
    ASSERT_EQ(FinalizaGrafo(dir / "r.txt"), 1) << Error();
    EXPECT_EQ(GrafoResultado(), nullptr);
    Documento doc = LeeDocumento(dir / "r.txt");
    EXPECT_EQ(doc.grafo->Nodos(), 19);
    EXPECT_EQ(doc.grafo->Aristas(), 19);
    EXPECT_EQ(doc.grafo->Incoherencia(), "");
    EXPECT_TRUE(ui.messages.empty());
}

// Far more parts than a 32-bit product j × 100000 allows: the ranges stay in
// order, and every part of the producer reaches the one-part consumer.
TEST_F(Composicion, MuchasPartesSinDesbordar) {
    // With a stored size of 1, a size of 30000 makes 30000 parts. The product j × 100000 passes
    // the 32-bit limit from j = 21475 on, well inside that range.
    Guarda(1, 1, Grafo({{"CPU"}}), true, 1);
    Guarda(2, 1, Grafo({{"CPU"}}));
    ASSERT_EQ(Inicia(), 1);
    ASSERT_EQ(Anade(1, 1, 1, 30000, {{2}}), 1) << Error();
    ASSERT_EQ(Anade(2, 2, 1, 0), 1);
    ASSERT_EQ(R().Nodos(), 30001);
    ASSERT_EQ(R().Aristas(), 30000);
    for (int k = 0; k < 30000; ++k) {
        ASSERT_EQ(R().Arista(k).origen, k);
        ASSERT_EQ(R().Arista(k).destino, 30000);
    }
}

// The forms with structs compose what the forms with arrays do.
TEST_F(Composicion, FormasConEstructuras) {
    Guarda(1, 1, Grafo({{"CPU"}, {"CPU"}}, {{0, 1, 11}}), true, 1000);
    Guarda(2, 1, Grafo({{"TAPI", 2, 3}}));
    ASSERT_EQ(InicializaGrafo(bd, "", 40, 7, 1, 2, 3, 500), 1);
    ASSERT_EQ(Anade(1, 1, 1, 2000, {{2}, {}, {2, 3}}, "A"), 1);
    ASSERT_EQ(Anade(2, 2, 1, 1500, {}, "B"), 1);
    ASSERT_EQ(Anade(3, 2, 1, 0, {}, "C"), 1);
    // Copied now because the next InicializaGrafo replaces the composition that is still open, and
    // R would then read the new one.
    const std::vector<Arista> aristas = Aristas();
    const std::vector<std::string> tipos = Tipos();
    // Node 5 is the transfer task in front of B, which follows B's only task, 4. Size 1500 over
    // the unit 500 gives a factor of 3, so its tmax is 9; the comparison therefore covers scaling
    // as well as shape.
    const int tmax = R().Datos(5).tmax;

    ASSERT_EQ(InicializaGrafo(bd, ParametrosComposicion{40, 7, 1, 2, 3, 500}), 1);
    ASSERT_EQ(AnadirSubGrafo(OperadorComposicion{1, 1, 1, 2000, {{2}, {}, {2, 3}}, "A"}), 1);
    ASSERT_EQ(AnadirSubGrafo(OperadorComposicion{2, 2, 1, 1500, {}, "B"}), 1);
    ASSERT_EQ(AnadirSubGrafo(OperadorComposicion{3, 2, 1, 0, {}, "C"}), 1);
    EXPECT_EQ(Aristas(), aristas);
    EXPECT_EQ(Tipos(), tipos);
    EXPECT_EQ(R().Datos(5).tmax, tmax);
    EXPECT_EQ(R().Datos(0).descripcion, "A: ");
}

// The repeated edge is reported as a message but is no failure: Anade still returns 1 and the
// composition stays open.
TEST_F(Composicion, ConsumidorNombradoDosVecesDaUnaArista) {
    Guarda(1, 1, Grafo({{"CPU"}}));
    ASSERT_EQ(Inicia(), 1);
    ASSERT_EQ(Anade(1, 1, 1, 0, {{2, 2}}), 1);
    ASSERT_EQ(Anade(2, 1, 1, 0), 1);
    EXPECT_EQ(Aristas(), (std::vector<Arista>{{0, 1, 7}}));
    EXPECT_EQ(prueba::Textos(ui), std::vector<std::string>{"Arista ya existente."});
}

// The failure also takes away the instance added before it. Until the next InicializaGrafo, adding
// and finishing both return 0, and finishing leaves no file behind.
TEST_F(Composicion, ParQueNoEstaAbandonaLaComposicion) {
    Guarda(1, 1, Grafo({{"CPU"}}));
    ASSERT_EQ(Inicia(), 1);
    ASSERT_EQ(Anade(1, 1, 1, 0), 1);
    EXPECT_EQ(Anade(2, 9, 8, 0), 0);
    const std::string esperado = "No se encuentra el OPI en la BD\ntipo 9, función 8";
    EXPECT_EQ(prueba::Textos(ui), std::vector<std::string>{esperado});
    EXPECT_EQ(GrafoResultado(), nullptr);
    EXPECT_EQ(Error(), esperado);
    EXPECT_EQ(Error(), "");  // once
    EXPECT_EQ(FinalizaGrafo(dir / "r.txt"), 0);
    EXPECT_NE(Error().find("falta InicializaGrafo"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "r.txt"));
    EXPECT_EQ(Anade(1, 1, 1, 0), 0);
    // A new composition starts cleanly.
    ASSERT_EQ(Inicia(), 1);
    EXPECT_EQ(Anade(1, 1, 1, 0), 1);
}

// Sizes are divided by the unit, so 0 is refused at the start and no composition is opened; the
// instance that follows is refused for that reason.
TEST_F(Composicion, UnidadNoPositivaSeRechaza) {
    EXPECT_EQ(Inicia(40, 7, 1, 0), 0);
    EXPECT_NE(Error().find("unidad"), std::string::npos);
    EXPECT_EQ(GrafoResultado(), nullptr);
    EXPECT_EQ(Anade(1, 1, 1, 0), 0);
}

// Covers a null list inside the array and a null array with a count of 2. The first refusal ends
// the composition, so the second needs its own Inicia.
TEST_F(Composicion, ListaDeHijosNula) {
    Guarda(1, 1, Grafo({{"CPU"}}));
    ASSERT_EQ(Inicia(), 1);
    int* nula[1] = {nullptr};
    EXPECT_EQ(AnadirSubGrafo(1, 1, 1, 0, nula, 1, "x"), 0);
    EXPECT_EQ(GrafoResultado(), nullptr);
    ASSERT_EQ(Inicia(), 1);
    EXPECT_EQ(AnadirSubGrafo(1, 1, 1, 0, nullptr, 2, "x"), 0);
}

TEST_F(Composicion, DestinoQueNoSePuedeEscribir) {
    Guarda(1, 1, Grafo({{"CPU"}}));
    ASSERT_EQ(Inicia(), 1);
    ASSERT_EQ(Anade(1, 1, 1, 0), 1);
    // The parent directories do not exist. The composition is gone after the failed write, so
    // finishing cannot be retried with another path.
    const std::string destino = dir / "no/hay/r.vbn";
    EXPECT_EQ(FinalizaGrafo(destino), 0);
    EXPECT_EQ(Error().rfind("No se puede escribir el grafo resultado\n" + destino, 0), 0u);
    EXPECT_EQ(GrafoResultado(), nullptr);
}

// Rows that another program could have written, and sizes out of range: each is
// refused with its message and the composition is abandoned, nothing added.
struct CasoHostil {
    const char* nombre;
    // Held as database values, not as bool and int, so that a row can carry text or null where a
    // number belongs.
    prueba::Valor divisible;
    prueba::Valor tamanoGuardado;
    std::string grafo;  // "" : a sound one-task graph with tmax 2^30
    unsigned long tamano;
    const char* mensaje;
};

std::string Texto(TGrafo g) {
    return TextoGuardado(g);
}

// Two tasks that point at each other, with both edges put in together by Reemplaza.
std::string Ciclico() {
    TGrafo g = Grafo({{"CPU"}, {"CPU"}});
    g.Reemplaza({g.Nodo(0), g.Nodo(1)}, {TArista(0, 1), TArista(1, 0)});
    return TextoGuardado(g);
}

// A valid opening for the text form, so that the cases built on it are refused for what comes
// after it.
const std::string kCabecera =
    "Grafo de procesos. K.R.V.N.\r\n# Colores (CPU, CPU/TAPI, TAPI)\r\nff ff00 ff0000\r\n";

class Hostil : public Composicion, public ::testing::WithParamInterface<CasoHostil> {};

// The row is written directly, without GuardaGrafo. A good producer goes in first, and the refusal
// of its consumer must drop it too, with a single message equal to the stored error.
TEST_P(Hostil, SeRechazaSinAnadirNada) {
    const auto& c = GetParam();
    TGrafo sano = Grafo({{"CPU", 1, 1 << 30}});
    ASSERT_TRUE(prueba::Fila(bd, 1, 1, c.divisible, c.tamanoGuardado,
                             c.grafo.empty() ? Texto(sano) : c.grafo));
    Guarda(2, 1, Grafo({{"CPU"}}));
    ASSERT_EQ(Inicia(40, 7, 1, 1000), 1);
    ASSERT_EQ(Anade(2, 2, 1, 0, {{1}}), 1);
    EXPECT_EQ(Anade(1, 1, 1, c.tamano), 0);
    const std::string texto = Error();
    EXPECT_NE(texto.find(c.mensaje), std::string::npos) << texto;
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, texto);
    EXPECT_EQ(GrafoResultado(), nullptr);
}

// Several values sit just past a limit: 2147483648 is one above the largest 32-bit int, and
// 4294967297 would read as 1 if cut to 32 bits. For "escala_desborda", 5000 over the unit 1000
// gives 5, and 5 × 2^30 does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Casos, Hostil,
    ::testing::Values(
        CasoHostil{"basura", 0, 0, kCabecera + "esto no es un grafo\r\n", 0, "no se puede usar"},
        CasoHostil{"ciclo", 0, 0, Ciclico(), 0, "forman un ciclo"},
        CasoHostil{"sin_tareas", 0, 0, Texto(TGrafo()), 0, "no tiene tareas"},
        CasoHostil{"cuentas_enormes", 0, 0, kCabecera + "# Grafo\r\n1 2000000000 2000000000\r\n", 0,
                   "más de los que caben"},
        CasoHostil{"cuenta_de_33_bits", 0, 0, kCabecera + "# Grafo\r\n1 4294967297 0\r\n", 0,
                   "no se puede usar"},
        CasoHostil{"fuera_de_windows_1252", 0, 0, kCabecera + "Σ\r\n", 0, "Windows-1252"},
        CasoHostil{"tamano_guardado_2_31", 1, 2147483648LL, "", 0, "fuera del rango de 32 bits"},
        CasoHostil{"divisible_texto", "sí", 10, "", 0, "Divisible"},
        CasoHostil{"tamano_nulo", 1, prueba::Valor::Null(), "", 0, "Tamano"},
        CasoHostil{"tamano_2_31", 0, 0, "", 2147483648UL, "sale del rango de 32 bits"},
        CasoHostil{"tamano_maximo", 0, 0, "", ULONG_MAX, "sale del rango de 32 bits"},
        CasoHostil{"escala_desborda", 0, 0, "", 5000, "No se pueden escalar"},
        CasoHostil{"demasiadas_partes", 1, 1, "", 200000, "200000 partes"}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

TEST(ComposicionC, ObtenerErrorCortaSinPartirCaracteres) {
    plat::ScriptedUi ui;
    plat::ScopedUi instalada(ui);
    ASSERT_EQ(InicializaGrafo("/no/hay/base.db", nullptr, 75, 75, 1, 1, 1, 1000), 0);
    char corto[12];
    // The size counts the terminator: 12 bytes hold the 11 letters of "No se puede" and the null.
    ASSERT_EQ(ObtenerError(corto, sizeof corto), 1);
    EXPECT_STREQ(corto, "No se puede");
    ASSERT_EQ(InicializaGrafo("/no/hay/base.db", "", 75, 75, 1, 1, 1, -1), 0);
    char texto[29];  // "La unidad de tamaño" cut inside "ñ"
    // 19 bytes leave 18 for text: 17 up to "tama" and the first half of "ñ", which is dropped
    // rather than left broken.
    ASSERT_EQ(ObtenerError(texto, 19), 1);
    EXPECT_STREQ(texto, "La unidad de tama");
    // A cut read uses up the whole error, so the rest cannot be fetched with a larger buffer.
    ASSERT_EQ(ObtenerError(texto, sizeof texto), 1);
    EXPECT_STREQ(texto, "");
    // With no composition open, null arguments just give 0, while Abortar still reports success.
    EXPECT_EQ(AnadirSubGrafo(1, 1, 1, 0, nullptr, 0, nullptr), 0);
    EXPECT_EQ(FinalizaGrafo(nullptr), 0);
    EXPECT_EQ(Abortar(), 1);
}

}  // namespace
