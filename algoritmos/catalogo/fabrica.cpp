/*
 * Turns a type number into a scheduler through the functions stored in its catalogue row; a type
 * without a row or without the needed function gives null.
 */
#include "algoritmos/catalogo/fabrica.h"

std::unique_ptr<CAlgoritmo> CreaAlgoritmo(int tipo, int opcion, TGrafo* grafo, int cpus,
                                          int tapis) {
    const Planificador* p = PlanificadorDeTipo(tipo);
    if (p == nullptr || p->crea == nullptr) return nullptr;
    // No seed is passed, so an algorithm that draws its durations seeds itself from the clock.
    std::unique_ptr<CAlgoritmo> a = p->crea(opcion, grafo, std::nullopt);
    a->CPU(cpus);
    a->TAPI(tapis);
    return a;
}

bool RequierePrevio(int tipo) {
    const Planificador* p = PlanificadorDeTipo(tipo);
    return p != nullptr && p->reparte;
}

std::unique_ptr<CAlgoritmo> CreaAlgoritmoDesde(int tipo, CAlgoritmo& previo, int cpus, int tapis) {
    const Planificador* p = PlanificadorDeTipo(tipo);
    if (p == nullptr || p->creaDesde == nullptr) return nullptr;
    std::unique_ptr<CAlgoritmo> a = p->creaDesde(previo);
    // Set after the copy, so these numbers replace the ones taken from `previo`.
    a->CPU(cpus);
    a->TAPI(tapis);
    return a;
}

OpcionesVerificacion Desviaciones(int tipo, int opcion, const CAlgoritmo& alg) {
    const Planificador* p = PlanificadorDeTipo(tipo);
    if (p == nullptr) {
        // An unknown type gets the default options, with just the maximum-time flag taken from
        // `opcion`.
        OpcionesVerificacion ov;
        ov.tiempoMaximo = opcion != 0;
        return ov;
    }
    return p->desviaciones(opcion, alg);
}
