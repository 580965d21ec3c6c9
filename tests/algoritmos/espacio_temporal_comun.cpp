/*
 * Turns small task cases, written by hand or drawn from a seed, into graphs, and sets up the
 * scheduler that runs over them. A case goes through CreaGrafo to Crea, and once Ejecuta has run,
 * Opciones tells the checker which deviations that class may show. Crea passes on the graph as a
 * bare pointer, so the caller must keep it alive while the scheduler uses it.
 */
#include "espacio_temporal_comun.h"

#include <random>

#include "algoritmos/planificadores/espacio_temporal_limite.h"
#include "algoritmos/planificadores/funcion_coste.h"
#include "algoritmos/planificadores/interrupciones.h"
#include "algoritmos/planificadores/test_dinamico.h"
#include "grafo/arista.h"
#include "grafo/nodo.h"
#include "plataforma/texto.h"

namespace prueba {

namespace {

// Counts the calls to EligeTarea and throws before delegating once the limit is passed: with a
// limit of 2, the third call throws. The count is not reset, so repeated runs of one object share
// the allowance.
template <class Base>
class ConTope : public Base {
  public:
    ConTope(int opcion, TGrafo* g, long tope) : Base(opcion, g), limite_(tope) {}
    int EligeTarea() override {
        if (++elecciones_ > limite_) throw SinFin{};
        return Base::EligeTarea();
    }

  private:
    long limite_;
    long elecciones_ = 0;
};

}  // namespace

std::unique_ptr<TGrafo> CreaGrafo(const CasoET& c) {
    auto g = std::make_unique<TGrafo>();
    for (std::size_t i = 0; i < c.tareas.size(); ++i) {
        const TareaET& t = c.tareas[i];
        TNodo::TData d;
        // Names count from 1 but edges from 0: the edge {0, 2} joins T1 to T3.
        d.nombre = "T" + plat::FormatInt(static_cast<int>(i) + 1);
        d.tipo = t.tipo;
        d.tmax = t.tmax;
        // Only a negative minimum means "as tmax"; 0 is kept as a real minimum.
        d.tmin = t.tmin < 0 ? t.tmax : t.tmin;
        d.interrumpible = t.interrumpible;
        d.tinterrupcion = t.escritura;
        d.lectura = t.lectura;
        if (!t.funcion.empty()) {
            d.funcion.Crear(static_cast<int>(t.funcion.size()), 4);
            for (std::size_t f = 0; f < t.funcion.size(); ++f) {
                for (int k = 0; k < 4; ++k)
                    d.funcion(static_cast<int>(f), k) = t.funcion[f][static_cast<std::size_t>(k)];
            }
        }
        TNodo n(d);
        g->Add(n, 1.0, 30);
    }
    for (const auto& [o, d] : c.aristas) {
        TArista a(o, d);
        g->Add(a, 1.0, 0);
    }
    return g;
}

// The sequence of draws fixes the case, so adding, removing or reordering one changes what each
// seed gives, including the seeds that tests name. Needs maxTareas >= 1 and minimo <= 6.
CasoET CasoAleatorioET(unsigned semilla, int maxTareas, int minimo, bool topologico) {
    std::mt19937 rng(semilla);
    // Inclusive at both ends: uno(-1, 2) takes a remainder from 0 to 3 and gives -1 to 2.
    auto uno = [&rng](int a, int b) { return a + static_cast<int>(rng() % (b - a + 1)); };
    CasoET c;
    const int n = uno(1, maxTareas);
    static const char* const tipos[] = {"CPU", "TAPI", "CPU/TAPI"};
    for (int i = 0; i < n; ++i) {
        TareaET t;
        t.tipo = tipos[uno(0, 2)];
        t.tmax = uno(minimo, 6);
        t.tmin = uno(minimo, t.tmax);
        t.interrumpible = uno(0, 3) > 0 ? 1 : 0;
        t.escritura = uno(0, 2);
        t.lectura = static_cast<float>(uno(0, 5)) * 0.5f;
        if (uno(0, 2) == 0) {
            int inicio = 0;
            for (int f = uno(1, 3); f > 0; --f) {
                // Only the last row may run to 10000; the others last 1 to 3 units, and the next
                // starts at their end or one unit later.
                const int fin = f == 1 && uno(0, 1) == 0 ? 10000 : inicio + uno(1, 3);
                t.funcion.push_back({inicio, fin, uno(-1, 2), uno(0, 2)});
                inicio = fin + uno(0, 1);
            }
        }
        c.tareas.push_back(t);
    }
    std::vector<int> nombre(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) nombre[static_cast<std::size_t>(i)] = i;
    // Shuffles the task numbers; when topologico is true it draws nothing and they stay in order.
    for (int i = n - 1; i > 0 && !topologico; --i) {
        std::swap(nombre[static_cast<std::size_t>(i)], nombre[static_cast<std::size_t>(uno(0, i))]);
    }
    const int densidad = uno(1, 6);  // tenths
    // Edges go from an earlier position to a later one, so the graph has no cycles even with
    // shuffled numbers.
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            if (uno(0, 9) < densidad) {
                c.aristas.emplace_back(nombre[static_cast<std::size_t>(a)],
                                       nombre[static_cast<std::size_t>(b)]);
            }
        }
    }
    return c;
}

