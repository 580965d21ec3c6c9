/*
 * Plans the tasks of a graph on numbered processors, CPUs first and TAPIs after them, by
 * simulating time from one event to the next. Ejecuta checks the input, fills the matrices, then
 * alternates PreparaCiclo, which moves the clock and marks ready tasks, with a choice and a
 * placement for each of them. Data that must change processor becomes an extra task, numbered
 * after those of the graph. Starts, ends and processors are noted in registro and
 * registroProcesadores, which ConstruyeIntervalos finally turns into processor intervals.
 * CalculaPrioridades has to run after the placements and before the clock moves.
 */
#include "algoritmos/algorithms/comunicaciones.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "plataforma/texto.h"
#include "plataforma/ui.h"

namespace {

constexpr int kInfinito = 2147483647;

// Largest total of times and communication costs accepted: keeps every clock
// value, delay and cost of the run far from the end of the 32-bit range.
constexpr std::int64_t kTrabajoMaximo = std::int64_t{1} << 29;

// Costs per processor are held below this: penalties of 100000 add up.
constexpr int kCosteTope = 1 << 30;

}  // namespace

// tmax works as a switch, not a time: nonzero plans with the tmax of the nodes, zero with their
// tmin.
CAlgoritmoComunicaciones::CAlgoritmoComunicaciones(int tmax, TGrafo* g)
    : CAlgoritmo(g), tiempoMaximo(tmax) {
    nombre = std::string("Esp-Temp Comunicaciones (") + (tmax != 0 ? "tmax)" : "tmin)");
}

CAlgoritmoComunicaciones::~CAlgoritmoComunicaciones() = default;

int CAlgoritmoComunicaciones::CosteArista(int a, int b) const {
    // Communications are numbered after the graph's tasks and have no list here, so what follows
    // them pays nothing more.
    if (a < 0 || static_cast<std::size_t>(a) >= costes_.size()) return 0;
    for (const auto& [destino, coste] : costes_[static_cast<std::size_t>(a)]) {
        if (destino == b) return std::max(coste, 0);
    }
    return 0;
}

void CAlgoritmoComunicaciones::Suma(int tarea, int p, int v) {
    // Added in 64 bits and then capped, because the same processor can be penalised many times in
    // a run; at the cap a further penalty changes nothing.
    const std::int64_t s = std::int64_t{costeProcesador(tarea, p)} + v;
    costeProcesador(tarea, p) = static_cast<int>(std::min<std::int64_t>(s, kCosteTope));
}

void CAlgoritmoComunicaciones::OrdenaTareas() {
    OrdenTopologico(nTareas, orden_, posicion_);
}

bool CAlgoritmoComunicaciones::Antes(int a, int b) const {
    // Compares places in orden_, not task numbers. In a graph with a cycle it also leaves out the
    // edges that go backwards, so the passes that use it read only values already computed.
    return posicion_[static_cast<std::size_t>(a)] < posicion_[static_cast<std::size_t>(b)];
}

bool CAlgoritmoComunicaciones::Admisible() const {
    if (grafo == nullptr) return true;
    const int procesadores = limiteCPU + limiteTAPI;
    const TMatrizInt& t = *tabla;
    std::int64_t trabajo = 0;
    for (int i = 0; i < grafo->Nodos(); ++i) {
        const TNodo::TData& d = grafo->Datos(i);
        const std::string tarea = plat::FormatInt(std::int64_t{i} + 1);
        const bool cpu = d.tipo == "CPU" || d.tipo == "CPU/TAPI";
        const bool tapi = d.tipo != "CPU";
        if ((cpu && limiteCPU < 1) || (tapi && limiteTAPI < 1)) {
            plat::Message("La tarea " + tarea + " necesita una " +
                          (cpu && limiteCPU < 1 ? "CPU" : "TAPI") + " y no hay ninguna.");
            return false;
        }
        // An entry of 2 or more names processor entry - 2; lower values name none. With 2 CPUs and
        // 1 TAPI, column 0 may name a processor with 2 or 3, and column 1 only with 4, as TAPI
        // numbers start after the CPUs.
        if ((t(i, 0) >= 2 && t(i, 0) - 2 >= limiteCPU) ||
            (t(i, 1) >= 2 && (t(i, 1) - 2 < limiteCPU || t(i, 1) - 2 >= procesadores))) {
            plat::Message("La tabla de distribución asigna la tarea " + tarea +
                          " a un procesador que no existe.");
            return false;
        }
        trabajo += std::max(tiempoMaximo != 0 ? d.tmax : d.tmin, 0);
    }
    for (int k = 0; k < grafo->Aristas(); ++k) trabajo += std::max(grafo->Arista(k).coste, 0);
    if (trabajo > kTrabajoMaximo) {
        plat::Message("Los tiempos de las tareas son demasiado grandes para planificarlas.");
        return false;
    }
    return true;
}

