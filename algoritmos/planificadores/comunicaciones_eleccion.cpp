// The choice of a communications run: the ready task to place and its
// processors, with what it keeps from one choice to the next.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "algoritmos/planificadores/comunicaciones.h"
#include "algoritmos/planificadores/comunicaciones_interno.h"

void CAlgoritmoComunicaciones::Estado::EligeTareaYProcesadores(int* tarea, int* cpu, int* tapi,
                                                               int* cpu2, int* tapi2) {
    const int n = alg_.nTareas;
    const int p = alg_.limiteCPU + alg_.limiteTAPI;
    *tarea = *cpu = *tapi = *cpu2 = *tapi2 = -1;
    // The choice reads the cost and the finish of every task.
    if (p > 0 && n > 0) coste_(n - 1, p - 1);
    if (n > n0_) filasFin_ = std::max(filasFin_, n);
    std::vector<int>& coste = costeF_;
    MiraProcesadores();
    if (epocaOrdenadas_ != epoca_) OrdenaPreparadas();
    // The candidate of the highest finish (the lowest number on ties) with
    // a ready ancestor: that of the last ready task of ordenadas_; then,
    // over its ready ancestors (the tasks of that candidate) in order, the
    // one of the highest smaller cost.
    int elegida = -1;
    auto vale = [this](const Preparada& e) {
        return prep_[U(e.tarea)] == 1 && sello_[U(e.tarea)] == e.sello;
    };
    while (!ordenadas_.empty() && !vale(ordenadas_.back())) ordenadas_.pop_back();
    if (!ordenadas_.empty()) {
        // The tasks of the first candidate, from the end, in order.
        const std::int64_t clave = ordenadas_.back().clave;
        OrdenGrupo& g = ordenGrupo_;
        if (g.vale && g.clave == clave && g.versionProc == versionProc_ &&
            g.epoca == epocaOrdenadas_ && g.cambios == cambiosGrupo_) {
            while (g.siguiente < g.tareas.size() && !vale(g.tareas[g.siguiente])) ++g.siguiente;
            if (g.siguiente < g.tareas.size()) elegida = g.tareas[g.siguiente].tarea;
        }
        if (elegida == -1) {
            int v = 0;
            int dcElegida = 0;
            int dtElegida = 0;
            std::vector<Miembro>& grupo = g.miembros;
            grupo.clear();
            for (auto e = ordenadas_.rbegin(); e != ordenadas_.rend() && e->clave == clave; ++e) {
                if (!vale(*e)) continue;
                int dc = 0;
                int dt = 0;
                Menores(e->tarea, &dc, &dt);
                grupo.push_back({*e, dc, dt, static_cast<int>(grupo.size())});
                bool toma = v < dc || v < dt;
                if (!toma && elegida != -1) {
                    toma = (dc == v && dt < dtElegida) || (dt == v && dc < dcElegida);
                }
                if (toma) {
                    elegida = e->tarea;
                    v = std::max(dc, dt);
                    dcElegida = dc;
                    dtElegida = dt;
                }
            }
            if (g.claveVista == clave && g.versionProcVista == versionProc_ &&
                g.epocaVista == epocaOrdenadas_) {
                OrdenaGrupo(clave);
            }
            g.claveVista = clave;
            g.versionProcVista = versionProc_;
            g.epocaVista = epocaOrdenadas_;
        }
    }
    // No ready ancestor of an exit task: the ready exit tasks, the last of
    // the maximal ones winning.
    if (elegida == -1) elegida = MejorSalida();
    if (elegida == -1 && !listas_.empty()) {
        elegida = *std::min_element(listas_.begin(), listas_.end());
    }
    if (elegida == -1) return;
    *tarea = elegida;
    if (todosOcupados_) return;
    // A kind with no free processor gives none: its costs are not needed.
    const bool hayCPU = libresCPU_ > 0;
    const bool hayTAPI = libresTAPI_ > 0;
    const int tipo = tipo_[U(elegida)];
    if ((tipo == 0 || tipo == 3) && !hayCPU) return;
    if ((tipo == 2 || tipo == 4) && !hayTAPI) return;
    CostesDe(elegida, coste);
    // The cheapest processor of a kind; on equal costs the last, or the first
    // for a task interrupted in this cycle. A cost of 0 is taken only when no
    // processor has a positive one.
    auto mejor = [&](bool enCPU, int salvo) {
        for (const int minimo : {1, 0}) {
            int mejorCoste = kImposible;
            int k = -1;
            for (int q = 0; q < p; ++q) {
                if (alg_.EsCPU(q) != enCPU || q == salvo) continue;
                const int x = coste[U(q)];
                if (x < minimo) continue;
                if (x < mejorCoste || (x == mejorCoste && interr_[U(elegida)] == 0)) {
                    mejorCoste = x;
                    k = q;
                }
            }
            if (k != -1) return k;
        }
        return -1;
    };
    switch (tipo) {
        case 0:
            *cpu = mejor(true, -1);
            break;
        case 1:
            if (hayCPU) *cpu = mejor(true, -1);
            if (hayTAPI) *tapi = mejor(false, -1);
            break;
        case 2:
            *tapi = mejor(false, -1);
            break;
        case 3:
            *cpu = mejor(true, -1);
            if (*cpu >= 0) *cpu2 = mejor(true, *cpu);
            break;
        default:
            *tapi = mejor(false, -1);
            if (*tapi >= 0) *tapi2 = mejor(false, *tapi);
            break;
    }
}

