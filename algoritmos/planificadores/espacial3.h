#pragma once

#include "algoritmos/planificadores/espacial2.h"

// Spatial algorithm with a processor limit ("Algoritmo Espacial 3"): Spatial
// 2 with at most `limiteCPU` CPUs and `limiteTAPI` TAPIs; an interval that
// would open one more waits for the processor that becomes free first.
// Its literal steps: tests/algoritmos/referencia/espacial3.cpp.
class CAlgoritmoEspacial3 : public CAlgoritmoEspacial2 {
  public:
    explicit CAlgoritmoEspacial3(CAlgoritmo& previo);
    ~CAlgoritmoEspacial3() override;

    // 0 also (after a message) when a limit of 0 leaves intervals without a
    // processor.
    int Ejecuta() override;
    // n >= 0 sets the limit; both answer the limit.
    int CPU(int n) override;
    int TAPI(int n) override;

    int limiteTAPI = 2147483647;
    int limiteCPU = 2147483647;
};