void CAlgoritmoComunicaciones::Inicializa() {
    tiempo = 0;
    // Built afresh for each run, because NuevaComunicacion enlarges these matrices and reroutes
    // their edges.
    CreaMatrices();
    const int n = grafo != nullptr && matriz ? matriz->DimX() : 0;
    nTareas = n;
    const int p = limiteCPU + limiteTAPI;
    for (TMatrizInt* m : {&finTemprano, &duracionRestante, &inicioTemprano, &pendiente, &preparada,
                          &retraso, &adicional, &tipoTarea, &interrumpibleTarea}) {
        m->Crear(n, 1);
    }
    interrumpida.Crear(n, 1);
    registro.Crear(n, 15);
    for (int i = 0; i < n; ++i) {
        // Column 0 is a cursor to the column where the current interval starts. Intervals start in
        // columns 4, 8, 12 and so on, each with its end in the next column.
        registro(i, 0) = 4;
        for (int c = 1; c <= 4; ++c) registro(i, c) = -1;
    }
    registroProcesadores.Crear(n, 16);
    costeProcesador.Crear(n, p);
    procesadorPredecesor.Crear(n, 2 * n);
    tareaProcesador.Crear(p, 1);
    for (int k = 0; k < p; ++k) tareaProcesador(k, 0) = -1;
    costes_.assign(static_cast<std::size_t>(n), {});
    for (int k = 0; grafo != nullptr && k < grafo->Aristas(); ++k) {
        const TArista& a = grafo->Arista(k);
        if (a.origen < 0 || a.origen >= n) continue;
        auto& lista = costes_[static_cast<std::size_t>(a.origen)];
        // The first edge of a pair gives its cost.
        if (std::none_of(lista.begin(), lista.end(),
                         [&a](const auto& e) { return e.first == a.destino; })) {
            lista.emplace_back(a.destino, a.coste);
        }
    }
    if (n < 1) return;
    for (int i = 0; i < n; ++i) {
        const TNodo::TData& d = grafo->Datos(i);
        // A negative time read from a file counts as none.
        duracionRestante(i, 0) = std::max(tiempoMaximo != 0 ? d.tmax : d.tmin, 0);
        pendiente(i, 0) = 1;
        tipoTarea(i, 0) = d.tipo == "CPU" ? 0 : d.tipo == "CPU/TAPI" ? 1 : 2;
        interrumpibleTarea(i, 0) = d.interrumpible != 0 ? 1 : 0;
    }
    OrdenaTareas();
    CalculaPrioridades();
    // Work after each task, on each kind: the tails of the cost per processor.
    const TMatrizBool& m = *matriz;
    const TMatrizInt& t = *tabla;
    TMatrizInt cola(n, 2);
    // Backwards, so the tails of the successors are already known. For a CPU task of 4, then a
    // TAPI task of 3, then a CPU task of 5, the first gets a cost of 5 on CPUs and 3 on TAPIs, and
    // its own tails become 9 and 3.
    for (auto k = orden_.rbegin(); k != orden_.rend(); ++k) {
        const int i = *k;
        int tc = 0;
        int tt = 0;
        for (int s = 0; s < n; ++s) {
            if (m(s, i) != 1 || !Antes(i, s)) continue;
            tc = std::max(tc, cola(s, 0));
            tt = std::max(tt, cola(s, 1));
        }
        // The task's own time is left out: EligeTareaYProcesadores adds what remains of it, which
        // shrinks with each interruption.
        for (int q = 0; q < p; ++q) costeProcesador(i, q) = EsCPU(q) ? tc : tt;
        cola(i, 0) = tc + (t(i, 0) > 0 ? duracionRestante(i, 0) : 0);
        cola(i, 1) = tt + (t(i, 1) > 0 ? duracionRestante(i, 0) : 0);
    }
}

