/*
 * Turns an algorithm type number into a concrete object behind the common CAlgoritmo interface.
 * The switch picks the class, each built from the same option and graph pointer, and the shared
 * tail then sets the processor counts. The caller owns the result.
 */
#include "algoritmos/framework/fabrica.h"

#include "algoritmos/algorithms/algoritmo1.h"
#include "algoritmos/algorithms/espacio_temporal.h"
#include "algoritmos/algorithms/espacio_temporal_limite.h"
#include "algoritmos/algorithms/funcion_coste.h"
#include "algoritmos/algorithms/interrupciones.h"
#include "algoritmos/algorithms/test_dinamico.h"

std::unique_ptr<CAlgoritmo> CreaAlgoritmo(int tipo, int opcion, TGrafo* grafo, int cpus,
                                          int tapis) {
    std::unique_ptr<CAlgoritmo> a;
    switch (tipo) {
        case kCaminoCritico:
            a = std::make_unique<CAlgoritmo1>(opcion, grafo);
            break;
        case kEspacioTemporal:
            a = std::make_unique<CAlgoritmoEspacioTemporal>(opcion, grafo);
            break;
        case kEspacioTemporalConLimite:
            a = std::make_unique<CAlgoritmoEspacioTemporalLimite>(opcion, grafo);
            break;
        case kEspacioTemporalDinamico:
            a = std::make_unique<CAlgoritmoTestDinamico>(opcion, grafo);
            break;
        case kEspTempInterrupciones:
            a = std::make_unique<CAlgoritmoInterrupciones>(opcion, grafo);
            break;
        case kEspTempFuncionCoste:
            a = std::make_unique<CAlgoritmoFuncionCoste>(opcion, grafo);
            break;
        default:
            // Leaves before the calls below, which would otherwise go through a null pointer.
            return nullptr;
    }
    // Set after construction because the constructors take only the option and the graph.
    a->CPU(cpus);
    a->TAPI(tapis);
    return a;
}
