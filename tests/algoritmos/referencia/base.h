#pragma once

#include <memory>

#include "algoritmos/base/algoritmo.h"
#include "grafo/grafo.h"

// The schedulers as they were before their fast versions, kept as the oracle
// of the differential test. Inside this namespace `CAlgoritmo` is this base,
// which fixes the matrices of a run to the way they were built then.
namespace referencia {

class CAlgoritmo : public ::CAlgoritmo {
  public:
    explicit CAlgoritmo(TGrafo* g = nullptr) : ::CAlgoritmo(g) {}
    // The copy the spatial ones start from, its matrices built here again.
    explicit CAlgoritmo(::CAlgoritmo& otro);

  protected:
    void CreaMatrices() override;
};

// The factory of the library over these classes.
std::unique_ptr<::CAlgoritmo> CreaAlgoritmo(int tipo, int opcion, TGrafo* grafo, int cpus,
                                            int tapis);
std::unique_ptr<::CAlgoritmo> CreaAlgoritmoDesde(int tipo, ::CAlgoritmo& previo, int cpus,
                                                 int tapis);

}  // namespace referencia