void CAlgoritmoComunicaciones::Estado::MiraProcesadores() {
    if (std::equal(ocupadoTareas_.begin(), ocupadoTareas_.end(), alg_.tareaProcesador.datos.begin(),
                   alg_.tareaProcesador.datos.end())) {
        return;
    }
    ocupadoTareas_.assign(alg_.tareaProcesador.datos.begin(), alg_.tareaProcesador.datos.end());
    bool cambia = false;
    for (std::size_t k = 0; k < ocupado_.size(); ++k) {
        const char o = alg_.tareaProcesador.datos[k] != -1 ? 1 : 0;
        cambia |= o != ocupado_[k];
        ocupado_[k] = o;
    }
    if (!cambia) return;
    libresCPU_ = 0;
    libresTAPI_ = 0;
    for (std::size_t k = 0; k < ocupado_.size(); ++k) {
        if (ocupado_[k] == 0) ++(alg_.EsCPU(static_cast<int>(k)) ? libresCPU_ : libresTAPI_);
    }
    ++versionProc_;
    todosOcupados_ = std::find(ocupado_.begin(), ocupado_.end(), 0) == ocupado_.end();
    if (ocupado_.size() > 63) {
        patron_ = (std::uint64_t{1} << 63) | static_cast<std::uint64_t>(versionProc_);
        return;
    }
    patron_ = 0;
    for (std::size_t k = 0; k < ocupado_.size(); ++k) {
        patron_ |= static_cast<std::uint64_t>(ocupado_[k]) << k;
    }
}

void CAlgoritmoComunicaciones::Estado::OrdenaPreparadas() {
    ++cambiosGrupo_;
    // The tasks with many tasks below them and no candidate yet look for it
    // among the highest candidates all at once: each candidate's row of
    // ancestors is read once for all of them.
    porBuscar_.clear();
    for (const int f : listas_) {
        if (epocaMejor_[U(f)] != epoca_ &&
            finPalabra_[U(f)] - primeraPalabra_[U(f)] > kPocasPalabras) {
            porBuscar_.push_back(f);
        }
    }
    // Without the rows of ancestors (let go at the end of a run) each task
    // looks for its candidate alone, in Grupo, with the same result.
    if (!porBuscar_.empty() && !ancestros_.empty()) {
        if (epocaPrimeras_ == -1 || (!alg_.aciclico_ && epocaPrimeras_ != epoca_) ||
            (primeras_.size() < kPrimeras / 2 && umbral_ != kNinguna)) {
            CalculaPrimeras();
        }
        for (const int e : primeras_) {
            if (porBuscar_.empty()) break;
            const int o = e < n0_ ? e : comOrigen_[U(e - n0_)];
            const std::uint64_t* fila = &ancestros_[U(o) * alg_.palabras_];
            for (std::size_t k = 0; k < porBuscar_.size();) {
                const auto f = U(porBuscar_[k]);
                if ((e >= n0_ && f == U(o)) || ((fila[f / 64] >> (f % 64)) & 1u) != 0) {
                    mejor_[f] = e;
                    epocaMejor_[f] = epoca_;
                    porBuscar_[k] = porBuscar_.back();
                    porBuscar_.pop_back();
                } else {
                    ++k;
                }
            }
        }
    }
    // Only tasks with a candidate: the others are chosen among the exit tasks.
    ordenadas_.clear();
    for (const int f : listas_) {
        grupo_[U(f)] = Grupo(f);
        ++sello_[U(f)];
        if (grupo_[U(f)] != -1) ordenadas_.push_back({Clave(grupo_[U(f)]), f, sello_[U(f)]});
    }
    std::sort(ordenadas_.begin(), ordenadas_.end());
    epocaOrdenadas_ = epoca_;
}

