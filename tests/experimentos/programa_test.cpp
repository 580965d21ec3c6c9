// The experiment program: its reader, its runs and their parts.
#include "experimentos/programa.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ayuda_experimentos.h"

namespace {

// Checks how the JSON text of an experiment becomes graphs, algorithm variants and numbered runs,
// and how those runs are dealt out in parts. Lee parses a text under a fixed file name, and
// ErrorDe turns the exception of a bad one into its message, which a table of bad programs
// compares with the expected fragment. The other tests read good programs and follow them through
// Ejecuciones, OpcionesDe and Parte. Runs point into the program's graphs and variants, and parts
// point into the list of runs, so the program and the list must outlive what is taken from them.
Programa Lee(const std::string& texto, const std::string& carpeta = "prog") {
    return LeeProgramaDeTexto(texto, "prog/p.json", carpeta);
}

// The message of a program that cannot be read; empty when it is read.
std::string ErrorDe(const std::string& texto, const std::string& carpeta = "prog") {
    try {
        // Only ErrorExperimento is turned into a message; an exception of another type leaves this
        // function and fails the test.
        Lee(texto, carpeta);
    } catch (const ErrorExperimento& e) {
        return e.texto;
    }
    return "";
}

// A program with one graph and these algorithms.
std::string ConAlgoritmos(const std::string& algoritmos) {
    // The argument is the raw inside of the JSON list: an empty text gives `[]`, and several
    // entries come with their own commas.
    return R"({"grafos": ["a.vbn"], "algoritmos": [)" + algoritmos + "]}";
}

// The argument is one raw JSON value, so a path must bring its own quotes, while a bare 3 is a
// number. The algorithm is a valid one, so that the graph is what gets refused.
std::string ConGrafo(const std::string& grafo) {
    return R"({"grafos": [)" + grafo + R"(], "algoritmos": ["cordalio"]})";
}

// One bad program. `nombre` also becomes part of a test's name, so it must be unique and hold just
// letters, digits and underscores. `fragmento` is searched for inside the message, so it may be a
// piece of it.
struct CasoMalo {
    const char* nombre;
    std::string texto;
    std::string fragmento;
    // Shown by its name when a case fails.
    friend void PrintTo(const CasoMalo& c, std::ostream* os) { *os << c.nombre; }
};

// 4097 x 4097 runs of one graph and one algorithm.
std::string Demasiadas() {
    // The values 0 to 4096 are each within the range of «cpu» and «tapi», so the refusal comes
    // from the product, 4097 x 4097 = 16785409, being over 10000000.
    std::string lista;
    for (int k = 0; k <= 4096; ++k) lista += (k ? "," : "") + std::to_string(k);
    return R"({"grafos": ["a.vbn"], "algoritmos": ["cordalio"], "cpu": [)" + lista +
           R"(], "tapi": [)" + lista + "]}";
}

const CasoMalo kMalos[] = {
    {"sintaxis", "{\n  \"grafos\": [\"a.vbn\"],\n  \"algoritmos\": [\"cordalio\" \"x\"]\n}",
     "el programa «prog/p.json» no es JSON válido: error de sintaxis en la línea 3, columna 31."},
    {"vacio", "", "error de sintaxis en la línea 1, columna 1."},
    {"no_es_objeto", "[1, 2]", "el programa debe ser un objeto JSON."},
    {"clave_desconocida", R"({"grafos": ["a.vbn"], "algoritmo": ["cordalio"]})",
     "el programa no conoce «algoritmo» (se esperaba grafos, algoritmos, cpu, tapi, asignacion u "
     "optimos)."},
    {"sin_grafos", R"({"algoritmos": ["cordalio"]})", "el programa no tiene «grafos»."},
    {"grafos_vacios", R"({"grafos": [], "algoritmos": ["cordalio"]})",
     "el programa no tiene «grafos»."},
    {"grafos_no_lista", R"({"grafos": "a.vbn", "algoritmos": ["cordalio"]})",
     "«grafos» debe ser una lista."},
    {"grafo_numero", ConGrafo("3"),
     "cada grafo es una ruta, un patrón o un objeto con «aleatorio»."},
    {"sin_algoritmos", R"({"grafos": ["a.vbn"]})", "el programa no tiene «algoritmos»."},
    {"algoritmos_vacios", ConAlgoritmos(""), "«algoritmos» debe ser una lista no vacía."},
    {"algoritmos_no_lista", R"({"grafos": ["a.vbn"], "algoritmos": "cordalio"})",
     "«algoritmos» debe ser una lista no vacía."},
    {"algoritmo_desconocido", ConAlgoritmos(R"("cordalio", "voraz")"),
     "algoritmo desconocido «voraz» (disponibles: cordalio, prec1, prec1-multi,"},
    {"algoritmo_desconocido_en_objeto", ConAlgoritmos(R"({"nombre": "Cordalio"})"),
     "algoritmo desconocido «Cordalio»"},
    {"algoritmo_numero", ConAlgoritmos("3"),
     "cada algoritmo es un nombre o un objeto con «nombre»."},
    {"opcion_desconocida", ConAlgoritmos(R"({"nombre": "cordalio", "tmax": true})"),
     "un algoritmo no conoce la opción «tmax»."},
    {"tmin_no_booleano", ConAlgoritmos(R"({"nombre": "cordalio", "tmin": 1})"),
     "«tmin» debe ser true o false."},
    {"nombre_no_texto", ConAlgoritmos(R"({"nombre": 1})"), "«nombre» debe ser un texto."},
    {"semillas_en_cordalio", ConAlgoritmos(R"({"nombre": "cordalio", "semillas": [1, 2]})"),
     "«semillas» solo vale para dinamico."},
    {"semilla_en_espacial_sobre_cordalio",
     ConAlgoritmos(R"({"nombre": "espacial-huecos", "semilla": 1})"),
     "«semillas» solo vale para dinamico."},
    // A previous algorithm that draws counts only for one that spreads it.
    {"semillas_en_cordalio_con_previo_dinamico",
     ConAlgoritmos(R"({"nombre": "cordalio", "previo": "dinamico", "semillas": [1]})"),
     "«semillas» solo vale para dinamico."},
    {"semilla_negativa", ConAlgoritmos(R"({"nombre": "dinamico", "semillas": [-1]})"),
     "«semillas» debe ser un número entero de 0 a 2147483647."},
    {"limite_grande", ConAlgoritmos(R"({"nombre": "espacial-limite", "limite-cpu": 4097})"),
     "«limite-cpu» debe ser un número entero de 0 a 4096."},
    {"cpu_texto", R"({"grafos": ["a.vbn"], "algoritmos": ["cordalio"], "cpu": [1, "dos"]})",
     "«cpu» debe ser un número entero de 0 a 4096."},
    {"cpu_vacia", R"({"grafos": ["a.vbn"], "algoritmos": ["cordalio"], "cpu": []})",
     "«cpu» debe ser un número o una lista de números."},
    {"cpu_negativa", R"({"grafos": ["a.vbn"], "algoritmos": ["cordalio"], "cpu": -1})",
     "«cpu» debe ser un número entero de 0 a 4096."},
    {"tapi_decimal", R"({"grafos": ["a.vbn"], "algoritmos": ["cordalio"], "tapi": [1.5]})",
     "«tapi» debe ser un número entero de 0 a 4096."},
    {"asignacion_mala", R"({"grafos": ["a.vbn"], "algoritmos": ["cordalio"], "asignacion": "x"})",
     "«asignacion» es \"tabla\" o \"rotacion\"."},
    {"aleatorio_rango_al_reves", ConGrafo(R"({"aleatorio": {"cpu": "9..3"}})"),
     "«aleatorio»: Escriba un número entero entre 9 y 1000."},
    {"aleatorio_rango_cero", ConGrafo(R"({"aleatorio": {"tapi": 0}})"),
     "«aleatorio»: Escriba un número entero entre 1 y 1000."},
    {"aleatorio_rango_texto", ConGrafo(R"({"aleatorio": {"aristas": "tres"}})"),
     "«aleatorio.aristas» espera \"N..M\" o un número entero."},
    {"aleatorio_clave", ConGrafo(R"({"aleatorio": {"nodos": 3}})"),
     "«aleatorio» no conoce «nodos»."},
    {"aleatorio_no_objeto", ConGrafo(R"({"aleatorio": "3..4"})"),
     "«aleatorio» debe ser un objeto de rangos."},
    {"aleatorio_cantidad_cero", ConGrafo(R"({"aleatorio": {}, "cantidad": 0})"),
     "«cantidad» debe ser un número entero de 1 a 100000."},
    {"optimos_no_rutas", R"({"grafos": ["a.vbn"], "algoritmos": ["cordalio"], "optimos": [1]})",
     "«optimos» debe ser una lista de rutas."},
    {"optimos_sin_fichero",
     R"({"grafos": ["a.vbn"], "algoritmos": ["cordalio"], "optimos": "no.csv"})",
     "no se puede abrir el fichero «prog/no.csv»."},
    {"patron_en_carpeta", ConGrafo(R"("s*/a.vbn")"),
     "el patrón «prog/s*/a.vbn» solo puede llevar *, ? y [...] en el nombre."},
    {"demasiadas_ejecuciones", Demasiadas(),
     "el programa pide 16785409 ejecuciones; el máximo es 10000000."},
};

// Has no state of its own; it lets GetParam give the case to the test.
class ProgramaMalo : public ::testing::TestWithParam<CasoMalo> {};

TEST_P(ProgramaMalo, DiceQueLeFalta) {
    const std::string m = ErrorDe(GetParam().texto);
    // An empty message means that the program was accepted, which is a different failure from a
    // wrong text.
    ASSERT_FALSE(m.empty());
    EXPECT_NE(m.find(GetParam().fragmento), std::string::npos) << m;
}

INSTANTIATE_TEST_SUITE_P(Programas, ProgramaMalo, ::testing::ValuesIn(kMalos),
                         [](const ::testing::TestParamInfo<CasoMalo>& i) {
                             // Names each test after its case instead of its index, so that one
                             // can be picked with a filter and keeps its name when cases are
                             // added.
                             return std::string(i.param.nombre);
                         });

TEST(Programa, GrafosVariantesYProcesadores) {
    // One program with each form of graph and a mix of plain and object algorithms. The folder
    // «prog» need not exist: plain paths are joined to it without being opened.
    const Programa p = Lee(R"({
      "grafos": ["a.vbn", "sub/b.txt", "/abs/c.stg",
                 {"aleatorio": {"cpu": "2..3", "tapi": 2, "cputapi": "1..2", "aristas": "2..4",
                                "ejecucion": "1..5", "comunicacion": "0..2", "radio": 500},
                  "semilla": 4, "cantidad": 2, "nombre": "azar"},
                 {"aleatorio": {}}],
      "algoritmos": ["cordalio",
                     {"nombre": "cordalio", "tmin": true},
                     {"nombre": "cordalio", "tmin": false},
                     {"nombre": "dinamico", "variacion": true, "semillas": [1, 2]},
                     "dinamico",
                     {"nombre": "espacial-limite", "previo": "dinamico", "limite-cpu": 2,
                      "limite-tapi": 0},
                     {"nombre": "espacial-huecos", "previo": "prec1"}],
      "cpu": [1, 2], "tapi": 3, "asignacion": "rotacion"
    })");
    // Three paths, two graphs from the family with «cantidad» 2, and one from the family without
    // ranges.
    ASSERT_EQ(p.grafos.size(), 6u);
    EXPECT_EQ(p.grafos[0].nombre, "a.vbn");
    EXPECT_EQ(p.grafos[0].ruta, "prog/a.vbn");
    EXPECT_EQ(p.grafos[1].nombre, "sub/b.txt");
    EXPECT_EQ(p.grafos[1].ruta, "prog/sub/b.txt");
    // An absolute path is kept; the relative ones above get the program's folder in front.
    EXPECT_EQ(p.grafos[2].ruta, "/abs/c.stg");
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(p.grafos[k].grafo, nullptr);  // read later, by CargaGrafo
        EXPECT_TRUE(p.grafos[k].error.empty());
    }
    // The random family, one graph per seed, made as the program is read.
    EXPECT_EQ(p.grafos[3].nombre, "azar:4");
    // The seed goes up by one for each graph of the family and is part of its name: 4, then 5.
    EXPECT_EQ(p.grafos[4].nombre, "azar:5");
    // Without «nombre» or «semilla», the name is «aleatorio» and the seed 1.
    EXPECT_EQ(p.grafos[5].nombre, "aleatorio:1");
    for (int k = 3; k < 5; ++k) {
        ASSERT_NE(p.grafos[k].grafo, nullptr);
        EXPECT_TRUE(p.grafos[k].ruta.empty());
        // The node count is the sum of the three kinds of task: at least 2 + 2 + 1 = 5 and at most
        // 3 + 2 + 2 = 7.
        EXPECT_GE(p.grafos[k].grafo->Nodos(), 2 + 2 + 1);
        EXPECT_LE(p.grafos[k].grafo->Nodos(), 3 + 2 + 2);
        EXPECT_EQ(p.grafos[k].grafo->Incoherencia(), "");
    }
    // An empty «aleatorio» takes the default ranges, which give 15 nodes with seed 1.
    EXPECT_EQ(p.grafos[5].grafo->Nodos(), 15);

    // Seven algorithm entries give eight variants, because the one with seeds 1 and 2 is split in
    // two. The text has an order of its own, not that of the JSON: the limits come before
    // `--previo`, though the program gives «previo» first.
    const std::vector<std::string> opciones = {
        "",
        "--tmin",
        "",
        "--variacion --semilla 1",
        "--variacion --semilla 2",
        "--semilla 1",
        "--limite-cpu 2 --limite-tapi 0 --previo dinamico --semilla 1",
        "--previo prec1",
    };
    ASSERT_EQ(p.variantes.size(), opciones.size());
    for (std::size_t k = 0; k < opciones.size(); ++k)
        EXPECT_EQ(p.variantes[k].opciones, opciones[k]) << k;
    const auto& v = p.variantes;
    EXPECT_EQ(v[0].op.algoritmo, "cordalio");
    // `tiempoDado` tells a missing «tmin» from one set to false. Variants 0 and 2 share the same
    // empty options text and differ in this flag.
    EXPECT_FALSE(v[0].op.tiempoDado);
    EXPECT_TRUE(v[1].op.tmin && v[1].op.tiempoDado);
    EXPECT_TRUE(!v[2].op.tmin && v[2].op.tiempoDado);
    EXPECT_TRUE(v[3].op.variacion && v[3].op.intervaloDado && v[3].op.haySemilla);
    EXPECT_EQ(v[4].op.semilla, 2u);
    // The dynamic test is repeatable: seed 1 unless the program gives one.
    EXPECT_TRUE(v[5].op.haySemilla);
    EXPECT_EQ(v[5].op.semilla, 1u);
    EXPECT_EQ(v[6].op.algoritmo, "espacial-limite");
    EXPECT_EQ(v[6].op.previo, "dinamico");
    EXPECT_TRUE(v[6].op.previoDado && v[6].op.limiteCpuDado && v[6].op.limiteTapiDado);
    EXPECT_EQ(v[6].op.limiteCpu, 2);
    // A limit of 0 is a value like the others, so `limiteTapiDado` is what says that it was given.
    EXPECT_EQ(v[6].op.limiteTapi, 0);
    // The default seed goes to a variant that draws, by itself or through its previous algorithm:
    // variant 6, over dinamico, gets seed 1, and this one, over prec1, gets none.
    EXPECT_FALSE(v[7].op.haySemilla);
    // CompruebaOpciones gives a false value when it has no objection to the options.
    for (const Variante& w : p.variantes) EXPECT_FALSE(CompruebaOpciones(w.op)) << w.opciones;

    EXPECT_EQ(p.cpu, (std::vector<int>{1, 2}));
    // A single number is read as a list of one.
    EXPECT_EQ(p.tapi, (std::vector<int>{3}));
    EXPECT_TRUE(p.rotacion);
    EXPECT_TRUE(p.optimos.empty());
}

