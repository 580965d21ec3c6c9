// Graph records in both forms: golden bytes built from the byte tables, older
// versions, invalid input and round trips.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ayuda.h"
#include "grafo/grafo.h"
#include "plataforma/error.h"
#include "plataforma/ui.h"

namespace {

using prueba::Bin;
using prueba::Bytes;
using prueba::Carga;
using prueba::DeTexto;
using prueba::Guarda;

// Two nodes and one edge, every stored field set.
TGrafo Ejemplo() {
    // The source of both golden forms below and of EsperaEjemplo: changing a field here means
    // changing all of them. Node 0 has non-default values and a cost function of two rows, while
    // node 1 leaves its name and function empty to cover the empty forms.
    TGrafo g;
    TNodo a;
    a.punto = plat::Point(45, -45);
    TNodo::TData& d = a.Valor();
    d.nombre = "Tarea uno";
    d.descripcion = "Descripción";
    d.tmin = 3;
    d.tmax = 5;
    d.tinterrupcion = 2;
    d.lectura = 12.5f;
    d.tipo = "CPU";
    d.interrumpible = 1;
    d.funcion = intervalo::Funcion({{0, 10, 3, 2}, {10, 20, 1, 1}});
    g.Add(a, 1.0, 30);
    TNodo b;
    b.punto = plat::Point(45, -135);
    b.Valor().tipo = "TAPI";
    b.Valor().tmin = b.Valor().tmax = 7;
    g.Add(b, 1.0, 30);
    TArista e(0, 1);
    g.Add(e, 1.0, 4);
    return g;
}

// Ordering, node count and edge count come first. A node is its point, -1, number, radius, name
// and description, followed by the task record, which opens with -3. The function closes the task
// with its size, 2 and 4, and its values column by column: 0 10, 10 20, 3 1, 2 1 for the rows {0,
// 10, 3, 2} and {10, 20, 1, 1}. The accented letter is a single byte in the file.
Bytes BinarioEjemplo() {
    return Bin()
        .I(1)
        .I(2)
        .I(1)
        // node 0
        .I(45)
        .I(-45)
        .I(-1)
        .I(0)
        .I(30)
        .S("Tarea uno")
        .S("Descripci\xF3n")
        .I(-3)
        .I(3)
        .I(5)
        .I(2)
        .F(12.5f)
        .S("CPU")
        .I(1)
        .I(2)
        .I(4)
        .I(0)
        .I(10)
        .I(10)
        .I(20)
        .I(3)
        .I(1)
        .I(2)
        .I(1)
        // node 1
        .I(45)
        .I(-135)
        .I(-1)
        .I(1)
        .I(30)
        .S("")
        .S("")
        .I(-3)
        .I(7)
        .I(7)
        .I(0)
        .F(0.0f)
        .S("TAPI")
        .I(0)
        .I(0)
        .I(0)
        // edge
        .I(-1)
        .I(0)
        .I(1)
        .I(4);
}

// Differs from the binary form in more than notation. The description is not written, matrices go
// row by row with a blank after each value, and blanks in a name become '*'. A name must stay one
// word for the fields after it to be found, so an empty name is written as a lone '*'. The lines
// that start with '#' hold a place in the sequence, even before an empty matrix.
const char kTextoEjemplo[] =
    "# Grafo (ordenaci\xF3n, n\xBA nodos, n\xBA ar\xEDstas)\r\n"
    "1 2 1\r\n"
    "# Nodos (posici\xF3n (x,y), versi\xF3n, orden, radio)\r\n"
    "#    (nombre, versi\xF3n, Tm\xEDn, Tm\xE1x, Tinterrupci\xF3n, TLectura %, tipo, "
    "interrumpible)\r\n"
    "(45, -45) -1 0 30\r\n"
    "Tarea*uno -3 3 5 2 12.500000 CPU 1\r\n"
    "# Funci\xF3n de costes de interupci\xF3n:\r\n"
    "# Tama\xF1o (x,y)\r\n"
    "2 4\r\n"
    "# Datos:\r\n"
    "0 10 3 2 \r\n"
    "10 20 1 1 \r\n"
    "(45, -135) -1 1 30\r\n"
    "* -3 7 7 0 0.000000 TAPI 0\r\n"
    "# Funci\xF3n de costes de interupci\xF3n:\r\n"
    "# Tama\xF1o (x,y)\r\n"
    "0 0\r\n"
    "# Datos:\r\n"
    "# Aristas (versi\xF3n, nodo origen, nodo destino, coste comunicaci\xF3n\r\n"
    "-1 0 1 4\r\n";

TEST(ArchivoGrafo, BinarioExacto) {
    TGrafo g = Ejemplo();
    EXPECT_EQ(Guarda(g, false), BinarioEjemplo());
}

TEST(ArchivoGrafo, TextoExacto) {
    TGrafo g = Ejemplo();
    EXPECT_EQ(Guarda(g, true), DeTexto(kTextoEjemplo));
}

// Switches to a locale with a decimal comma for the life of a scope, when the
// process does not run under one already and the system has one.
class LocaleConComa {
  public:
    LocaleConComa() {
        const char* actual = std::setlocale(LC_ALL, nullptr);
        // Copied at once, since the text that setlocale returns may be overwritten by the next
        // call to it.
        anterior_ = actual ? actual : "C";
        // Leaves the locale alone when it already has a decimal comma. Otherwise the names are
        // tried in turn until one is installed and really uses a comma.
        if (Coma()) return;
        for (const char* nombre : {"es_ES.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"})
            if (std::setlocale(LC_ALL, nombre) && Coma()) return;
    }
    // Restores the noted locale also when none of the names worked, or when one was set but had no
    // comma.
    ~LocaleConComa() { std::setlocale(LC_ALL, anterior_.c_str()); }
    static bool Coma() { return std::localeconv()->decimal_point[0] == ','; }