const char* NombreClase(Clase c) {
    switch (c) {
        case Clase::kEspacioTemporal:
            return "espacio-temporal";
        case Clase::kLimite:
            return "limite";
        case Clase::kDinamico:
            return "dinamico";
        case Clase::kInterrupciones:
            return "interrupciones";
        case Clase::kFuncionCoste:
            return "funcion-coste";
    }
    return "?";
}

// g may be null if the scheduler is not run, as when only its name is read.
std::unique_ptr<CAlgoritmoEspacioTemporal> Crea(Clase c, int opcion, TGrafo* g, int cpus, int tapis,
                                                unsigned semilla, long limite) {
    std::unique_ptr<CAlgoritmoEspacioTemporal> a;
    switch (c) {
        case Clase::kEspacioTemporal:
            a = std::make_unique<ConTope<CAlgoritmoEspacioTemporal>>(opcion, g, limite);
            break;
        case Clase::kLimite:
            a = std::make_unique<ConTope<CAlgoritmoEspacioTemporalLimite>>(opcion, g, limite);
            break;
        case Clase::kDinamico: {
            auto d = std::make_unique<ConTope<CAlgoritmoTestDinamico>>(opcion, g, limite);
            d->FijaSemilla(semilla);
            a = std::move(d);
            break;
        }
        case Clase::kInterrupciones:
            a = std::make_unique<ConTope<CAlgoritmoInterrupciones>>(opcion, g, limite);
            break;
        case Clase::kFuncionCoste:
            a = std::make_unique<ConTope<CAlgoritmoFuncionCoste>>(opcion, g, limite);
            break;
    }
    a->CPU(cpus);
    a->TAPI(tapis);
    a->CrearTabla();
    return a;
}

OpcionesVerificacion Opciones(Clase c, int opcion, const CAlgoritmoEspacioTemporal& alg) {
    OpcionesVerificacion op;
    // For the dynamic test opcion chooses the variation, not tmin or tmax, so its plan counts as
    // tmax either way.
    op.tiempoMaximo = c == Clase::kDinamico || opcion != 0;
    switch (c) {
        case Clase::kEspacioTemporal:
        case Clase::kLimite:
            break;
        case Clase::kDinamico:
            // Needs a finished run for the drawn times; the cast throws std::bad_cast if alg is
            // not of class c.
            op.duraciones = dynamic_cast<const CAlgoritmoTestDinamico&>(alg).Sorteadas();
            op.permitePrecedenciaPrevista = opcion == 0;
            break;
        case Clase::kInterrupciones:
        case Clase::kFuncionCoste:
            // Interruption costs lengthen a task: 5 units stopped after 2, with write and read
            // costs of 1, occupy 2 + 5 = 7.
            op.permiteExcesoDuracion = true;
            break;
    }
    return op;
}

}  // namespace prueba
