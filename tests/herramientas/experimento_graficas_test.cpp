// vebrin-cli experimento: the plots of --graficas, the refused combinations,
// and the join that must find every run of the program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// kPrograma is built from kDatos, so the two must stay in this order: constants of one source file
// are initialised from top to bottom.
const std::string kDatos = VEBRIN_TESTDATA;
const std::string kPrograma = kDatos + "/experimento_graficas.json";

// codigo stays at -1 unless the program ended by itself, so a crash cannot be mistaken for an exit
// code.
struct Salida {
    int codigo = -1;
    std::string error;
};

// Reads bytes without newline translation, since tables and plots are compared exactly. A file
// that cannot be opened gives an empty string.
std::string Lee(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The temporary stream is closed at the end of the statement, so the text is on disk before a
// program started next reads it. An existing file is replaced.
void Escribe(const fs::path& ruta, const std::string& texto) {
    std::ofstream(ruta, std::ios::binary) << texto;
}

// Runs vebrin-cli in `dir` with `args` (none holds a single quote).
Salida Corre(const fs::path& dir, const std::vector<std::string>& args) {
    // Changing folder first lets the tests pass relative names for tables and plots. VEBRIN_CLI
    // must be a string literal, because it is joined to its neighbours at compile time.
    std::string orden = "cd '" + dir.string() + "' && '" VEBRIN_CLI "'";
    for (const std::string& a : args) orden += " '" + a + "'";
    // Both outputs go to files in the same folder, and the next run there overwrites them; the
    // error text is therefore read before returning.
    orden += " > salida.txt 2> error.txt";
    const int r = std::system(orden.c_str());
    Salida s;
    // system returns a wait status, not the exit code, which has to be extracted and exists only
    // after a normal exit.
    s.codigo = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
    s.error = Lee(dir / "error.txt");
    return s;
}

// A folder of its own for each test, removed afterwards; CTest runs the tests
// as processes side by side.
fs::path Carpeta(const std::string& nombre) {
    const fs::path d = fs::temp_directory_path() /
                       ("vebrin_experimento_graficas_" + nombre + "_" + std::to_string(getpid()));
    // Process numbers are reused, so a folder left by an interrupted run may have this very name
    // and must be emptied first.
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// A final newline does not produce an extra empty line, so the size is the header plus the number
// of rows.
std::vector<std::string> Lineas(const std::string& texto) {
    std::vector<std::string> r;
    std::istringstream s(texto);
    for (std::string l; std::getline(s, l);) r.push_back(l);
    return r;
}

// The fields of a table line (RFC 4180).
std::vector<std::string> Campos(const std::string& linea) {
    // Starts with one open field, to which characters are appended; a comma outside quotes opens
    // the next. An empty trailing field is thus kept and column numbers stay fixed.
    std::vector<std::string> r(1);
    bool comillas = false;
    for (std::size_t i = 0; i < linea.size(); ++i) {
        const char c = linea[i];
        // A doubled quote inside a quoted field stands for one quote, and the second is skipped so
        // that it does not close the field. For example, "a ""b"", c",d gives the two fields a
        // "b", c and d. This case must be tested before the plain quote.
        if (c == '"' && comillas && i + 1 < linea.size() && linea[i + 1] == '"') {
            r.back() += '"';
            ++i;
        } else if (c == '"') {
            comillas = !comillas;
        } else if (c == ',' && !comillas) {
            r.emplace_back();
        } else {
            r.back() += c;
        }
    }
    return r;
}

// The texts of an SVG, which must parse as XML with an <svg> root; its
// viewBox size in `ancho` and `alto`.
std::vector<std::string> TextosSvg(const fs::path& ruta, int& ancho, int& alto) {
    QFile f(QString::fromStdString(ruta.string()));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta;
    QXmlStreamReader xml(&f);
    std::vector<std::string> textos;
    bool raiz = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        // The first element is the root. It is examined once, and texts are collected from the
        // elements after it.
        if (!raiz) {
            EXPECT_EQ(xml.name().toString(), QStringLiteral("svg")) << ruta;
            // A viewBox of 0 0 800 600 splits into four parts, the last two being width and
            // height. With another shape ancho and alto keep the caller's values, so callers set
            // them to 0 beforehand.
            const QStringList caja =
                xml.attributes().value(QStringLiteral("viewBox")).toString().split(' ');
            if (caja.size() == 4) ancho = caja[2].toInt(), alto = caja[3].toInt();
            raiz = true;
        } else if (xml.name() == QStringLiteral("text")) {
            // Child elements are included because a text may be divided into spans; without that
            // option they would count as an error. The call also moves the reader to the closing
            // tag.
            textos.push_back(xml.readElementText(QXmlStreamReader::IncludeChildElements)
                                 .trimmed()
                                 .toStdString());
        }
    }
    // The loop ends on malformed XML as well as at the end of the document, and this check tells
    // the two apart.
    EXPECT_FALSE(xml.hasError()) << ruta << ": " << xml.errorString().toStdString();
    return textos;
}

// One experiment with its plots for the whole suite.
class GraficasExperimento : public ::testing::Test {
  protected:
    // The derived parameterised fixtures are suites of their own, so this runs again for each of
    // them. It can reuse the same folder name since the previous suite has removed its folder by
    // then.
    static void SetUpTestSuite() {
        dir_ = new fs::path(Carpeta("suite"));
        // Two threads are used here and not in the later runs, whose joined table must match this
        // one byte for byte; the row order cannot depend on which thread finishes first. Measured
        // times would differ between runs, hence --sin-tiempos.
        const Salida s = Corre(*dir_, {"experimento", kPrograma, "--salida", "tabla.csv",
                                       "--graficas", "graficas", "--hilos", "2", "--sin-tiempos"});
        ASSERT_EQ(s.codigo, 0) << s.error;
    }
    static void TearDownTestSuite() {
        fs::remove_all(*dir_);
        delete dir_;
    }
    static fs::path Grafica(const std::string& nombre) { return *dir_ / "graficas" / nombre; }
    // The rows of the table by run number.
    static std::map<int, std::vector<std::string>> Filas() {
        std::map<int, std::vector<std::string>> r;
        const std::vector<std::string> l = Lineas(Lee(*dir_ / "tabla.csv"));
        // Starts at 1 to pass over the header. Column 0 is the run number and becomes the key.
        for (std::size_t k = 1; k < l.size(); ++k) {
            std::vector<std::string> c = Campos(l[k]);
            // std::move is just a cast here: the fields are moved by the assignment, after stoi
            // has read c[0].
            r[std::stoi(c[0])] = std::move(c);
        }
        return r;
    }
    // A pointer, so that the folder is created when the suite starts and not when the program
    // loads.
    static fs::path* dir_;
};

fs::path* GraficasExperimento::dir_ = nullptr;

// nombre is the file name without its extension, shared by the PNG and the SVG.
struct CasoFichero {
    const char* nombre;
    int ancho, alto;  // pixels of both forms; 0: whatever the schedule takes
};

class FicheroDeGrafica : public GraficasExperimento,
                         public ::testing::WithParamInterface<CasoFichero> {};

TEST_P(FicheroDeGrafica, PngYSvgDelMismoTamano) {
    const CasoFichero& k = GetParam();
    const fs::path png = Grafica(std::string(k.nombre) + ".png");
    const fs::path svg = Grafica(std::string(k.nombre) + ".svg");
    ASSERT_TRUE(fs::exists(png)) << png;
    ASSERT_TRUE(fs::exists(svg)) << svg;
    EXPECT_GT(fs::file_size(png), 0u);
    EXPECT_GT(fs::file_size(svg), 0u);
    // The size is asked of the reader without decoding the picture, and the format check makes
    // sure the content is PNG and not merely the extension.
    QImageReader lector(QString::fromStdString(png.string()));
    EXPECT_EQ(lector.format(), QByteArray("png"));
    const QSize tamano = lector.size();
    int ancho = 0, alto = 0;
    const std::vector<std::string> textos = TextosSvg(svg, ancho, alto);
    EXPECT_FALSE(textos.empty());
    EXPECT_EQ(ancho, tamano.width());
    EXPECT_EQ(alto, tamano.height());
    // A schedule chart grows with its schedule, so for it the test sets lower bounds that rule out
    // an empty picture.
    if (k.ancho > 0) {
        EXPECT_EQ(tamano, QSize(k.ancho, k.alto));
    } else {
        EXPECT_GT(tamano.width(), 100);
        EXPECT_GT(tamano.height(), 50);
    }
}

// Two kinds of plot for two machines make four names, and the best and worst runs of four
// algorithm variants make eight. Options are part of the name, so cordalio and its --tmin variant
// do not overwrite each other.
INSTANTIATE_TEST_SUITE_P(GraficasExperimento, FicheroDeGrafica,
                         ::testing::Values(CasoFichero{"razon_1cpu_1tapi", 800, 600},
                                           CasoFichero{"razon_2cpu_1tapi", 800, 600},
                                           CasoFichero{"tiempo_tareas_1cpu_1tapi", 1100, 600},
                                           CasoFichero{"tiempo_tareas_2cpu_1tapi", 1100, 600},
                                           CasoFichero{"gantt_cordalio_mejor", 0, 0},
                                           CasoFichero{"gantt_cordalio_peor", 0, 0},
                                           CasoFichero{"gantt_cordalio_tmin_mejor", 0, 0},
                                           CasoFichero{"gantt_cordalio_tmin_peor", 0, 0},
                                           CasoFichero{"gantt_prec1-multi_mejor", 0, 0},
                                           CasoFichero{"gantt_prec1-multi_peor", 0, 0},
                                           CasoFichero{"gantt_dinamico_variacion_mejor", 0, 0},
                                           CasoFichero{"gantt_dinamico_variacion_peor", 0, 0}));

// Together with the table above, which demands each of the 24 files by name, the count leaves no
// room for others.
TEST_F(GraficasExperimento, NingunFicheroDeMas) {
    std::vector<std::string> nombres;
    for (const auto& e : fs::directory_iterator(*dir_ / "graficas"))
        nombres.push_back(e.path().filename().string());
    // Four plots and eight schedule charts, in two forms each.
    EXPECT_EQ(nombres.size(), 24u);
}

// The axes are numbered with a decimal point under any locale (the tests run
// under a Spanish one too) and name what they show.
TEST_F(GraficasExperimento, EjesSinLocaleYEnEspanol) {
    int ancho = 0, alto = 0;
    const std::vector<std::string> textos = TextosSvg(Grafica("razon_2cpu_1tapi.svg"), ancho, alto);
    auto esta = [&](const std::string& t) {
        return std::find(textos.begin(), textos.end(), t) != textos.end();
    };
    EXPECT_TRUE(esta("Razón al óptimo o a la cota: 2 CPU, 1 TAPI"));
    EXPECT_TRUE(esta("Algoritmo"));
    EXPECT_TRUE(esta("Razón al óptimo o a la cota"));
    EXPECT_TRUE(esta("1.00"));
    // The pattern is anchored at both ends, so it matches a number such as 1,00 but not a title in
    // which a comma follows a word.
    const QRegularExpression coma(QStringLiteral("^\\d+,\\d+$"));
    for (const std::string& t : textos)
        EXPECT_FALSE(coma.match(QString::fromStdString(t)).hasMatch()) << t;
    const std::vector<std::string> puntos =
        TextosSvg(Grafica("tiempo_tareas_1cpu_1tapi.svg"), ancho, alto);
    EXPECT_NE(std::find(puntos.begin(), puntos.end(), "Tareas"), puntos.end());
    EXPECT_NE(std::find(puntos.begin(), puntos.end(), "Tiempo total"), puntos.end());
    EXPECT_NE(std::find(puntos.begin(), puntos.end(), "dinamico --variacion"), puntos.end());
}

// nombre and opciones pick the rows of the table that compete; mejor asks for the lowest ratio
// among them instead of the highest.
struct CasoGantt {
    const char* fichero;
    const char* nombre;    // the algorithm's name and options, seed left out
    const char* opciones;  // as the table writes them
    bool mejor;
};

class GanttDeExperimento : public GraficasExperimento,
                           public ::testing::WithParamInterface<CasoGantt> {};

// The chart names its run, which is the lowest (or highest) ratio of the
// algorithm, and the run drawn again gives the table's total time: the same
// options and the same seed of the dynamic test.
TEST_P(GanttDeExperimento, EsLaEjecucionDeLaTabla) {
    const CasoGantt& k = GetParam();
    int ancho = 0, alto = 0;
    const std::vector<std::string> textos = TextosSvg(Grafica(k.fichero), ancho, alto);
    // Runs are numbered from 1, so a chart that does not name its run leaves 0 and fails the
    // lookup below. A total of -1 likewise matches no schedule.
    int numero = 0, total = -1;
    for (const std::string& t : textos) {
        const QString q = QString::fromStdString(t);
        // The run is announced in the form (n.º 17), from which the digits are captured. The texts
        // may come in any order, so all are searched for both patterns.
        const auto n = QRegularExpression(QStringLiteral("\\(n\\.º (\\d+)\\)")).match(q);
        if (n.hasMatch()) numero = n.captured(1).toInt();
        const auto m = QRegularExpression(QStringLiteral("^Tiempo Total: (\\d+)")).match(q);
        if (m.hasMatch()) total = m.captured(1).toInt();
    }
    const auto filas = Filas();
    ASSERT_TRUE(filas.count(numero)) << numero;
    const std::vector<std::string>& fila = filas.at(numero);
    // Columns used here, counted from 0: 5 is the algorithm, 6 its options, 9 the total time and
    // 12 the ratio.
    EXPECT_EQ(std::stoi(fila[9]), total);
    // Starts beyond any expected ratio, on the side that the first matching row will replace.
    double extremo = k.mejor ? 1e9 : -1e9;
    for (const auto& [n, c] : filas) {
        std::string opciones = c[6];
        // The seed varies from run to run and would split a variant into single rows. It is cut
        // from its position to the end, so --variacion --semilla 7 becomes --variacion. Options
        // that begin with the seed have no space before it and are cleared by the next line.
        if (const auto s = opciones.find(" --semilla"); s != std::string::npos) opciones.erase(s);
        if (opciones.starts_with("--semilla")) opciones.clear();
        // Rows without a ratio are passed over, as they cannot be the extreme and stod throws on
        // an empty string. Comparing the options exactly keeps the --tmin rows out of plain
        // cordalio.
        if (c[5] != k.nombre || opciones != k.opciones || c[12].empty()) continue;
        extremo =
            k.mejor ? std::min(extremo, std::stod(c[12])) : std::max(extremo, std::stod(c[12]));
    }
    // Exact equality of doubles is right here, because both values are parsed from the same table.
    // Several rows may tie, so the ratio is compared and not the run number.
    EXPECT_EQ(std::stod(fila[12]), extremo);
}

INSTANTIATE_TEST_SUITE_P(
    GraficasExperimento, GanttDeExperimento,
    ::testing::Values(
        CasoGantt{"gantt_cordalio_mejor.svg", "cordalio", "", true},
        CasoGantt{"gantt_cordalio_peor.svg", "cordalio", "", false},
        CasoGantt{"gantt_cordalio_tmin_peor.svg", "cordalio", "--tmin", false},
        CasoGantt{"gantt_prec1-multi_peor.svg", "prec1-multi", "", false},
        CasoGantt{"gantt_dinamico_variacion_mejor.svg", "dinamico", "--variacion", true},
        CasoGantt{"gantt_dinamico_variacion_peor.svg", "dinamico", "--variacion", false}));

// The plots come from the table: a run continued from its first rows, or
// parts joined with the program, draw the very same files.
TEST_F(GraficasExperimento, ContinuarYUnirDibujanLoMismo) {
    const fs::path d = Carpeta("continuar_unir");
    const std::vector<std::string> l = Lineas(Lee(*dir_ / "tabla.csv"));
    std::string primeras;
    // Index 0 is the header, so this keeps it and the first 12 runs, as an interrupted experiment
    // would.
    for (std::size_t k = 0; k <= 12; ++k) primeras += l[k] + "\n";
    // The unfinished table bears the final name plus .parcial, which is where --continuar finds
    // it.
    Escribe(d / "seguida.csv.parcial", primeras);
    Salida s = Corre(d, {"experimento", kPrograma, "--salida", "seguida.csv", "--continuar",
                         "--graficas", "seguida", "--sin-tiempos"});
    ASSERT_EQ(s.codigo, 0) << s.error;
    for (int k = 1; k <= 3; ++k) {
        const std::string parte = std::to_string(k);
        s = Corre(d, {"experimento", kPrograma, "--salida", "p" + parte + ".csv", "--parte",
                      parte + "/3", "--sin-tiempos"});
        ASSERT_EQ(s.codigo, 0) << s.error;
    }
    // Joining runs nothing again, but the plots need the program as well as the parts to redraw
    // the schedules.
    s = Corre(d, {"experimento", kPrograma, "--unir", "p1.csv", "p2.csv", "p3.csv", "--salida",
                  "unida.csv", "--graficas", "unida"});
    ASSERT_EQ(s.codigo, 0) << s.error;
    // The parts hold interleaved runs, so equality shows that the join restores the order by run
    // number.
    EXPECT_EQ(Lee(d / "unida.csv"), Lee(*dir_ / "tabla.csv"));
    for (const auto& e : fs::directory_iterator(*dir_ / "graficas")) {
        // The SVG files are compared because they are text and hold the drawn values. Lee returns
        // an empty string for a plot that was not written, which differs from the expected text.
        if (e.path().extension() != ".svg") continue;
        const std::string esperado = Lee(e.path());
        EXPECT_EQ(Lee(d / "seguida" / e.path().filename()), esperado) << e.path().filename();
        EXPECT_EQ(Lee(d / "unida" / e.path().filename()), esperado) << e.path().filename();
    }
    fs::remove_all(d);
}

// The word PROGRAMA in args stands for the path of the test program. codigo is 2 for options that
// do not go together and 1 for a failure met while preparing the work.
struct CasoRechazo {
    const char* nombre;
    std::vector<std::string> args;  // after "experimento"
    int codigo;
    const char* mensaje;
};

class RechazoDeExperimento : public ::testing::TestWithParam<CasoRechazo> {};

// Nothing is run and no table is written.
TEST_P(RechazoDeExperimento, ConSuMensaje) {
    const CasoRechazo& k = GetParam();
    const fs::path d = Carpeta(std::string("rechazo_") + k.nombre);
    // A plain file with the name asked for makes it impossible to create the folder. The empty
    // p.csv exists so that the join cases name a real file.
    Escribe(d / "un_fichero", "no es una carpeta\n");
    Escribe(d / "p.csv", "");
    std::vector<std::string> args{"experimento"};
    for (const std::string& a : k.args) args.push_back(a == "PROGRAMA" ? kPrograma : a);
    const Salida s = Corre(d, args);
    EXPECT_EQ(s.codigo, k.codigo) << s.error;
    EXPECT_NE(s.error.find(k.mensaje), std::string::npos) << s.error;
    // Neither the finished table nor its partial form may exist: the refusal has to come before
    // the first run.
    EXPECT_FALSE(fs::exists(d / "t.csv"));
    EXPECT_FALSE(fs::exists(d / "t.csv.parcial"));
    fs::remove_all(d);
}

INSTANTIATE_TEST_SUITE_P(
    Experimento, RechazoDeExperimento,
    ::testing::Values(
        CasoRechazo{"parte",
                    {"PROGRAMA", "--salida", "t.csv", "--parte", "1/2", "--graficas", "g"},
                    2,
                    "--graficas dibuja la tabla entera"},
        CasoRechazo{"unir_sin_programa",
                    {"--unir", "p.csv", "--salida", "t.csv", "--graficas", "g"},
                    2,
                    "--graficas al unir necesita el PROGRAMA"},
        CasoRechazo{"unir_parte",
                    {"PROGRAMA", "--unir", "p.csv", "--salida", "t.csv", "--parte", "1/2"},
                    2,
                    "--unir no lleva --parte ni --continuar"},
        CasoRechazo{"unir_continuar",
                    {"PROGRAMA", "--unir", "p.csv", "--salida", "t.csv", "--continuar"},
                    2,
                    "--unir no lleva --parte ni --continuar"},
        CasoRechazo{"carpeta_imposible",
                    {"PROGRAMA", "--salida", "t.csv", "--graficas", "un_fichero"},
                    1,
                    "no se puede crear la carpeta de las gráficas «un_fichero»"}));

// Parts of the program in three shards, then spoilt in one way each: the join
// with the program refuses them and leaves the earlier table as it was.
struct CasoUnion {
    // nombre also selects the branch that spoils the parts in the test body, so a new row needs a
    // branch with the same name.
    const char* nombre;
    const char* mensaje;
};

class UnionDeExperimento : public ::testing::TestWithParam<CasoUnion> {};

TEST_P(UnionDeExperimento, RechazaPartesIncompletas) {
    const CasoUnion& k = GetParam();
    const fs::path d = Carpeta(std::string("union_") + k.nombre);
    // All three parts are first produced complete, so the single change made below is the one
    // reason for a refusal. Part p holds the runs p, p + 3, p + 6 and so on.
    for (int p = 1; p <= 3; ++p) {
        const std::string n = std::to_string(p);
        const Salida s = Corre(d, {"experimento", kPrograma, "--salida", "p" + n + ".csv",
                                   "--parte", n + "/3", "--sin-tiempos"});
        ASSERT_EQ(s.codigo, 0) << s.error;
    }
    // 50 runs: the last one, 50, is the 17th row of part 2 (2, 5, ..., 50).
    std::vector<std::string> partes{"p1.csv", "p2.csv", "p3.csv"};
    // Made a std::string because == between two char pointers would compare addresses.
    const std::string caso = k.nombre;
    if (caso == "ultima_fila") {
        const std::vector<std::string> l = Lineas(Lee(d / "p2.csv"));
        // The header and 17 runs. These two checks stop the test if the experiment changes size,
        // since the case would then remove some other row.
        ASSERT_EQ(l.size(), 18u);
        ASSERT_TRUE(l.back().starts_with("50,"));
        std::string texto;
        // Leaves out the last line. Runs 1 to 49 remain without a gap, so the loss can be noticed
        // only by knowing how many runs the program has.
        for (std::size_t i = 0; i + 1 < l.size(); ++i) texto += l[i] + "\n";
        Escribe(d / "p2.csv", texto);
    } else if (caso == "parcial") {
        // The argument list still says p2.csv, which no longer exists; the message has to point to
        // the unfinished file beside it.
        fs::rename(d / "p2.csv", d / "p2.csv.parcial");
    } else if (caso == "falta_parte") {
        // The files that are passed are whole, but the runs 3, 6, ..., 48 are in none of them.
        partes.pop_back();
    } else if (caso == "otro_programa") {
        std::string texto = Lee(d / "p1.csv");
        // The leading newline ties the search to the start of a row, so that run 1 is not confused
        // with 11 or 31. The text searched for is 12 characters long, the length replaced below.
        const auto at = texto.find("\n1,doce.txt,");
        ASSERT_NE(at, std::string::npos);
        texto.replace(at, 12, "\n1,otro.txt,");
        Escribe(d / "p1.csv", texto);
    }
    // A failed join must not touch an existing table, which is why the output name is already
    // taken.
    Escribe(d / "todo.csv", "una tabla anterior\n");
    std::vector<std::string> args{"experimento", kPrograma, "--unir"};
    args.insert(args.end(), partes.begin(), partes.end());
    args.insert(args.end(), {"--salida", "todo.csv"});
    const Salida s = Corre(d, args);
    EXPECT_EQ(s.codigo, 1) << s.error;
    EXPECT_NE(s.error.find(k.mensaje), std::string::npos) << s.error;
    EXPECT_EQ(Lee(d / "todo.csv"), "una tabla anterior\n");
    fs::remove_all(d);
}

// The messages name the run and the part at fault where these can be known; with a whole part left
// out, the program asks whether all were given.
INSTANTIATE_TEST_SUITE_P(
    Experimento, UnionDeExperimento,
    ::testing::Values(
        CasoUnion{"ultima_fila",
                  "falta la ejecución 50 de las 50: está incompleta la parte «p2.csv»"},
        CasoUnion{"parcial", "la parte «p2.csv» no ha terminado (queda «p2.csv.parcial»)"},
        CasoUnion{"falta_parte", "¿están todas las partes, y completas?"},
        CasoUnion{"otro_programa",
                  "la fila de la ejecución 1 de «p1.csv» no es de este programa"}));

// The graphs of a program in the working folder are named by their bare
// path: a missing one gives its row, and the run ends.
TEST(ExperimentoGraficas, ProgramaEnLaCarpetaDeTrabajo) {
    const fs::path d = Carpeta("carpeta_de_trabajo");
    // The program lists one graph that does not exist and one algorithm, with no folder in either
    // path, and is itself given by its bare name.
    Escribe(d / "p.json", R"({"grafos": ["no_hay.txt"], "algoritmos": ["cordalio"]})");
    const Salida s = Corre(d, {"experimento", "p.json", "--salida", "t.csv", "--graficas", "g"});
    // An unreadable graph is recorded in its row and does not make the experiment fail, so the
    // exit code is 0.
    EXPECT_EQ(s.codigo, 0) << s.error;
    const std::vector<std::string> l = Lineas(Lee(d / "t.csv"));
    // The header and the single run, one graph by one algorithm.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_NE(l[1].find("error: No se puede abrir el fichero «no_hay.txt»."), std::string::npos)
        << l[1];
    // The ratio plot is written even though the one run has no result to show.
    EXPECT_TRUE(fs::exists(d / "g" / "razon_1cpu_1tapi.png"));
    fs::remove_all(d);
}

}  // namespace
