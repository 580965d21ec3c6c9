/*
 * Runs the inherited Espacia with two stored limits, which CPU and TAPI change; a negative
 * argument leaves the limit as it is and only reads it.
 */
#include "algoritmos/planificadores/espacial3.h"

CAlgoritmoEspacial3::CAlgoritmoEspacial3(CAlgoritmo& previo) : CAlgoritmoEspacial2(previo) {
    nombre = "Algoritmo Espacial 3";
}

CAlgoritmoEspacial3::~CAlgoritmoEspacial3() = default;

int CAlgoritmoEspacial3::CPU(int n) {
    if (n >= 0) limiteCPU = n;
    return limiteCPU;
}

int CAlgoritmoEspacial3::TAPI(int n) {
    if (n >= 0) limiteTAPI = n;
    return limiteTAPI;
}

int CAlgoritmoEspacial3::Ejecuta() {
    return Espacia(true, limiteCPU, limiteTAPI);
}
