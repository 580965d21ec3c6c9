// The 50-task graphs of the Standard Task Graph Set: every schedule keeps the
// rules and none is shorter than what is possible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "algoritmo1_comun.h"
#include "algoritmos/ejecucion/cota.h"
#include "algoritmos/ejecucion/optimos.h"
#include "algoritmos/planificadores/algoritmo1.h"
#include "grafo/stg.h"
#include "plataforma/archive.h"
#include "plataforma/texto.h"

namespace {

const std::string kCarpeta = std::string(VEBRIN_SHARED_DATA) + "/stg";

TEST(CAlgoritmo1Stg, PlanesValidosYNoMasCortosQueElOptimo) {
    if (!std::filesystem::exists(kCarpeta + "/optimo_50_m4.csv")) {
        GTEST_SKIP() << "sin datos en " << kCarpeta;
    }
    // Least possible length on 4 processors per graph: the optimum, or its
    // lower bound where it was not proven.
    TablaOptimos optimos;
    ASSERT_EQ(optimos.LeeFichero(kCarpeta + "/optimo_50_m4.csv"), std::nullopt);
    ASSERT_FALSE(optimos.empty());
    int leidos = 0;
    for (const auto& f : std::filesystem::directory_iterator(kCarpeta + "/50")) {
        const std::optional<Optimo> optimo = optimos.Busca(f.path().string(), 4);
        if (!optimo) continue;
        ++leidos;
        SCOPED_TRACE(f.path().string());
        ResultadoStg r = LeerStg(f.path().string());
        ASSERT_NE(r.grafo, nullptr) << r.error;
        TGrafo& g = *r.grafo;
        ASSERT_EQ(g.Nodos(), 50);
        for (int k = 0; k < g.Aristas(); ++k) EXPECT_LT(g.Arista(k).origen, g.Arista(k).destino);
        const int camino = Cota(g, DuracionCota::kMaximo, 1, 0, false);
        std::int64_t trabajo = 0;
        for (int i = 0; i < g.Nodos(); ++i) trabajo += g.Datos(i).tmax;

        // One CPU, the table of CrearTabla: the CPU never idles.
        CAlgoritmo1 uno(1, &g);
        uno.CrearTabla();
        ASSERT_EQ(uno.Ejecuta(), 1);
        EXPECT_TRUE(prueba::Faltas(g, uno, true).empty());
        EXPECT_GE(uno.Tiempo(), camino);
        EXPECT_EQ(uno.Tiempo(), trabajo);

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
        for (const std::string& falta : prueba::Faltas(g, cuatro, true)) ADD_FAILURE() << falta;
        EXPECT_GE(cuatro.Tiempo(), optimo->valor);
        EXPECT_GE(cuatro.Tiempo(), Cota(g, DuracionCota::kMaximo, 4, 0, false));
        EXPECT_LE(cuatro.Tiempo(), trabajo);
    }
    EXPECT_EQ(static_cast<std::size_t>(leidos), optimos.size());
}

}  // namespace
