// The class itself: construction, creation by name, record, refusals and
// repeated runs.
#include "algoritmos/planificadores/algoritmo1.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "algoritmo1_comun.h"
#include "plataforma/archive.h"
#include "plataforma/objeto.h"
#include "plataforma/ui.h"

namespace {

using prueba::Caso;
using prueba::Tarea;

// Five tasks with 1-based processors. Tasks 0 and 3 run on CPU 1, task 1 holds CPU 2 and TAPI 1
// together, and tasks 2 and 4 take TAPI 1 and TAPI 2. The refusal cases below depend on these
// numbers: with one CPU, task 1 is the one that no longer fits.
const Caso kMezcla{{{"CPU", 3, 1, 1, -1},
                    {"CPU/TAPI", 4, 0, 2, 1},
                    {"TAPI", 2, 1, -1, 1},
                    {"CPU", 5, 0, 1, -1},
                    {"TAPI", 1, 0, -1, 2}},
                   {{0, 1}, {0, 2}, {1, 3}, {2, 4}},
                   2,
                   2};

// A length of -1 means that no run has succeeded yet. The displayed name follows from the flag
// given to the constructor, which defaults to tmax.
TEST(CAlgoritmo1, ConstruccionYNombre) {
    const CAlgoritmo1 maximo;
    EXPECT_EQ(maximo.Nombre(), "Cordalio (tmax)");
    EXPECT_EQ(maximo.tiempoMaximo, 1);
    EXPECT_EQ(maximo.Grafo(), nullptr);
    EXPECT_EQ(maximo.Tiempo(), -1);
    const CAlgoritmo1 minimo(0);
    EXPECT_EQ(minimo.Nombre(), "Cordalio (tmin)");
    EXPECT_EQ(minimo.tiempoMaximo, 0);
}

// Descriptors are compared by address, so there must be one per class. The created object belongs
// to `o`, and `alg` is just a typed view of it.
TEST(CAlgoritmo1, ClaseEnTiempoDeEjecucion) {
    const plat::RuntimeClass& clase = CAlgoritmo1::StaticClass();
    EXPECT_STREQ(clase.name, "CAlgoritmo1");
    EXPECT_EQ(clase.schema, 1);
    EXPECT_EQ(clase.base, &CAlgoritmo::StaticClass());
    std::unique_ptr<plat::Object> o = plat::ClassRegistry::Create("CAlgoritmo1");
    auto* alg = dynamic_cast<CAlgoritmo1*>(o.get());
    ASSERT_NE(alg, nullptr);
    EXPECT_EQ(alg->GetRuntimeClass(), &clase);
    EXPECT_EQ(alg->Nombre(), "Cordalio (tmax)");
    EXPECT_EQ(alg->Grafo(), nullptr);
}

// The record is the one of CAlgoritmo, in both forms, and reads back.
TEST(CAlgoritmo1, RegistroDeLaBase) {
    auto g = prueba::CreaGrafo(kMezcla);
    CAlgoritmo1 alg(1, g.get());
    prueba::Prepara(alg, *g, kMezcla);
    ASSERT_EQ(alg.Ejecuta(), 1);
    for (const char* nombre : {"plan.txt", "plan.pln"}) {
        std::vector<std::uint8_t> propio;
        std::vector<std::uint8_t> base;
        {
            // The inner block destroys the archive before its bytes are compared or read back.
            plat::Archive ar(propio, plat::Archive::Mode::Store, nombre);
            alg.Serialize(ar);
        }
        {
            plat::Archive ar(base, plat::Archive::Mode::Store, nombre);
            // The qualified call skips virtual dispatch, so the base writes its own record even
            // though the object is a CAlgoritmo1.
            alg.CAlgoritmo::Serialize(ar);
        }
        EXPECT_EQ(propio, base) << nombre;
        CAlgoritmo1 leido;
        plat::Archive ar(propio, plat::Archive::Mode::Load, nombre);
        leido.Serialize(ar);
        EXPECT_EQ(prueba::Plan(leido), prueba::Plan(alg)) << nombre;
        EXPECT_EQ(leido.Tiempo(), alg.Tiempo()) << nombre;
        EXPECT_EQ(leido.Nombre(), "Cordalio (tmax)") << nombre;
    }
}

// Prepara is not called here, so the object has a graph but no table, and the run is refused.
TEST(CAlgoritmo1, SinTablaNoPlanifica) {
    auto g = prueba::CreaGrafo(kMezcla);
    CAlgoritmo1 alg(1, g.get());
    EXPECT_EQ(alg.Ejecuta(), 0);
    EXPECT_EQ(alg.Tiempo(), -1);
}

// A table with no rows is still a table: the run succeeds with length 0, which differs from the -1
// of a refused run.
TEST(CAlgoritmo1, SinGrafoConTablaDaUnPlanVacio) {
    CAlgoritmo1 alg;
    alg.Tabla(TMatrizInt(0, 2));
    ASSERT_EQ(alg.Ejecuta(), 1);
    EXPECT_EQ(alg.Tiempo(), 0);
    EXPECT_EQ(alg.nTareas, 0);
}

// The table must give every task a processor that exists; otherwise the run
// is refused with a message and no schedule is left.
TEST(CAlgoritmo1, TablaQueNoCabe) {
    // Each row overwrites the table entry of `tarea` and sets the CPU count. Tasks are 0-based
    // here and 1-based in the messages, so task 2 is reported as 3. Both 0 and -1 count as no
    // processor. The last row leaves task 0 as it was and drops to one CPU, so the task reported
    // is number 2, which still asks for CPU 2.
    struct {
        int tarea;
        int cpu;
        int tapi;
        int cpus;
        const char* mensaje;
    } const filas[] = {
        {2, 3, -1, 2, "La tabla de distribución asigna la tarea 3 a un procesador que no existe."},
        {1, 1, 3, 2, "La tabla de distribución asigna la tarea 2 a un procesador que no existe."},
        {4, 0, -1, 2, "La tabla de distribución no asigna ningún procesador a la tarea 5."},
        {0, 1, -1, 1, "La tabla de distribución asigna la tarea 2 a un procesador que no existe."},
    };
    auto g = prueba::CreaGrafo(kMezcla);
    for (const auto& f : filas) {
        plat::ScriptedUi ui;
        // A fresh interface per row keeps the message count at one for each refusal.
        plat::ScopedUi instalada(ui);
        CAlgoritmo1 alg(1, g.get());
        prueba::Prepara(alg, *g, kMezcla);
        // Must follow Prepara, which sets the processor counts of the case itself.
        alg.CPU(f.cpus);
        TMatrizInt tabla = *alg.Tabla();
        tabla(f.tarea, 0) = f.cpu;
        tabla(f.tarea, 1) = f.tapi;
        alg.Tabla(tabla);
        EXPECT_EQ(alg.Ejecuta(), 0) << f.mensaje;
        EXPECT_EQ(alg.Tiempo(), -1);
        ASSERT_EQ(ui.messages.size(), 1u) << f.mensaje;
        EXPECT_EQ(ui.messages[0].text, f.mensaje);
        EXPECT_EQ(prueba::Plan(alg), f.cpus == 2 ? "C1: | C2: | T1: | T2:" : "C1: | T1: | T2:");
    }
}

// A table made before tasks were added has no rows for them.
TEST(CAlgoritmo1, TablaMasCortaQueElGrafo) {
    plat::ScriptedUi ui;
    plat::ScopedUi instalada(ui);
    auto g = prueba::CreaGrafo(kMezcla);
    CAlgoritmo1 alg(1, g.get());
    prueba::Prepara(alg, *g, kMezcla);
    // Replaces the table Prepara put in. Row 0 alone gets a processor, so the first task without
    // one is row 1, reported as task 2.
    alg.Tabla(TMatrizInt(3, 2));
    (*alg.Tabla())(0, 0) = 1;
    EXPECT_EQ(alg.Ejecuta(), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "La tabla de distribución no asigna ningún procesador a la tarea 2.");
}

// With -4 taken as 0, task 0 ends at once and shows no interval, and its successor runs 0-3. Added
// as it stands, the length would have been -1.
TEST(CAlgoritmo1, TiempoNegativoCuentaComoCero) {
    Caso c{{{"CPU", -4}, {"CPU", 3}}, {{0, 1}}};
    auto g = prueba::CreaGrafo(c);
    CAlgoritmo1 alg(1, g.get());
    prueba::Prepara(alg, *g, c);
    ASSERT_EQ(alg.Ejecuta(), 1);
    EXPECT_EQ(prueba::Plan(alg), "C1: 0-3:1 | T1:");
    EXPECT_EQ(alg.Tiempo(), 3);
}

// Each time fits in a 32-bit int, but the chain needs 4000000000, above the limit of 2147483647.
// The run must refuse it instead of wrapping round.
TEST(CAlgoritmo1, TiemposDemasiadoGrandes) {
    plat::ScriptedUi ui;
    plat::ScopedUi instalada(ui);
    Caso c{{{"CPU", 2000000000}, {"CPU", 2000000000}}, {{0, 1}}};
    auto g = prueba::CreaGrafo(c);
    CAlgoritmo1 alg(1, g.get());
    prueba::Prepara(alg, *g, c);
    EXPECT_EQ(alg.Ejecuta(), 0);
    EXPECT_EQ(alg.Tiempo(), -1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Los tiempos de las tareas son demasiado grandes para planificarlas.");
}

// The same input gives the same schedule, on a new object and on the same
// one run again; the table is left as it was.
TEST(CAlgoritmo1, Determinista) {
    auto g = prueba::CreaGrafo(kMezcla);
    CAlgoritmo1 a(1, g.get());
    prueba::Prepara(a, *g, kMezcla);
    ASSERT_EQ(a.Ejecuta(), 1);
    const std::string plan = prueba::Plan(a);
    // A copy, not the pointer, so that a change made by the second run would show.
    const TMatrizInt tabla = *a.Tabla();
    EXPECT_TRUE(prueba::Faltas(*g, a, true).empty());
    ASSERT_EQ(a.Ejecuta(), 1);
    EXPECT_EQ(prueba::Plan(a), plan);
    EXPECT_EQ(*a.Tabla(), tabla);
    CAlgoritmo1 b(1, g.get());
    prueba::Prepara(b, *g, kMezcla);
    ASSERT_EQ(b.Ejecuta(), 1);
    EXPECT_EQ(prueba::Plan(b), plan);
    EXPECT_EQ(b.Tiempo(), a.Tiempo());
}

// With CrearTabla the table and the processor counts of one CPU and one
// TAPI always fit.
TEST(CAlgoritmo1, ConLaTablaDeCrearTabla) {
    auto g = prueba::CreaGrafo(kMezcla);
    // Flag 0 plans with tmin, so the checker below gets false to measure against the same times.
    CAlgoritmo1 alg(0, g.get());
    alg.CrearTabla();
    ASSERT_EQ(alg.Ejecuta(), 1);
    EXPECT_TRUE(prueba::Faltas(*g, alg, false).empty());
    EXPECT_EQ(alg.nTareas, 5);
}

}  // namespace