TEST(Programa, ValoresPorDefectoYMismaFamiliaDeLaMismaSemilla) {
    const std::string texto =
        R"({"grafos": [{"aleatorio": {"cpu": "3..6", "aristas": "4..9"}, "semilla": 8}],
            "algoritmos": ["prec1"], "asignacion": "tabla"})";
    // Two separate readings of the same text, so equal graphs can only come from the seed and the
    // ranges.
    const Programa a = Lee(texto), b = Lee(texto);
    EXPECT_EQ(a.cpu, (std::vector<int>{1}));
    EXPECT_EQ(a.tapi, (std::vector<int>{1}));
    EXPECT_FALSE(a.rotacion);
    ASSERT_EQ(a.grafos.size(), 1u);
    const TGrafo& x = *a.grafos[0].grafo;
    const TGrafo& y = *b.grafos[0].grafo;
    // The loops below index both graphs with the counts of the first, so differing sizes must stop
    // the test here.
    ASSERT_EQ(x.Nodos(), y.Nodos());
    ASSERT_EQ(x.Aristas(), y.Aristas());
    for (int k = 0; k < x.Nodos(); ++k) {
        EXPECT_EQ(x.Datos(k).tipo, y.Datos(k).tipo);
        EXPECT_EQ(x.Datos(k).tmax, y.Datos(k).tmax);
    }
    for (int k = 0; k < x.Aristas(); ++k) {
        EXPECT_EQ(x.Arista(k).origen, y.Arista(k).origen);
        EXPECT_EQ(x.Arista(k).destino, y.Arista(k).destino);
    }
}

