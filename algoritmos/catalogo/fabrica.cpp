#include "algoritmos/catalogo/fabrica.h"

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

std::unique_ptr<CAlgoritmo> CreaAlgoritmo(int tipo, int opcion, TGrafo* grafo, int cpus,
                                          int tapis) {
    std::unique_ptr<CAlgoritmo> a;
    switch (tipo) {
        case kCaminoCritico:
            a = std::make_unique<CAlgoritmo1>(opcion, grafo);
            break;
        case kPREC1:
            a = std::make_unique<CAlgoritmoPREC1>(grafo);
            break;
        case kPREC1Multiprocesador:
            a = std::make_unique<CAlgoritmoPREC1Multi>(grafo);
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
        case kEspTempComunicaciones:
            a = std::make_unique<CAlgoritmoComunicaciones>(opcion, grafo);
            break;
        case kEspTempFuncionCoste:
            a = std::make_unique<CAlgoritmoFuncionCoste>(opcion, grafo);
            break;
        default:
            return nullptr;
    }
    a->CPU(cpus);
    a->TAPI(tapis);
    return a;
}

bool RequierePrevio(int tipo) {
    return tipo == kEspacialConHuecos || tipo == kEspacialSinHuecos || tipo == kEspacialConLimite;
}

std::unique_ptr<CAlgoritmo> CreaAlgoritmoDesde(int tipo, CAlgoritmo& previo, int cpus, int tapis) {
    std::unique_ptr<CAlgoritmo> a;
    switch (tipo) {
        case kEspacialConHuecos:
            a = std::make_unique<CAlgoritmoEspacial1>(previo);
            break;
        case kEspacialSinHuecos:
            a = std::make_unique<CAlgoritmoEspacial2>(previo);
            break;
        case kEspacialConLimite:
            a = std::make_unique<CAlgoritmoEspacial3>(previo);
            break;
        default:
            return nullptr;
    }
    a->CPU(cpus);
    a->TAPI(tapis);
    return a;
}

OpcionesVerificacion Desviaciones(int tipo, int opcion, const CAlgoritmo& alg) {
    OpcionesVerificacion ov;
    ov.tiempoMaximo = opcion != 0;
    switch (tipo) {
        case kPREC1:
            // Every task on the first CPU, for its minimum time.
            ov.tiempoMaximo = false;
            ov.permiteCualquierProcesador = true;
            break;
        case kPREC1Multiprocesador:
            ov.tiempoMaximo = false;
            break;
        case kEspacioTemporalDinamico:
            ov.tiempoMaximo = true;
            if (const auto* d = dynamic_cast<const CAlgoritmoTestDinamico*>(&alg)) {
                ov.duraciones = d->Sorteadas();
                ov.permitePrecedenciaPrevista = d->usaIntervalo == 0;
            }
            break;
        case kEspTempInterrupciones:
        case kEspTempFuncionCoste:
            ov.permiteExcesoDuracion = true;
            break;
        case kEspTempComunicaciones:
            ov.permiteComunicaciones = true;
            break;
        default:
            break;
    }
    return ov;
}