  private:
    std::string anterior_;
};

TEST(ArchivoGrafo, TextoExactoEnCualquierLocale) {
    LocaleConComa coma;
    // The skip returns from the test, and the destructor of coma still puts the locale back.
    if (!LocaleConComa::Coma()) GTEST_SKIP() << "no hay un locale con coma decimal";
    TGrafo g = Ejemplo();
    Bytes b = Guarda(g, true);
    EXPECT_EQ(b, DeTexto(kTextoEjemplo));
    TGrafo leido;
    Carga(leido, b, true);
    // With a locale-dependent conversion, reading "12.500000" under a decimal comma would stop at
    // the point and give 12. The exact comparison is fine because 12.5 has an exact float value.
    EXPECT_EQ(leido.Datos(0).lectura, 12.5f);
}

TEST(ArchivoGrafo, VacioSonTresEnteros) {
    TGrafo g;
    // The first number is the ordering, which is 1 in a new graph. The text form below keeps its
    // comment lines for nodes and edges even though there are none.
    EXPECT_EQ(Guarda(g, false), Bin().I(1).I(0).I(0).bytes());
    EXPECT_EQ(
        Guarda(g, true),
        DeTexto("# Grafo (ordenaci\xF3n, n\xBA nodos, n\xBA ar\xEDstas)\r\n"
                "1 0 0\r\n"
                "# Nodos (posici\xF3n (x,y), versi\xF3n, orden, radio)\r\n"
                "#    (nombre, versi\xF3n, Tm\xEDn, Tm\xE1x, Tinterrupci\xF3n, TLectura %, "
                "tipo, interrumpible)\r\n"
                "# Aristas (versi\xF3n, nodo origen, nodo destino, coste comunicaci\xF3n\r\n"));
}

void EsperaEjemplo(const TGrafo& g, bool texto) {
    // Asserted first, as the accesses below need two nodes and one edge. ASSERT leaves only this
    // function, not the calling test.
    ASSERT_EQ(g.Nodos(), 2);
    ASSERT_EQ(g.Aristas(), 1);
    EXPECT_EQ(g.ordenacion, 1);
    const TNodo& a = g.Nodo(0);
    EXPECT_EQ(a.punto, plat::Point(45, -45));
    EXPECT_EQ(a.numero, 0);
    EXPECT_EQ(a.radio, 30);
    EXPECT_EQ(a.valor.nombre, "Tarea uno");
    // The text form has no place for the description, so it comes back empty.
    EXPECT_EQ(a.valor.descripcion, texto ? "" : "Descripción");
    EXPECT_EQ(a.valor.tmin, 3);
    EXPECT_EQ(a.valor.tmax, 5);
    EXPECT_EQ(a.valor.tinterrupcion, 2);
    EXPECT_EQ(a.valor.lectura, 12.5f);
    EXPECT_EQ(a.valor.tipo, "CPU");
    EXPECT_EQ(a.valor.interrumpible, 1);
    EXPECT_EQ(a.valor.funcion, intervalo::Funcion({{0, 10, 3, 2}, {10, 20, 1, 1}}));
    const TNodo& b = g.Nodo(1);
    EXPECT_EQ(b.numero, 1);
    // The lone '*' of an empty name reads back as one blank, so the text form does not preserve
    // empty names.
    EXPECT_EQ(b.valor.nombre, texto ? " " : "");
    EXPECT_EQ(b.valor.tipo, "TAPI");
    // The level is not in the record: reading works it out from the edges, and 0 -> 1 puts node 1
    // on level 1.
    EXPECT_EQ(b.nivel, 1);
    EXPECT_EQ(g.Arista(0).origen, 0);
    EXPECT_EQ(g.Arista(0).destino, 1);
    EXPECT_EQ(g.Arista(0).coste, 4);
}

TEST(ArchivoGrafo, LeeLosBytesExactos) {
    TGrafo b;
    Carga(b, BinarioEjemplo(), false);
    EsperaEjemplo(b, false);
    TGrafo t;
    Carga(t, DeTexto(kTextoEjemplo), true);
    EsperaEjemplo(t, true);
}

TEST(ArchivoGrafo, LecturaLimpiaColoresYSeleccion) {
    TGrafo g = Ejemplo();
    // Colour and selection belong to neither form. The marks set here must not reach the file, nor
    // appear in the graph read from it.
    g.Nodo(0).color = 7;
    g.Nodo(0).seleccion = 1;
    g.Arista(0).seleccion = 1;
    for (bool texto : {false, true}) {
        TGrafo leido;
        Carga(leido, Guarda(g, texto), texto);
        EXPECT_EQ(leido.Nodo(0).color, 0u);
        EXPECT_EQ(leido.Nodo(0).seleccion, 0);
        EXPECT_EQ(leido.Arista(0).seleccion, 0);
    }
}

TEST(ArchivoGrafo, IdaYVuelta) {
    TGrafo g = Ejemplo();
    g.ordenacion = 0;
    // A '*' of the name's own cannot be told from a written blank, so the text form returns "a b
    // c" while the binary form returns the name unchanged.
    g.Datos(1).nombre = "a*b  c";
    // Has more digits than the six decimals of the text form. It is written as 1.234568, about
    // 2e-7 away and within the tolerance below.
    g.Datos(1).lectura = 1.2345678f;
    g.Datos(0).funcion = intervalo::Funcion({});  // 0 x 4
    TNodo n;
    n.punto = plat::Point(-7, 2147483647);
    // The lowest int, written as a subtraction because 2147483648 does not fit in an int literal.
    n.Valor().tmin = -2147483647 - 1;
    n.Valor().tipo = "CPU/TAPI";
    g.Add(n, 1.0, 12);
    // Together with 0 -> 1 this makes the path 2 -> 0 -> 1, which is why node 0 is expected on
    // level 1 after reading.
    TArista e(2, 0);
    g.Add(e, 1.0, 2147483647);
    for (bool texto : {false, true}) {
        SCOPED_TRACE(texto ? "texto" : "binario");
        Bytes b = Guarda(g, texto);
        TGrafo leido;
        Carga(leido, b, texto);
        // Compares bytes and not fields: whatever the text form loses is lost in the first
        // writing, and writing the graph read from it must change nothing more.
        EXPECT_EQ(Guarda(leido, texto), b);
        EXPECT_EQ(leido.ordenacion, 0);
        EXPECT_EQ(leido.Datos(1).nombre, texto ? "a b  c" : "a*b  c");
        EXPECT_NEAR(leido.Datos(1).lectura, 1.2345678f, 1e-6);
        EXPECT_EQ(leido.Datos(0).funcion.DimY(), 4);
        EXPECT_EQ(leido.Datos(0).funcion.DimX(), 0);
        EXPECT_EQ(leido.Nodo(2).punto, plat::Point(-7, 2147483647));
        EXPECT_EQ(leido.Datos(2).tmin, -2147483647 - 1);
        EXPECT_EQ(leido.Coste(2, 0), 2147483647);
        EXPECT_EQ(leido.Nodo(0).nivel, 1);
    }
}

TEST(ArchivoGrafo, NombreConEspaciosDeControl) {
    TGrafo g;
    TNodo n;
    // Tab, carriage return and line feed would break the one-word name or its line, so each is
    // written as a '*' and read as a blank. The two characters of the line end therefore give two
    // blanks.
    n.Valor().nombre = "a\tb\r\nc";
    g.Add(n, 1.0, 30);
    TGrafo leido;
    Carga(leido, Guarda(g, true), true);
    ASSERT_EQ(leido.Nodos(), 1);
    EXPECT_EQ(leido.Datos(0).nombre, "a b  c");
}

TEST(ArchivoGrafo, LaFormaSeEligePorElNombre) {
    TGrafo g = Ejemplo();
    auto dir = std::filesystem::path(::testing::TempDir());
    // The upper-case extension gets the binary form: the choice of the text form depends on the
    // case of the letters.
    for (const char* nombre : {"forma.TXT", "forma.txt", "forma.vbn"}) {
        std::string ruta = (dir / nombre).string();
        {
            // The inner block ends the archive's life before the file is opened again for reading.
            plat::Archive ar(ruta, plat::Archive::Mode::Store);
            g.Serialize(ar);
            ar.Close();
        }
        // Opened as binary so that the "\r\n" line ends arrive unchanged on every platform.
        std::ifstream in(ruta, std::ios::binary);
        Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bool texto = std::string(nombre) == "forma.txt";
        EXPECT_EQ(b, texto ? DeTexto(kTextoEjemplo) : BinarioEjemplo()) << nombre;
        plat::Archive lee(ruta, plat::Archive::Mode::Load);
        TGrafo leido;
        leido.Serialize(lee);
        EsperaEjemplo(leido, texto);
        std::filesystem::remove(ruta);
    }
}

TEST(ArchivoMatriz, RegistrosBinarioYTexto) {
    TMatrizInt m(2, 3);
    m(0, 0) = 1;
    m(1, 0) = -2;
    m(0, 2) = 30;
    // Column by column, with the first index running fastest: 1 -2, then 0 0, then 30 0. The text
    // form below gives the same matrix by rows, 1 0 30 and -2 0 0.
    EXPECT_EQ(Guarda(m, false), Bin().I(2).I(3).I(1).I(-2).I(0).I(0).I(30).I(0).bytes());
    EXPECT_EQ(Guarda(m, true),
              DeTexto("# Tama\xF1o (x,y)\r\n2 3\r\n# Datos:\r\n1 0 30 \r\n-2 0 0 \r\n"));
    TMatrizInt vacia(0, 4);
    EXPECT_EQ(Guarda(vacia, false), Bin().I(0).I(4).bytes());
    EXPECT_EQ(Guarda(vacia, true), DeTexto("# Tama\xF1o (x,y)\r\n0 4\r\n# Datos:\r\n"));
    // TMatrizBool has only the binary record.
    TMatrizBool b(1, 2);
    b(0, 1) = 1;
    // Text is asked for here and in the reading below, yet the bytes are the binary ones in both
    // directions.
    EXPECT_EQ(Guarda(b, true), Bin().I(1).I(2).I(0).I(1).bytes());
    TMatrizBool lb;
    Carga(lb, Bin().I(1).I(2).I(0).I(1), true);
    EXPECT_EQ(lb, b);
}

struct CasoMatrizTexto {
    const char* nombre;
    std::string texto;
    int dimX, dimY;
    // In the order of the storage, column by column: the rows 1 2 and 3 4 of a text become {1, 3,
    // 2, 4}.
    std::vector<int> datos;
};

class ArchivoMatrizTexto : public ::testing::TestWithParam<CasoMatrizTexto> {};

TEST_P(ArchivoMatrizTexto, Lectura) {
    const auto& c = GetParam();
    TMatrizInt m;
    Carga(m, DeTexto(c.texto), true);
    EXPECT_EQ(m.DimX(), c.dimX);
    EXPECT_EQ(m.DimY(), c.dimY);
    EXPECT_EQ(std::vector<int>(m.datos.begin(), m.datos.end()), c.datos);
}

// The size line alone decides the dimensions. Missing rows and values that cannot be read stay 0,
// and negative dimensions are kept as they are but hold no data. Lines may end in "\n" alone, and
// the last one may have no end.
INSTANTIATE_TEST_SUITE_P(
    Tabla, ArchivoMatrizTexto,
    ::testing::Values(
        CasoMatrizTexto{"normal", "#\r\n2 2\r\n#\r\n1 2 \r\n3 4 \r\n", 2, 2, {1, 3, 2, 4}},
        CasoMatrizTexto{"sin_blanco_final", "#\n1 3\n#\n7 8 9", 1, 3, {7, 8, 9}},
        CasoMatrizTexto{"filas_que_faltan", "#\r\n2 1\r\n#\r\n5\r\n", 2, 1, {5, 0}},
        CasoMatrizTexto{"basura", "#\r\n1 3\r\n#\r\nabc\r\n", 1, 3, {0, 0, 0}},
        // An element that does not convert is skipped up to its own text "0".
        CasoMatrizTexto{"basura_y_cero", "#\r\n1 2\r\n#\r\nx 0 7\r\n", 1, 2, {0, 7}},
        CasoMatrizTexto{"negativas", "#\r\n-1 -1\r\n#\r\n", -1, -1, {}},
        CasoMatrizTexto{"cero_por_cuatro", "#\r\n0 4\r\n#\r\n", 0, 4, {}}),
    prueba::PorNombre());

// Older binary records of one node with its task record.
struct CasoVersion {
    const char* nombre;
    Bytes nodo;  // node and task record
    int numero, radio, tmin, tmax, tinterrupcion;
    float lectura;
    int filasFuncion;
};

class ArchivoVersiones : public ::testing::TestWithParam<CasoVersion> {};

TEST_P(ArchivoVersiones, LeeCadaVersion) {
    const auto& c = GetParam();
    // One node, one edge of the oldest form (3 -> 4).
    Bytes b = Bin().I(1).I(1).I(1).Raw(c.nodo).I(3).I(4);
    TGrafo g;
    Carga(g, b, false);
    ASSERT_EQ(g.Nodos(), 1);
    const TNodo& n = g.Nodo(0);
    EXPECT_EQ(n.punto, plat::Point(10, -20));
    EXPECT_EQ(n.numero, c.numero);
    EXPECT_EQ(n.radio, c.radio);
    EXPECT_EQ(n.valor.nombre, "n");
    EXPECT_EQ(n.valor.descripcion, "d");
    EXPECT_EQ(n.valor.tmin, c.tmin);
    EXPECT_EQ(n.valor.tmax, c.tmax);
    EXPECT_EQ(n.valor.tinterrupcion, c.tinterrupcion);
    EXPECT_EQ(n.valor.lectura, c.lectura);
    EXPECT_EQ(n.valor.tipo, "TAPI");
    EXPECT_EQ(n.valor.interrumpible, 1);
    EXPECT_EQ(n.valor.funcion.DimX(), c.filasFuncion);
    ASSERT_EQ(g.Aristas(), 1);
    // An edge without a mark carries no cost, so 0 is expected. Its ends are kept even though the
    // graph has only node 0.
    EXPECT_EQ(g.Arista(0).origen, 3);
    EXPECT_EQ(g.Arista(0).destino, 4);
    EXPECT_EQ(g.Arista(0).coste, 0);
}

Bytes Centro() {
    return Bin().I(10).I(-20);
}

// Each older form drops something, and the field then has its default. Mark -2 has no cost
// function, and -1 also lacks the reading percentage. A task without a mark starts directly with
// its minimum time, 7, and has no interruption time. A node without a mark goes from the point to
// the radius, so its number is 0.
INSTANTIATE_TEST_SUITE_P(
    Tabla, ArchivoVersiones,
    ::testing::Values(
        CasoVersion{"actual",
                    Bin()
                        .Raw(Centro())
                        .I(-1)
                        .I(6)
                        .I(25)
                        .S("n")
                        .S("d")
                        .I(-3)
                        .I(1)
                        .I(2)
                        .I(3)
                        .F(4.5f)
                        .S("TAPI")
                        .I(1)
                        .I(1)
                        .I(4)
                        .I(0)
                        .I(5)
                        .I(1)
                        .I(1),
                    6, 25, 1, 2, 3, 4.5f, 1},
        CasoVersion{"tarea_menos_2",
                    Bin()
                        .Raw(Centro())
                        .I(-1)
                        .I(6)
                        .I(25)
                        .S("n")
                        .S("d")
                        .I(-2)
                        .I(1)
                        .I(2)
                        .I(3)
                        .F(4.5f)
                        .S("TAPI")
                        .I(1),
                    6, 25, 1, 2, 3, 4.5f, 0},
        CasoVersion{
            "tarea_menos_1",
            Bin().Raw(Centro()).I(-1).I(6).I(25).S("n").S("d").I(-1).I(1).I(2).I(3).S("TAPI").I(1),
            6, 25, 1, 2, 3, 0.0f, 0},
        CasoVersion{"tarea_sin_marca",
                    Bin().Raw(Centro()).I(-1).I(6).I(25).S("n").S("d").I(7).I(8).S("TAPI").I(1), 6,
                    25, 7, 8, 0, 0.0f, 0},
        CasoVersion{"nodo_sin_marca",
                    Bin().Raw(Centro()).I(25).S("n").S("d").I(7).I(8).S("TAPI").I(1), 0, 25, 7, 8,
                    0, 0.0f, 0},
        // Below -3: the four numbers and no function.
        CasoVersion{"tarea_menos_4",
                    Bin()
                        .Raw(Centro())
                        .I(-1)
                        .I(6)
                        .I(25)
                        .S("n")
                        .S("d")
                        .I(-4)
                        .I(1)
                        .I(2)
                        .I(3)
                        .F(4.5f)
                        .S("TAPI")
                        .I(1),
                    6, 25, 1, 2, 3, 4.5f, 0}),
    prueba::PorNombre());

// Invalid input: a clean archive error, or the defined reading.
enum class Resultado { Lee, FinDeArchivo, DatosMalos };

struct CasoInvalido {
    const char* nombre;
    bool texto;
    Bytes bytes;
    // Lee stands for input that is odd but has a defined reading; nodos and aristas are checked
    // only then.
    Resultado resultado;
    int nodos = 0;  // when read
    int aristas = 0;
};

class ArchivoInvalido : public ::testing::TestWithParam<CasoInvalido> {};

TEST_P(ArchivoInvalido, ErrorLimpioOLecturaDefinida) {
    const auto& c = GetParam();
    plat::ScriptedUi ui;
    // Installed for the whole test, so that it covers the operations on the graph as well as the
    // reading.
    plat::ScopedUi instalada(ui);
    TGrafo g;
    try {
        Carga(g, c.bytes, c.texto);
        // Reached only when the reading did not throw, so a case that expects an error fails here.
        // An exception of another type is not caught below and also fails the test.
        EXPECT_EQ(c.resultado, Resultado::Lee);
        EXPECT_EQ(g.Nodos(), c.nodos);
        EXPECT_EQ(g.Aristas(), c.aristas);
        // The graph read is usable.
        (void)g.Matriz();
        g.Renumera();
        g.ReordenaVertical();
        // Also run on graphs with no node or only one, where 0 -> 1 names nodes that do not exist,
        // and on one that already has a cycle.
        TArista a(0, 1);
        g.Add(a, 1.0, 0);
    } catch (const plat::ArchiveError& e) {
        EXPECT_NE(c.resultado, Resultado::Lee) << e.what();
        EXPECT_EQ(e.kind(), c.resultado == Resultado::FinDeArchivo
                                ? plat::ArchiveError::Kind::EndOfFile
                                : plat::ArchiveError::Kind::BadData)
            << e.what();
        EXPECT_FALSE(std::string(e.what()).empty());
    }
}

Bytes Truncado() {
    // Half of the record ends inside the first node, after the counts have announced two nodes and
    // one edge.
    Bytes b = BinarioEjemplo();
    b.resize(b.size() / 2);
    return b;
}

// A node record up to its name, which claims 4 GB.
Bytes NombreDeCuatroGigas() {
    // The 0xFF bytes announce a wider length field, and the -1 in it is 4294967295 when read as
    // unsigned. The length has to be checked against the bytes left before any memory is reserved
    // for it.
    return Bin().I(1).I(1).I(0).Raw(Centro()).I(-1).I(0).I(30).B(0xFF).B(0xFF).B(0xFF).I(-1);
}

// A record of the current version that ends with the size of its matrix. With the defaults it is
// complete; for any other size the caller must append the values, or leave them out to get a
// matrix that is cut short.
Bytes NodoBinario(int filas = 0, int columnas = 0) {
    return Bin()
        .Raw(Centro())
        .I(-1)
        .I(0)
        .I(30)
        .S("")
        .S("")
        .I(-3)
        .I(1)
        .I(1)
        .I(0)
        .F(0.0f)
        .S("CPU")
        .I(0)
        .I(filas)
        .I(columnas);
}

// Trailing bytes after the records, which the reader leaves.
std::string Relleno() {
    // These 44 bytes serve to pass the check on the counts. In the short text case only 20 bytes
    // follow the header, too few for a node of 27; with these there are 64, enough for one node
    // and one edge, 27 + 8 = 35.
    return "# " + std::string(40, '-') + "\r\n";
}

std::string CabeceraTexto(const std::string& cuentas) {
    return "#\r\n" + cuentas + "\r\n#\r\n#\r\n";
}

// Negative counts are bad data, while counts beyond the bytes left are an end of file, found
// without reserving memory for them. The matrix of 65536 by 65536 has 2^32 elements, which would
// wrap to 0 in 32 bits and look empty. Cycles and edges to nodes that do not exist are no reading
// errors, so later operations have to cope with them.
INSTANTIATE_TEST_SUITE_P(
    Tabla, ArchivoInvalido,
    ::testing::Values(
        CasoInvalido{"vacio_binario", false, {}, Resultado::FinDeArchivo},
        CasoInvalido{"truncado", false, Truncado(), Resultado::FinDeArchivo},
        CasoInvalido{"dos_mil_millones_de_nodos", false, Bin().I(1).I(2000000000).I(0),
                     Resultado::FinDeArchivo},
        CasoInvalido{"aristas_de_mas", false, Bin().I(1).I(0).I(1000000000),
                     Resultado::FinDeArchivo},
        CasoInvalido{"nodos_negativos", false, Bin().I(1).I(-1).I(0), Resultado::DatosMalos},
        CasoInvalido{"aristas_negativas", false, Bin().I(1).I(0).I(-5), Resultado::DatosMalos},
        CasoInvalido{"cadena_de_4_GB", false, NombreDeCuatroGigas(), Resultado::FinDeArchivo},
        CasoInvalido{"cadena_de_16_bits", false,
                     Bin()
                         .I(1)
                         .I(1)
                         .I(0)
                         .Raw(Centro())
                         .I(-1)
                         .I(0)
                         .I(30)
                         .B(0xFF)
                         .B(0xFE)
                         .B(0xFF)
                         .I(0)
                         .I(0)
                         .I(0)
                         .I(0)
                         .I(0)
                         .I(0)
                         .I(0),
                     Resultado::DatosMalos},
        CasoInvalido{"matriz_enorme", false, Bin().I(1).I(1).I(0).Raw(NodoBinario(65536, 65536)),
                     Resultado::FinDeArchivo},
        CasoInvalido{"matriz_mas_larga_que_el_archivo", false,
                     Bin().I(1).I(1).I(0).Raw(NodoBinario(3, 4)).I(1).I(2),
                     Resultado::FinDeArchivo},
        CasoInvalido{"matriz_negativa", false, Bin().I(1).I(1).I(0).Raw(NodoBinario(-1, -1)),
                     Resultado::Lee, 1, 0},
        CasoInvalido{"aristas_a_nodos_inexistentes", false,
                     Bin()
                         .I(1)
                         .I(2)
                         .I(2)
                         .Raw(NodoBinario())
                         .Raw(NodoBinario())
                         .I(-1)
                         .I(5)
                         .I(7)
                         .I(0)
                         .I(-1)
                         .I(-3)
                         .I(1)
                         .I(0),
                     Resultado::Lee, 2, 2},
        CasoInvalido{"ciclo", false,
                     Bin()
                         .I(1)
                         .I(2)
                         .I(2)
                         .Raw(NodoBinario())
                         .Raw(NodoBinario())
                         .I(-1)
                         .I(0)
                         .I(1)
                         .I(0)
                         .I(-1)
                         .I(1)
                         .I(0)
                         .I(0),
                     Resultado::Lee, 2, 2},
        CasoInvalido{"vacio_texto", true, {}, Resultado::Lee, 0, 0},
        CasoInvalido{"basura_texto", true, DeTexto("hola\r\nmundo\r\n\x01\x02\r\n"), Resultado::Lee,
                     0, 0},
        CasoInvalido{"texto_dos_mil_millones", true, DeTexto(CabeceraTexto("1 2000000000 0")),
                     Resultado::FinDeArchivo},
        CasoInvalido{"texto_nodos_que_faltan", true, DeTexto("#\r\n1 3 0\r\n"),
                     Resultado::FinDeArchivo},
        CasoInvalido{"texto_negativo", true, DeTexto(CabeceraTexto("1 -2 0")),
                     Resultado::DatosMalos},
        CasoInvalido{"texto_matriz_enorme", true,
                     DeTexto(CabeceraTexto("1 1 0") + "(0, 0) -1 0 30\r\nx -3 1 1 0 0.0 CPU 0\r\n"
                                                      "#\r\n#\r\n2000000000 2000000000\r\n#\r\n"),
                     Resultado::FinDeArchivo},
        CasoInvalido{"texto_matriz_de_filas_vacias", true,
                     DeTexto(CabeceraTexto("1 1 0") + "(0, 0) -1 0 30\r\nx -3 1 1 0 0.0 CPU 0\r\n"
                                                      "#\r\n#\r\n2000000000 0\r\n#\r\n"),
                     Resultado::FinDeArchivo},
        // Counts must fit in complete records (27 bytes a node, 8 an edge)...
        CasoInvalido{"texto_registros_cortos", true,
                     DeTexto(CabeceraTexto("1 1 1") + "(1, x\r\n\r\n#\r\nbasura\r\n"),
                     Resultado::FinDeArchivo},
        // ...but the lines themselves may be short or not parse.
        CasoInvalido{"texto_campos_que_no_se_leen", true,
                     DeTexto(CabeceraTexto("1 1 1") + "(1, x\r\n\r\n#\r\nbasura\r\n" + Relleno()),
                     Resultado::Lee, 1, 1}),
    prueba::PorNombre());

// Warnings of a text reading: the line numbers of the lines that do not parse.
std::vector<std::string> Avisos(const std::string& texto) {
    // The ending of the name makes this a text archive. The warnings collect in it during
    // Serialize and are taken afterwards.
    auto ar = plat::Archive::FromBytes(texto.data(), texto.size(), "grafo.txt");
    TGrafo g;
    g.Serialize(*ar);
    return ar->Warnings();
}

TEST(ArchivoInvalido, AvisosConNumeroDeLinea) {
    EXPECT_TRUE(Avisos(kTextoEjemplo).empty());
    auto basura = Avisos("hola\r\nmundo\r\n");
    ASSERT_EQ(basura.size(), 1u);
    EXPECT_EQ(basura[0].rfind("línea 2: ", 0), 0u) << basura[0];

    // Node line 5, task line 6, edge line 8; the matrix row of line 12 is short.
    auto cortas = Avisos(CabeceraTexto("1 1 1") + "(1, x\r\n\r\n#\r\nbasura\r\n" + Relleno());
    ASSERT_EQ(cortas.size(), 3u);
    EXPECT_EQ(cortas[0].rfind("línea 5: ", 0), 0u) << cortas[0];
    EXPECT_EQ(cortas[1].rfind("línea 6: ", 0), 0u) << cortas[1];
    EXPECT_EQ(cortas[2].rfind("línea 8: ", 0), 0u) << cortas[2];

    std::string fila = kTextoEjemplo;
    fila.replace(fila.find("10 20 1 1 "), 10, "10 20 x 1 ");
    auto matriz = Avisos(fila);
    ASSERT_EQ(matriz.size(), 1u);
    EXPECT_EQ(matriz[0].rfind("línea 12: ", 0), 0u) << matriz[0];
}

TEST(ArchivoInvalido, TextoDeCienMegasSinFinDeLinea) {
    // One line: the header comment; the counts line is missing.
    Bytes b(100u * 1024u * 1024u, 'x');
    TGrafo g;
    // The single long line is used up as the first comment. The counts then stay at 0 and the
    // result is an empty graph, not an error.
    Carga(g, b, true);
    EXPECT_EQ(g.Nodos(), 0);
    // The same line as the name word of a task.
    std::string texto = CabeceraTexto("1 1 0") + "(0, 0) -1 0 30\r\n";
    Bytes c(texto.begin(), texto.end());
    // One node needs 27 bytes, so the count is accepted. The word never ends, and the whole run
    // becomes the name while the task's other fields are left out.
    c.insert(c.end(), 100u * 1024u * 1024u, 'y');
    TGrafo h;
    Carga(h, c, true);
    ASSERT_EQ(h.Nodos(), 1);
    EXPECT_EQ(h.Datos(0).nombre.size(), 100u * 1024u * 1024u);
}

TEST(ArchivoInvalido, CamposQueNoSeLeenQuedanComoNuevos) {
    TGrafo g;
    Carga(g, DeTexto(CabeceraTexto("0 1 1") + "(12, x\r\nnombre -1 4\r\n#\r\n-1 0\r\n" + Relleno()),
          true);
    EXPECT_EQ(g.ordenacion, 0);
    ASSERT_EQ(g.Nodos(), 1);
    // Reading a line stops at the first field that does not convert, and what follows keeps the
    // value of a new object: x is 12 from the text, y is still -1 and the radius 30.
    EXPECT_EQ(g.Nodo(0).punto, plat::Point(12, -1));
    EXPECT_EQ(g.Nodo(0).radio, 30);
    EXPECT_EQ(g.Datos(0).nombre, "nombre");
    // In "nombre -1 4" the -1 is the version mark and 4 the minimum time. The line ends there, so
    // the maximum stays at 0 and the type empty.
    EXPECT_EQ(g.Datos(0).tmin, 4);
    EXPECT_EQ(g.Datos(0).tmax, 0);
    EXPECT_EQ(g.Datos(0).tipo, "");
    ASSERT_EQ(g.Aristas(), 1);
    // The line "-1 0" holds the mark and the origin. The destination keeps its initial 0.
    EXPECT_EQ(g.Arista(0).origen, 0);
    EXPECT_EQ(g.Arista(0).destino, 0);
}

TEST(ArchivoInvalido, AristasRarasNoRompenLasOperaciones) {
    plat::ScriptedUi ui;
    plat::ScopedUi instalada(ui);
    TGrafo g;
    Carga(g,
          Bin()
              .I(1)
              .I(3)
              .I(4)
              .Raw(NodoBinario())
              .Raw(NodoBinario())
              .Raw(NodoBinario())
              .I(-1)
              .I(0)
              .I(1)
              .I(0)
              .I(-1)
              .I(1)
              .I(0)
              .I(0)  // cycle 0 <-> 1
              .I(-1)
              .I(1)
              .I(2)
              .I(0)
              .I(-1)
              .I(2)
              .I(99)
              .I(0),  // 1 -> 2, 2 -> 99
          false);
    for (int i = 0; i < 3; ++i) {
        // Levels must stay between 0 and the number of nodes minus 1 even with the cycle 0 <-> 1,
        // where following the edges without a bound would raise them for ever.
        EXPECT_GE(g.Nodo(i).nivel, 0);
        EXPECT_LT(g.Nodo(i).nivel, 3);
    }
    auto m = g.Matriz();
    // Both directions of the cycle are present in the matrix, and the edge to node 99 must not
    // write outside it.
    EXPECT_EQ((*m)(1, 0), 1);
    EXPECT_EQ((*m)(0, 1), 1);
    TArista a(2, 0);
    g.Add(a, 1.0, 0);  // closes a cycle through 0 -> 1 -> 2
    // Still the four edges read from the record: Add refuses an edge that closes a cycle, even
    // when the graph already contains one.
    EXPECT_EQ(g.Aristas(), 4);
    // Removing a node shifts the numbers of those after it, here with an edge whose end 99 never
    // matched a node. The layout that follows has to work on what is left.
    g.Borrar(0);
    EXPECT_EQ(g.Nodos(), 2);
    g.ReordenaVertical();
}

}  // namespace
