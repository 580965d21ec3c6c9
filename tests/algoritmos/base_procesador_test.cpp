/*
 * Tests CProcesador, which holds a list of closed intervals plus at most one open interval.
 * Comienza opens an interval, closing the previous one, and Termina closes it and adds it to the
 * list if its length is positive. The tests follow that cycle, then the operations on the finished
 * list (merging, sorting, totals per task, clearing, copying), and last the text and binary
 * records. Lista() and Pon() convert between a processor and plain values, so that whole lists can
 * be compared at once.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "algoritmos/base/intervalo.h"
#include "algoritmos/base/procesador.h"
#include "base_comun.h"
#include "plataforma/error.h"
#include "plataforma/objeto.h"

namespace {

// A plain value copy of an interval; the defaulted comparison covers all four fields, so the kind
// counts in list checks as well.
struct T {
    int inicio, fin, proceso, tipo;
    friend bool operator==(const T&, const T&) = default;
};

// Copies the closed intervals in list order; an open one is not included.
std::vector<T> Lista(const CProcesador& p) {
    std::vector<T> v;
    for (int i = 0; i < p.NIntervalos(); ++i) {
        const CIntervalo* x = p.Intervalo(i);
        v.push_back({x->inicio, x->fin, x->proceso, x->tipo});
    }
    return v;
}

// Appends closed intervals as the algorithms do.
void Pon(CProcesador& p, const std::vector<T>& v) {
    for (const T& t : v) {
        // The order of arguments is process, start, interruptible, kind, unlike the field order of
        // T. Intervals need a positive length here, because Termina drops the others.
        p.Comienza(t.proceso, t.inicio, 0, t.tipo);
        p.Termina(t.fin);
    }
}

TEST(Procesador, NuevoEstaVacio) {
    CProcesador p;
    // -1 means "none" for the interruptible flag, the current process and its start, and an index
    // outside the list gives a null pointer, negative ones included.
    EXPECT_EQ(p.interrumpible, -1);
    EXPECT_EQ(p.maxTiempo, 0);
    EXPECT_EQ(p.Nombre(), "");
    EXPECT_EQ(p.NIntervalos(), 0);
    EXPECT_EQ(p.ProcesoActual(), -1);
    EXPECT_EQ(p.InicioActual(), -1);
    EXPECT_EQ(p.Intervalo(0), nullptr);
    EXPECT_EQ(p.Intervalo(-1), nullptr);
    EXPECT_EQ(p.Ocupacion(), 0);
}

TEST(Procesador, TerminaSinIntervaloAbiertoDevuelveCero) {
    CProcesador p;
    EXPECT_EQ(p.Termina(7), 0);
    EXPECT_EQ(p.NIntervalos(), 0);
    EXPECT_EQ(p.maxTiempo, 0);
}

TEST(Procesador, ComienzaCierraElIntervaloAbierto) {
    CProcesador p;
    // Comienza returns the process whose interval it closed, or -1 if none was open; the second
    // call below therefore returns 2.
    EXPECT_EQ(p.Comienza(2, 0, 1, 0), -1);
    EXPECT_EQ(p.interrumpible, 1);
    EXPECT_EQ(p.ProcesoActual(), 2);
    EXPECT_EQ(p.InicioActual(), 0);
    EXPECT_EQ(p.Comienza(3, 4, 0, 0), 2);
    EXPECT_EQ(p.interrumpible, 0);
    // Termina returns the length of the interval it closes, here 9 - 4.
    EXPECT_EQ(p.Termina(9), 5);
    EXPECT_EQ(Lista(p), (std::vector<T>{{0, 4, 2, 0}, {4, 9, 3, 0}}));
    EXPECT_EQ(p.maxTiempo, 9);
    EXPECT_EQ(p.ProcesoActual(), -1);
    EXPECT_EQ(p.InicioActual(), -1);
    EXPECT_EQ(p.interrumpible, -1);
    // The sum of the closed lengths, 4 + 5.
    EXPECT_EQ(p.Ocupacion(), 9);
}

TEST(Procesador, IntervalosVaciosOInvertidosSeDescartan) {
    struct Caso {
        int fin;
        int devuelve;
    };
    // Starting at 5, an end of 5 gives length 0 and an end of 3 gives -2. The length is returned
    // all the same and the interval is closed, but neither the list nor maxTiempo takes it in.
    for (const Caso c : {Caso{5, 0}, Caso{3, -2}}) {
        CProcesador p;
        p.Comienza(1, 5, 0, 2);
        EXPECT_EQ(p.Termina(c.fin), c.devuelve);
        EXPECT_EQ(p.NIntervalos(), 0);
        EXPECT_EQ(p.maxTiempo, 0);
        EXPECT_EQ(p.ProcesoActual(), -1);
        EXPECT_EQ(p.interrumpible, -1);
    }
}

TEST(Procesador, MaxTiempoNoBajaConUnFinAnterior) {
    CProcesador p;
    // The second interval ends at 3, after 9 has been recorded; maxTiempo is a running maximum,
    // not the last end.
    Pon(p, {{5, 9, 0, 0}, {1, 3, 1, 0}});
    EXPECT_EQ(p.maxTiempo, 9);
}

// The list before and after merging; the order of the remaining intervals is part of the
// expectation.
struct CasoCompacta {
    const char* nombre;
    std::vector<T> antes;
    std::vector<T> despues;
};

class Compacta : public testing::TestWithParam<CasoCompacta> {};

TEST_P(Compacta, UneIntervalosContiguosDeUnaTarea) {
    CProcesador p;
    Pon(p, GetParam().antes);
    p.Compacta();
    EXPECT_EQ(Lista(p), GetParam().despues);
}

// In "desordenado", 3-5 finds its continuation 5-7 two places further on and becomes 3-7 with its
// own kind 1. The interval 0-3 stays apart although it ends at 3, because the one starting there
// stands before it and only later entries are joined.
INSTANTIATE_TEST_SUITE_P(
    Casos, Compacta,
    testing::Values(
        CasoCompacta{
            "contiguos", {{0, 3, 1, 0}, {3, 5, 1, 0}, {5, 6, 2, 0}}, {{0, 5, 1, 0}, {5, 6, 2, 0}}},
        CasoCompacta{"hueco", {{0, 3, 1, 0}, {4, 6, 1, 0}}, {{0, 3, 1, 0}, {4, 6, 1, 0}}},
        CasoCompacta{"otra_tarea", {{0, 3, 1, 0}, {3, 5, 2, 0}}, {{0, 3, 1, 0}, {3, 5, 2, 0}}},
        CasoCompacta{"cadena_de_tres", {{0, 1, 4, 0}, {1, 2, 4, 0}, {2, 3, 4, 0}}, {{0, 3, 4, 0}}},
        // The continuation may lie anywhere later in the list; the kind is not compared.
        CasoCompacta{"desordenado",
                     {{3, 5, 1, 1}, {7, 8, 2, 0}, {0, 3, 1, 0}, {5, 7, 1, 0}},
                     {{3, 7, 1, 1}, {7, 8, 2, 0}, {0, 3, 1, 0}}},
        CasoCompacta{"vacio", {}, {}}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// The plain merge, one interval at a time, searching again from the next one
// after every merge.
std::vector<T> CompactaSimple(std::vector<T> v) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::size_t j = i + 1;
        while (j < v.size()) {
            // Joins only if the later interval starts exactly where this one ends and belongs to
            // the same task; overlaps are left as they are.
            if (v[j].inicio == v[i].fin && v[j].proceso == v[i].proceso) {
                v[i].fin = v[j].fin;
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(j));
                // The end has moved, so intervals already passed over may fit now. With 0-3, 5-7,
                // 3-5 of one task, 5-7 is skipped at first and joined only after 3-5 has stretched
                // the end to 5. Each restart follows an erase, so the loop ends.
                j = i + 1;
            } else {
                ++j;
            }
        }
    }
    return v;
}

// Lists with few tasks and times, so that many intervals meet, zero-length
// ones and repeated starts included.
TEST(Procesador, CompactaComoLaFusionSimple) {
    // The fixed seed makes each run use the same 3000 lists, so a failing case number can be
    // reproduced.
    std::mt19937 rng(11);
    for (int caso = 0; caso < 3000; ++caso) {
        const int tareas = 1 + static_cast<int>(rng() % 4);
        const int tiempos = 1 + static_cast<int>(rng() % 8);
        const int cuantos = static_cast<int>(rng() % 40);
        std::vector<T> v;
        for (int k = 0; k < cuantos; ++k) {
            const int a = static_cast<int>(rng() % static_cast<unsigned>(tiempos));
            // Lengths run from 0 to 2. An interval of length 0 starts at its own end, so it can
            // follow another one without moving the end, a case the merge has to treat like the
            // simple version does.
            const int b = a + static_cast<int>(rng() % 3);
            // Task numbers start at -1, so the value that elsewhere means "no process" is merged
            // like any other.
            v.push_back({a, b, static_cast<int>(rng() % static_cast<unsigned>(tareas)) - 1,
                         static_cast<int>(rng() % 3)});
        }
        // Straight into the list: a file may hold zero-length intervals.
        CProcesador p;
        // Pon() cannot build these lists, since Termina would discard the zero-length intervals.
        for (const T& t : v) {
            auto x = std::make_unique<CIntervalo>();
            x->inicio = t.inicio;
            x->fin = t.fin;
            x->proceso = t.proceso;
            x->tipo = t.tipo;
            p.intervalos.push_back(std::move(x));
        }
        p.Compacta();
        ASSERT_EQ(Lista(p), CompactaSimple(v)) << "caso " << caso;
    }
}

TEST(Procesador, DatosProcesoAcumulaUnaTarea) {
    CProcesador p;
    Pon(p, {{2, 4, 1, 0}, {4, 6, 2, 0}, {6, 9, 1, 0}});
    p.Comienza(1, 9, 0, 0);  // the open interval is not counted
    // The caller must supply neutral values: the start is lowered, the end raised and the
    // computing time added to, so INT_MAX, 0 and 0 let the first interval set all three.
    int inicio = INT_MAX, fin = 0, computo = 0;
    p.DatosProceso(1, &inicio, &fin, &computo);
    EXPECT_EQ(inicio, 2);
    EXPECT_EQ(fin, 9);
    // 2 for the interval 2-4 and 3 for 6-9; the gap between them, where task 2 runs, is not
    // counted.
    EXPECT_EQ(computo, 5);
    // Accumulates over a second processor.
    CProcesador q;
    Pon(q, {{0, 1, 1, 0}});
    // Carries on from the first processor's totals: the start drops from 2 to 0, the end stays at
    // 9 and the time grows by 1 to 6.
    q.DatosProceso(1, &inicio, &fin, &computo);
    EXPECT_EQ(inicio, 0);
    EXPECT_EQ(fin, 9);
    EXPECT_EQ(computo, 6);
    // A task absent from the processor leaves the values alone.
    int a = INT_MAX, b = 0, c = 0;
    p.DatosProceso(7, &a, &b, &c);
    EXPECT_EQ(a, INT_MAX);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
}

TEST(Procesador, LimpiarSoloBorraLosIntervalosCerrados) {
    CProcesador p;
    p.nombre = "Unidad";
    Pon(p, {{0, 4, 1, 0}});
    p.Comienza(2, 4, 1, 0);
    // Only the list is emptied. maxTiempo stays at 4 although no interval is left to account for
    // it, and the open interval goes on.
    p.Limpiar();
    EXPECT_EQ(p.NIntervalos(), 0);
    EXPECT_EQ(p.maxTiempo, 4);
    EXPECT_EQ(p.ProcesoActual(), 2);
    EXPECT_EQ(p.interrumpible, 1);
    EXPECT_EQ(p.Nombre(), "Unidad");
}

TEST(Procesador, ReiniciaVuelveAlEstadoNuevo) {
    CProcesador p;
    p.nombre = "Unidad";
    Pon(p, {{0, 4, 1, 0}});
    p.Comienza(2, 4, 1, 0);
    // Unlike Limpiar, this also drops the open interval, the maximum and the name.
    p.Reinicia();
    EXPECT_EQ(p.NIntervalos(), 0);
    EXPECT_EQ(p.maxTiempo, 0);
    EXPECT_EQ(p.ProcesoActual(), -1);
    EXPECT_EQ(p.interrumpible, -1);
    EXPECT_EQ(p.Nombre(), "");
}

TEST(Procesador, OrdenaPorInicioSinPerderIntervalos) {
    CProcesador p;
    // Overlapping intervals, as a hand-edited file may hold.
    Pon(p, {{5, 9, 1, 0}, {0, 6, 2, 0}, {2, 3, 3, 0}, {0, 1, 4, 0}, {8, 10, 5, 0}});
    // Sorts by start alone. Two intervals start at 0, and 0-6 must stay ahead of 0-1, as it was in
    // the list, whatever their ends.
    p.Ordena();
    EXPECT_EQ(
        Lista(p),
        (std::vector<T>{{0, 6, 2, 0}, {0, 1, 4, 0}, {2, 3, 3, 0}, {5, 9, 1, 0}, {8, 10, 5, 0}}));
}

TEST(Procesador, CopiaYAsignacionSonProfundas) {
    CProcesador p;
    p.nombre = "A";
    Pon(p, {{0, 4, 1, 0}, {4, 6, 2, 1}});
    p.Comienza(3, 6, 1, 2);
    CProcesador copia(p);
    CProcesador asignado;
    // Gives the target an interval of its own, which the assignment must replace and not keep
    // alongside the copied ones.
    Pon(asignado, {{0, 1, 9, 0}});
    asignado = p;
    // Changing a closed and the open interval of the source after copying reveals any sharing: a
    // shallow copy would show 99 in the loop below.
    p.Intervalo(0)->fin = 99;
    p.actual->proceso = 99;
    for (const CProcesador* q : {&copia, &asignado}) {
        EXPECT_EQ(Lista(*q), (std::vector<T>{{0, 4, 1, 0}, {4, 6, 2, 1}}));
        EXPECT_EQ(q->ProcesoActual(), 3);
        EXPECT_EQ(q->InicioActual(), 6);
        EXPECT_EQ(q->interrumpible, 1);
        EXPECT_EQ(q->maxTiempo, 6);
        EXPECT_EQ(q->Nombre(), "A");
    }
    asignado = asignado;  // self-assignment changes nothing
    EXPECT_EQ(asignado.NIntervalos(), 2);
}

TEST(Procesador, ClasesCreablesPorNombre) {
    for (const char* nombre : {"CProcesador", "CIntervalo"}) {
        // Creation goes by the class name as a string, so both classes have to be registered under
        // exactly these names, and the created object must report the same one.
        auto o = plat::ClassRegistry::Create(nombre);
        ASSERT_NE(o, nullptr) << nombre;
        EXPECT_STREQ(o->GetRuntimeClass()->name, nombre);
    }
}

// Records of a processor in text form.
struct CasoNombre {
    // The name as set, as it appears in the text record, and as read back.
    const char* nombre;
    const char* escrito;
    const char* leido;
};

class NombreTexto : public testing::TestWithParam<CasoNombre> {};

TEST_P(NombreTexto, BlancosComoAsteriscos) {
    CProcesador p;
    p.nombre = GetParam().nombre;
    const std::string bytes = prueba::Guarda(p, "p.txt");
    // Name, maximum and count share one line separated by blanks, so blanks inside the name are
    // written as asterisks, and an empty name still needs one to hold its place.
    EXPECT_EQ(bytes, "# Nombre, Max Tiempo, N\xBA tareas\r\n" + std::string(GetParam().escrito) +
                         " 0 0\r\n# Intervalos ( t. comienzo, t. fin, n\xBA proceso, tipo )\r\n");
    // Writing must leave the processor's own name alone; the replacement of blanks belongs to the
    // output only.
    EXPECT_EQ(p.nombre, GetParam().nombre);
    CProcesador q;
    prueba::Carga(q, "q.txt", bytes);
    EXPECT_EQ(q.Nombre(), GetParam().leido);
}

// The text form is not always reversible: an empty name returns as one blank, and "a*b" returns as
// "a b".
INSTANTIATE_TEST_SUITE_P(Casos, NombreTexto,
                         testing::Values(CasoNombre{"", "*", " "},
                                         CasoNombre{"CPU rapido", "CPU*rapido", "CPU rapido"},
                                         CasoNombre{"uno", "uno", "uno"},
                                         CasoNombre{"a*b", "a*b", "a b"}));

TEST(ProcesadorArchivo, TextoEscribeDelUltimoAlPrimero) {
    CProcesador p;
    Pon(p, {{0, 4, 2, 0}, {4, 9, 3, 0}});
    const std::string bytes = prueba::Guarda(p, "p.txt");
    // The file lists 4-9 before 0-4, and reading appends in file order, so the list loaded below
    // is the reverse of the one written.
    EXPECT_EQ(bytes,
              "# Nombre, Max Tiempo, N\xBA tareas\r\n* 9 2\r\n"
              "# Intervalos ( t. comienzo, t. fin, n\xBA proceso, tipo )\r\n"
              "\t4 9 3 0\r\n\t0 4 2 0\r\n");
    CProcesador q;
    q.Comienza(7, 1, 1, 0);  // reading leaves the open interval alone
    prueba::Carga(q, "q.txt", bytes);
    EXPECT_EQ(Lista(q), (std::vector<T>{{4, 9, 3, 0}, {0, 4, 2, 0}}));
    EXPECT_EQ(q.maxTiempo, 9);
    EXPECT_EQ(q.ProcesoActual(), 7);
    // Comienza had set this to 1. Loading puts it back to -1 even though process 7 is still open.
    EXPECT_EQ(q.interrumpible, -1);
}

TEST(ProcesadorArchivo, BinarioEscribeDelUltimoAlPrimero) {
    CProcesador p;
    p.nombre = "Unidad A";
    Pon(p, {{0, 4, 2, 0}, {4, 9, 3, 1}});
    const std::string bytes = prueba::Guarda(p, "p.bin");
    // The binary record is the name, maxTiempo, the count and four numbers per interval: start,
    // end, process and kind.
    EXPECT_EQ(bytes, prueba::Bytes()
                         .Cadena("Unidad A")
                         .Ints({9, 2})
                         .Ints({4, 9, 3, 1})
                         .Ints({0, 4, 2, 0})
                         .str());
    CProcesador q;
    Pon(q, {{0, 1, 5, 0}});  // replaced by what is read
    prueba::Carga(q, "q.bin", bytes);
    EXPECT_EQ(Lista(q), (std::vector<T>{{4, 9, 3, 1}, {0, 4, 2, 0}}));
    EXPECT_EQ(q.Nombre(), "Unidad A");
    EXPECT_EQ(q.maxTiempo, 9);
}

TEST(ProcesadorArchivo, CuentaDeIntervalosImposibleSeRechaza) {
    struct Caso {
        const char* archivo;
        std::string bytes;
    };
    // Two counts are far beyond any file, while corto.bin is off by one: it announces 2 intervals
    // and holds the 16 bytes of a single one.
    const Caso casos[] = {
        {"enorme.bin", prueba::Bytes().Cadena("").Ints({0, 0x7FFFFFFF}).str()},
        {"corto.bin", prueba::Bytes().Cadena("").Ints({0, 2}).Ints({0, 1, 0, 0}).str()},
        {"enorme.txt", "#\r\n* 0 2000000000\r\n#\r\n\t0 1 0 0\r\n"},
    };
    for (const Caso& c : casos) {
        CProcesador q;
        EXPECT_THROW(prueba::Carga(q, c.archivo, c.bytes), plat::ArchiveError) << c.archivo;
        // After the refusal the list must be empty, so no interval read before the error may stay
        // behind.
        EXPECT_EQ(q.NIntervalos(), 0) << c.archivo;
    }
}

TEST(ProcesadorArchivo, CuentaNegativaNoDaIntervalos) {
    CProcesador q;
    // A count of -5 is taken as zero and not as an error, and the maximum before it is still read.
    prueba::Carga(q, "q.bin", prueba::Bytes().Cadena("").Ints({3, -5}).str());
    EXPECT_EQ(q.NIntervalos(), 0);
    EXPECT_EQ(q.maxTiempo, 3);
}

}  // namespace
