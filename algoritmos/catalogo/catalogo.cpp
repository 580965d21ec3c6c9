/*
 * Holds the table of scheduling algorithms, one row each, and the lookups that search it by short
 * name, visible name or type number. A row carries texts, flags and pointers to the small
 * functions above it: one builds the algorithm from a graph or from an earlier schedule, one says
 * which deviations the verifier must allow, and one picks the duration for a bound. Functions in
 * the same role share a signature, so some ignore a parameter. Rows must stand in type order,
 * which is checked at compile time.
 */
#include "algoritmos/catalogo/catalogo.h"

#include "algoritmos/planificadores/algoritmo1.h"
#include "algoritmos/planificadores/comunicaciones.h"
#include "algoritmos/planificadores/espacial1.h"
#include "algoritmos/planificadores/espacial2.h"
#include "algoritmos/planificadores/espacial3.h"
#include "algoritmos/planificadores/espacio_temporal.h"
#include "algoritmos/planificadores/espacio_temporal_limite.h"
#include "algoritmos/planificadores/funcion_coste.h"
#include "algoritmos/planificadores/interrupciones.h"
#include "algoritmos/planificadores/prec1.h"
#include "algoritmos/planificadores/test_dinamico.h"

namespace {

// A temporal algorithm whose constructor takes the option and the graph.
template <class T>
std::unique_ptr<CAlgoritmo> ConOpcion(int opcion, TGrafo* grafo, std::optional<unsigned>) {
    // The seed goes unnamed and unused; it is in the signature so that this fits the same crea
    // pointer as Dinamico, which needs it.
    return std::make_unique<T>(opcion, grafo);
}

// One whose durations are fixed (PREC1 and its multiprocessor form).
template <class T>
std::unique_ptr<CAlgoritmo> SinOpcion(int, TGrafo* grafo, std::optional<unsigned>) {
    return std::make_unique<T>(grafo);
}

// One that spreads the schedule of `previo`.
template <class T>
std::unique_ptr<CAlgoritmo> Desde(CAlgoritmo& previo) {
    // Takes an existing algorithm instead of a graph, which is why its rows fill creaDesde and
    // leave crea null.
    return std::make_unique<T>(previo);
}

std::unique_ptr<CAlgoritmo> Dinamico(int opcion, TGrafo* grafo, std::optional<unsigned> semilla) {
    auto a = std::make_unique<CAlgoritmoTestDinamico>(opcion, grafo);
    // Tests whether a seed was given, not its value, so 0 is a seed like any other. Without one
    // the algorithm keeps what its constructor set.
    if (semilla) a->FijaSemilla(*semilla);
    return a;
}

// Shared start for several rows: 0 makes the verifier compare with tmin, any other value with
// tmax. Where a row has two visible names they run the other way, tmax first, so the option does
// not index them.
OpcionesVerificacion Tiempos(int opcion) {
    OpcionesVerificacion ov;
    ov.tiempoMaximo = opcion != 0;
    return ov;
}

OpcionesVerificacion Comunes(int opcion, const CAlgoritmo&) {
    return Tiempos(opcion);
}

// Every task on the first CPU, for its minimum time.
OpcionesVerificacion DePREC1(int, const CAlgoritmo&) {
    OpcionesVerificacion ov;
    ov.tiempoMaximo = false;
    // Lets a TAPI or CPU/TAPI task run on a CPU; the verifier then looks only at the sides where
    // the task has intervals.
    ov.permiteCualquierProcesador = true;
    return ov;
}

// Minimum times as in DePREC1, but the type of each task is still checked against its processors.
OpcionesVerificacion DePREC1Multi(int, const CAlgoritmo&) {
    OpcionesVerificacion ov;
    ov.tiempoMaximo = false;
    return ov;
}

// The durations drawn; with MAX +/- DIF a task starts by the planned times,
// which a predecessor may outlast.
OpcionesVerificacion DelDinamico(int, const CAlgoritmo& alg) {
    OpcionesVerificacion ov;
    if (const auto* d = dynamic_cast<const CAlgoritmoTestDinamico*>(&alg)) {
        // Takes precedence over tmin and tmax in the verifier; an empty list makes it fall back to
        // tmax.
        ov.duraciones = d->Sorteadas();
        // Relaxes the start rule only: a successor starting at 5 passes though its predecessor ran
        // over [0, 7), since 5 is not before 0. Durations are still compared with the list.
        ov.permitePrecedenciaPrevista = d->usaIntervalo == 0;
    }
    return ov;
}

// The interruption costs lengthen the interrupted tasks.
OpcionesVerificacion ConCostes(int opcion, const CAlgoritmo&) {
    OpcionesVerificacion ov = Tiempos(opcion);
    // One-sided: for a duration of 10, intervals adding up to 12 pass and 9 is still an error.
    ov.permiteExcesoDuracion = true;
    return ov;
}

OpcionesVerificacion ConComunicaciones(int opcion, const CAlgoritmo&) {
    OpcionesVerificacion ov = Tiempos(opcion);
    // Intervals whose task number lies outside the graph are then accepted, though they still
    // count for overlaps and for the total time.
    ov.permiteComunicaciones = true;
    return ov;
}

// Must split the option as Tiempos does, so that the bound and the verifier work from the same
// durations.
DuracionCota PorTiempos(int opcion) {
    return opcion != 0 ? DuracionCota::kMaximo : DuracionCota::kMinimo;
}

DuracionCota Minimos(int) {
    return DuracionCota::kMinimo;
}

// The drawn times are at least the minimum, or with MAX +/- DIF the maximum
// less the variation.
DuracionCota Sorteadas(int opcion) {
    // Here 0 selects the variation, unlike PorTiempos, where 0 selects the minimum.
    return opcion != 0 ? DuracionCota::kMinimo : DuracionCota::kDiferencia;
}

using OT = OpcionTiempos;

// A new algorithm needs a row at the place its type number gives, with just one of crea and
// creaDesde filled. The rows with creaDesde are those with reparte set, so that flag tells which
// to call. nombres holds a null where there is no second name. desviaciones and duracionCota must
// agree on the durations, as DePREC1 and Minimos do with tmin, so a change to one calls for a look
// at the other.
constexpr Planificador kCatalogo[] = {
    {.tipo = kCaminoCritico,
     .nombre = "cordalio",
     .texto = "Camino crítico",
     .nombres = {"Cordalio (tmax)", "Cordalio (tmin)"},
     .tiempos = OT::kTiempos,
     .pideProcesadores = false,
     .minimoProcesadores = 1,
     .reparte = false,
     .limites = false,
     .numerada = true,
     .sorteo = false,
     .cotaPorTipos = true,
     .costeInterrupcion = false,
     .tablaTalCual = false,
     .crea = ConOpcion<CAlgoritmo1>,
     .creaDesde = nullptr,
     .desviaciones = Comunes,
     .duracionCota = PorTiempos},
    {.tipo = kPREC1,
     .nombre = "prec1",
     .texto = "PREC1",
     .nombres = {"PREC1", nullptr},
     .tiempos = OT::kNinguna,
     .pideProcesadores = false,
     .minimoProcesadores = 1,
     .reparte = false,
     .limites = false,
     .numerada = false,
     .sorteo = false,
     .cotaPorTipos = false,
     .costeInterrupcion = false,
     .tablaTalCual = false,
     .crea = SinOpcion<CAlgoritmoPREC1>,
     .creaDesde = nullptr,
     .desviaciones = DePREC1,
     .duracionCota = Minimos},
    {.tipo = kPREC1Multiprocesador,
     .nombre = "prec1-multi",
     .texto = "PREC1 multiprocesador",
     .nombres = {"PREC1 Multiprocesador", nullptr},
     .tiempos = OT::kNinguna,
     .pideProcesadores = false,
     .minimoProcesadores = 1,
     .reparte = false,
     .limites = false,
     .numerada = true,
     .sorteo = false,
     .cotaPorTipos = true,
     .costeInterrupcion = false,
     .tablaTalCual = false,
     .crea = SinOpcion<CAlgoritmoPREC1Multi>,
     .creaDesde = nullptr,
     .desviaciones = DePREC1Multi,
     .duracionCota = Minimos},
    {.tipo = kEspacialConHuecos,
     .nombre = "espacial-huecos",
     .texto = "Espacial con huecos",
     .nombres = {"Algoritmo Espacial 1", nullptr},
     .tiempos = OT::kNinguna,
     .pideProcesadores = false,
     .minimoProcesadores = 1,
     .reparte = true,
     .limites = false,
     .numerada = false,
     .sorteo = false,
     .cotaPorTipos = true,
     .costeInterrupcion = false,
     .tablaTalCual = false,
     .crea = nullptr,
     .creaDesde = Desde<CAlgoritmoEspacial1>,
     .desviaciones = Comunes,
     .duracionCota = PorTiempos},
    {.tipo = kEspacialSinHuecos,
     .nombre = "espacial-sin-huecos",
     .texto = "Espacial sin huecos",
     .nombres = {"Algoritmo Espacial 2", nullptr},
     .tiempos = OT::kNinguna,
     .pideProcesadores = false,
     .minimoProcesadores = 1,
     .reparte = true,
     .limites = false,
     .numerada = false,
     .sorteo = false,
     .cotaPorTipos = true,
     .costeInterrupcion = false,
     .tablaTalCual = false,
     .crea = nullptr,
     .creaDesde = Desde<CAlgoritmoEspacial2>,
     .desviaciones = Comunes,
     .duracionCota = PorTiempos},
    {.tipo = kEspacialConLimite,
     .nombre = "espacial-limite",
     .texto = "Espacial con límite de procesadores",
     .nombres = {"Algoritmo Espacial 3", nullptr},
     .tiempos = OT::kNinguna,
     .pideProcesadores = true,
     .minimoProcesadores = 1,
     .reparte = true,
     .limites = true,
     .numerada = false,
     .sorteo = false,
     .cotaPorTipos = true,
     .costeInterrupcion = false,
     .tablaTalCual = false,
     .crea = nullptr,
     .creaDesde = Desde<CAlgoritmoEspacial3>,
     .desviaciones = Comunes,
     .duracionCota = PorTiempos},
    {.tipo = kEspacioTemporal,
     .nombre = "espacio-temporal",
     .texto = "Espacio-temporal",
     .nombres = {"Cordalio Espacio-Temporal (tmax)", "Cordalio Espacio-Temporal (tmin)"},
     .tiempos = OT::kTiempos,
     .pideProcesadores = false,
     .minimoProcesadores = 1,
     .reparte = false,
     .limites = false,
     .numerada = false,
     .sorteo = false,
     .cotaPorTipos = true,
     .costeInterrupcion = false,
     .tablaTalCual = true,
     .crea = ConOpcion<CAlgoritmoEspacioTemporal>,
     .creaDesde = nullptr,
     .desviaciones = Comunes,
     .duracionCota = PorTiempos},
    {.tipo = kEspacioTemporalConLimite,
     .nombre = "espacio-temporal-limite",
     .texto = "Espacio-temporal con límite de procesadores",
     .nombres = {"Cordalio Espacio-Temporal (límite, tmax)",
                 "Cordalio Espacio-Temporal (límite, tmin)"},
     .tiempos = OT::kTiempos,
     .pideProcesadores = true,
     .minimoProcesadores = 0,
     .reparte = false,
     .limites = false,
     .numerada = false,
     .sorteo = false,
     .cotaPorTipos = true,
     .costeInterrupcion = false,
     .tablaTalCual = true,
     .crea = ConOpcion<CAlgoritmoEspacioTemporalLimite>,
     .creaDesde = nullptr,
     .desviaciones = Comunes,
     .duracionCota = PorTiempos},
    {.tipo = kEspacioTemporalDinamico,
     .nombre = "dinamico",
     .texto = "Espacio-temporal dinámico con límite de procesadores",
     .nombres = {"Espacio-Temporal test dinamico", nullptr},
     .tiempos = OT::kIntervalo,
     .pideProcesadores = true,
     .minimoProcesadores = 0,
     .reparte = false,
     .limites = false,
     .numerada = false,
     .sorteo = true,
     .cotaPorTipos = true,
     .costeInterrupcion = false,
     .tablaTalCual = true,
     .crea = Dinamico,
     .creaDesde = nullptr,
     .desviaciones = DelDinamico,
     .duracionCota = Sorteadas},
    {.tipo = kEspTempInterrupciones,
     .nombre = "interrupciones",
     .texto = "Esp-Temp con interrupciones",
     .nombres = {"Esp-Temp Interrupciones (tmax)", "Esp-Temp Interrupciones (tmin)"},
     .tiempos = OT::kTiempos,
     .pideProcesadores = true,
     .minimoProcesadores = 0,
     .reparte = false,
     .limites = false,
     .numerada = false,
     .sorteo = false,
     .cotaPorTipos = true,
     .costeInterrupcion = true,
     .tablaTalCual = true,
     .crea = ConOpcion<CAlgoritmoInterrupciones>,
     .creaDesde = nullptr,
     .desviaciones = ConCostes,
     .duracionCota = PorTiempos},
    {.tipo = kEspTempComunicaciones,
     .nombre = "comunicaciones",
     .texto = "Esp-Temp con comunicaciones",
     .nombres = {"Esp-Temp Comunicaciones (tmax)", "Esp-Temp Comunicaciones (tmin)"},
     .tiempos = OT::kTiempos,
     .pideProcesadores = true,
     .minimoProcesadores = 1,
     .reparte = false,
     .limites = false,
     .numerada = false,
     .sorteo = false,
     .cotaPorTipos = true,
     .costeInterrupcion = false,
     .tablaTalCual = true,
     .crea = ConOpcion<CAlgoritmoComunicaciones>,
     .creaDesde = nullptr,
     .desviaciones = ConComunicaciones,
     .duracionCota = PorTiempos},
    {.tipo = kEspTempFuncionCoste,
     .nombre = "funcion-coste",
     .texto = "Esp-Temp con función de costes de interrupción",
     .nombres = {"Esp-Temp Función de coste Interr (tmax)",
                 "Esp-Temp Función de coste Interr (tmin)"},
     .tiempos = OT::kTiempos,
     .pideProcesadores = true,
     .minimoProcesadores = 0,
     .reparte = false,
     .limites = false,
     .numerada = false,
     .sorteo = false,
     .cotaPorTipos = true,
     .costeInterrupcion = true,
     .tablaTalCual = true,
     .crea = ConOpcion<CAlgoritmoFuncionCoste>,
     .creaDesde = nullptr,
     .desviaciones = ConCostes,
     .duracionCota = PorTiempos},
};

// A row's type is its place.
constexpr bool EnOrden() {
    // A row moved, repeated or left out in the middle puts a type off its position and makes this
    // false.
    for (std::size_t k = 0; k < std::size(kCatalogo); ++k)
        if (kCatalogo[k].tipo != static_cast<int>(k)) return false;
    return true;
}
// PlanificadorDeTipo indexes by type without searching, so a misplaced row would return the wrong
// algorithm; this stops the build instead.
static_assert(EnOrden(), "the catalogue's rows are in type order");

}  // namespace

