/*
 * Builds small schedules by hand and checks that VerificaPlan returns exactly the expected
 * messages, or none for a valid plan. Most checks are rows of Casos: the parameterised test copies
 * a row's segments into a CAlgoritmo through Llena, over the graph from Grafo, and compares the
 * whole list of messages. The fixture after the table starts from the valid plan and changes the
 * object directly, and the last tests bring graphs of their own. Tasks and processors count from 0
 * in the data and from 1 in the messages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "algoritmos/base/algoritmo.h"
#include "algoritmos/base/verificador.h"
#include "base_comun.h"

namespace {

// Unscoped, so that the tables can write the enumerators bare. Llena sends whatever is not C to
// the TAPI processors.
enum Clase { C, T };  // CPU, TAPI

// An aggregate filled by position, so the order of the fields is part of each table row. {C, 0, 2,
// 4, 6, 1} is the first CPU running task index 2, shown as task 3, during [4, 6) with type 1.
struct Tramo {
    Clase clase;
    int procesador;
    int tarea;
    int inicio;
    int fin;
    // The valid plan gives 0 to the CPU task, 2 to the TAPI task and 1 to both halves of the
    // CPU/TAPI task. Type 3 goes with an index outside the graph, accepted under
    // permiteComunicaciones.
    int tipo;
};

// Fills the timelines by hand, as an algorithm's run does.
void Llena(CAlgoritmo& a, int cpus, int tapis, const std::vector<Tramo>& tramos, int tiempo) {
    // The counts come before the loop, which asks for processors by index; the indices in a row
    // have to stay below them.
    a.CPU(cpus);
    a.TAPI(tapis);
    for (const Tramo& t : tramos) {
        CProcesador& p =
            t.clase == C ? a.ProcesadorCPU(t.procesador) : a.ProcesadorTAPI(t.procesador);
        // Each segment is opened and closed before the next, so a table row cannot leave an
        // interval open; IntervaloAbierto does that by calling Comienza alone.
        p.Comienza(t.tarea, t.inicio, 0, t.tipo);
        p.Termina(t.fin);
    }
    // Set from the row and not worked out from the segments, so that a case can state a total that
    // disagrees with its intervals.
    a.tiempo = tiempo;
}

// Task 1 "CPU" and task 2 "TAPI" precede task 3 "CPU/TAPI" (numbers as shown).
std::unique_ptr<TGrafo> Grafo() {
    // Each task gives its kind, minimum and maximum duration; the edges use indices from 0.
    return prueba::Grafo({{"CPU", 2, 4}, {"TAPI", 1, 3}, {"CPU/TAPI", 1, 2}}, {{0, 2}, {1, 2}});
}

// Valid with maximum durations: task 1 fills [0, 4) and task 2 fills [0, 3), so task 3 can start
// at max(4, 3) = 4. It takes a CPU and a TAPI over the same [4, 6), and the total is 6.
const std::vector<Tramo> kValido = {
    {C, 0, 0, 0, 4, 0}, {C, 0, 2, 4, 6, 1}, {T, 0, 1, 0, 3, 2}, {T, 0, 2, 4, 6, 1}};

// Starts from the default options and lets a lambda change just those a case is about. The
// parameter is a plain function pointer, so the lambda must not capture anything.
OpcionesVerificacion Op(void (*cambia)(OpcionesVerificacion&) = nullptr) {
    OpcionesVerificacion op;
    if (cambia != nullptr) cambia(op);
    return op;
}

struct Caso {
    const char* nombre;
    int cpus;
    int tapis;
    std::vector<Tramo> tramos;
    int tiempo;
    OpcionesVerificacion op;
    // Empty for a plan that must pass. Otherwise the messages in the order VerificaPlan gives
    // them.
    std::vector<std::string> esperado;
};

class Verificador : public testing::TestWithParam<Caso> {};

TEST_P(Verificador, ListaCadaFalta) {
    const Caso& c = GetParam();
    auto g = Grafo();
    CAlgoritmo a(g.get());
    Llena(a, c.cpus, c.tapis, c.tramos, c.tiempo);
    // Compares the whole list, so a missing message, an extra one or another order fails as much
    // as a wrong text.
    EXPECT_EQ(VerificaPlan(*g, a, c.op), c.esperado);
}

// Three rows share one schedule whose intervals last 2, 1 and 1, the minimum durations. It passes
// against the minimums and with the duration check off; against the maximums 4, 3 and 2 it gives
// four messages, because the CPU and TAPI halves of task 3 are added up apart.
std::vector<Caso> Casos() {
    // Rows break one rule and keep the others where they can, to pin down which messages come
    // together. In solape, task 3 starts at 3 on the CPU that task 1 holds until 4, so it also
    // breaks the precedence; the precedencia row moves it to a second CPU and only that message
    // stays. In a_la_vez_en_dos_cpu, [0, 2) and [1, 3) add up to the right 4, so only the shared
    // [1, 2) is reported.
    return {
        {"valido", 1, 1, kValido, 6, {}, {}},
        {"valido_con_tmin",
         1,
         1,
         {{C, 0, 0, 0, 2, 0}, {C, 0, 2, 2, 3, 1}, {T, 0, 1, 0, 1, 2}, {T, 0, 2, 2, 3, 1}},
         3,
         Op([](auto& o) { o.tiempoMaximo = false; }),
         {}},
        {"tmin_medido_con_tmax",
         1,
         1,
         {{C, 0, 0, 0, 2, 0}, {C, 0, 2, 2, 3, 1}, {T, 0, 1, 0, 1, 2}, {T, 0, 2, 2, 3, 1}},
         3,
         {},
         {"Tarea 1: sus intervalos suman 2 y su duración es 4.",
          "Tarea 2: sus intervalos suman 1 y su duración es 3.",
          "Tarea 3: sus intervalos en CPU suman 1 y su duración es 2.",
          "Tarea 3: sus intervalos en TAPI suman 1 y su duración es 2."}},
        {"sin_comprobar_duraciones",
         1,
         1,
         {{C, 0, 0, 0, 2, 0}, {C, 0, 2, 2, 3, 1}, {T, 0, 1, 0, 1, 2}, {T, 0, 2, 2, 3, 1}},
         3,
         Op([](auto& o) { o.compruebaDuraciones = false; }),
         {}},
        {"duraciones_propias",
         1,
         1,
         kValido,
         6,
         Op([](auto& o) {
             // One duration per task, used in place of the graph's. Task 1 runs for 4 against the
             // 3 given here, while 3 and 2 still fit tasks 2 and 3, so one message is expected.
             o.duraciones = {3, 3, 2};
         }),
         {"Tarea 1: sus intervalos suman 4 y su duración es 3."}},
        {"interrumpida_en_dos_trozos",
         1,
         1,
         {{C, 0, 0, 0, 1, 0},
          {C, 0, 0, 2, 5, 0},
          {C, 0, 2, 5, 7, 1},
          {T, 0, 1, 0, 3, 2},
          {T, 0, 2, 5, 7, 1}},
         7,
         {},
         {}},
        {"solape",
         1,
         1,
         {{C, 0, 0, 0, 4, 0}, {C, 0, 2, 3, 5, 1}, {T, 0, 1, 0, 3, 2}, {T, 0, 2, 3, 5, 1}},
         5,
         {},
         {"CPU 1: los intervalos [0, 4) de la tarea 1 y [3, 5) de la tarea 3 se solapan.",
          "Tarea 3: empieza en 3 y su predecesora, la tarea 1, termina en 4."}},
        {"duracion_corta",
         1,
         1,
         {{C, 0, 0, 0, 3, 0}, {C, 0, 2, 4, 6, 1}, {T, 0, 1, 0, 3, 2}, {T, 0, 2, 4, 6, 1}},
         6,
         {},
         {"Tarea 1: sus intervalos suman 3 y su duración es 4."}},
        {"duracion_larga",
         1,
         1,
         {{C, 0, 0, 0, 5, 0}, {C, 0, 2, 5, 7, 1}, {T, 0, 1, 0, 3, 2}, {T, 0, 2, 5, 7, 1}},
         7,
         {},
         {"Tarea 1: sus intervalos suman 5 y su duración es 4."}},
        {"exceso_permitido",
         1,
         1,
         {{C, 0, 0, 0, 5, 0}, {C, 0, 2, 5, 7, 1}, {T, 0, 1, 0, 3, 2}, {T, 0, 2, 5, 7, 1}},
         7,
         Op([](auto& o) { o.permiteExcesoDuracion = true; }),
         {}},
        {"defecto_con_exceso_permitido",
         1,
         1,
         {{C, 0, 0, 0, 3, 0}, {C, 0, 2, 4, 6, 1}, {T, 0, 1, 0, 3, 2}, {T, 0, 2, 4, 6, 1}},
         6,
         Op([](auto& o) { o.permiteExcesoDuracion = true; }),
         {"Tarea 1: sus intervalos suman 3 y su duración es 4."}},
        {"precedencia",
         2,
         1,
         {{C, 0, 0, 0, 4, 0}, {C, 1, 2, 3, 5, 1}, {T, 0, 1, 0, 3, 2}, {T, 0, 2, 3, 5, 1}},
         5,
         {},
         {"Tarea 3: empieza en 3 y su predecesora, la tarea 1, termina en 4."}},
        {"cpu_tapi_desparejada",
         1,
         1,
         {{C, 0, 0, 0, 4, 0}, {C, 0, 2, 4, 6, 1}, {T, 0, 1, 0, 3, 2}, {T, 0, 2, 5, 7, 1}},
         7,
         {},
         {"Tarea 3 (CPU/TAPI): sus intervalos en CPU y en TAPI no coinciden."}},
        {"cpu_tapi_partida_en_su_cpu",
         1,
         1,
         {{C, 0, 0, 0, 4, 0},
          {C, 0, 2, 4, 5, 1},
          {C, 0, 2, 6, 7, 1},
          {T, 0, 1, 0, 3, 2},
          {T, 0, 2, 4, 6, 1}},
         7,
         Op([](auto& o) { o.permitePartirCpuTapi = true; }),
         {}},
        {"cpu_tapi_sin_tapi",
         1,
         1,
         {{C, 0, 0, 0, 4, 0}, {C, 0, 2, 4, 6, 1}, {T, 0, 1, 0, 3, 2}},
         6,
         {},
         {"Tarea 3 (CPU/TAPI): no tiene intervalos en TAPI."}},
        {"fuera_del_tiempo",
         1,
         1,
         kValido,
         5,
         {},
         {"CPU 1: el intervalo [4, 6) de la tarea 3 se sale de [0, 5].",
          "TAPI 1: el intervalo [4, 6) de la tarea 3 se sale de [0, 5].",
          "El tiempo total es 5 y el último intervalo termina en 6."}},
        {"inicio_negativo",
         1,
         1,
         {{C, 0, 0, -1, 3, 0}, {C, 0, 2, 4, 6, 1}, {T, 0, 1, 0, 3, 2}, {T, 0, 2, 4, 6, 1}},
         6,
         {},
         {"CPU 1: el intervalo [-1, 3) de la tarea 1 se sale de [0, 6]."}},
        {"tiempo_mayor_que_el_plan",
         1,
         1,
         kValido,
         8,
         {},
         {"El tiempo total es 8 y el último intervalo termina en 6."}},
        {"sin_planificar",
         1,
         1,
         {{C, 0, 0, 0, 4, 0}, {C, 0, 2, 4, 6, 1}, {T, 0, 2, 4, 6, 1}},
         6,
         {},
         {"Tarea 2: no está planificada."}},
        {"sin_planificar_permitido",
         1,
         1,
         {{C, 0, 0, 0, 4, 0}, {C, 0, 2, 4, 6, 1}, {T, 0, 2, 4, 6, 1}},
         6,
         Op([](auto& o) { o.permiteTareasSinPlanificar = true; }),
         {}},
        {"procesador_de_otra_clase",
         1,
         1,
         {{C, 0, 0, 0, 4, 0}, {C, 0, 1, 4, 7, 0}, {C, 0, 2, 7, 9, 1}, {T, 0, 2, 7, 9, 1}},
         9,
         {},
         {"Tarea 2 (TAPI): tiene intervalos en CPU 1.",
          "Tarea 2 (TAPI): no tiene intervalos en TAPI."}},
        // Every task one after the other on the first CPU.
        {"todo_en_una_cpu_permitido",
         1,
         1,
         {{C, 0, 0, 0, 4, 0}, {C, 0, 1, 4, 7, 0}, {C, 0, 2, 7, 9, 0}},
         9,
         Op([](auto& o) { o.permiteCualquierProcesador = true; }),
         {}},
        {"tipo_ajeno_a_la_tarea",
         1,
         1,
         {{C, 0, 0, 0, 4, 1}, {C, 0, 2, 4, 6, 1}, {T, 0, 1, 0, 3, 2}, {T, 0, 2, 4, 6, 1}},
         6,
         {},
         {"Tarea 1 (CPU): su intervalo [0, 4) en CPU 1 es de tipo 1."}},
        {"tipo_ajeno_al_procesador",
         1,
         1,
         {{C, 0, 0, 0, 4, 0}, {C, 0, 2, 4, 6, 1}, {T, 0, 1, 0, 3, 0}, {T, 0, 2, 4, 6, 1}},
         6,
         {},
         {"TAPI 1: el intervalo [0, 3) de la tarea 2 es de tipo 0, que no corresponde a un TAPI.",
          "Tarea 2 (TAPI): su intervalo [0, 3) en TAPI 1 es de tipo 0."}},
        {"tarea_fuera_del_grafo",
         1,
         1,
         {{C, 0, 0, 0, 4, 0},
          {C, 0, 2, 4, 6, 1},
          {C, 0, 7, 6, 7, 3},
          {T, 0, 1, 0, 3, 2},
          {T, 0, 2, 4, 6, 1}},
         7,
         {},
         {"CPU 1: el intervalo [6, 7) es de la tarea 8, que no está en el grafo."}},
        {"comunicacion_permitida",
         2,
         1,
         {{C, 0, 0, 0, 4, 0},
          {C, 0, 2, 4, 6, 1},
          {C, 0, 7, 6, 7, 3},
          {C, 1, 7, 6, 7, 3},
          {T, 0, 1, 0, 3, 2},
          {T, 0, 2, 4, 6, 1}},
         7,
         Op([](auto& o) { o.permiteComunicaciones = true; }),
         {}},
        {"a_la_vez_en_dos_cpu",
         2,
         1,
         {{C, 0, 0, 0, 2, 0},
          {C, 1, 0, 1, 3, 0},
          {C, 0, 2, 4, 6, 1},
          {T, 0, 1, 0, 3, 2},
          {T, 0, 2, 4, 6, 1}},
         6,
         {},
         {"Tarea 1: corre a la vez en CPU 1 y en CPU 2 durante [1, 2)."}},
    };
}

// Each row's nombre becomes part of the test name, so it must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, Verificador, testing::ValuesIn(Casos()),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

// Gives each test a fresh valid plan to alter through the object's own members.
class VerificadorAMano : public testing::Test {
  protected:
    void SetUp() override {
        g = Grafo();
        a = std::make_unique<CAlgoritmo>(g.get());
        Llena(*a, 1, 1, kValido, 6);
    }
    // Declared before the algorithm that receives its raw pointer, so that it is destroyed after
    // it.
    std::unique_ptr<TGrafo> g;
    std::unique_ptr<CAlgoritmo> a;
};

TEST_F(VerificadorAMano, PlanSinCalcular) {
    // This message has to come alone: intervals that end at 6 are not also reported as outside the
    // total.
    a->tiempo = -1;
    EXPECT_EQ(VerificaPlan(*g, *a),
              std::vector<std::string>{"El plan no está calculado: su tiempo total es -1."});
}

TEST_F(VerificadorAMano, IntervaloAbierto) {
    // Starts where the last closed interval ends and has no Termina. The open piece must not bring
    // messages about overlap, duration or unmatched halves of task 3.
    a->ProcesadorCPU(0).Comienza(2, 6, 0, 1);
    EXPECT_EQ(VerificaPlan(*g, *a),
              std::vector<std::string>{"CPU 1: queda abierto un intervalo de la tarea 3."});
}

TEST_F(VerificadorAMano, IntervaloVacio) {
    auto vacio = std::make_unique<CIntervalo>();
    vacio->inicio = 5;
    vacio->fin = 5;
    // Goes straight into the list, after [4, 6), with no task set; the expected message shows it
    // as task 1. Although 5 lies inside the interval of task 3, no overlap is expected.
    a->ProcesadorCPU(0).intervalos.push_back(std::move(vacio));
    EXPECT_EQ(VerificaPlan(*g, *a),
              std::vector<std::string>{
                  "CPU 1: el intervalo [5, 5) de la tarea 1 está vacío o invertido."});
}

TEST_F(VerificadorAMano, TrasLeerElPlanDeUnArchivo) {
    // The reversed order of a schedule read back changes nothing.
    const std::string bytes = prueba::Guarda(*a, "plan.txt");
    // Gets no processor counts or total by hand, so what the check needs has to come from the
    // bytes.
    CAlgoritmo b(g.get());
    prueba::Carga(b, "plan2.txt", bytes);
    EXPECT_TRUE(VerificaPlan(*g, b).empty());
}

// A task of no duration has no interval; its successors wait for its predecessors.
TEST(VerificadorCadena, TareaSinDuracion) {
    auto g = prueba::Grafo({{"CPU", 2, 2}, {"CPU", 0, 0}, {"CPU", 1, 1}}, {{0, 1}, {1, 2}});
    CAlgoritmo a(g.get());
    // Task 2 counts as ending at 2, when its predecessor ends, so task 3 starting at 1 is too
    // early. The message names task 2, the direct predecessor, and the lack of an interval for it
    // is not reported.
    Llena(a, 2, 1, {{C, 0, 0, 0, 2, 0}, {C, 1, 2, 1, 2, 0}}, 2);
    EXPECT_EQ(VerificaPlan(*g, a),
              std::vector<std::string>{
                  "Tarea 3: empieza en 1 y su predecesora, la tarea 2, termina en 2."});
    CAlgoritmo b(g.get());
    // With task 3 moved to 2 the same chain passes.
    Llena(b, 1, 1, {{C, 0, 0, 0, 2, 0}, {C, 0, 2, 2, 3, 0}}, 3);
    EXPECT_TRUE(VerificaPlan(*g, b).empty());
}

TEST(VerificadorCadena, GrafoVacioYPlanVacio) {
    TGrafo g;
    CAlgoritmo a(&g);
    // A negative total would be reported as a plan not calculated; 0 agrees with a plan that has
    // no intervals.
    a.tiempo = 0;
    EXPECT_TRUE(VerificaPlan(g, a).empty());
}

}  // namespace