void CAlgoritmoComunicaciones::Estado::InsertaOrdenada(int f) {
    ++cambiosGrupo_;
    grupo_[U(f)] = Grupo(f);
    ++sello_[U(f)];
    if (grupo_[U(f)] == -1) return;
    const Preparada e{Clave(grupo_[U(f)]), f, sello_[U(f)]};
    ordenadas_.insert(std::upper_bound(ordenadas_.begin(), ordenadas_.end(), e), e);
}

int CAlgoritmoComunicaciones::Estado::Grupo(int f) {
    // Nothing below f and no communication from it: no candidate.
    const bool nada = primeraPalabra_[U(f)] == finPalabra_[U(f)];
    if (nada && comDesde_[U(f)].empty()) return -1;
    // The first of the highest candidates below f, when there is one, is the
    // best of all below it; else every candidate below f is looked at (at
    // once when those are few).
    if (epocaMejor_[U(f)] != epoca_ && finPalabra_[U(f)] - primeraPalabra_[U(f)] > kPocasPalabras) {
        // Kept up to date in an acyclic graph once worked out, and filled
        // again when few are left.
        if (epocaPrimeras_ == -1 || (!alg_.aciclico_ && epocaPrimeras_ != epoca_) ||
            (primeras_.size() < kPrimeras / 2 && umbral_ != kNinguna)) {
            CalculaPrimeras();
        }
        int primera = -1;
        for (const int e : primeras_) {
            if (nada) break;
            if (Ancestro(f, e)) {
                primera = e;
                break;
            }
        }
        if (primera != -1) {
            mejor_[U(f)] = primera;
            epocaMejor_[U(f)] = epoca_;
        }
    }
    int mejor = MejorDescendiente(f);
    for (const int k : comEpoca_) {
        if (Ancestro(f, k) && (mejor == -1 || Supera(k, mejor))) mejor = k;
    }
    return mejor;
}

int CAlgoritmoComunicaciones::Estado::MejorDescendiente(int f) {
    if (epocaMejor_[U(f)] == epoca_) return mejor_[U(f)];
    int mejor = -1;
    auto considera = [&](int e) {
        if (mejor == -1 || Supera(e, mejor)) mejor = e;
    };
    auto comunicaciones = [&](int o) {
        for (const int c : comDesde_[U(o)]) considera(n0_ + c);
    };
    // The exit tasks below f, and the communications from f or from a task below it.
    const std::uint64_t* fila = &filasDesc_[U(f) * alg_.palabras_];
    for (auto w = U(primeraPalabra_[U(f)]); w < U(finPalabra_[U(f)]); ++w) {
        for (std::uint64_t b = fila[w] & (mascaraSalida_[w] | mascaraOrigen_[w]); b != 0;
             b &= b - 1) {
            const int d = static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(b)));
            if (salida_[U(d)] != 0) considera(d);
            comunicaciones(d);
        }
    }
    comunicaciones(f);
    epocaMejor_[U(f)] = epoca_;
    mejor_[U(f)] = mejor;
    return mejor;
}

