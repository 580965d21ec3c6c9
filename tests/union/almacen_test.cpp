/*
 * Stores graphs in an SQLite file, reads them back, and checks the rows, the return codes and the
 * messages. Each fixture test has its own directory, an empty database and a scripted interface
 * that records messages. GuardaGrafo writes a row, CLecturaGrafo finds it, and LeeGrafoGuardado
 * turns its text into a graph again. Other tests bring unusable files, a database made by hand,
 * and eight processes that write at once.
 */
#include "union/almacen.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "grafo/grafo.h"
#include "plataforma/cp1252.h"
#include "tests/union/ayuda_union.h"
#include "union/cabecera.h"
#include "union/composicion.h"
#include "union/dialogo_almacena.h"
#include "union/lectura_grafo.h"

namespace {

using prueba::Carpeta;
using prueba::Textos;

// Besides checking the text shown, the test with several processes uses this to tell an expected
// refusal from a real failure.
const std::string kRepetido = "Ya hay un registro para el OPI y función indicados";

// The order of the members matters: bd is built from dir, and instalada refers to ui. Destruction
// runs in reverse, so the interface is taken out before ui goes, and the directory is removed
// last.
class Almacen : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(CLecturaGrafo::Crea(bd), "");
        // Reading the last error also clears it, so a text left by an earlier test cannot be
        // mistaken for one of this test.
        std::string vacio;
        ObtenerError(vacio);
    }
    Carpeta dir;
    std::string bd = dir / "ejemplo.db";
    plat::ScriptedUi ui;
    plat::ScopedUi instalada{ui};
    TGrafo g = prueba::Grafo({{"CPU", 2, 3}, {"TAPI", 4, 5}}, {{0, 1, 9}});
};

TEST_F(Almacen, CreaNoReemplazaUnFicheroExistente) {
    // SetUp has already made bd, so this call must refuse it. The next one fails because the
    // parent directories do not exist.
    EXPECT_EQ(CLecturaGrafo::Crea(bd), "ya existe");
    EXPECT_NE(CLecturaGrafo::Crea(dir / "no/hay/carpeta.db"), "");
}

