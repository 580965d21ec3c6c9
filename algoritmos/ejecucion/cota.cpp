/*
 * Computes the lower bound in one pass over the graph in topological order, where a task's
 * earliest finish is the latest finish of its predecessors plus its own duration. The same pass
 * adds up the work, in total and by kind, and the largest of the path and work terms is the bound.
 */
#include "algoritmos/ejecucion/cota.h"

#include <algorithm>
#include <vector>

#include "algoritmos/ejecucion/ejecucion.h"

int Cota(const TGrafo& g, DuracionCota duracion, int cpus, int tapis, bool porTipos) {
    const int n = g.Nodos();
    const auto z = [](int i) { return static_cast<std::size_t>(i); };
    std::vector<long long> fin(z(n), 0);
    std::vector<std::vector<int>> pred(z(n)), suc(z(n));
    std::vector<int> entran(z(n), 0);
    for (int k = 0; k < g.Aristas(); ++k) {
        const TArista& a = g.Arista(k);
        pred[z(a.destino)].push_back(a.origen);
        ++entran[z(a.destino)];
    }
    for (int i = 0; i < n; ++i)
        for (int q : pred[z(i)]) suc[z(q)].push_back(i);
    std::vector<int> cola;
    for (int i = 0; i < n; ++i)
        if (entran[z(i)] == 0) cola.push_back(i);
    // Summed in long long, since many int durations together can overflow an int.
    long long camino = 0, trabajo = 0, soloCpu = 0, soloTapi = 0;
    // The queue grows inside the loop, so it is walked by index. A task on a cycle, or behind one,
    // never gets to zero pending edges and adds neither path nor work.
    for (std::size_t c = 0; c < cola.size(); ++c) {
        const int i = cola[c];
        const TNodo::TData& d = g.Datos(i);
        const long long t = std::max<long long>(0, duracion == DuracionCota::kMaximo ? d.tmax
                                                   : duracion == DuracionCota::kMinimo
                                                       ? d.tmin
                                                       : static_cast<long long>(d.tmax) - d.tmin);
        trabajo += t;
        const ClaseTarea clase = d.Clase();
        if (clase == ClaseTarea::kCPU) soloCpu += t;
        if (clase == ClaseTarea::kTAPI) soloTapi += t;
        long long inicio = 0;
        for (int q : pred[z(i)]) inicio = std::max(inicio, fin[z(q)]);
        fin[z(i)] = inicio + t;
        camino = std::max(camino, inicio + t);
        // A repeated edge is counted twice in entran and listed twice in suc, so the count still
        // reaches zero.
        for (int s : suc[z(i)])
            if (--entran[z(s)] == 0) cola.push_back(s);
    }
    // Division rounded up: 10 units of work on 4 processors need 3. With no processors the term is
    // 0 and drops out of the maximum.
    auto entre = [](long long w, long long m) { return m > 0 ? (w + m - 1) / m : 0; };
    long long cota = std::max(camino, entre(trabajo, std::max(1, cpus + tapis)));
    if (porTipos) cota = std::max({cota, entre(soloCpu, cpus), entre(soloTapi, tapis)});
    // Capped at the largest int, so that the conversion cannot wrap.
    return static_cast<int>(std::min<long long>(cota, 2147483647));
}

int CotaDe(const Planificacion& plan) {
    const Planificador& t = *plan.temporal;
    return Cota(*plan.grafo, t.duracionCota(plan.opcion), plan.alg->nCPU, plan.alg->nTAPI,
                t.cotaPorTipos);
}