void CAlgoritmoComunicaciones::Estado::OrdenaGrupo(std::int64_t clave) {
    OrdenGrupo& g = ordenGrupo_;
    std::vector<Miembro>& grupo = g.miembros;
    // The scan above takes the first task of the highest larger cost v
    // (whatever came before it); the others are never taken while one of v
    // is there. Among those of v it then takes a task with v on the other
    // kind than the taken one whenever one comes, and one with v on the same
    // kind when its other cost is smaller; one with v on both kinds only
    // first. So, while their costs stay, the tasks are chosen by larger cost
    // from the highest; within one, the runs of tasks with v on the same
    // kind, in the order of the scan, from the last run, each by its other
    // cost (the earlier on ties); then those with v on both, in order.
    auto mayor = [](const Miembro& m) { return std::max(m.dc, m.dt); };
    // Sorted with the place of the scan on ties: stable, without a buffer.
    std::sort(grupo.begin(), grupo.end(), [&mayor](const Miembro& a, const Miembro& b) {
        return mayor(a) != mayor(b) ? mayor(a) > mayor(b) : a.lugar < b.lugar;
    });
    g.tareas.clear();
    std::vector<Miembro>& tramo = tramo_;
    std::vector<std::pair<std::size_t, std::size_t>>& tramos = tramos_;
    for (std::size_t k = 0; k < grupo.size();) {
        const int v = mayor(grupo[k]);
        std::size_t fin = k;
        while (fin < grupo.size() && mayor(grupo[fin]) == v) ++fin;
        // The runs, as ranges of `tramo`.
        tramo.clear();
        tramos.clear();
        int lado = -1;
        for (std::size_t i = k; i < fin; ++i) {
            const Miembro& m = grupo[i];
            if (m.dc == m.dt) continue;
            const int este = m.dc == v ? 0 : 1;
            if (este != lado) tramos.emplace_back(tramo.size(), tramo.size());
            lado = este;
            tramo.push_back(m);
            ++tramos.back().second;
        }
        auto otro = [](const Miembro& m) { return std::min(m.dc, m.dt); };
        for (auto t = tramos.rbegin(); t != tramos.rend(); ++t) {
            const auto desde = tramo.begin() + static_cast<std::ptrdiff_t>(t->first);
            const auto hasta = tramo.begin() + static_cast<std::ptrdiff_t>(t->second);
            std::sort(desde, hasta, [&otro](const Miembro& a, const Miembro& b) {
                return otro(a) != otro(b) ? otro(a) < otro(b) : a.lugar < b.lugar;
            });
            for (auto m = desde; m != hasta; ++m) g.tareas.push_back(m->entrada);
        }
        for (std::size_t i = k; i < fin; ++i) {
            if (grupo[i].dc == grupo[i].dt) g.tareas.push_back(grupo[i].entrada);
        }
        k = fin;
    }
    g.siguiente = 0;
    g.vale = true;
    g.clave = clave;
    g.versionProc = versionProc_;
    g.epoca = epocaOrdenadas_;
    g.cambios = cambiosGrupo_;
}

void CAlgoritmoComunicaciones::Estado::Menores(int f, int* dc, int* dt) {
    // Every processor busy: no cost of any is positive.
    if (todosOcupados_) {
        *dc = *dt = kImposible;
        return;
    }
    Menor& m = menores_[U(f)];
    if (m.patron == patron_ && m.version == versionTarea_[U(f)]) {
        *dc = m.dc;
        *dt = m.dt;
        return;
    }
    // The smaller positive cost of each kind over the free processors, as
    // CostesDe gives them (a task not ready has none).
    int c = -1;
    int t = -1;
    if (prep_[U(f)] != 0) {
        const int* const libre = FilaLibre(f);
        const char* const ocupado = ocupado_.data();
        for (int k = 0; k < alg_.limiteCPU; ++k) {
            const int x = libre[k];
            if (ocupado[k] != 0 || x <= 0) continue;
            if (c == -1 || x < c) c = x;
        }
        for (int k = alg_.limiteCPU; k < alg_.limiteCPU + alg_.limiteTAPI; ++k) {
            const int x = libre[k];
            if (ocupado[k] != 0 || x <= 0) continue;
            if (t == -1 || x < t) t = x;
        }
    }
    *dc = c == -1 ? kImposible : c;
    *dt = t == -1 ? kImposible : t;
    m = Menor{patron_, versionTarea_[U(f)], *dc, *dt};
}