// A view of the static table, not a copy, so it stays valid for the whole run.
std::span<const Planificador> Catalogo() {
    return kCatalogo;
}

const Planificador* BuscaPlanificador(std::string_view nombre) {
    for (const Planificador& p : kCatalogo)
        if (nombre == p.nombre) return &p;
    return nullptr;
}

const Planificador* PlanificadorDeTipo(int tipo) {
    // Both ends are tested before the subscript: with 12 rows, 0 to 11 are accepted, and -1 or 12
    // give null.
    if (tipo < 0 || tipo >= static_cast<int>(std::size(kCatalogo))) return nullptr;
    return &kCatalogo[tipo];
}

// Matches either visible name, so "Cordalio (tmax)" and "Cordalio (tmin)" give the same row and
// the result does not tell which option was meant. The null test comes first because comparing
// with a null string is undefined.
const Planificador* PlanificadorDeNombre(std::string_view nombreVisible) {
    for (const Planificador& p : kCatalogo)
        for (const char* n : p.nombres)
            if (n != nullptr && nombreVisible == n) return &p;
    return nullptr;
}

std::string NombresDisponibles(bool reparten) {
    std::string s;
    for (const Planificador& p : kCatalogo) {
        // With reparten false the three rows that need an earlier schedule are left out, so
        // espacio-temporal follows prec1-multi directly.
        if (!reparten && p.reparte) continue;
        // s is still empty at the first name written, so no comma leads the list even if rows
        // before it were skipped.
        s += (s.empty() ? "" : ", ") + std::string(p.nombre);
    }
    return s;
}
