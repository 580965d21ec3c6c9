/*
 * Pins down the bytes CAlgoritmo::Serialize writes and how it reads them back, in a text form for
 * names ending in .txt and a binary form for the other names used. Plan() builds one schedule, and
 * kTexto and Binario() hold its expected bytes, which serve both as the result of a write and as
 * the input of a read. Further tests cover names with blanks, an absent table, short headers and
 * counts that cannot be true. Truncated input is cut from the same two byte strings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "algoritmos/base/algoritmo.h"
#include "base_comun.h"
#include "grafo/matriz.h"
#include "plataforma/archive.h"
#include "plataforma/error.h"

namespace {

using prueba::Bytes;
using prueba::Carga;
using prueba::Guarda;

// One CPU and one TAPI; a "CPU/TAPI" task on both after a CPU task.
void Plan(CAlgoritmo& a) {
    a.nombre = "Cordalio (tmin)";
    CProcesador& cpu = a.ProcesadorCPU(0);
    cpu.Comienza(0, 0, 0, 0);
    // Starting process 2 at 4 also closes the open interval of process 0, so the CPU ends up with
    // 0-4 and 4-9 without a Termina in between.
    cpu.Comienza(2, 4, 0, 1);
    cpu.Termina(9);
    CProcesador& tapi = a.ProcesadorTAPI(0);
    tapi.Comienza(2, 4, 0, 1);
    tapi.Termina(9);
    tapi.nombre = "Unidad A";
    // The off-diagonal layout matters because the two forms walk the table differently. Text
    // prints one line per x (1 -1, then -1 1, then 1 1), while binary runs through x first for
    // each y, giving 1, -1, 1 and then -1, 1, 1.
    TMatrizInt t(3, 2);
    t(0, 0) = 1;
    t(0, 1) = -1;
    t(1, 0) = -1;
    t(1, 1) = 1;
    t(2, 0) = 1;
    t(2, 1) = 1;
    a.Tabla(t);
    a.tiempo = 9;
    a.nTareas = 3;
    a.nInterrupciones = 1;
    a.costeInterrupcion = 2;
    a.nComunicaciones = 4;
    a.costeComunicacion = 5;
}

// Text form in Windows-1252, as the file holds it.
const std::string kTexto =
    "# Algoritmo ( Planificaci\xF3n )\r\n"
    "Cordalio*(tmin)\r\n"
    "# Tiempo total, n\xBA CPUs, n\xBA TAPIs, Tareas, N\xBA Interrupciones, Coste Interrupci\xF3n, "
    "N\xBA Comunicaciones, Coste Comunicaci\xF3n\r\n"
    "9 1 1 3 1 2 4 5\r\n"
    "Procesador CPU 0\r\n"
    "# Nombre, Max Tiempo, N\xBA tareas\r\n"
    "* 9 2\r\n"
    "# Intervalos ( t. comienzo, t. fin, n\xBA proceso, tipo )\r\n"
    "\t4 9 2 1\r\n"
    "\t0 4 0 0\r\n"
    "Procesador TAPI 0\r\n"
    "# Nombre, Max Tiempo, N\xBA tareas\r\n"
    "Unidad*A 9 1\r\n"
    "# Intervalos ( t. comienzo, t. fin, n\xBA proceso, tipo )\r\n"
    "\t4 9 2 1\r\n"
    "# Tabla de distribuci\xF3n de tareas\r\n"
    "# Tama\xF1o (x,y)\r\n"
    "3 2\r\n"
    "# Datos:\r\n"
    "1 -1 \r\n"
    "-1 1 \r\n"
    "1 1 \r\n";

// Builds the binary counterpart of kTexto. The plan's name comes last here but first in the text,
// and each processor record is name, maximum time, interval count and then the intervals from last
// to first, so the CPU's 4-9 precedes its 0-4.
std::string Binario() {
    return Bytes()
        .Ints({9, 1, 1, 3, 1, 2, 4, 5})
        .Cadena("")
        .Ints({9, 2, 4, 9, 2, 1, 0, 4, 0, 0})
        .Cadena("Unidad A")
        .Ints({9, 1, 4, 9, 2, 1})
        .Ints({3, 2, 1, -1, 1, -1, 1, 1})
        .Cadena("Cordalio (tmin)")
        .str();
}

TEST(PlanArchivo, TextoExacto) {
    CAlgoritmo a;
    Plan(a);
    EXPECT_EQ(Guarda(a, "plan.txt"), kTexto);
}

TEST(PlanArchivo, BinarioExacto) {
    CAlgoritmo a;
    Plan(a);
    EXPECT_EQ(Guarda(a, "plan.vbp"), Binario());
    // Only the exact lower-case ending chooses the text form.
    EXPECT_EQ(Guarda(a, "plan.TXT"), Binario());
    EXPECT_EQ(Guarda(a, "plan.txt.bak"), Binario());
}

// Pairs a file name with the form its ending selects; texto must agree with that ending, since the
// fixture picks its bytes from the flag and the archive picks its form from the name.
struct Forma {
    const char* archivo;
    bool texto;
};

class PlanLeido : public testing::TestWithParam<Forma> {
  protected:
    // Inside the tests of this fixture this member hides prueba::Bytes, so Bytes() there means the
    // whole file content and not the byte builder used elsewhere.
    std::string Bytes() const { return GetParam().texto ? kTexto : Binario(); }
};

TEST_P(PlanLeido, RecuperaElPlan) {
    CAlgoritmo a;
    // Starting with three CPUs and two TAPIs shows that loading shrinks the processor lists to the
    // one of each in the file, rather than adding to them.
    a.CPU(3);
    a.TAPI(2);
    // This value is not part of the file, so it must still be 7 after the load.
    a.divisiones = 7;
    Carga(a, GetParam().archivo, Bytes());
    EXPECT_EQ(a.Nombre(), "Cordalio (tmin)");
    EXPECT_EQ(a.Tiempo(), 9);  // from the file, with no run
    EXPECT_EQ(a.CPU(-1), 1);
    EXPECT_EQ(a.TAPI(-1), 1);
    EXPECT_EQ(a.procCPU.size(), 1u);
    EXPECT_EQ(a.procTAPI.size(), 1u);
    EXPECT_EQ(a.nTareas, 3);
    EXPECT_EQ(a.nInterrupciones, 1);
    EXPECT_EQ(a.costeInterrupcion, 2);
    EXPECT_EQ(a.nComunicaciones, 4);
    EXPECT_EQ(a.costeComunicacion, 5);
    EXPECT_EQ(a.divisiones, 7);
    // Intervals come back in reverse list order.
    const CProcesador& cpu = a.ProcesadorCPU(0);
    // An ASSERT, because the lines below dereference Intervalo(0) and Intervalo(1), which would be
    // null in a shorter list.
    ASSERT_EQ(cpu.NIntervalos(), 2);
    EXPECT_EQ(cpu.Intervalo(0)->inicio, 4);
    EXPECT_EQ(cpu.Intervalo(0)->proceso, 2);
    EXPECT_EQ(cpu.Intervalo(0)->tipo, 1);
    EXPECT_EQ(cpu.Intervalo(1)->inicio, 0);
    EXPECT_EQ(cpu.Intervalo(1)->fin, 4);
    EXPECT_EQ(cpu.maxTiempo, 9);
    // The text form writes an empty processor name as a lone asterisk, which reads back as one
    // blank; the binary form stores the length and keeps it empty.
    EXPECT_EQ(cpu.Nombre(), GetParam().texto ? " " : "");
    EXPECT_EQ(a.ProcesadorTAPI(0).Nombre(), "Unidad A");
    ASSERT_NE(a.Tabla(), nullptr);
    EXPECT_EQ(a.Tabla()->DimX(), 3);
    EXPECT_EQ(a.Tabla()->DimY(), 2);
    EXPECT_EQ((*a.Tabla())(1, 0), -1);
    EXPECT_EQ((*a.Tabla())(2, 1), 1);
}

TEST_P(PlanLeido, NoTocaGrafoNiMatrices) {
    auto g = prueba::Grafo({{"CPU"}, {"CPU"}}, {{0, 1}});
    CAlgoritmo a(g.get());
    a.Grafo(g.get());
    // The address is kept, not the contents: the check below is that loading leaves the very same
    // matrix object in place.
    const TMatrizBool* matriz = a.matriz.get();
    Carga(a, GetParam().archivo, Bytes());
    EXPECT_EQ(a.Grafo(), g.get());
    EXPECT_EQ(a.matriz.get(), matriz);
}

TEST_P(PlanLeido, DosVueltasRecuperanElOrden) {
    // Each write-read reverses the list, so two of them give back the original order.
    CAlgoritmo a;
    Carga(a, GetParam().archivo, Bytes());
    CAlgoritmo b;
    // The prefix goes in front so that the ending, and with it the form, stays the same. Here a
    // holds 4-9, 0-4 as read; writing it last to first gives 0-4, 4-9, which is the order Plan()
    // built.
    Carga(b, GetParam().archivo, Guarda(a, std::string("otra_") + GetParam().archivo));
    CAlgoritmo original;
    Plan(original);
    const CProcesador& p = b.ProcesadorCPU(0);
    const CProcesador& q = original.ProcesadorCPU(0);
    ASSERT_EQ(p.NIntervalos(), q.NIntervalos());
    for (int i = 0; i < q.NIntervalos(); ++i) {
        EXPECT_EQ(p.Intervalo(i)->inicio, q.Intervalo(i)->inicio);
        EXPECT_EQ(p.Intervalo(i)->fin, q.Intervalo(i)->fin);
        EXPECT_EQ(p.Intervalo(i)->proceso, q.Intervalo(i)->proceso);
        EXPECT_EQ(p.Intervalo(i)->tipo, q.Intervalo(i)->tipo);
    }
    // A third write reverses the order again and must match the starting bytes. In text this also
    // holds for the CPU name, since the blank it was read as is written as an asterisk again.
    EXPECT_EQ(Guarda(b, std::string("tercera_") + GetParam().archivo), Bytes());
}

INSTANTIATE_TEST_SUITE_P(Formas, PlanLeido,
                         testing::Values(Forma{"plan.txt", true}, Forma{"plan.bin", false}),
                         [](const auto& caso) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // suffixes, so the file name with its dot could not be used.
                             return std::string(caso.param.texto ? "texto" : "binario");
                         });

// One plan name in three states: as set, as written in the text form, and as read back. The last
// may differ from the first.
struct CasoNombre {
    const char* nombre;
    const char* linea;  // second line of the text form
    const char* leido;
};

class NombrePlan : public testing::TestWithParam<CasoNombre> {};

TEST_P(NombrePlan, Texto) {
    CAlgoritmo a;
    a.nombre = GetParam().nombre;
    a.Tabla(TMatrizInt());
    const std::string bytes = Guarda(a, "n.txt");
    const std::string cabecera = "# Algoritmo ( Planificaci\xF3n )\r\n";
    ASSERT_EQ(bytes.compare(0, cabecera.size(), cabecera), 0);
    // Takes what lies between the end of the heading line and the next line break, which is the
    // name line alone.
    EXPECT_EQ(bytes.substr(cabecera.size(), bytes.find("\r\n", cabecera.size()) - cabecera.size()),
              GetParam().linea);
    CAlgoritmo b;
    // A different name beforehand makes the empty case meaningful: the load has to replace it with
    // an empty string, not skip it.
    b.nombre = "otro";
    Carga(b, "n2.txt", bytes);
    EXPECT_EQ(b.Nombre(), GetParam().leido);
}

// An empty plan name gives an empty line and survives, unlike a processor's. An asterisk in the
// name does not: "a*b c" is written as "a*b*c" and comes back as "a b c".
INSTANTIATE_TEST_SUITE_P(
    Casos, NombrePlan,
    testing::Values(CasoNombre{"Cordalio (tmin)", "Cordalio*(tmin)", "Cordalio (tmin)"},
                    CasoNombre{"", "", ""}, CasoNombre{"a*b c", "a*b*c", "a b c"}));

TEST(PlanArchivo, SinTablaEscribeUnaVacia) {
    CAlgoritmo a;
    ASSERT_EQ(a.Tabla(), nullptr);
    const std::string texto = Guarda(a, "s.txt");
    EXPECT_NE(texto.find("# Tabla de distribuci\xF3n de tareas\r\n# Tama\xF1o (x,y)\r\n0 0\r\n"
                         "# Datos:\r\n"),
              std::string::npos);
    const std::string binario = Guarda(a, "s.bin");
    // A new plan has time -1, one CPU and one TAPI. Both processors are written as an empty name
    // with maximum 0 and no intervals, then come the 0 by 0 table and the empty plan name.
    EXPECT_EQ(binario, Bytes()
                           .Ints({-1, 1, 1, 0, 0, 0, 0, 0})
                           .Cadena("")
                           .Ints({0, 0})
                           .Cadena("")
                           .Ints({0, 0})
                           .Ints({0, 0})
                           .Cadena("")
                           .str());
    // The absent table does not survive as such: after either form is read, Tabla() points to a
    // table with both dimensions 0.
    for (const auto& [archivo, bytes] :
         {std::pair<const char*, std::string>{"s2.txt", texto}, {"s2.bin", binario}}) {
        CAlgoritmo b;
        Carga(b, archivo, bytes);
        ASSERT_NE(b.Tabla(), nullptr) << archivo;
        EXPECT_EQ(b.Tabla()->DimX(), 0);
        EXPECT_EQ(b.Tabla()->DimY(), 0);
        EXPECT_EQ(b.Tiempo(), -1);
    }
}

TEST(PlanArchivo, CuentasNoPositivasNoDanProcesadores) {
    CAlgoritmo a;
    // Zero CPUs and -3 TAPIs both mean that no processor records follow, so the reader must go
    // straight from the header to the table size and the name.
    Carga(a, "c.bin", Bytes().Ints({0, 0, -3, 0, 0, 0, 0, 0}).Ints({0, 0}).Cadena("X").str());
    EXPECT_EQ(a.procCPU.size(), 0u);
    EXPECT_EQ(a.procTAPI.size(), 0u);
    EXPECT_EQ(a.CPU(-1), 0);
    EXPECT_EQ(a.Tiempo(), 0);
    EXPECT_EQ(a.Nombre(), "X");
}

TEST(PlanArchivo, NumerosQueFaltanConservanLosValores) {
    CAlgoritmo a;
    a.nTareas = 6;
    a.costeComunicacion = 8;
    // The header line stops after time and the two counts, so the five remaining numbers must keep
    // what the object held before. Bare "#" lines suffice as headings because the reader does not
    // compare their wording.
    const std::string texto =
        "#\r\nX\r\n#\r\n7 1 1\r\n"
        "Procesador CPU 0\r\n#\r\n* 0 0\r\n#\r\n"
        "Procesador TAPI 0\r\n#\r\n* 0 0\r\n#\r\n"
        "#\r\n#\r\n0 0\r\n#\r\n";
    Carga(a, "f.txt", texto);
    EXPECT_EQ(a.Tiempo(), 7);
    EXPECT_EQ(a.nTareas, 6);
    EXPECT_EQ(a.costeComunicacion, 8);
}

// Files that cannot be a schedule give an archive error and never a huge allocation.
struct CasoMalo {
    // Left empty for the truncated files, which are then named after their length.
    const char* nombre;
    const char* archivo;
    std::string bytes;
};

class PlanInvalido : public testing::TestWithParam<CasoMalo> {};

// Naming the exception type matters: a std::bad_alloc from trusting a count would fail the test.
TEST_P(PlanInvalido, ErrorLimpio) {
    CAlgoritmo a;
    EXPECT_THROW(Carga(a, GetParam().archivo, GetParam().bytes), plat::ArchiveError);
}

std::vector<CasoMalo> CasosMalos() {
    // Each oversized count sits behind data that is valid up to that point. The TAPI case, for
    // instance, supplies a complete CPU record first, so that the reader gets as far as the TAPIs,
    // and the text interval case announces 99999 intervals but holds one.
    std::vector<CasoMalo> v = {
        {"vacio_binario", "v.bin", ""},
        {"cpus_enormes_binario", "e.bin", Bytes().Ints({1, 0x7FFFFFFF, 1, 0, 0, 0, 0, 0}).str()},
        {"tapis_enormes_binario", "e.bin",
         Bytes().Ints({1, 1, 0x7FFFFFFF, 0, 0, 0, 0, 0}).Cadena("").Ints({0, 0}).str()},
        {"ambas_enormes_binario", "e.bin",
         Bytes().Ints({1, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 0, 0, 0}).str()},
        {"intervalos_enormes_binario", "i.bin",
         Bytes()
             .Ints({1, 1, 0, 0, 0, 0, 0, 0})
             .Cadena("")
             .Ints({0, 0x10000000})
             .Ints({0, 0})
             .Cadena("")
             .str()},
        {"cpus_enormes_texto", "e.txt",
         "#\r\nX\r\n#\r\n1 2000000000 1 0 0 0 0 0\r\nProcesador CPU 0\r\n"},
        {"intervalos_enormes_texto", "i.txt",
         "#\r\nX\r\n#\r\n1 1 0 0 0 0 0 0\r\nProcesador CPU 0\r\n#\r\n* 0 99999\r\n#\r\n\t0 1 0 "
         "0\r\n"},
        {"basura_texto", "b.txt", "hola\r\nesto no es un plan\r\n"},
        {"basura_texto_sin_lineas", "b.txt", "\x01\x02\x03"},
    };
    // Every cut of a valid binary file (built in memory: no test runs yet).
    CAlgoritmo a;
    Plan(a);
    // The parameters are generated outside a running test, where current_test_info() is null.
    // Guarda() would dereference it through Ruta(), so the archive writes to memory instead.
    std::vector<std::uint8_t> buffer;
    {
        // The inner block destroys the archive before the buffer is copied, so nothing relies on
        // bytes reaching the buffer earlier.
        plat::Archive ar(buffer, plat::Archive::Mode::Store);
        a.Serialize(ar);
    }
    const std::string completo(buffer.begin(), buffer.end());
    // The full file has 154 bytes, so the cuts have lengths 0, 3, 6 and so on up to 153. The last
    // one lacks just the final byte of the plan's name and must still be refused; the strict bound
    // keeps the valid file out.
    for (std::size_t n = 0; n < completo.size(); n += 3) {
        v.push_back({"", "t.bin", completo.substr(0, n)});
    }
    return v;
}

INSTANTIATE_TEST_SUITE_P(Casos, PlanInvalido, testing::ValuesIn(CasosMalos()),
                         [](const auto& caso) {
                             // Suffixes must be unique within the suite, and the length is
                             // different for each cut.
                             return caso.param.nombre[0] != '\0'
                                        ? std::string(caso.param.nombre)
                                        : "truncado_" + std::to_string(caso.param.bytes.size());
                         });

TEST(PlanArchivo, UnArchivoRechazadoNoCambiaLaCabecera) {
    CAlgoritmo a;
    // The header carries time 5 and an impossible CPU count. The checks below need the counts to
    // be verified before any header value is stored, so the plan keeps its time of -1 and its
    // single CPU.
    EXPECT_THROW(Carga(a, "e.bin", Bytes().Ints({5, 0x7FFFFFFF, 1, 0, 0, 0, 0, 0}).str()),
                 plat::ArchiveError);
    EXPECT_EQ(a.CPU(-1), 1);
    EXPECT_EQ(a.procCPU.size(), 1u);
    EXPECT_EQ(a.Tiempo(), -1);
}

TEST(PlanArchivo, TextoTruncadoNoRompeNada) {
    // Missing lines read as empty; the reader either refuses or stops cleanly.
    for (std::size_t n = 0; n <= kTexto.size(); n += 5) {
        CAlgoritmo a;
        // Either outcome is accepted, as a cut may fall where the rest still reads as a small
        // plan. What must hold in both cases is the agreement between lists and counts checked
        // after the block.
        try {
            Carga(a, "t.txt", kTexto.substr(0, n));
        } catch (const plat::ArchiveError&) {
        }
        // A negative count stands for an empty list; without the max it would turn into a huge
        // value when cast to size_t.
        EXPECT_EQ(a.procCPU.size(), static_cast<std::size_t>(std::max(a.nCPU, 0)));
        EXPECT_EQ(a.procTAPI.size(), static_cast<std::size_t>(std::max(a.nTAPI, 0)));
    }
}

}  // namespace
