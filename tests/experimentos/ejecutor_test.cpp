// The row of one run of a program.
#include "experimentos/ejecutor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One random graph of CPU, TAPI and CPU/TAPI tasks, two algorithms, no TAPI
// and one.
Programa ElPrograma() {
    return LeeProgramaDeTexto(
        R"({"grafos": [{"aleatorio": {"cpu": 3, "tapi": 2, "cputapi": 1, "aristas": 4,
                                      "ejecucion": "2..6"}, "semilla": 3},
                       "no_existe.vbn"],
            "algoritmos": ["espacio-temporal-limite", {"nombre": "dinamico", "semillas": [9]}],
            "cpu": 2, "tapi": [0, 1]})",
        "p.json", ".");
}

TEST(EjecutaFila, UnaEjecucionBuenaDaSuFilaCompleta) {
    Programa p = ElPrograma();
    CargaGrafo(p.grafos[1], [](const std::string& ruta, std::string& error) {
        error = "no se puede abrir el fichero «" + ruta + "».";
        return std::unique_ptr<TGrafo>();
    });
    const std::vector<Ejecucion1> todas = Ejecuciones(p);
    ASSERT_EQ(todas.size(), 8u);
    for (const std::size_t n : {2u, 4u}) {
        const Ejecucion1& x = todas[n - 1];
        SCOPED_TRACE(Describe(x));
        const FilaExperimento f = EjecutaFila(p, x, true);
        EXPECT_EQ(f.ejecucion, n);
        EXPECT_EQ(f.grafo, "aleatorio:3");
        EXPECT_EQ(f.tareas, 6);
        EXPECT_EQ(f.aristas, p.grafos[0].grafo->Aristas());
        EXPECT_EQ(f.nombre, x.variante->op.algoritmo);
        EXPECT_EQ(f.algoritmo, BuscaPlanificador(f.nombre)->texto);
        EXPECT_EQ(f.opciones, x.variante->opciones);
        EXPECT_EQ(f.cpu, 2);
        EXPECT_EQ(f.tapi, 1);
        EXPECT_EQ(f.verificacion, "correcta");
        ASSERT_TRUE(f.tiempo && f.cota && f.razon);
        EXPECT_LE(*f.cota, *f.tiempo);
        EXPECT_DOUBLE_EQ(*f.razon, static_cast<double>(*f.tiempo) / *f.cota);
        EXPECT_FALSE(f.optimo);
        EXPECT_FALSE(f.ms);  // sinTiempos
        ASSERT_TRUE(f.carga);
        EXPECT_GT(*f.carga, 0.0);
        EXPECT_LE(*f.carga, 1.0);
        EXPECT_TRUE(EjecutaFila(p, x, false).ms);
        // The same run again: the same schedule, and the same row.
        const ResultadoEjecucion r = Repite(p, x);
        ASSERT_TRUE(r);
        EXPECT_EQ(r.plan.alg->Tiempo(), *f.tiempo);
        EXPECT_EQ(LineaDe(EjecutaFila(p, x, true)), LineaDe(f));
    }
}

// A run that cannot be made leaves a row with its error: what the algorithm
// said, then the run's message; a graph that was not read, its reason.
TEST(EjecutaFila, LosErroresQuedanEnLaFila) {
    Programa p = ElPrograma();
    CargaGrafo(p.grafos[1], [](const std::string& ruta, std::string& error) {
        error = "no se puede abrir el fichero «" + ruta + "».";
        return std::unique_ptr<TGrafo>();
    });
    const std::vector<Ejecucion1> todas = Ejecuciones(p);
    const FilaExperimento f = EjecutaFila(p, todas[0], true);
    EXPECT_TRUE(f.EsError());
    EXPECT_EQ(f.verificacion.rfind("error: La tarea ", 0), 0u) << f.verificacion;
    EXPECT_NE(f.verificacion.find(" necesita una TAPI y el límite de TAPI es 0. no se ha podido "
                                  "planificar el grafo."),
              std::string::npos)
        << f.verificacion;
    EXPECT_EQ(f.tareas, 6);
    EXPECT_FALSE(f.tiempo);

    const FilaExperimento g = EjecutaFila(p, todas[4], true);
    EXPECT_EQ(g.verificacion, "error: no se puede abrir el fichero «no_existe.vbn».");
    EXPECT_EQ(g.grafo, "no_existe.vbn");
    EXPECT_FALSE(g.tareas);
    const ResultadoEjecucion r = Repite(p, todas[4]);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error->clase, ClaseFallo::kEntrada);
}

}  // namespace