// A task ends at the latest end of its ancestors plus its waits and its remaining time, and starts
// that remaining time earlier. With ancestors ending at 6 and 9, a wait of 2 and a time of 5, it
// ends at 16 and starts at 11.
void CAlgoritmoComunicaciones::CalculaPrioridades() {
    const int n = nTareas;
    if (n < 1 || !cierre) return;
    const TMatrizInt& c = *cierre;
    // The graph's tasks in their order, then the communications in theirs.
    for (int k = 0; k < n; ++k) {
        // Communications follow the tasks of orden_. A graph task does not see their ends here,
        // since Antes places them later, so waiting for one has to enter through Retrasa.
        const int i = k < static_cast<int>(orden_.size()) ? orden_[static_cast<std::size_t>(k)] : k;
        int d = 0;
        for (int j = 0; j < n; ++j) {
            if (c(i, j) == 1 && Antes(j, i)) d = std::max(d, finTemprano(j, 0));
        }
        finTemprano(i, 0) = retraso(i, 0) + duracionRestante(i, 0) + adicional(i, 0) + d;
    }
    for (int i = 0; i < n; ++i) inicioTemprano(i, 0) = finTemprano(i, 0) - duracionRestante(i, 0);
}

// The task stays pending, so PreparaCiclo finds it again, with its start moved by espera once
// CalculaPrioridades has run.
void CAlgoritmoComunicaciones::Retrasa(int tarea, int espera) {
    retraso(tarea, 0) += espera;
    preparada(tarea, 0) = 0;
}

// Counts from the start of the current interval, found through the cursor: started at 5 with a
// time of 8 and the clock at 9, 4 are left. A negative task has nothing left.
int CAlgoritmoComunicaciones::TiempoRestante(int tarea) {
    if (tarea < 0) return 0;
    // Never negative: a wait does not move the clock backwards.
    return std::max(0, duracionRestante(tarea, 0) + registro(tarea, registro(tarea, 0)) - tiempo);
}

void CAlgoritmoComunicaciones::AvanzaReloj(int objetivo) {
    const int p = limiteCPU + limiteTAPI;
    const int n = nTareas;
    // The clock never moves backwards: a target already past is the present.
    objetivo = std::max(objetivo, tiempo);
    for (;;) {
        int proximo = kInfinito;
        for (int k = 0; k < p; ++k) {
            const int f = tareaProcesador(k, 0);
            if (f != -1) proximo = std::min(proximo, finTemprano(f, 0));
        }
        // Strictly less, so a task that ends exactly at the target is still released below before
        // the clock stops.
        if (objetivo < proximo) {
            tiempo = objetivo;
            return;
        }
        if (proximo == kInfinito) return;
        tiempo = proximo;
        int ocupados = 0;
        const TMatrizInt& c = *cierre;
        for (int i = 0; i < p; ++i) {
            const int f = tareaProcesador(i, 0);
            if (f == -1) continue;
            if (finTemprano(f, 0) != proximo) {
                ++ocupados;
                continue;
            }
            // A CPU/TAPI task ends once on each processor. The CPU comes first, writes column 5
            // and leaves the cursor at 4; the TAPI writes column 5 again and moves the cursor to
            // 6. On two processors of one kind each end moves it by one, so the ends go to columns
            // 5 and 6. Either way a finished interval leaves the cursor two columns on.
            registro(f, registro(f, 0) + 1) = tiempo;
            const int tipo = tipoTarea(f, 0);
            if (EsCPU(i)) {
                registro(f, 0) += tipo == 0 ? 2 : tipo == 3 ? 1 : 0;
            } else {
                registro(f, 0) += tipo == 4 ? 1 : 2;
            }
            tareaProcesador(i, 0) = -1;
            for (int j = 0; j < n; ++j) {
                // Marks all descendants of f, but only those with a direct edge have a cost to
                // add; for the rest just the processor is noted.
                if (c(j, f) != 1) continue;
                const int coste = CosteArista(f, j);
                // Every other processor: there the successor would pay it.
                for (int k = 0; coste != 0 && k < p; ++k) {
                    if (k != i) Suma(j, k, coste);
                }
                procesadorPredecesor(j, f) = i;
            }
        }
        // Once no processor is busy there is no further end to wait for. An infinite target makes
        // the loop go on until then.
        if (ocupados == 0 || (objetivo != kInfinito && proximo >= objetivo)) return;
    }
}