const int* CAlgoritmoComunicaciones::Estado::FilaLibre(int f) {
    const int p = alg_.limiteCPU + alg_.limiteTAPI;
    // The costs as if every processor were free, while the task's stay.
    int* const libre = &filaLibre_[U(f) * U(p)];
    if (versionFila_[U(f)] != versionTarea_[U(f)]) {
        versionFila_[U(f)] = versionTarea_[U(f)];
        const int tipo = tipo_[U(f)];
        const std::int32_t* fila = coste_.Fila(f);
        for (int k = 0; k < p; ++k) {
            int c = fila[k];
            if (alg_.EsCPU(k) ? tipo != 2 : tipo != 0) {
                c = static_cast<int>(
                    std::min<std::int64_t>(std::int64_t{c} + dur_[U(f)], kCosteTope));
            }
            libre[k] = c;
        }
        // A CPU/TAPI task runs on the processors of its first predecessors
        // that have them.
        for (int c = 0; tipo == 1 && c < 2; ++c) {
            for (int e = inicioPred_[U(f)]; e < inicioPred_[U(f) + 1]; ++e) {
                if (quitada_[U(e)] != 0) continue;
                const int j = origenArista_[U(e)];
                if (tab_.Valor(j, c) < 2) continue;
                const int fijo = tab_.Valor(j, c) - 2;
                for (int k = 0; k < p; ++k) {
                    if (alg_.EsCPU(k) == (c == 0) && k != fijo) libre[k] = -kImposible;
                }
                break;
            }
        }
        int mayor = -kImposible;
        for (int k = 0; k < p; ++k) mayor = std::max(mayor, libre[k]);
        maximoLibre_[U(f)] = mayor;
    }
    return libre;
}

void CAlgoritmoComunicaciones::Estado::CostesDe(int f, std::vector<int>& coste) {
    const int p = alg_.limiteCPU + alg_.limiteTAPI;
    if (prep_[U(f)] == 0) {
        std::fill(coste.begin(), coste.end(), -kImposible);
        return;
    }
    const int* const libre = FilaLibre(f);
    for (int k = 0; k < p; ++k) coste[U(k)] = ocupado_[U(k)] != 0 ? -kImposible : libre[k];
}

int CAlgoritmoComunicaciones::Estado::MejorSalida() {
    if (libresCPU_ == 0 || libresTAPI_ == 0) return MejorSalidaLlena();
    auto entrada = [this](int f) {
        int dc = 0;
        int dt = 0;
        Menores(f, &dc, &dt);
        return Salida{std::max(dc, dt), f, versionProc_, versionTarea_[U(f)]};
    };
    // A heap, the first on top; an entry counts while the busy processors
    // and the task's costs are those it was worked out for.
    if (versionSalidas_ == -1) {
        salidas_.clear();
        for (const int f : listas_) {
            if (salida_[U(f)] != 0) salidas_.push_back(entrada(f));
        }
        std::make_heap(salidas_.begin(), salidas_.end());
        versionSalidas_ = versionProc_;
    } else if (versionSalidas_ != versionProc_) {
        // Other busy processors: every entry that still counts is worked
        // out again, with the tasks touched since.
        std::size_t quedan = 0;
        for (const Salida& s : salidas_) {
            if (prep_[U(s.tarea)] != 1 || s.versionTarea != versionTarea_[U(s.tarea)]) continue;
            salidas_[quedan++] = entrada(s.tarea);
        }
        salidas_.resize(quedan);
        for (const int f : tocadas_) {
            if (prep_[U(f)] == 1 && salida_[U(f)] != 0) salidas_.push_back(entrada(f));
        }
        std::make_heap(salidas_.begin(), salidas_.end());
        versionSalidas_ = versionProc_;
    } else {
        for (const int f : tocadas_) {
            if (prep_[U(f)] != 1 || salida_[U(f)] == 0) continue;
            salidas_.push_back(entrada(f));
            std::push_heap(salidas_.begin(), salidas_.end());
        }
    }
    // The touched tasks are gone: the bits of MejorSalidaLlena are made again.
    tocadas_.clear();
    cicloLleno_ = -1;
    while (!salidas_.empty()) {
        const Salida& s = salidas_.front();
        if (s.versionProc == versionProc_ && s.versionTarea == versionTarea_[U(s.tarea)] &&
            prep_[U(s.tarea)] == 1) {
            return s.tarea;
        }
        std::pop_heap(salidas_.begin(), salidas_.end());
        salidas_.pop_back();
    }
    return -1;
}

