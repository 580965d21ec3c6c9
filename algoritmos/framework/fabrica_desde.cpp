#include "algoritmos/framework/fabrica.h"

// The spatial algorithms are not built yet: no type can start from an
// earlier schedule.
std::unique_ptr<CAlgoritmo> CreaAlgoritmoDesde(int /*tipo*/, CAlgoritmo& /*previo*/, int /*cpus*/,
                                               int /*tapis*/) {
    return nullptr;
}