// A pattern matches the regular files of its folder by name, in name order,
// hidden files left out; the optimum files are read from the program's folder.
TEST(Programa, PatronesYOptimosDesdeLaCarpetaDelPrograma) {
    prueba::Carpeta c;
    ASSERT_FALSE(c.Ruta().empty());
    // g2 is written before g1, so the order expected below cannot be that of creation.
    for (const char* f : {"stg/g2.stg", "stg/g1.stg", "stg/.g0.stg", "stg/g3.txt"})
        c.Escribe(f, "");
    std::filesystem::create_directories(c / "stg/g4.stg.d");
    // The table names the bare file, g1.stg, while the lookup below gives the whole path: the two
    // must match all the same.
    c.Escribe("opt/optimos.csv", "grafo,m,optimo\ng1.stg,2,10\n");
    const std::string ruta = c.Escribe("p.json", R"({"grafos": ["stg/g?.stg", "stg/*.txt"],
        "algoritmos": ["cordalio"], "optimos": ["opt/optimos.csv"]})");
    const Programa p = LeePrograma(ruta);
    // g1 and g2 from the first pattern, then g3 from the second: patterns keep the program's order
    // and the names are sorted within each.
    ASSERT_EQ(p.grafos.size(), 3u);
    EXPECT_EQ(p.grafos[0].nombre, "stg/g1.stg");
    EXPECT_EQ(p.grafos[0].ruta, c / "stg/g1.stg");
    EXPECT_EQ(p.grafos[1].nombre, "stg/g2.stg");
    EXPECT_EQ(p.grafos[2].nombre, "stg/g3.txt");
    // Asserted first, because the next line dereferences the result.
    ASSERT_TRUE(p.optimos.Busca(p.grafos[0].ruta, 2));
    EXPECT_EQ(p.optimos.Busca(p.grafos[0].ruta, 2)->valor, 10);

    const std::string m =
        ErrorDe(R"({"grafos": ["stg/*.vbn"], "algoritmos": ["cordalio"]})", c.Ruta());
    EXPECT_EQ(m, "el patrón «" + c / "stg/*.vbn" + "» no encuentra ningún fichero.");
    try {
        LeePrograma(c / "no.json");
        // Reached only when nothing was thrown.
        ADD_FAILURE();
    } catch (const ErrorExperimento& e) {
        EXPECT_EQ(e.texto, "no se puede abrir el fichero «" + c / "no.json" + "».");
    }
}

// A graph is read once; an error names the file as the program names it.
TEST(Programa, CargaGrafoUnaVezYConElNombreDelPrograma) {
    GrafoPrograma g;
    g.nombre = "a.vbn";
    g.ruta = "/lejos/prog/a.vbn";
    int lecturas = 0;
    const LectorGrafos falla = [&lecturas](const std::string& ruta, std::string& error) {
        ++lecturas;
        // The path appears twice so that the test sees every occurrence replaced by the program's
        // name, not just the first.
        error = "«" + ruta + "» no es un grafo; «" + ruta + "» está roto.";
        return std::unique_ptr<TGrafo>();
    };
    CargaGrafo(g, falla);
    // The graph is still null after the failure, yet the stored error is enough to keep the reader
    // from being called again.
    CargaGrafo(g, falla);
    EXPECT_EQ(lecturas, 1);
    EXPECT_EQ(g.grafo, nullptr);
    EXPECT_EQ(g.error, "«a.vbn» no es un grafo; «a.vbn» está roto.");

    GrafoPrograma h;
    h.ruta = "x";
    // This reader fails without giving a reason, and CargaGrafo fills in a general one, so that a
    // graph that was not read always has a non-empty error.
    CargaGrafo(h, [](const std::string&, std::string&) { return std::unique_ptr<TGrafo>(); });
    EXPECT_EQ(h.error, "no se puede leer");

    GrafoPrograma bueno;
    bueno.ruta = "b.vbn";
    // A graph with no nodes still counts as read: what matters is that the pointer is not null.
    CargaGrafo(bueno, [](const std::string&, std::string&) { return std::make_unique<TGrafo>(); });
    EXPECT_NE(bueno.grafo, nullptr);
    EXPECT_TRUE(bueno.error.empty());
}

// The runs go graph by graph, then algorithm, CPU and TAPI.
TEST(Programa, EjecucionesEnOrdenYSusOpciones) {
    // Two graphs, two variants, two CPU counts and two TAPI counts: 16 runs. The single seed gives
    // a single variant.
    const Programa p = Lee(R"({"grafos": ["a.vbn", "b.vbn"],
        "algoritmos": ["cordalio", {"nombre": "dinamico", "semillas": [5]}],
        "cpu": [1, 2], "tapi": [0, 3], "asignacion": "rotacion"})");
    const std::vector<Ejecucion1> todas = Ejecuciones(p);
    ASSERT_EQ(todas.size(), 16u);
    std::size_t k = 0;
    for (const GrafoPrograma& g : p.grafos)
        for (const Variante& v : p.variantes)
            for (int c : {1, 2})
                for (int t : {0, 3}) {
                    const Ejecucion1& x = todas[k++];
                    // `k` was already advanced by the line above, so it is compared as the run's
                    // number, which starts at 1, one more than its index.
                    EXPECT_EQ(x.numero, k);
                    // The addresses are compared: a run refers to the graph and the variant inside
                    // `p`, not to copies.
                    EXPECT_EQ(x.grafo, &g);
                    EXPECT_EQ(x.variante, &v);
                    EXPECT_EQ(x.cpu, c);
                    EXPECT_EQ(x.tapi, t);
                }
    EXPECT_EQ(Describe(todas[0]), "a.vbn, cordalio, 1 CPU, 0 TAPI");
    EXPECT_EQ(Describe(todas[15]), "b.vbn, dinamico --semilla 5, 2 CPU, 3 TAPI");
    // Index 14 is 8 + 4 + 2 + 0: second graph, second variant, 2 CPUs, 0 TAPIs. The result joins
    // the variant's algorithm and seed with the run's processors and the program's «asignacion».
    const OpcionesEjecucion op = OpcionesDe(p, todas[14]);
    EXPECT_EQ(op.algoritmo, "dinamico");
    EXPECT_EQ(op.cpu, 2);
    EXPECT_EQ(op.tapi, 0);
    EXPECT_TRUE(op.rotacion);
    EXPECT_EQ(op.semilla, 5u);
}

// Every run is in exactly one part: part K of N holds every N-th from the K-th.
TEST(Programa, CadaEjecucionEnUnaSolaParte) {
    const Programa p = Lee(R"({"grafos": ["a.vbn", "b.vbn", "c.vbn"],
        "algoritmos": ["cordalio", "prec1"], "cpu": [1, 2]})");
    const std::vector<Ejecucion1> todas = Ejecuciones(p);
    ASSERT_EQ(todas.size(), 12u);
    // With 5 the runs do not divide evenly, and with 13 there are more parts than runs, so the
    // last part is empty.
    for (int partes : {1, 2, 5, 12, 13}) {
        SCOPED_TRACE(partes);
        // A multiset, so that a run given to two parts is counted twice instead of being hidden.
        std::multiset<std::size_t> vistas;
        for (int parte = 1; parte <= partes; ++parte) {
            const auto mias = Parte(todas, parte, partes);
            // The sizes of the parts differ by one at most. With 12 runs in 5 parts, the upper
            // bound is (12 + 4) / 5 = 3 and the lower 12 / 5 = 2.
            EXPECT_LE(mias.size(), (todas.size() + partes - 1) / partes);
            EXPECT_GE(mias.size(), todas.size() / partes);
            for (std::size_t k = 0; k < mias.size(); ++k) {
                // Part 2 of 5 holds runs 2, 7 and 12.
                EXPECT_EQ(mias[k]->numero, static_cast<std::size_t>(parte) + k * partes);
                EXPECT_EQ(mias[k], &todas[mias[k]->numero - 1]);
                vistas.insert(mias[k]->numero);
            }
        }
        // Together with the count of each number below, this leaves no room for a run that is
        // missing, repeated or out of range.
        ASSERT_EQ(vistas.size(), todas.size());
        for (std::size_t n = 1; n <= todas.size(); ++n) EXPECT_EQ(vistas.count(n), 1u);
    }
}

}  // namespace