TEST_F(Almacen, GuardaYLeeElTextoDeUnDocumentoByteAByte) {
    ASSERT_EQ(GuardaGrafo(&g, bd, "", 3, 7, 1000, true, "Suma única"), 1);
    CLecturaGrafo lectura(bd);
    ASSERT_TRUE(lectura.Abre(CLecturaGrafo::Modo::Lectura));
    auto fila = lectura.Busca(3, 7);
    ASSERT_TRUE(fila);
    EXPECT_TRUE(fila->divisible);
    EXPECT_EQ(fila->tamano, 1000);
    EXPECT_EQ(fila->descripcion, "Suma única");
    // The stored text is exactly what a ".txt" document of the graph holds.
    EscribeDocumento(dir / "g.txt", CabeceraGrafo{}, g);
    std::ifstream in(dir / "g.txt", std::ios::binary);
    // The extra parentheses around the first iterator keep this line from being parsed as a
    // function declaration.
    const std::vector<std::uint8_t> fichero((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
    GrafoGuardado leido = LeeGrafoGuardado(fila->grafo);
    ASSERT_TRUE(leido.grafo) << leido.motivo;
    EXPECT_EQ(leido.documento, fichero);
    EXPECT_EQ(leido.grafo->Arista(0).coste, 9);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Almacen, ElParRepetidoSeAvisaDosVecesYLaTablaQuedaConUnaFila) {
    // The shared values outlive each dialog, so they are copied here and put back at the end;
    // otherwise later tests would start with this test's database path and pair.
    const DialogoAlmacena::Valores antes = DialogoAlmacena::Compartidos();
    ui.OnDialog("DialogoAlmacena", [this](plat::DialogModel& m) {
        auto& d = static_cast<DialogoAlmacena&>(m);
        d.tipo = 3;
        d.funcion = 7;
        d.baseDatos = bd;
        d.directorioTemporal = dir.Ruta() + "/";
        return d.OnOK() ? plat::Answer::Ok : plat::Answer::Cancel;
    });
    // Both calls submit the pair (3, 7). The first stores it; the second returns 0 and the table
    // keeps its single row.
    EXPECT_EQ(AlmacenaGrafo(&g), 1);
    EXPECT_EQ(AlmacenaGrafo(&g), 0);
    EXPECT_EQ(Textos(ui), (std::vector<std::string>{kRepetido, kRepetido}));
    EXPECT_EQ(prueba::CuentaFilas(bd), 1);
    // The dialog remembers the values of the previous call.
    EXPECT_EQ(DialogoAlmacena().funcion, 7);
    // Without a handler the scripted interface cancels the dialog, and AlmacenaGrafo reports that
    // as 0.
    ui.handlers.clear();
    EXPECT_EQ(AlmacenaGrafo(&g), 0);  // cancelled
    DialogoAlmacena::Compartidos() = antes;
}

TEST_F(Almacen, GrafosQueNoSeGuardan) {
    TGrafo vacio;
    TGrafo ciclo = prueba::Grafo({{"CPU"}, {"CPU"}});
    // Nodes and edges are installed together, here with 0 → 1 and 1 → 0, which closes a cycle.
    ciclo.Reemplaza({ciclo.Nodo(0), ciclo.Nodo(1)}, {TArista(0, 1), TArista(1, 0)});
    TGrafo euro = prueba::Grafo({{"CPU"}});
    euro.Datos(0).nombre = "Σ";  // no Windows-1252 character
    // A null graph gives 0 with no message, unlike the three graphs below, which give exactly one
    // each.
    EXPECT_EQ(GuardaGrafo(nullptr, bd, "", 1, 1, 0, false, ""), 0);
    EXPECT_TRUE(ui.messages.empty());
    for (TGrafo* malo : {&vacio, &ciclo, &euro}) {
        ui.messages.clear();
        EXPECT_EQ(GuardaGrafo(malo, bd, "", 1, 1, 0, false, ""), 0);
        ASSERT_EQ(ui.messages.size(), 1u);
        // rfind with position 0 can only match at the start of the text, so this is a prefix test.
        EXPECT_EQ(ui.messages[0].text.rfind("El grafo no se puede guardar en la BD: ", 0), 0u);
    }
    EXPECT_EQ(prueba::CuentaFilas(bd), 0);
}

// Database files that cannot be used, each with the message of the store and of
// the composition.
struct CasoBase {
    const char* nombre;
    // A plain function pointer, so the lambdas passed for it must capture nothing.
    void (*prepara)(const std::string& ruta);
    const char* guarda;
    const char* compone;
};

class BaseIncorrecta : public Almacen, public ::testing::WithParamInterface<CasoBase> {};

// The same bad file goes first to GuardaGrafo and then to InicializaGrafo. Both return 0 and leave
// an error text that begins with a fixed line and the path. The detailed reason is looked for only
// in the text of the store. After the failed start there must be no result graph.
TEST_P(BaseIncorrecta, SeRechazaConSuMensaje) {
    const std::string ruta = dir / "otra.db";
    GetParam().prepara(ruta);
    ASSERT_EQ(GuardaGrafo(&g, ruta, "", 1, 1, 0, false, ""), 0);
    std::string texto;
    ObtenerError(texto);
    EXPECT_EQ(texto.rfind(std::string("No se puede acceder a la BD\n") + ruta, 0), 0u) << texto;
    EXPECT_NE(texto.find(GetParam().guarda), std::string::npos) << texto;
    ASSERT_EQ(InicializaGrafo(ruta, "", 75, 75, 1, 1, 1, 1000), 0);
    ObtenerError(texto);
    EXPECT_EQ(texto.rfind(std::string(GetParam().compone) + ruta, 0), 0u) << texto;
    EXPECT_EQ(GrafoResultado(), nullptr);
}

// prepara leaves at the path nothing, a database without the table, a table without its last
// column, plain text, or a directory. A missing column is reported with the same words as a
// missing table. For the composition, the absent file and the directory count as failures to open;
// the other three count as failures of access.
INSTANTIATE_TEST_SUITE_P(
    Casos, BaseIncorrecta,
    ::testing::Values(
        CasoBase{"falta", [](const std::string&) {}, "no existe",
                 "No se puede abrir la base de datos\n"},
        CasoBase{"sin_tabla",
                 [](const std::string& r) { prueba::Sql(r, "CREATE TABLE Otra (x INTEGER)"); },
                 "no tiene la tabla Vebrin", "No se puede acceder a la BD\n"},
        CasoBase{"falta_columna",
                 [](const std::string& r) {
                     prueba::Sql(r,
                                 "CREATE TABLE Vebrin (TipoOPI INTEGER, Funcion INTEGER, "
                                 "Divisible BOOLEAN, Tamano INTEGER, Grafo TEXT)");
                 },
                 "no tiene la tabla Vebrin", "No se puede acceder a la BD\n"},
        CasoBase{"no_es_base",
                 [](const std::string& r) {
                     std::ofstream(r) << "Esto no es una base de datos SQLite, sino texto.\n";
                 },
                 "no es una base de datos", "No se puede acceder a la BD\n"},
        CasoBase{"carpeta", [](const std::string& r) { std::filesystem::create_directory(r); },
                 "no es un fichero", "No se puede abrir la base de datos\n"}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// A database made by the sqlite3 program, as a user would write it by hand.
TEST_F(Almacen, BaseHechaConElProgramaSqlite3) {
    // A non-zero status means that the shell found no such program, and the test is then skipped
    // instead of failing.
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "falta el programa sqlite3";
    EscribeDocumento(dir / "g.txt", CabeceraGrafo{}, g);
    TGrafo otro = prueba::Grafo({{"TAPI"}});
    EscribeDocumento(dir / "otro.txt", CabeceraGrafo{}, otro);
    const std::string ruta = dir / "hecha.db";
    // The SQL travels inside shell double quotes, so the quotes of the column name need two levels
    // of escape: the shell receives \" and sqlite3 receives a bare quote. The cd lets readfile
    // find the two documents by their short names.
    const std::string orden =
        "cd '" + dir.Ruta() + "' && sqlite3 hecha.db \"" +
        "CREATE TABLE Vebrin (TipoOPI INTEGER, Funcion INTEGER, Divisible BOOLEAN, "
        "Tamano INTEGER, Grafo TEXT, \\\"Descripción\\\" TEXT);"
        "INSERT INTO Vebrin VALUES (5, 2, 1, 10, readfile('g.txt'), 'primera');"
        "INSERT INTO Vebrin VALUES (5, 2, 0, 20, readfile('otro.txt'), 'segunda');\"";
    ASSERT_EQ(std::system(orden.c_str()), 0);
    // This table has no uniqueness rule, so both rows of the pair (5, 2) are in it.
    CLecturaGrafo lectura(ruta);
    ASSERT_TRUE(lectura.Abre(CLecturaGrafo::Modo::Lectura)) << lectura.Motivo();
    auto fila = lectura.Busca(5, 2);  // the first row of the pair
    ASSERT_TRUE(fila);
    EXPECT_EQ(fila->descripcion, "primera");
    EXPECT_TRUE(fila->divisible);
    GrafoGuardado leido = LeeGrafoGuardado(fila->grafo);
    ASSERT_TRUE(leido.grafo) << leido.motivo;
    EXPECT_EQ(leido.grafo->Nodos(), 2);
    EXPECT_EQ(leido.grafo->Datos(1).tipo, "TAPI");
}

// The bytes of a ".txt" file stored as they are, not as UTF-8.
TEST_F(Almacen, TextoEnWindows1252) {
    // "ñ" is two bytes in UTF-8 but the single byte 0xF1 in Windows-1252, so the converted text is
    // no longer valid UTF-8. The name must still come back in UTF-8, while documento keeps the
    // bytes as given.
    g.Datos(0).nombre = "Año";
    const std::optional<std::string> bytes = plat::Utf8ToCp1252(TextoGuardado(g));
    ASSERT_TRUE(bytes);
    GrafoGuardado leido = LeeGrafoGuardado(*bytes);
    ASSERT_TRUE(leido.grafo) << leido.motivo;
    EXPECT_EQ(leido.grafo->Datos(0).nombre, "Año");
    EXPECT_EQ(std::string(leido.documento.begin(), leido.documento.end()), *bytes);
}

// A text whose first line is not the title: the message, then the graph from
// its second line.
TEST_F(Almacen, TituloIncorrectoLeeElGrafoDesdeLaSegundaLinea) {
    std::string texto = TextoGuardado(g);
    const std::string cabecera =
        "Grafo de procesos. K.R.V.N.\r\n# Colores (CPU, CPU/TAPI, "
        "TAPI)\r\nff ff00 ff0000\r\n";
    // Guards the substr below, which cuts by length and would remove the wrong bytes if the text
    // began in another way.
    ASSERT_EQ(texto.rfind(cabecera, 0), 0u);
    // One wrong line takes the place of the three header lines. titulo becomes false and a message
    // is shown, but the graph is read all the same.
    GrafoGuardado leido = LeeGrafoGuardado("Otro programa\r\n" + texto.substr(cabecera.size()));
    ASSERT_TRUE(leido.grafo) << leido.motivo;
    EXPECT_FALSE(leido.titulo);
    EXPECT_EQ(leido.grafo->Nodos(), 2);
    EXPECT_EQ(Textos(ui), std::vector<std::string>{"Fichero de grafo incorrecto"});
}

// Eight processes store at once into one database: their own pairs and one
// shared pair. Every own pair is there once, the shared one once.
TEST_F(Almacen, OchoProcesosGuardanALaVez) {
    constexpr int kProcesos = 8, kFilas = 6;
    // The pipe works as a starting gate: nothing is written to it, and the children wait until its
    // write end is closed everywhere.
    int tuberia[2];
    ASSERT_EQ(pipe(tuberia), 0);
    std::vector<pid_t> hijos;
    for (int p = 0; p < kProcesos; ++p) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Each child must close its own copy of the write end, because read reports the end of
            // the pipe only when no process holds one open.
            close(tuberia[1]);
            char c;
            // All start together when the parent closes the pipe.
            while (read(tuberia[0], &c, 1) > 0) {
            }
            // fork copies the parent's memory, so the child installs an empty interface of its own
            // and counts only its own messages.
            plat::ScriptedUi callada;
            plat::ScopedUi su(callada);
            int fallos = 0;
            for (int f = 0; f < kFilas; ++f)
                if (GuardaGrafo(&g, bd, "", 100 + p, f, 0, false, "proceso") != 1) ++fallos;
            const int comun = GuardaGrafo(&g, bd, "", 1, 1, 0, false, "común");
            for (const auto& m : callada.messages)
                if (m.text != kRepetido) ++fallos;
            // _exit runs no destructors, so the child does not remove the directory that parent
            // and siblings still use. Code 10 means that it stored the shared pair, 11 that
            // another process had it, and 1 that one of its own rows failed or an unexpected
            // message appeared.
            _exit(fallos == 0 ? (comun == 1 ? 10 : 11) : 1);
        }
        hijos.push_back(pid);
    }
    close(tuberia[0]);
    close(tuberia[1]);
    int ganadores = 0;
    for (pid_t pid : hijos) {
        int estado = 0;
        ASSERT_EQ(waitpid(pid, &estado, 0), pid);
        // The exit code has a meaning only for a process that ended by itself, not for one stopped
        // by a signal.
        ASSERT_TRUE(WIFEXITED(estado));
        ASSERT_NE(WEXITSTATUS(estado), 1) << "un proceso no pudo guardar";
        if (WEXITSTATUS(estado) == 10) ++ganadores;
    }
    EXPECT_EQ(ganadores, 1);
    // 8 × 6 own rows and the shared one make 49.
    EXPECT_EQ(prueba::CuentaFilas(bd), kProcesos * kFilas + 1);
    EXPECT_EQ(prueba::CuentaFilas(bd, "TipoOPI = 1 AND Funcion = 1"), 1);
    for (int p = 0; p < kProcesos; ++p)
        for (int f = 0; f < kFilas; ++f)
            EXPECT_EQ(prueba::CuentaFilas(bd, "TipoOPI = " + std::to_string(100 + p) +
                                                  " AND Funcion = " + std::to_string(f)),
                      1);
}

}  // namespace
