#pragma once

#include "algoritmos/planificadores/espacial1.h"

// Spatial algorithm without gaps ("Algoritmo Espacial 2"): as Spatial 1, but
// an interval first tries the idle gaps left earlier on a processor.
// Its literal steps: tests/algoritmos/referencia/espacial2.cpp.
class CAlgoritmoEspacial2 : public CAlgoritmoEspacial1 {
  public:
    explicit CAlgoritmoEspacial2(CAlgoritmo& previo);
    ~CAlgoritmoEspacial2() override;

    int Ejecuta() override;

    // EligeProcesador, and a gap of a processor that holds the interval
    // (*hueco := its number, else -1).
    virtual int EligeProcesadorHueco(int* inicio, int* hueco, int intervalo, int n,
                                     TMatrizInt& temprano, TMatrizInt& libre, TMatrizInt& tareas,
                                     TMatrizInt& colocacion, TMatrizInt& duracion,
                                     HuecosEspaciales& huecos);
    // Splits gap `hueco` of `procesador` around the interval placed in it at
    // `inicio`.
    virtual void ParteHueco(int intervalo, int procesador, int hueco, int inicio,
                            TMatrizInt& duracion, HuecosEspaciales& huecos);

  protected:
    int EligeConHuecos(int* inicio, int* hueco, int intervalo, int n, TMatrizInt& temprano,
                       TMatrizInt& libre, TMatrizInt& tareas, TMatrizInt& colocacion,
                       TMatrizInt& duracion, HuecosEspaciales& huecos) override;
    void Parte(int intervalo, int procesador, int hueco, int inicio, TMatrizInt& duracion,
               HuecosEspaciales& huecos) override;
};
