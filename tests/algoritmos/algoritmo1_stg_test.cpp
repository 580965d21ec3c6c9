// The 50-task graphs of the Standard Task Graph Set: every schedule keeps the
// rules and none is shorter than what is possible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "algoritmo1_comun.h"
#include "algoritmos/planificadores/algoritmo1.h"
#include "grafo/stg.h"
#include "plataforma/archive.h"
#include "plataforma/texto.h"

namespace {

const std::string kCarpeta = std::string(VEBRIN_SHARED_DATA) + "/stg";

// Least possible length on 4 processors per graph ("50/randNNNN.stg"): the
// optimum, or its lower bound where it was not proven.
std::map<std::string, int> Optimos() {
    std::map<std::string, int> optimos;
    plat::Archive ar(kCarpeta + "/optimo_50_m4.csv", plat::Archive::Mode::Load);
    std::string linea;
    while (ar.ReadString(linea)) {
        const std::size_t a = linea.find(',');
        const std::size_t b = a == std::string::npos ? a : linea.find(',', a + 1);
        if (b == std::string::npos) continue;
        std::int32_t m = 0;
        std::int32_t cota = 0;
        if (plat::Scan(linea.substr(a + 1), "%d,%d", {&m, &cota}) != 2 || m != 4) continue;
        optimos[linea.substr(0, a)] = cota;
    }
    return optimos;
}

struct Cotas {
    std::int64_t caminoCritico = 0;
    std::int64_t trabajo = 0;
};

// The STG numbering is topological: one pass in task order.
Cotas CotasDe(const TGrafo& g) {
    const int n = g.Nodos();
    std::vector<std::int64_t> fin(static_cast<std::size_t>(n), 0);
    std::vector<std::int64_t> inicio(static_cast<std::size_t>(n), 0);
    for (int k = 0; k < g.Aristas(); ++k) {
        const TArista& a = g.Arista(k);
        EXPECT_LT(a.origen, a.destino);
    }
    Cotas c;
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < g.Aristas(); ++k) {
            const TArista& a = g.Arista(k);
            if (a.destino == i) {
                inicio[static_cast<std::size_t>(i)] = std::max(
                    inicio[static_cast<std::size_t>(i)], fin[static_cast<std::size_t>(a.origen)]);
            }
        }
        fin[static_cast<std::size_t>(i)] = inicio[static_cast<std::size_t>(i)] + g.Datos(i).tmax;
        c.caminoCritico = std::max(c.caminoCritico, fin[static_cast<std::size_t>(i)]);
        c.trabajo += g.Datos(i).tmax;
    }
    return c;
}

TEST(CAlgoritmo1Stg, PlanesValidosYNoMasCortosQueElOptimo) {
    if (!std::filesystem::exists(kCarpeta + "/optimo_50_m4.csv")) {
        GTEST_SKIP() << "sin datos en " << kCarpeta;
    }
    const std::map<std::string, int> optimos = Optimos();
    ASSERT_FALSE(optimos.empty());
    for (const auto& [nombre, optimo] : optimos) {
        SCOPED_TRACE(nombre);
        ResultadoStg r = LeerStg(kCarpeta + "/" + nombre);
        ASSERT_NE(r.grafo, nullptr) << r.error;
        TGrafo& g = *r.grafo;
        ASSERT_EQ(g.Nodos(), 50);
        const Cotas cotas = CotasDe(g);

        // One CPU, the table of CrearTabla: the CPU never idles.
        CAlgoritmo1 uno(1, &g);
        uno.CrearTabla();
        ASSERT_EQ(uno.Ejecuta(), 1);
        EXPECT_TRUE(prueba::Faltas(g, uno, true).empty());
        EXPECT_GE(uno.Tiempo(), cotas.caminoCritico);
        EXPECT_EQ(uno.Tiempo(), cotas.trabajo);

        // Four CPUs, the tasks dealt round-robin.
        CAlgoritmo1 cuatro(1, &g);
        cuatro.CPU(4);
        TMatrizInt tabla(g.Nodos(), 2);
        for (int i = 0; i < g.Nodos(); ++i) {
            tabla(i, 0) = i % 4 + 1;
            tabla(i, 1) = -1;
        }
        cuatro.Tabla(tabla);
        ASSERT_EQ(cuatro.Ejecuta(), 1);
        for (const std::string& f : prueba::Faltas(g, cuatro, true)) ADD_FAILURE() << f;
        EXPECT_GE(cuatro.Tiempo(), optimo);
        EXPECT_GE(cuatro.Tiempo(), cotas.caminoCritico);
        EXPECT_GE(std::int64_t{cuatro.Tiempo()} * 4, cotas.trabajo);
        EXPECT_LE(cuatro.Tiempo(), cotas.trabajo);
    }
}

}  // namespace
