// The catalogue of the schedulers and the factory over it.
#include "algoritmos/catalogo/catalogo.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "algoritmos/catalogo/fabrica.h"
#include "base_comun.h"

namespace {

using prueba::Tarea;

// One task of each kind, with the first before the other two.
std::unique_ptr<TGrafo> GrafoPequeno() {
    return prueba::Grafo({{"CPU", 1, 2}, {"TAPI", 2, 3}, {"CPU/TAPI", 1, 1}}, {{0, 1}, {0, 2}});
}

TEST(Catalogo, DoceFilasEnOrdenDeTipoConNombresUnicos) {
    const auto filas = Catalogo();
    ASSERT_EQ(filas.size(), 12u);
    std::set<std::string> nombres, textos, visibles;
    for (std::size_t k = 0; k < filas.size(); ++k) {
        const Planificador& p = filas[k];
        SCOPED_TRACE(p.nombre);
        // The type of a row is its position, so a row put in the middle would shift the types
        // after it and fail here.
        EXPECT_EQ(p.tipo, static_cast<int>(k));
        EXPECT_TRUE(nombres.insert(p.nombre).second);
        EXPECT_TRUE(textos.insert(p.texto).second);
        // Stops the test on null, since the next line builds a string from this pointer.
        ASSERT_NE(p.nombres[0], nullptr);
        EXPECT_TRUE(visibles.insert(p.nombres[0]).second);
        if (p.nombres[1] != nullptr) {
            // Goes into the same set as the first names, so a display name cannot repeat within a
            // row or between rows; the lookup by display name needs that to be unambiguous.
            EXPECT_TRUE(visibles.insert(p.nombres[1]).second);
        }
        // Two display names exactly when the option chooses maximum or minimum times.
        EXPECT_EQ(p.nombres[1] != nullptr, p.tiempos == OpcionTiempos::kTiempos);
        EXPECT_NE(p.desviaciones, nullptr);
        EXPECT_NE(p.duracionCota, nullptr);
    }
}

TEST(Catalogo, BusquedasPorNombreTipoYNombreVisibleDeIdaYVuelta) {
    for (const Planificador& p : Catalogo()) {
        SCOPED_TRACE(p.nombre);
        // Compares addresses: the lookups must return the row of the table itself and not a copy,
        // which is why the loop takes rows by reference.
        EXPECT_EQ(BuscaPlanificador(p.nombre), &p);
        EXPECT_EQ(PlanificadorDeTipo(p.tipo), &p);
        // Both options must lead back to the same row, even when it has a single display name.
        EXPECT_EQ(PlanificadorDeNombre(p.Nombre(1)), &p);
        EXPECT_EQ(PlanificadorDeNombre(p.Nombre(0)), &p);
    }
    EXPECT_EQ(BuscaPlanificador(""), nullptr);
    EXPECT_EQ(BuscaPlanificador("Cordalio"), nullptr);
    // Neither case nor a trailing blank is forgiven.
    EXPECT_EQ(BuscaPlanificador("cordalio "), nullptr);
    EXPECT_EQ(PlanificadorDeTipo(-1), nullptr);
    // The first value past the twelve rows, as -1 is the one before them.
    EXPECT_EQ(PlanificadorDeTipo(12), nullptr);
    // The display names and the command-line names are looked up apart.
    EXPECT_EQ(PlanificadorDeNombre("cordalio"), nullptr);
    EXPECT_EQ(PlanificadorDeNombre("Camino crítico"), nullptr);
    EXPECT_EQ(PlanificadorDeNombre(""), nullptr);
}

TEST(Catalogo, NombresDisponiblesConYSinLosQueReparten) {
    EXPECT_EQ(NombresDisponibles(),
              "cordalio, prec1, prec1-multi, espacial-huecos, espacial-sin-huecos, "
              "espacial-limite, espacio-temporal, espacio-temporal-limite, dinamico, "
              "interrupciones, comunicaciones, funcion-coste");
    // Leaves out the three names that begin with "espacial-"; the other nine keep their order.
    EXPECT_EQ(NombresDisponibles(false),
              "cordalio, prec1, prec1-multi, espacio-temporal, espacio-temporal-limite, "
              "dinamico, interrupciones, comunicaciones, funcion-coste");
}

// A row builds either over a graph or from a previous algorithm, and the
// factory follows it.
TEST(Catalogo, LasQueRepartenSeCreanDesdeOtroYLasDemasSobreElGrafo) {
    auto g = GrafoPequeno();
    auto previo = CreaAlgoritmo(kCaminoCritico, 1, g.get(), 1, 1);
    ASSERT_NE(previo, nullptr);
    // The previous algorithm needs its table and a finished run before the spreading rows are
    // built from it.
    previo->CrearTabla();
    ASSERT_EQ(previo->Ejecuta(), 1);
    for (const Planificador& p : Catalogo()) {
        SCOPED_TRACE(p.nombre);
        // Exactly one of the two builders is set. For a spreading row crea is null, creaDesde is
        // set and RequierePrevio is true; for the others it is the reverse.
        EXPECT_EQ(p.crea == nullptr, p.reparte);
        EXPECT_EQ(p.creaDesde != nullptr, p.reparte);
        EXPECT_EQ(RequierePrevio(p.tipo), p.reparte);
        // Only a spreading row takes limits of its own.
        if (p.limites) {
            EXPECT_TRUE(p.reparte);
        }
        // Asking the wrong factory function for a type gives null and not an algorithm of another
        // kind.
        EXPECT_EQ(CreaAlgoritmo(p.tipo, 1, g.get(), 1, 1) == nullptr, p.reparte);
        EXPECT_EQ(CreaAlgoritmoDesde(p.tipo, *previo, 1, 1) == nullptr, !p.reparte);
    }
    EXPECT_FALSE(RequierePrevio(-1));
    EXPECT_EQ(CreaAlgoritmo(12, 1, g.get(), 1, 1), nullptr);
    EXPECT_EQ(CreaAlgoritmoDesde(-1, *previo, 1, 1), nullptr);
}

// The display names are what each built algorithm calls itself, for both
// options.
TEST(Catalogo, NombresVisiblesSonLosDeCadaAlgoritmo) {
    for (int opcion : {1, 0}) {
        // Made anew for each option, since the previous algorithm carries the option it was
        // created with.
        auto g = GrafoPequeno();
        auto previo = CreaAlgoritmo(kCaminoCritico, opcion, g.get(), 1, 1);
        previo->CrearTabla();
        ASSERT_EQ(previo->Ejecuta(), 1);
        for (const Planificador& p : Catalogo()) {
            SCOPED_TRACE(std::string(p.nombre) + " opción " + std::to_string(opcion));
            // CreaAlgoritmoDesde takes no option, so a spreading algorithm can only learn it from
            // previo. The processors, 3 and 2, differ on purpose from the 1 and 1 of that run.
            std::unique_ptr<CAlgoritmo> a = p.reparte
                                                ? CreaAlgoritmoDesde(p.tipo, *previo, 3, 2)
                                                : CreaAlgoritmo(p.tipo, opcion, g.get(), 3, 2);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->Nombre(), p.Nombre(opcion));
        }
    }
}

}  // namespace