// Takes the task off processor p, which must hold one, and makes it ready again. Returns 1 if it
// left and 0 if it stays.
int CAlgoritmoComunicaciones::Desaloja(int p) {
    const int r = tareaProcesador(p, 0);
    const int k = registro(r, 0);
    const int s = registro(r, k);
    // It has done no work yet: displacing it would record an empty interval and let tasks push
    // each other out with the clock standing still.
    if (s == tiempo) return 0;
    // A communication in progress is not displaced: the task that needs its
    // processor waits for it. Displaced, it could only resume on one of the
    // two processors it needs, and would wait for ever.
    if (grafo != nullptr && r >= grafo->Nodos()) return 0;
    registro(r, k + 1) = tiempo;
    // A communication ends on both of its processors.
    if (tipoTarea(r, 0) >= 3) registro(r, k + 2) = tiempo;
    // Opens the next interval: one that started in column 4 has its end in 5, and the next starts
    // in 8.
    registro(r, 0) += 4;
    registro(r, k + 4) = tiempo;
    pendiente(r, 0) = 1;
    preparada(r, 0) = 1;
    // The wait grows by as much as the remaining time shrinks, so the end stays and the start
    // becomes the present. Started at 5 with a time of 10 and displaced at 8, the task waits 3
    // more, has 7 left and still ends at 15.
    retraso(r, 0) += tiempo - s;
    // Ties the task to this processor: costs are never lowered during the run, so the others of
    // its kind stay too dear.
    for (int j = 0; j < limiteCPU + limiteTAPI; ++j) {
        if (j != p && EsCPU(j) == EsCPU(p)) Suma(r, j, kImposible);
    }
    // A task on two processors leaves both: kept on the other, it would be
    // made to wait for itself, with no time left, forever.
    for (int q = 0; q < limiteCPU + limiteTAPI; ++q) {
        if (tareaProcesador(q, 0) == r) tareaProcesador(q, 0) = -1;
    }
    duracionRestante(r, 0) -= tiempo - s;
    interrumpida(r, 0) = 1;
    return 1;
}

// Returns how many tasks can start at the new clock time; 0 ends the run. Running tasks that may
// be interrupted are taken off to compete with the newly ready ones, and the search is repeated
// with their new starts until none is displaced.
int CAlgoritmoComunicaciones::PreparaCiclo() {
    const int n = nTareas;
    const int p = limiteCPU + limiteTAPI;
    interrumpida.Crear(n, 1);
    for (;;) {
        const TMatrizBool& m = *matriz;
        int cuenta = 0;
        int minimo = kInfinito;
        for (int i = 0; i < n; ++i) preparada(i, 0) = 0;
        for (int i = 0; i < n; ++i) {
            // Keeps the earliest start so far. With starts 7, 5 and 5 the first is marked too, and
            // the second pass drops it and leaves two.
            if (pendiente(i, 0) != 1 || inicioTemprano(i, 0) > minimo) continue;
            bool libre = true;
            for (int j = 0; j < n && libre; ++j) {
                // A predecessor that is still running does not block, as its end is already part
                // of inicioTemprano.
                if (m(i, j) == 1 && pendiente(j, 0) == 1) libre = false;
            }
            if (!libre) continue;
            minimo = inicioTemprano(i, 0);
            preparada(i, 0) = 1;
            ++cuenta;
        }
        for (int i = 0; i < n; ++i) {
            if (preparada(i, 0) == 1 && inicioTemprano(i, 0) > minimo) {
                preparada(i, 0) = 0;
                --cuenta;
            }
        }
        // With no task ready minimo is still infinite, and the clock runs until the tasks in
        // progress are over.
        AvanzaReloj(minimo);
        bool interrumpidas = false;
        for (int q = 0; q < p; ++q) {
            const int r = tareaProcesador(q, 0);
            if (r != -1 && interrumpibleTarea(r, 0) == 1 && Desaloja(q) == 1) {
                ++cuenta;
                interrumpidas = true;
            }
        }
        if (!interrumpidas) return cuenta;
        CalculaPrioridades();
    }
}

