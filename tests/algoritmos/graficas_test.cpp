// Charts and tables of a schedule, on the recording canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "algoritmos/base/algoritmo.h"
#include "base_comun.h"
#include "plataforma/recording_canvas.h"
#include "plataforma/ui.h"

namespace {

using Lineas = std::vector<std::string>;
using plat::RecordingCanvas;
using prueba::Tarea;

// Recording canvas text: 6/10 of the font height per character.
long long Ancho(const std::string& s, int alto = 300) {
    // Characters are counted rather than bytes: a UTF-8 continuation byte has the form 10xxxxxx
    // and is skipped, so "Cómputo" counts 7 although it takes 8 bytes. At the default height of
    // 300 each character is 180 wide, and the multiplication comes before the division so that no
    // fraction is lost early.
    long long n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n * alto * 6 / 10;
}

// The mode array that Tamano and OnDraw take, built from the indices to switch on. The conversion
// to int* hands over the array itself, so what Tamano changes in it (a lowered scale, a table
// switched off) can be read back through operator[].
struct Modo {
    int v[kTamanoModo] = {};
    Modo(std::initializer_list<int> indices) {
        // Scale and height are percentages, not switches, so they start at 100. The loop below
        // runs afterwards and would overwrite them with 1 if their indices were in the list; tests
        // that need another scale assign it after construction.
        v[kModoEscala] = 100;
        v[kModoAltura] = 100;
        for (int i : indices) v[i] = 1;
    }
    int& operator[](int i) { return v[i]; }
    operator int*() { return v; }
};

// The graph drawing widens the process-wide layout limits: put them back.
struct Limites {
    // The limits are read when the object is built, so it must exist before anything is measured
    // or drawn. As a fixture member it is built anew for each test, and its destructor runs even
    // when an assertion ends the test early.
    int x = LimiteX, y = LimiteY;
    ~Limites() {
        LimiteX = x;
        LimiteY = y;
    }
};

// Indexed by interval kind for the bars: kind 0 draws in 0x0000FF and kind 2 in 0xFF0000. Entry 3,
// the grey, is also the colour of the grid lines of the axis.
unsigned long kColores[5] = {0x0000FF, 0x00FF00, 0xFF0000, 0x808080, 0x800080};

// A canvas prepared as a host does: 0.01 mm and the charts' font.
RecordingCanvas Lienzo(bool coords16 = false) {
    // HiMetric has y growing upwards, which is why everything drawn below the top has a negative y
    // in the expectations. Clear comes last so that the set-up calls do not appear among the
    // recorded ones, while the mapping mode and the font stay selected.
    RecordingCanvas::Options o;
    o.coords16 = coords16;
    RecordingCanvas c(o);
    c.SetMapMode(plat::MapMode::HiMetric);
    c.SelectFont(CAlgoritmo::FuenteGrafica());
    c.Clear();
    return c;
}

// An interval [inicio, fin) of task t on a processor.
void Pon(CProcesador& p, int t, int inicio, int fin, int tipo, int interrumpible = 0) {
    // Termina receives only the end time, so it has to follow the Comienza that opened the
    // interval. Mind the order of the last two arguments: Comienza takes interrumpible before
    // tipo, Pon the other way round.
    p.Comienza(t, inicio, interrumpible, tipo);
    p.Termina(fin);
}

// Fixture for the chart tests: a test calls Prepara, places intervals with Pon, gives the total
// time with Fin and then measures or draws. g is declared before a, so the algorithm, which was
// given a bare pointer to the graph, is destroyed first.
class Graficas : public ::testing::Test {
  protected:
    // The algorithm over g with its schedule filled by hand.
    void Prepara(const std::vector<Tarea>& tareas, int cpus = 1, int tapis = 1,
                 const std::vector<std::pair<int, int>>& aristas = {}) {
        g = prueba::Grafo(tareas, aristas);
        a = std::make_unique<CAlgoritmo>(g.get());
        // The processor counts are set before CrearTabla, and the tests then ask for processors
        // below those counts. The total time starts at 0, a schedule of no length, until Fin is
        // called.
        a->CPU(cpus);
        a->TAPI(tapis);
        a->Grafo(g.get());
        a->CrearTabla();
        a->nTareas = g->Nodos();
        a->tiempo = 0;
    }
    // The total time is given by hand instead of being taken from the intervals, so a test can
    // make it longer than the last one, or 0 or negative.
    void Fin(int t) { a->tiempo = t; }
    std::unique_ptr<TGrafo> g;
    std::unique_ptr<CAlgoritmo> a;
    // ui must be declared before instalada, which refers to it: it is built first and outlives the
    // installation. Messages shown while measuring end up in ui.messages.
    plat::ScriptedUi ui;
    plat::ScopedUi instalada{ui};
    Limites limites;
};

// Task lists.

TEST_F(Graficas, SoloListaCPU) {
    // The TAPI task in the middle is left out of the CPU list, yet the third task keeps its number
    // 3: numbers come from the position in the graph, not in the list.
    Prepara({{"CPU", 1, 2}, {"TAPI", 3, 4}, {"CPU", 5, 6}});
    g->Datos(0).nombre = "uno";
    g->Datos(2).nombre = "tres";
    g->Datos(2).interrumpible = 1;
    RecordingCanvas c = Lienzo();
    Modo m{kModoPCPU};
    const std::string formato = "Formato: (Nombre : Numero : Tipo : TMín : TMáx : Descripción";
    // The widest line counts together with its own left offset, 1500 for the title and 250 for the
    // rest. Here the format line wins: 60 characters * 180 + 250 = 11050, against 3660 for the
    // title and 6370 for the task. The height is two heading lines of 500 plus 500 per task, and
    // both sides get a margin of 100.
    const long long ancho = std::max({Ancho("PROCESOS CPU") + 1500, Ancho(formato) + 250,
                                      Ancho("tres : 3 :Interrumpible : 5 : 6 : ") + 250});
    EXPECT_EQ(a->Tamano(m, &c), plat::Size(static_cast<int>(ancho + 100), 1000 + 500 * 2 + 100));
    c.Clear();
    a->OnDraw(&c, m, kColores);
    EXPECT_EQ(c.Lines({"SetWindowOrg", "TextOut"}),
              (Lineas{"SetWindowOrg(0,0)", "TextOut(1500,0,\"PROCESOS CPU\")",
                      "TextOut(250,-500,\"" + formato + "\")",
                      "TextOut(250,-1000,\"uno : 1 :Ininterrumpible : 1 : 2 : \")",
                      "TextOut(250,-1500,\"tres : 3 :Interrumpible : 5 : 6 : \")"}));
    // The font is put back.
    EXPECT_EQ(c.CurrentFont(), CAlgoritmo::FuenteGrafica());
}

// Each list is 1000 + 500 per task high, giving 1500, 1500 and 2000, and starts where the previous
// one ends. A CPU/TAPI task appears only in its own list; counted in the others too, it would move
// these origins. Tamano fills the origins in, as distances downwards with positive y.
TEST_F(Graficas, ListasApiladas) {
    Prepara({{"CPU", 1, 1}, {"CPU/TAPI", 1, 1}, {"TAPI", 1, 1}, {"TAPI", 1, 1}});
    RecordingCanvas c = Lienzo();
    Modo m{kModoPCPU, kModoPCPUTAPI, kModoPTAPI};
    a->Tamano(m, &c);
    EXPECT_EQ(a->origenPCPU, plat::Point(0, 0));
    EXPECT_EQ(a->origenPCPUTAPI, plat::Point(0, 1500));
    EXPECT_EQ(a->origenPTAPI, plat::Point(0, 3000));
    EXPECT_EQ(a->Tamano(m, &c).cy, 1500 + 1500 + 2000 + 100);
}

// Task table.

TEST_F(Graficas, CuarentaYCincoTareasEnTresBloques) {
    // A block holds 20 tasks, so 45 make blocks of 20, 20 and 5. Width: 250 + 1875 for the row
    // titles + 20 * 750 = 17125, plus 250 at the right. Each block is 2500 high and the next
    // starts 3250 further down, so three take 9750. The last one ends at 2125 + 5 * 750 = 5875,
    // and its heading is centred between 2125 and 5875, at 4000.
    Prepara(std::vector<Tarea>(45, {"CPU", 1, 1}));
    RecordingCanvas c = Lienzo();
    Modo m{kModoTabla};
    EXPECT_EQ(a->Tamano(m, &c), plat::Size(17375 + 100, 9750 + 100));
    c.Clear();
    a->OnDraw(&c, m, kColores);
    EXPECT_EQ(c.Lines({"Rectangle"}),
              (Lineas{"Rectangle(250,-250,17125,-2750)", "Rectangle(250,-3500,17125,-6000)",
                      "Rectangle(250,-6750,5875,-9250)"}));
    const Lineas textos = c.Lines({"TextOut"});
    EXPECT_NE(std::find(textos.begin(), textos.end(), "TextOut(9625,-375,\"Procesos\")"),
              textos.end());
    EXPECT_NE(std::find(textos.begin(), textos.end(), "TextOut(4000,-6875,\"Procesos\")"),
              textos.end());
    EXPECT_NE(std::find(textos.begin(), textos.end(), "TextOut(5500,-7375,\"45\")"), textos.end());
}

TEST_F(Graficas, BloqueDeLaTablaLineaALinea) {
    // Fixes the whole order of calls for one block. Centred alignment (6) is set first because the
    // text x values are column centres, such as (250 + 2125) / 2 = 1187, and it is put back to 0
    // at the end. Task 2 runs from 4 to 6, so its column reads 2, 4, 6: computed time, start and
    // end.
    Prepara({{"CPU", 1, 1}, {"TAPI", 1, 1}});
    Pon(a->ProcesadorCPU(0), 0, 0, 4, 0);
    Pon(a->ProcesadorTAPI(0), 1, 4, 6, 2);
    Fin(6);
    RecordingCanvas c = Lienzo();
    Modo m{kModoTabla};
    a->OnDraw(&c, m, kColores);
    EXPECT_EQ(c.Lines({"SetTextAlign", "Rectangle", "MoveTo", "LineTo", "TextOut"}),
              (Lineas{"SetTextAlign(6)",
                      "Rectangle(250,-250,3625,-2750)",
                      "MoveTo(2125,-250)",
                      "LineTo(2125,-2750)",
                      "MoveTo(2875,-750)",
                      "LineTo(2875,-2750)",
                      "MoveTo(2125,-750)",
                      "LineTo(3625,-750)",
                      "MoveTo(250,-1250)",
                      "LineTo(3625,-1250)",
                      "MoveTo(250,-1750)",
                      "LineTo(3625,-1750)",
                      "MoveTo(250,-2250)",
                      "LineTo(3625,-2250)",
                      "TextOut(1187,-500,\"Datos de\")",
                      "TextOut(2875,-375,\"Procesos\")",
                      "TextOut(2500,-875,\"1\")",
                      "TextOut(3250,-875,\"2\")",
                      "TextOut(1187,-1375,\"Cómputo\")",
                      "TextOut(1187,-1875,\"Creación\")",
                      "TextOut(1187,-2375,\"Finalización\")",
                      "TextOut(2500,-1375,\"4\")",
                      "TextOut(2500,-1875,\"0\")",
                      "TextOut(2500,-2375,\"4\")",
                      "TextOut(3250,-1375,\"2\")",
                      "TextOut(3250,-1875,\"4\")",
                      "TextOut(3250,-2375,\"6\")",
                      "SetTextAlign(0)"}));
}

TEST_F(Graficas, TareaQueNoSeEjecuto) {
    // With no interval for the task, the table prints a computed time of 0, INT_MAX as start and 0
    // as end. Code that reads these times must expect that pair, where the start is greater than
    // the end. The four columns of the vertical layout are 1875 wide, hence centres 1187, 3062,
    // 4937 and 6812.
    Prepara({{"CPU", 1, 1}});
    Fin(0);
    RecordingCanvas c = Lienzo();
    Modo m{kModoTabla};
    a->tablaVertical = 1;
    a->OnDraw(&c, m, kColores);
    const Lineas textos = c.Lines({"TextOut"});
    EXPECT_EQ(textos,
              (Lineas{"TextOut(1187,-500,\"Procesos\")", "TextOut(3062,-500,\"Cómputo\")",
                      "TextOut(4937,-500,\"Creación\")", "TextOut(6812,-500,\"Finalización\")",
                      "TextOut(1187,-1375,\"1\")", "TextOut(3062,-1375,\"0\")",
                      "TextOut(4937,-1375,\"2147483647\")", "TextOut(6812,-1375,\"0\")"}));
}

// ingles is an int because it is written straight into the mode array, where values other than 0
// and 1 can also occur.
struct CasoIdioma {
    int ingles;
    bool vertical;
    Lineas textos;
};

class TablaIdioma : public Graficas, public ::testing::WithParamInterface<CasoIdioma> {};

TEST_P(TablaIdioma, TextosFijos) {
    // An empty graph leaves only the fixed headings, so the expected lists hold no task data.
    Prepara({});
    RecordingCanvas c = Lienzo();
    Modo m{kModoTabla};
    m[kModoIngles] = GetParam().ingles;
    a->tablaVertical = GetParam().vertical;
    a->OnDraw(&c, m, kColores);
    Lineas textos;
    // Cuts each recorded call at its first quote, dropping the name and the coordinates. The
    // closing quote and bracket stay, which is why the expected texts end in them.
    for (const std::string& l : c.Lines({"TextOut"})) textos.push_back(l.substr(l.find('"')));
    EXPECT_EQ(textos, GetParam().textos);
}

// The two layouts do not share all their English texts: the horizontal one writes "Exec. time" and
// the vertical one "Exec. Time". The horizontal layout also has one heading more, for the corner
// cell.
INSTANTIATE_TEST_SUITE_P(
    Graficas, TablaIdioma,
    ::testing::Values(
        CasoIdioma{0,
                   false,
                   {"\"Datos de\")", "\"Procesos\")", "\"Cómputo\")", "\"Creación\")",
                    "\"Finalización\")"}},
        CasoIdioma{
            1,
            false,
            {"\"Data of\")", "\"Task\")", "\"Exec. time\")", "\"Start Time\")", "\"End Time\")"}},
        CasoIdioma{1, true, {"\"Task\")", "\"Exec. Time\")", "\"Start Time\")", "\"End Time\")"}},
        // Only 1 selects English.
        CasoIdioma{
            2, true, {"\"Procesos\")", "\"Cómputo\")", "\"Creación\")", "\"Finalización\")"}}));

TEST_F(Graficas, TablaVerticalOcupaLoQueDibuja) {
    // The vertical layout has one row per task and is not split into blocks, whatever the number
    // of tasks. The frame goes from -250 down past a heading of 1000 and 45 rows of 500, to
    // -23750; the size adds 500 below it, giving 24250 before the margin.
    Prepara(std::vector<Tarea>(45, {"CPU", 1, 1}));
    a->tablaVertical = 1;
    RecordingCanvas c = Lienzo();
    Modo m{kModoTabla};
    EXPECT_EQ(a->Tamano(m, &c), plat::Size(8000 + 100, 1750 + 500 * 45 + 100));
    c.Clear();
    a->OnDraw(&c, m, kColores);
    EXPECT_EQ(c.Lines({"Rectangle"}), Lineas{"Rectangle(250,-250,7750,-23750)"});
}

TEST_F(Graficas, VeinteTareasUnSoloBloque) {
    // The boundary case: exactly 20 tasks fill one block and must not open an empty second one,
    // which would double the height to 6500.
    Prepara(std::vector<Tarea>(20, {"CPU", 1, 1}));
    RecordingCanvas c = Lienzo();
    Modo m{kModoTabla};
    EXPECT_EQ(a->Tamano(m, &c), plat::Size(17375 + 100, 3250 + 100));
}

// Expected outcome for a canvas with or without 16-bit coordinates: whether the table stays
// switched on in the mode array and how many messages the user gets.
struct CasoDispositivo {
    bool coords16;
    int tabla;  // modo[3] afterwards
    int mensajes;
};

class TablaGrande : public Graficas, public ::testing::WithParamInterface<CasoDispositivo> {};

TEST_P(TablaGrande, SoloSiElDispositivoLaAdmite) {
    // 200 tasks make 10 blocks of 3250, a height of 32500. On the 16-bit device Tamano refuses it:
    // it clears the table's entry in the caller's array, shows one message and counts nothing for
    // the table, so only the margins of 100 remain.
    Prepara(std::vector<Tarea>(200, {"CPU", 1, 1}));
    RecordingCanvas c = Lienzo(GetParam().coords16);
    Modo m{kModoTabla};
    const plat::Size s = a->Tamano(m, &c);
    EXPECT_EQ(m[kModoTabla], GetParam().tabla);
    ASSERT_EQ(static_cast<int>(ui.messages.size()), GetParam().mensajes);
    // The size check differs by case, and messages[0] exists only when one was expected; the
    // ASSERT above stops the test before the vector could be read out of range.
    if (GetParam().mensajes) {
        EXPECT_EQ(ui.messages[0].text,
                  "Tabla demaseado grande para el Win95\nImposible mostrarla.");
        EXPECT_EQ(s, plat::Size(100, 100));
    } else {
        EXPECT_EQ(s, plat::Size(17375 + 100, 32500 + 100));
    }
}

INSTANTIATE_TEST_SUITE_P(Graficas, TablaGrande,
                         ::testing::Values(CasoDispositivo{false, 1, 0},
                                           CasoDispositivo{true, 0, 1}));

// Occupation chart.

TEST_F(Graficas, GeometriaConTiempoCuarenta) {
    // At scale 100 a unit of time is 125 wide and the chart starts at x = 2500, so time 40 ends at
    // 2500 + 40 * 125 = 7500 and the TAPI bar of 20 at 5000. Each bar is followed by its task
    // number, centred on it (3750 for the TAPI one), and by a tick at each end. The frame is drawn
    // after the bars.
    Prepara({{"CPU", 40, 40}, {"TAPI", 20, 20}});
    Pon(a->ProcesadorCPU(0), 0, 0, 40, 0);
    Pon(a->ProcesadorTAPI(0), 1, 0, 20, 2);
    Fin(40);
    RecordingCanvas c = Lienzo();
    Modo m{kModoOcupacion};
    EXPECT_EQ(a->Tamano(m, &c), plat::Size(7500 + 100, 3125 + 100));
    c.Clear();
    a->OnDraw(&c, m, kColores);
    EXPECT_EQ(c.Lines({"TextOut", "MoveTo", "LineTo", "SelectPen"}),
              (Lineas{"SelectPen(Solid,1,0x00000000)",
                      "TextOut(250,-500,\"CPU 1\")",
                      "SelectPen(Solid,10,0x000000FF)",
                      "MoveTo(2500,-500)",
                      "LineTo(7500,-500)",
                      "TextOut(5000,-368,\"1\")",
                      "MoveTo(2500,-579)",
                      "LineTo(2500,-421)",
                      "MoveTo(7500,-579)",
                      "LineTo(7500,-421)",
                      "TextOut(250,-2000,\"TAPI 1\")",
                      "SelectPen(Solid,10,0x00FF0000)",
                      "MoveTo(2500,-2000)",
                      "LineTo(5000,-2000)",
                      "TextOut(3750,-1868,\"2\")",
                      "MoveTo(2500,-2079)",
                      "LineTo(2500,-1921)",
                      "MoveTo(5000,-2079)",
                      "LineTo(5000,-1921)",
                      "SelectPen(Solid,1,0x00000000)",
                      "MoveTo(2500,-250)",
                      "LineTo(7500,-250)",
                      "LineTo(7500,-2500)",
                      "LineTo(2500,-2500)",
                      "LineTo(2500,-250)",
                      "SelectPen(Solid,1,0x00000000)"}));
}

TEST_F(Graficas, EjeMarcasYCarga) {
    // The width is reserved for the longest load text, 100 %, whatever the actual load. The
    // measured text has two percent signs, 18 characters in all, so the size is 7500 + 18 * 180 +
    // 500 + 100 = 11340. The drawn text has a single sign.
    Prepara({{"CPU", 40, 40}});
    Pon(a->ProcesadorCPU(0), 0, 10, 30, 0);
    Fin(40);
    RecordingCanvas c = Lienzo();
    Modo m{kModoOcupacion, kModoEje, kModoMarcasInicio, kModoCarga};
    const plat::Size s = a->Tamano(m, &c);
    EXPECT_EQ(s.cx, 7500 + Ancho("Ocupación : 100 %%") + 500 + 100);
    c.Clear();
    a->OnDraw(&c, m, kColores);
    const Lineas t = c.Lines({"TextOut"});
    // Eleven grid lines of step 4, labelled 0 .. 40 a line below the marks.
    EXPECT_EQ(t.front(), "TextOut(2500,-3275,\"0\")");
    // The texts come in drawing order, so the indices depend on it: 0 to 10 are the axis labels,
    // 11 the processor name, 12 the start mark and 14 the load. The start mark stands at 2500 + 10
    // * 125 = 3750, and 20 busy units out of 40 give the load of 50 %.
    EXPECT_EQ(t[10], "TextOut(7500,-3275,\"40\")");
    EXPECT_EQ(t[11], "TextOut(250,-500,\"CPU 1\")");
    EXPECT_EQ(t[12], "TextOut(3750,-2765,\"10\")");  // the start mark
    EXPECT_EQ(t[14], "TextOut(8000,-500,\"Ocupación : 50 %\")");
    EXPECT_EQ(c.Lines({"SelectPen"})[1], "SelectPen(Solid,90,0x00808080)");
}

TEST_F(Graficas, EnInglesLasTAPISonIAPB) {
    // No interval is placed, so every load is 0 %. The total time of 1 ends the chart at 2625 and
    // the load text starts 500 further right, at 3125. The first TAPI row lies 1500 below the CPU
    // row, and the next one 500 below that.
    Prepara({{"TAPI", 1, 1}}, 1, 2);
    Fin(1);
    RecordingCanvas c = Lienzo();
    Modo m{kModoOcupacion, kModoCarga};
    m[kModoIngles] = 1;
    a->OnDraw(&c, m, kColores);
    Lineas filas;
    for (const std::string& l : c.Lines({"TextOut"}))
        if (l.find("IAPB") != std::string::npos || l.find("Load") != std::string::npos)
            filas.push_back(l);
    EXPECT_EQ(filas, (Lineas{"TextOut(3125,-500,\"Load : 0 %\")", "TextOut(250,-2000,\"IAPB 1\")",
                             "TextOut(3125,-2000,\"Load : 0 %\")", "TextOut(250,-2500,\"IAPB 2\")",
                             "TextOut(3125,-2500,\"Load : 0 %\")"}));
}

// Counting.

struct CasoCuenta {
    // nombre becomes the suffix of the test name, so it must be unique within the suite and
    // contain no spaces or punctuation. interrumpidas is the list as drawn, task(number of
    // interruptions), and is empty when no task was interrupted.
    const char* nombre;
    std::vector<Tarea> tareas;
    // (CPU or TAPI, processor, task, start, end, kind)
    std::vector<std::vector<int>> intervalos;
    int interrupciones;
    int comunicaciones;
    const char* interrumpidas;
};

class Cuenta : public Graficas, public ::testing::WithParamInterface<CasoCuenta> {};

TEST_P(Cuenta, LineasGeneralEInterrumpidas) {
    const CasoCuenta& k = GetParam();
    // Every case has two CPUs, two TAPIs and the edge from the first task to the second, so task 2
    // is always a successor of task 1 and a change of processor between them can count as a
    // communication.
    Prepara(k.tareas, 2, 2, {{0, 1}});
    // Tasks that need both kinds of processor are left uninterruptible. The graph is passed to the
    // algorithm again because Prepara had handed it over before these flags were set.
    for (int t = 0; t < g->Nodos(); ++t) g->Datos(t).interrumpible = g->Datos(t).tipo != "CPU/TAPI";
    a->Grafo(g.get());
    int fin = 0;
    // Each row is {0 for CPU or 1 for TAPI, processor, task, start, end, kind}. The latest end
    // becomes the total time, so the rows may come in any order.
    for (const auto& i : k.intervalos) {
        CProcesador& p = i[0] == 0 ? a->ProcesadorCPU(i[1]) : a->ProcesadorTAPI(i[1]);
        Pon(p, i[2], i[3], i[4], i[5]);
        fin = std::max(fin, i[4]);
    }
    Fin(fin);
    RecordingCanvas c = Lienzo();
    Modo m{kModoGeneral, kModoInterrumpidas};
    // Drawing the general line is what makes the counts; the two checks below read them from the
    // algorithm's fields.
    a->OnDraw(&c, m, kColores);
    EXPECT_EQ(a->nInterrupciones, k.interrupciones);
    EXPECT_EQ(a->nComunicaciones, k.comunicaciones);
    const Lineas t = c.Lines({"TextOut"});
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1],
              std::string("TextOut(250,-250,\"Tareas interrumpidas: ") + k.interrumpidas + "\")");
    // The same counts without drawing.
    a->nInterrupciones = a->nComunicaciones = -7;
    // Both fields hold -7 at this point, so the call must reset them before it counts. Adding to
    // the old values would give -6 where 1 is expected.
    a->CuentaInterrupciones();
    EXPECT_EQ(a->nInterrupciones, k.interrupciones);
    EXPECT_EQ(a->nComunicaciones, k.comunicaciones);
}