int CAlgoritmoComunicaciones::Estado::MejorSalidaLlena() {
    if (cicloLleno_ != ciclo_) {
        std::fill(llenas_.begin(), llenas_.begin() + static_cast<std::ptrdiff_t>(palabraLlena_), 0);
        palabraLlena_ = 0;
        for (const auto& [f, version] : altas_) altaVersion_[U(f)] = kSinVersion;
        altas_.clear();
        ++cambiosAltas_;
        cicloLleno_ = ciclo_;
        for (const int f : listas_) {
            if (salida_[U(f)] != 0) AnotaSalida(f);
        }
    }
    for (const int f : tocadas_) {
        if (prep_[U(f)] == 1 && salida_[U(f)] != 0) AnotaSalida(f);
    }
    // The touched tasks are gone: the other list is made again when needed.
    tocadas_.clear();
    versionSalidas_ = -1;
    // The best of those with a cost above kImposible: kept while it stays
    // ready with its costs, the busy processors and the list.
    MejorAlta& a = mejorAlta_;
    const bool sigue = a.versionProc == versionProc_ && a.cambios == cambiosAltas_ &&
                       (a.tarea == -1 || (prep_[U(a.tarea)] == 1 &&
                                          altaVersion_[U(a.tarea)] == versionTarea_[U(a.tarea)]));
    if (!sigue) {
        std::size_t quedan = 0;
        Salida mejor{0, -1, 0, 0};
        for (const auto& [f, version] : altas_) {
            const auto u = U(f);
            if (version != altaVersion_[u]) continue;
            if (version != versionTarea_[u] || prep_[u] != 1) {
                altaVersion_[u] = kSinVersion;
                continue;
            }
            altas_[quedan++] = {f, version};
            int dc = 0;
            int dt = 0;
            Menores(f, &dc, &dt);
            const Salida s{std::max(dc, dt), f, 0, 0};
            if (mejor.tarea == -1 || mejor < s) mejor = s;
        }
        if (quedan != altas_.size()) {
            altas_.resize(quedan);
            ++cambiosAltas_;
        }
        a = MejorAlta{mejor.tarea, mejor.valor, versionProc_, cambiosAltas_};
    }
    // The last of the others still ready.
    int ultima = -1;
    while (palabraLlena_ > 0 && ultima == -1) {
        std::uint64_t& w = llenas_[palabraLlena_ - 1];
        while (w != 0) {
            const int b = 63 - __builtin_clzll(w);
            const int f = static_cast<int>((palabraLlena_ - 1) * 64) + b;
            if (prep_[U(f)] == 1) {
                ultima = f;
                break;
            }
            w &= ~(std::uint64_t{1} << b);
        }
        if (ultima == -1) --palabraLlena_;
    }
    if (a.tarea == -1) return ultima;
    if (ultima == -1) return a.tarea;
    return Salida{a.valor, a.tarea, 0, 0} < Salida{kImposible, ultima, 0, 0} ? ultima : a.tarea;
}

void CAlgoritmoComunicaciones::Estado::AnotaSalida(int f) {
    const auto u = U(f);
    FilaLibre(f);
    if (maximoLibre_[u] <= kImposible) {
        llenas_[u / 64] |= std::uint64_t{1} << (u % 64);
        palabraLlena_ = std::max(palabraLlena_, u / 64 + 1);
        return;
    }
    llenas_[u / 64] &= ~(std::uint64_t{1} << (u % 64));
    if (altaVersion_[u] == versionTarea_[u]) return;
    altaVersion_[u] = versionTarea_[u];
    altas_.emplace_back(f, versionTarea_[u]);
    ++cambiosAltas_;
}