// Looks among the ready ancestors of the exit task that ends last for the one with the highest
// cost ahead, then gives it the cheapest free processors. An output of -1 means that the processor
// is not needed or was not found.
void CAlgoritmoComunicaciones::EligeTareaYProcesadores(int* tarea, int* cpu, int* tapi, int* cpu2,
                                                       int* tapi2) {
    const int n = nTareas;
    const int p = limiteCPU + limiteTAPI;
    *tarea = *cpu = *tapi = *cpu2 = *tapi2 = -1;
    TMatrizInt coste(n, p);
    const TMatrizInt& t = *tabla;
    const TMatrizBool& m = *matriz;
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < p; ++k) {
            int c = costeProcesador(i, k);
            const int tipo = tipoTarea(i, 0);
            if (preparada(i, 0) == 0 || tareaProcesador(k, 0) != -1) {
                // Negative, so both searches below pass over it.
                c = -kImposible;
            } else if (EsCPU(k) ? tipo != 2 : tipo != 0) {
                c = static_cast<int>(
                    std::min<std::int64_t>(std::int64_t{c} + duracionRestante(i, 0), kCosteTope));
            }
            coste(i, k) = c;
        }
        if (tipoTarea(i, 0) != 1 || preparada(i, 0) == 0) continue;
        // A CPU/TAPI task runs on the processors of its first predecessors
        // that have them.
        for (int c = 0; c < 2; ++c) {
            for (int j = 0; j < n; ++j) {
                // Entries below 2 name no processor, so the search goes on to the next
                // predecessor.
                if (m(i, j) != 1 || t(j, c) < 2) continue;
                const int fijo = t(j, c) - 2;
                for (int k = 0; k < p; ++k) {
                    if (EsCPU(k) == (c == 0) && k != fijo) coste(i, k) = -kImposible;
                }
                break;
            }
        }
    }
    auto menor = [&](int f, bool enCPU) {
        int v = -1;
        for (int k = 0; k < p; ++k) {
            const int x = coste(f, k);
            if (EsCPU(k) == enCPU && x > 0 && (v == -1 || x < v)) v = x;
        }
        return v == -1 ? kImposible : v;
    };
    const TMatrizInt& c = *cierre;
    const TMatrizInt& sucesores = *nSucesores;
    std::vector<char> candidata(static_cast<std::size_t>(n), 0);
    int quedan = 0;
    for (int e = 0; e < n; ++e) {
        if (sucesores(e, 0) == 0) {
            candidata[static_cast<std::size_t>(e)] = 1;
            ++quedan;
        }
    }
    int elegida = -1;
    int v = 0;
    int dcElegida = 0;
    int dtElegida = 0;
    while (quedan > 0 && elegida == -1) {
        int e = -1;
        for (int j = 0; j < n; ++j) {
            if (candidata[static_cast<std::size_t>(j)] == 0) continue;
            if (e == -1 || finTemprano(j, 0) > finTemprano(e, 0)) e = j;
        }
        for (int f = 0; f < n; ++f) {
            if (preparada(f, 0) != 1 || c(e, f) != 1) continue;
            const int dc = menor(f, true);
            const int dt = menor(f, false);
            // v is the larger cost of the task chosen so far. On a tie the smaller other cost
            // wins: after costs of 9 and 6, a task with 9 and 4 takes its place.
            bool toma = v < dc || v < dt;
            if (!toma && elegida != -1) {
                toma = (dc == v && dt < dtElegida) || (dt == v && dc < dcElegida);
            }
            if (toma) {
                elegida = f;
                v = std::max(dc, dt);
                dcElegida = dc;
                dtElegida = dt;
            }
        }
        candidata[static_cast<std::size_t>(e)] = 0;
        --quedan;
    }
    // No ready ancestor of an exit task: the ready exit tasks, the last of
    // the maximal ones winning.
    if (elegida == -1) {
        for (int i = 0; i < n; ++i) {
            if (sucesores(i, 0) != 0 || preparada(i, 0) != 1) continue;
            const int dc = menor(i, true);
            const int dt = menor(i, false);
            if (dc >= v || dt >= v) {
                elegida = i;
                v = std::max(dc, dt);
            }
        }
    }
    // Reached when the ready tasks lead only into a cycle, so no exit task descends from them.
    for (int i = 0; i < n && elegida == -1; ++i) {
        if (preparada(i, 0) == 1) elegida = i;
    }
    if (elegida == -1) return;
    *tarea = elegida;
    // The cheapest processor of a kind; on equal costs the last, or the first
    // for a task interrupted in this cycle. A cost of 0 is taken only when no
    // processor has a positive one.
    auto mejor = [&](bool enCPU, int salvo) {
        for (const int minimo : {1, 0}) {
            int mejorCoste = kImposible;
            int k = -1;
            for (int q = 0; q < p; ++q) {
                if (EsCPU(q) != enCPU || q == salvo) continue;
                const int x = coste(elegida, q);
                if (x < minimo) continue;
                // The search starts from kImposible, so a processor whose penalties take it above
                // that is not chosen, and the result may be -1.
                if (x < mejorCoste || (x == mejorCoste && interrumpida(elegida, 0) == 0)) {
                    mejorCoste = x;
                    k = q;
                }
            }
            if (k != -1) return k;
        }
        return -1;
    };
    switch (tipoTarea(elegida, 0)) {
        case 0:
            *cpu = mejor(true, -1);
            break;
        case 1:
            *cpu = mejor(true, -1);
            *tapi = mejor(false, -1);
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

// Starts the task, or makes it wait if a processor is lacking. n counts the choices left in this
// cycle; a placement raises it when a task has to be chosen again.
void CAlgoritmoComunicaciones::Coloca(int* n, int t, int cpu, int tapi, int cpu2, int tapi2) {
    const int tipo = tipoTarea(t, 0);
    // A task that holds two processors starts only with both.
    const bool completa = (tipo == 1 && cpu >= 0 && tapi >= 0) ||
                          (tipo == 3 && cpu >= 0 && cpu2 >= 0) ||
                          (tipo == 4 && tapi >= 0 && tapi2 >= 0) || (tipo == 0 && cpu >= 0) ||
                          (tipo == 2 && tapi >= 0);
    if (completa) {
        const int f = interrumpibleTarea(t, 0);
        if (cpu >= 0 && tapi >= 0) {
            ColocaCPUTAPI(n, t, cpu, tapi);
        } else if (cpu >= 0 && cpu2 < 0) {
            ColocaCPU(n, t, cpu, f);
        } else if (tapi >= 0 && tapi2 < 0) {
            ColocaTAPI(n, t, tapi, f);
        } else if (cpu >= 0) {
            ColocaDosCPU(n, t, cpu, cpu2);
        } else {
            ColocaDosTAPI(n, t, tapi, tapi2);
        }
        return;
    }
    // No processor: the task waits for the first running task to end (none
    // running: no wait).
    int espera = -1;
    for (int k = 0; k < limiteCPU + limiteTAPI; ++k) {
        const int x = tareaProcesador(k, 0);
        if (x == -1) continue;
        const int queda = TiempoRestante(x);
        // The shortest wait counts: with 6 and 2 left on two busy processors, the task waits 2.
        if (espera == -1 || queda < espera) espera = queda;
    }
    Retrasa(t, std::max(espera, 0));
    (*tabla)(t, 0) = 1;
    (*tabla)(t, 1) = 1;
}

// Each interval has four columns of registroProcesadores, the last at the cursor: 1 to 4 for the
// interval at 4, 5 to 8 for the one at 8. ConstruyeIntervalos reads them in this same order.
void CAlgoritmoComunicaciones::Comienza(int t, int cpu, int tapi, int cpu2, int tapi2) {
    const int k = registro(t, 0);
    registro(t, k) = tiempo;
    registroProcesadores(t, k - 3) = cpu2;
    registroProcesadores(t, k - 2) = tapi2;
    registroProcesadores(t, k - 1) = cpu;
    registroProcesadores(t, k) = tapi;
    const int procesadores[4] = {cpu, tapi, cpu2, tapi2};
    TMatrizInt& tab = *tabla;
    for (int c = 0; c < 4; ++c) {
        if (procesadores[c] < 0) continue;
        tareaProcesador(procesadores[c], 0) = t;
        tab(t, c) = procesadores[c] + 2;
    }
    pendiente(t, 0) = 0;
    preparada(t, 0) = 0;
}

// Puts a new task between origen and t in place of their direct edge and returns its number. It is
// neither pending nor ready, because the caller starts it at once.
int CAlgoritmoComunicaciones::NuevaComunicacion(int origen, int t, int coste) {
    const int k = nTareas++;
    // One new row and column at once for the two matrices.
    matriz->Redim(k + 1, k + 1);
    cierre->Redim(k + 1, k + 1);
    registro(k, 0) = 4;
    for (int c = 1; c <= 4; ++c) registro(k, c) = -1;
    interrumpibleTarea(k, 0) = 0;
    duracionRestante(k, 0) = coste;
    // Makes CalculaPrioridades give an end of the present plus the cost: with the origin ended at
    // 10, the clock at 14 and a cost of 3, the wait is 4 and the end 10 + 4 + 3 = 17.
    retraso(k, 0) = tiempo - finTemprano(origen, 0);
    adicional(k, 0) = 0;
    pendiente(k, 0) = 0;
    preparada(k, 0) = 0;
    interrumpida(k, 0) = 0;
    TMatrizBool& m = *matriz;
    // With this edge gone, the next attempt to place t does not send the same data again.
    m(t, origen) = 0;
    m(k, origen) = 1;
    m(t, k) = 1;
    TMatrizInt& c = *cierre;
    for (int j = 0; j < k; ++j) c(k, j) = c(origen, j);
    c(k, k) = 0;
    c(k, origen) = 1;
    c(t, k) = 1;
    // The position equals the task number, behind the whole graph, so posicion_ has to grow in
    // step with nTareas.
    posicion_.push_back(k);
    return k;
}

// Each call sends the data of at most one predecessor and returns; t starts in the call that finds
// nothing left to send. With two such predecessors, that is the third attempt at the earliest.
void CAlgoritmoComunicaciones::ColocaUno(int* n, int t, int p, bool enCPU) {
    const int propia = enCPU ? 3 : 4;
    const TMatrizBool& m = *matriz;
    for (int i = 0; i < t; ++i) {
        if (m(t, i) != 1 || tipoTarea(i, 0) == propia) continue;
        const int s = procesadorPredecesor(t, i);
        const int coste = CosteArista(i, t);
        if (s == p || coste <= 0) continue;
        // The sender's processor is busy: its task leaves it, or the task waits.
        if (tareaProcesador(s, 0) != -1) {
            if (Desaloja(s) != 1) {
                Retrasa(t, TiempoRestante(tareaProcesador(s, 0)));
                (*tabla)(t, enCPU ? 0 : 1) = 1;
                return;
            }
            // The displaced task is ready again in this cycle and needs a choice of its own.
            ++*n;
        }
        const int k = NuevaComunicacion(i, t, coste);
        // From the other kind: one interval on a CPU and a TAPI, and the task
        // waits for it; from the same kind, one on two processors, and the
        // task tries again.
        const bool cruzada = EsCPU(s) != enCPU;
        tipoTarea(k, 0) = cruzada ? 1 : propia;
        if (cruzada) {
            ColocaCPUTAPI(n, k, enCPU ? p : s, enCPU ? s : p);
        } else if (enCPU) {
            ColocaDosCPU(n, k, p, s);
        } else {
            ColocaDosTAPI(n, k, p, s);
        }
        procesadorPredecesor(t, i) = p;
        // The data is on its way to p, so the other processors of this kind are ruled out for t.
        for (int j = 0; j < limiteCPU + limiteTAPI; ++j) {
            if (j != p && EsCPU(j) == enCPU) Suma(t, j, kImposible);
        }
        if (cruzada) {
            Retrasa(t, duracionRestante(k, 0));
        } else {
            // Gives t another choice in this cycle; p is now taken by the communication, so Coloca
            // can make t wait.
            ++*n;
        }
        return;
    }
    Comienza(t, enCPU ? p : -1, enCPU ? -1 : p, -1, -1);
}

void CAlgoritmoComunicaciones::ColocaCPU(int* n, int t, int cpu, int /*interrumpible*/) {
    ColocaUno(n, t, cpu, true);
}

void CAlgoritmoComunicaciones::ColocaTAPI(int* n, int t, int tapi, int /*interrumpible*/) {
    ColocaUno(n, t, tapi, false);
}

void CAlgoritmoComunicaciones::ColocaCPUTAPI(int* /*n*/, int t, int cpu, int tapi) {
    Comienza(t, cpu, tapi, -1, -1);
}

void CAlgoritmoComunicaciones::ColocaDosCPU(int* /*n*/, int t, int cpu, int cpu2) {
    Comienza(t, cpu, -1, cpu2, -1);
}

void CAlgoritmoComunicaciones::ColocaDosTAPI(int* /*n*/, int t, int tapi, int tapi2) {
    Comienza(t, -1, tapi, -1, tapi2);
}

void CAlgoritmoComunicaciones::ConstruyeIntervalos() {
    // CPU and TAPI set tiempo to -1 while they empty the processors, so the final clock is kept
    // here and put back below.
    const int reloj = tiempo;
    CAlgoritmo::CPU(limiteCPU);
    CAlgoritmo::TAPI(limiteTAPI);
    for (int i = 0; i < nTareas; ++i) {
        const int f = interrumpibleTarea(i, 0);
        // A task done in one go leaves its cursor at 6 and gives one interval; after one
        // interruption the cursor ends at 10 and gives those at 4 and 8.
        for (int j = 4; j < registro(i, 0); j += 4) {
            const int pc2 = registroProcesadores(i, j - 3);
            const int pt2 = registroProcesadores(i, j - 2) >= 0
                                ? registroProcesadores(i, j - 2) - limiteCPU
                                : -1;
            const int pc = registroProcesadores(i, j - 1);
            // procTAPI counts from 0: with 2 CPUs, processor 3 is its element 1.
            const int pt =
                registroProcesadores(i, j) >= 0 ? registroProcesadores(i, j) - limiteCPU : -1;
            const int inicio = registro(i, j);
            const int fin = registro(i, j + 1);
            auto en = [this](std::vector<CProcesador>& v, int k) -> CProcesador& {
                return v[static_cast<std::size_t>(k)];
            };
            if (pc >= 0 && pt >= 0) {
                en(procCPU, pc).Comienza(i, inicio, f, 1);
                en(procTAPI, pt).Comienza(i, inicio, f, 1);
                en(procCPU, pc).Termina(fin);
                en(procTAPI, pt).Termina(fin);
            } else if (pc >= 0 && pc2 < 0) {
                en(procCPU, pc).Comienza(i, inicio, f, 0);
                en(procCPU, pc).Termina(fin);
            } else if (pc >= 0) {
                en(procCPU, pc).Comienza(i, inicio, f, 3);
                en(procCPU, pc2).Comienza(i, inicio, f, 3);
                en(procCPU, pc).Termina(fin);
                // This end has its own column, since AvanzaReloj moves the cursor between the two
                // CPUs.
                en(procCPU, pc2).Termina(registro(i, j + 2));
            } else if (pt >= 0 && pt2 >= 0) {
                en(procTAPI, pt).Comienza(i, inicio, f, 4);
                en(procTAPI, pt2).Comienza(i, inicio, f, 4);
                en(procTAPI, pt).Termina(fin);
                en(procTAPI, pt2).Termina(fin);
            } else if (pt >= 0) {
                en(procTAPI, pt).Comienza(i, inicio, f, 2);
                en(procTAPI, pt).Termina(fin);
            }
        }
    }
    tiempo = reloj;
    Compacta();
}

int CAlgoritmoComunicaciones::Ejecuta() {
    if (CAlgoritmo::Ejecuta() == 0) return 0;
    limiteTAPI = nTAPI;
    limiteCPU = nCPU;
    if (!Admisible()) {
        tiempo = -1;
        return 0;
    }
    Inicializa();
    int n = PreparaCiclo();
    while (n > 0) {
        while (n > 0) {
            // Taken off before the placement, which may add choices of its own to n.
            --n;
            int t = -1, cpu = -1, tapi = -1, cpu2 = -1, tapi2 = -1;
            EligeTareaYProcesadores(&t, &cpu, &tapi, &cpu2, &tapi2);
            if (t >= 0) Coloca(&n, t, cpu, tapi, cpu2, tapi2);
        }
        // Starts, waits and new communications have made finTemprano out of date, and PreparaCiclo
        // moves the clock by it.
        CalculaPrioridades();
        n = PreparaCiclo();
    }
    ConstruyeIntervalos();
    return 1;
}