// In the first two cases kind 1 puts the same task on a CPU and a TAPI at the same time. That is a
// single run and counts nothing; stopping at 2 and resuming at 3 on both gives one interruption,
// not two. Kind 3 on two CPUs at once is treated differently and adds one interruption and one
// communication.
INSTANTIATE_TEST_SUITE_P(
    Graficas, Cuenta,
    ::testing::Values(
        CasoCuenta{"CpuTapiDeUnaVez",
                   {{"CPU/TAPI", 4, 4}, {"CPU", 1, 1}},
                   {{0, 0, 0, 0, 4, 1}, {1, 0, 0, 0, 4, 1}, {0, 0, 1, 4, 5, 0}},
                   0,
                   0,
                   ""},
        CasoCuenta{"CpuTapiEnDosTrozos",
                   {{"CPU/TAPI", 4, 4}, {"CPU", 1, 1}},
                   {{0, 0, 0, 0, 2, 1},
                    {1, 0, 0, 0, 2, 1},
                    {0, 0, 0, 3, 5, 1},
                    {1, 0, 0, 3, 5, 1},
                    {0, 0, 1, 5, 6, 0}},
                   1,
                   0,
                   "1(1)"},
        // Task 2 never ran: it adds no interruption.
        CasoCuenta{
            "TareaSinEjecutar", {{"CPU", 1, 1}, {"CPU", 1, 1}}, {{0, 0, 0, 0, 1, 0}}, 0, 0, ""},
        // Task 1 in two pieces on two CPUs: one interruption and one
        // communication; task 2 on the second CPU follows it there.
        CasoCuenta{"DosCPU",
                   {{"CPU", 4, 4}, {"CPU", 1, 1}},
                   {{0, 0, 0, 0, 2, 0}, {0, 1, 0, 2, 4, 0}, {0, 1, 1, 4, 5, 0}},
                   1,
                   1,
                   "1(1)"},
        // A successor on another CPU than its predecessor: one communication.
        CasoCuenta{"SucesorEnOtraCPU",
                   {{"CPU", 1, 1}, {"CPU", 1, 1}},
                   {{0, 0, 0, 0, 1, 0}, {0, 1, 1, 1, 2, 0}},
                   0,
                   1,
                   ""},
        // Communication tasks (kinds 3 and 4) on two processors each.
        CasoCuenta{"TareasDeComunicacion",
                   {{"CPU", 1, 1}, {"CPU", 1, 1}, {"TAPI", 1, 1}},
                   {{0, 0, 0, 0, 1, 0}, {0, 0, 1, 1, 2, 3}, {0, 1, 1, 1, 2, 3}, {1, 0, 2, 0, 1, 2}},
                   1,
                   1,
                   "2(1)"}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Graficas, MasDeDiezInterrumpidas) {
    // Each task t runs in [4t, 4t+1) and [4t+2, 4t+3), so the gap gives it one interruption. The
    // list stops after ten tasks and ends in "..." for the other two. LineaInterrumpidas is called
    // with nothing drawn or counted before, so it must work from the schedule itself.
    Prepara(std::vector<Tarea>(12, {"CPU", 2, 2}));
    for (int t = 0; t < 12; ++t) {
        Pon(a->ProcesadorCPU(0), t, 4 * t, 4 * t + 1, 0);
        Pon(a->ProcesadorCPU(0), t, 4 * t + 2, 4 * t + 3, 0);
    }
    Fin(48);
    EXPECT_EQ(a->LineaInterrumpidas(false),
              "Tareas interrumpidas: 1(1),2(1),3(1),4(1),5(1),6(1),7(1),8(1),9(1),10(1)...");
    EXPECT_EQ(a->LineaInterrumpidas(true).substr(0, 22), "Interrupted tasks: 1(1");
}

TEST_F(Graficas, SoloLaGraficaNoCuenta) {
    // The task is split, so a count would give 1. With only the chart switched on, the
    // interruptions keep the value they had, while the communications are set to 0: after such a
    // drawing neither field describes the schedule.
    Prepara({{"CPU", 2, 2}});
    Pon(a->ProcesadorCPU(0), 0, 0, 1, 0);
    Pon(a->ProcesadorCPU(0), 0, 2, 3, 0);
    Fin(3);
    a->nInterrupciones = 5;
    a->nComunicaciones = 6;
    RecordingCanvas c = Lienzo();
    Modo m{kModoOcupacion};
    a->OnDraw(&c, m, kColores);
    EXPECT_EQ(a->nInterrupciones, 5);
    EXPECT_EQ(a->nComunicaciones, 0);
}

// A tiempo of 0 also means that the test places no intervals.
struct CasoGeneral {
    int ingles;
    int tiempo;
    const char* linea;
};

class LineaGeneral : public Graficas, public ::testing::WithParamInterface<CasoGeneral> {};

TEST_P(LineaGeneral, TextoYCarga) {
    // The total load is the average over the processors: the CPU is busy 3 of 5 and the TAPI 2 of
    // 5, so (60 + 40) / 2 = 50 %.
    Prepara({{"CPU", 3, 3}, {"TAPI", 2, 2}});
    if (GetParam().tiempo > 0) {
        Pon(a->ProcesadorCPU(0), 0, 0, 3, 0);
        Pon(a->ProcesadorTAPI(0), 1, 3, 5, 2);
    }
    Fin(GetParam().tiempo);
    RecordingCanvas c = Lienzo();
    Modo m{kModoOcupacion, kModoGeneral, kModoCarga, kModoEje};
    m[kModoIngles] = GetParam().ingles;
    a->OnDraw(&c, m, kColores);
    // The chart, its axis and its loads write their texts first, so the general line is the last
    // one. Its (250,-250) is relative to the window origin of its own block, not to the top of the
    // drawing.
    EXPECT_EQ(c.Lines({"TextOut"}).back(),
              std::string("TextOut(250,-250,\"") + GetParam().linea + "\")");
}

INSTANTIATE_TEST_SUITE_P(
    Graficas, LineaGeneral,
    ::testing::Values(
        CasoGeneral{0, 5,
                    "Tiempo Total: 5     Ocupación total: 50 %     Nº Interrupciones: 0     Nº "
                    "Comunicaciones: 0"},
        CasoGeneral{1, 5,
                    "Total Exec Time: 5     Average Load: 50 %     Nº Interruption: 0     N "
                    "Comunication: 0"},
        // A total time of 0: no load to divide.
        CasoGeneral{0, 0,
                    "Tiempo Total: 0     Ocupación total: 0 %     Nº Interrupciones: 0     Nº "
                    "Comunicaciones: 0"}));

// Drawings that must end.

struct CasoEje {
    int tiempo;
    int escala;
    int divisiones;
    int lineas;  // grid lines drawn with pen 3
};

class Eje : public Graficas, public ::testing::WithParamInterface<CasoEje> {};

TEST_P(Eje, TerminaSiempre) {
    // The grid advances by total time / divisions in whole numbers. A step of 0 would never reach
    // the end, so these cases cover the inputs that lead to one.
    Prepara({{"CPU", 1, 1}});
    Fin(GetParam().tiempo);
    a->divisiones = GetParam().divisiones;
    RecordingCanvas c = Lienzo();
    Modo m{kModoOcupacion, kModoEje};
    m[kModoEscala] = GetParam().escala;
    a->OnDraw(&c, m, kColores);
    // Grid lines are recognised by where they end, at y = -250, the top of the chart.
    int lineas = 0;
    for (const std::string& l : c.Lines({"LineTo"}))
        lineas += l.find(",-250)") != std::string::npos;
    // The frame adds two lines that end at -250.
    EXPECT_EQ(lineas - 2, GetParam().lineas);
}

// Time 40 in 10 divisions has step 4, and both ends get a line, hence 11. In the last case the
// division gives 0; a step of 1 would draw 100001 lines, but the number is held to 1001, the same
// as a step of 100 over 100000.
INSTANTIATE_TEST_SUITE_P(Graficas, Eje,
                         ::testing::Values(CasoEje{40, 100, 10, 11},  // step 4
                                           CasoEje{5, 100, 10, 6},    // step 0 becomes 1
                                           CasoEje{0, 100, 10, 1},    // no time: the first line
                                           CasoEje{40, 0, 10, 1},     // no width: the first line
                                           CasoEje{40, 100, 0, 2},    // no divisions: taken as one
                                           CasoEje{100000, 100, 1000000, 1001}));

TEST_F(Graficas, GraficaDemasiadoAnchaBajaLaEscala) {
    // At scale 100 the chart would reach 127500, beyond 16-bit coordinates. Scale 22 gives 27500 +
    // 2500 = 30000. It is the first value the successive reductions reach that fits, not the
    // largest possible: 23 would give 31250. The new scale is written into the caller's array, so
    // drawing with that same array uses it.
    Prepara({{"CPU", 1, 1}});
    Fin(1000);
    RecordingCanvas c = Lienzo(true);
    Modo m{kModoOcupacion};
    const plat::Size s = a->Tamano(m, &c);
    EXPECT_EQ(m[kModoEscala], 22);  // 100, 90, 81, ... until 1000 * S * 1.25 + 2500 <= 32000
    EXPECT_EQ(s.cx, 1000 * 22 * 125 / 100 + 2500 + 100);
    // On a device with 32-bit coordinates the scale stands.
    RecordingCanvas c32 = Lienzo();
    Modo m32{kModoOcupacion};
    a->Tamano(m32, &c32);
    EXPECT_EQ(m32[kModoEscala], 100);
}

// A picture draws with its border as window origin, and grafica with each
// block's origin shifted below a title: the probe of the device must not take
// the rounding of that origin for 16-bit coordinates.
struct CasoOrigen {
    plat::Point origen;
    bool coords16;
    int escala;  // modo[kModoEscala] after measuring and drawing
};

class OrigenDelLienzo : public Graficas, public ::testing::WithParamInterface<CasoOrigen> {};

TEST_P(OrigenDelLienzo, LaEscalaSoloBajaEnUnDispositivoDe16Bits) {
    Prepara({{"CPU", 1, 1}});
    Fin(1000);
    RecordingCanvas c = Lienzo(GetParam().coords16);
    // The origin is set before measuring, because Tamano is what decides on the scale and it does
    // so with the canvas as it finds it.
    c.SetWindowOrg(GetParam().origen);
    Modo m{kModoOcupacion};
    const plat::Size s = a->Tamano(m, &c);
    EXPECT_EQ(m[kModoEscala], GetParam().escala);
    EXPECT_EQ(s.cx, 1000 * GetParam().escala * 125 / 100 + 2500 + 100);
    c.Clear();
    a->OnDraw(&c, m, kColores);
    // Drawing must not lower the scale a second time, or the chart would no longer match the size
    // already given.
    EXPECT_EQ(m[kModoEscala], GetParam().escala);
    // The frame's right side ends where the size said.
    const Lineas lineas = c.Lines({"LineTo"});
    // Only the x is compared, since the right side has a corner at the top and another at the
    // bottom: 127500 at scale 100 and 30000 at scale 22.
    const std::string fin = "LineTo(" + std::to_string(1000 * GetParam().escala * 125 / 100 + 2500);
    EXPECT_TRUE(std::any_of(lineas.begin(), lineas.end(), [&](const std::string& l) {
        return l.starts_with(fin);
    })) << fin;
}

INSTANTIATE_TEST_SUITE_P(Graficas, OrigenDelLienzo,
                         ::testing::Values(CasoOrigen{{0, 0}, false, 100},
                                           CasoOrigen{{-250, 250}, false, 100},
                                           CasoOrigen{{-250, 775}, false, 100},
                                           CasoOrigen{{-250, 250}, true, 22}));

TEST_F(Graficas, SinPlanificacionNiGrafo) {
    // A negative total time means there is no schedule: the chart adds nothing to the size, the
    // margins of 100 remain and neither lines nor texts are drawn.
    Prepara({{"CPU", 1, 1}});
    a->tiempo = -1;
    RecordingCanvas c = Lienzo();
    Modo m{kModoOcupacion};
    EXPECT_EQ(a->Tamano(m, &c), plat::Size(100, 100));
    a->OnDraw(&c, m, kColores);
    EXPECT_TRUE(c.Lines({"LineTo", "TextOut"}).empty());
    // A default-built algorithm has no graph, and the blocks that read one must come out empty. A
    // null mode array differs from an empty drawing: it returns a zero size, without margins.
    CAlgoritmo vacio;
    Modo todo{kModoGrafo, kModoPCPU, kModoTabla, kModoGeneral, kModoInterrumpidas};
    EXPECT_EQ(vacio.Tamano(todo, &c), plat::Size(100, 100));
    c.Clear();
    vacio.OnDraw(&c, todo, kColores);
    EXPECT_TRUE(c.Lines({"LineTo", "TextOut", "Rectangle", "Ellipse"}).empty());
    EXPECT_EQ(vacio.Tamano(nullptr, &c), plat::Size());
}

TEST_F(Graficas, IntervaloDeTipoDesconocidoYSinTiempoMaximo) {
    // Kind 9 has no pen of its own and is drawn with plumas[0], the only one given width 10 and
    // colour 1. With maxTiempo at 0 there is nothing to divide by, so every x stays at the left
    // edge, 2500, and the bar has no length. The two lines down to -1000 are drawn before it.
    CProcesador p;
    Pon(p, 0, 0, 5, 9);
    p.maxTiempo = 0;
    RecordingCanvas c = Lienzo();
    plat::Pen plumas[6] = {{plat::PenStyle::Solid, 10, 1}};
    p.Dibujar(&c, 2500, -500, 2500, plumas, 1, 1, -250, -1000);
    EXPECT_EQ(c.Lines({"SelectPen", "LineTo"}),
              (Lineas{"SelectPen(Solid,1,0x00000000)", "LineTo(2500,-1000)",
                      "SelectPen(Solid,1,0x00000000)", "LineTo(2500,-1000)",
                      "SelectPen(Solid,10,0x00000001)", "LineTo(2500,-500)", "LineTo(2500,-421)",
                      "LineTo(2500,-421)"}));
}

// Sizes against what is drawn: every point and text of the drawing lies in
// the rectangle Tamano gives, with (0, 0) at the top-left.

struct Extension {
    // The bounds start reversed so that the first point replaces all four. y grows upwards, so
    // arriba keeps the greatest y and abajo the least.
    long long izquierda = LLONG_MAX, derecha = LLONG_MIN, arriba = LLONG_MIN, abajo = LLONG_MAX;
    void Anade(long long x, long long y) {
        izquierda = std::min(izquierda, x);
        derecha = std::max(derecha, x);
        arriba = std::max(arriba, y);
        abajo = std::min(abajo, y);
    }
};

Extension Mide(const RecordingCanvas& c) {
    // Replays the recorded calls, carrying the window origin, alignment and font height from one
    // to the next. The height starts at 300 because the canvas is cleared after the chart font was
    // selected, so that call is not in the list.
    Extension e;
    long long ox = 0, oy = 0, alto = 300;
    unsigned alineacion = 0;
    for (const auto& k : c.calls) {
        const auto& a = k.args;
        if (k.name == "SetWindowOrg") {
            ox = a[0];
            oy = a[1];
        } else if (k.name == "SetTextAlign") {
            alineacion = static_cast<unsigned>(a[0]);
        } else if (k.name == "SelectFont") {
            // A font height may be negative, the convention for character height without leading;
            // only its magnitude matters here.
            alto = std::llabs(a[0]);
        } else if (k.name == "TextOut" || k.name == "ExtTextOut") {
            const long long w = Ancho(k.text, static_cast<int>(alto));
            // Alignment values are bit masks: 6 is centred, but its bit 2 alone means
            // right-aligned, so all the bits are compared. Centred text starts half its width to
            // the left. With 24 the y is the baseline, and the top of the text is taken as 8/10 of
            // the height above it, 240 for a height of 300.
            const long long x = (alineacion & 6) == 6 ? a[0] - w / 2 : a[0];
            const long long y = (alineacion & 24) == 24 ? a[1] + alto * 8 / 10 : a[1];
            // Subtracting the origin turns the coordinates of a block into those of the whole
            // drawing: with the origin at (0,1500), a text at y = -500 lies at -2000. The text is
            // then added by its top-left and bottom-right corners.
            e.Anade(x - ox, y - oy);
            e.Anade(x + w - ox, y - alto - oy);
        } else if (k.name == "MoveTo" || k.name == "LineTo" || k.name == "Polyline") {
            // The arguments are x, y pairs: one for MoveTo and LineTo, several for Polyline.
            for (std::size_t i = 0; i + 1 < a.size(); i += 2) e.Anade(a[i] - ox, a[i + 1] - oy);
        } else if (k.name == "Rectangle" || k.name == "Ellipse") {
            e.Anade(a[0] - ox, a[1] - oy);
            e.Anade(a[2] - ox, a[3] - oy);
        }
    }
    return e;
}

TEST_F(Graficas, TamanoContieneLoDibujado) {
    // Combines one task of each kind, an edge and a CPU/TAPI task running on both processors from
    // 5 to 7, so that every block has something to draw. With radius 300 the first circle reaches
    // x = 300 and y = -300, inside the top-left corner.
    Prepara({{"CPU", 3, 3}, {"TAPI", 2, 2}, {"CPU/TAPI", 2, 2}}, 2, 1, {{0, 1}});
    for (int i = 0; i < 3; ++i) {
        g->Nodo(i).punto = plat::Point(600 + 900 * i, -600 - 700 * i);
        g->Nodo(i).radio = 300;
    }
    Pon(a->ProcesadorCPU(0), 0, 0, 3, 0);
    Pon(a->ProcesadorTAPI(0), 1, 3, 5, 2);
    Pon(a->ProcesadorCPU(1), 2, 5, 7, 1);
    Pon(a->ProcesadorTAPI(0), 2, 5, 7, 1);
    Fin(7);
    // Layout and language change the width of columns and texts, so the size is checked for all
    // four combinations, each on a fresh canvas and mode array.
    for (int vertical = 0; vertical < 2; ++vertical) {
        for (int ingles = 0; ingles < 2; ++ingles) {
            a->tablaVertical = vertical;
            RecordingCanvas c = Lienzo();
            Modo m{kModoGrafo,     kModoPCPU,         kModoPCPUTAPI,  kModoPTAPI,
                   kModoTabla,     kModoGeneral,      kModoOcupacion, kModoEje,
                   kModoMarcasFin, kModoMarcasInicio, kModoCarga,     kModoInterrumpidas};
            m[kModoIngles] = ingles;
            const plat::Size s = a->Tamano(m, &c);
            // Without this the calls made while measuring would be taken by Mide as part of the
            // drawing.
            c.Clear();
            a->OnDraw(&c, m, kColores);
            const Extension e = Mide(c);
            // The size is positive while the drawing goes down into negative y, so the lower bound
            // is -cy.
            EXPECT_GE(e.izquierda, 0);
            EXPECT_LE(e.derecha, s.cx);
            EXPECT_LE(e.arriba, 0);
            EXPECT_GE(e.abajo, -s.cy);
        }
    }
}

}  // namespace
