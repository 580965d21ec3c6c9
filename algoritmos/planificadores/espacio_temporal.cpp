/*
 * Simulates the run of a task graph on a clock and opens processors as they are needed. Ejecuta
 * checks the table, then repeats passes: pick a ready task, advance the clock to its earliest
 * start, choose its processors, and start it, interrupt the task in its way or delay it. Starts
 * and ends go into a local log, `registro`, and only when no task is left are they replayed into
 * procCPU and procTAPI. The clock `tiempo`, the distribution table and the counts of processors in
 * use are shared by these steps, so their order matters.
 */
#include "algoritmos/planificadores/espacio_temporal.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "plataforma/texto.h"
#include "plataforma/ui.h"

namespace {

// Largest total work accepted: keeps every clock value, delay and chain of
// the simulation far from the end of the 32-bit range.
constexpr std::int64_t kTrabajoMaximo = std::int64_t{1} << 29;

}  // namespace

CAlgoritmoEspacioTemporal::CAlgoritmoEspacioTemporal(int tmax, TGrafo* g) : CAlgoritmo1(tmax, g) {
    nombre = std::string("Cordalio Espacio-Temporal") + (tmax != 0 ? " (tmax)" : " (tmin)");
}

CAlgoritmoEspacioTemporal::~CAlgoritmoEspacioTemporal() = default;

int CAlgoritmoEspacioTemporal::CPU(int /*n*/) {
    return nCPU;
}

int CAlgoritmoEspacioTemporal::TAPI(int /*n*/) {
    return nTAPI;
}

// Column 0 holds the column of the next or current start; starts are in odd columns and each end
// is in the column after its start. A counter of 1 therefore means that no execution has ended or
// been interrupted yet, and 5 that two are complete, in columns 1-2 and 3-4.
void CAlgoritmoEspacioTemporal::IniciaRegistro(TMatrizInt& registro, int n) {
    registro.Crear(n, 3);
    for (int i = 0; i < n; ++i) {
        registro(i, 0) = 1;
        registro(i, 1) = -1;
        registro(i, 2) = -1;
    }
}

// Only grows: entries that exist are not set again, so running tasks survive an enlargement. In
// `tareas` -1 means no task, in `estados` it means idle.
void CAlgoritmoEspacioTemporal::AmpliaProcesadores(TMatrizInt& tareas, TMatrizInt& estados,
                                                   int cuantos) {
    for (TMatrizInt* m : {&tareas, &estados}) {
        const int antes = m->DimX();
        if (cuantos <= antes) continue;
        m->Redim(cuantos, 1);
        for (int i = antes; i < cuantos; ++i) (*m)(i, 0) = -1;
    }
}

int CAlgoritmoEspacioTemporal::InicioActual(TMatrizInt& registro, int tarea) {
    return registro(tarea, registro(tarea, 0));
}

int CAlgoritmoEspacioTemporal::TiempoRestante(int tarea, TMatrizInt& registro) {
    // A processor without a task passes -1 here and gives no wait.
    if (tarea < 0) return 0;
    // Never negative: a wait does not move the clock backwards.
    return std::max(0, duracionRestante(tarea, 0) + InicioActual(registro, tarea) - tiempo);
}

std::int64_t CAlgoritmoEspacioTemporal::TrabajoMaximo(int tarea) const {
    const TNodo::TData& d = std::as_const(*grafo).Datos(tarea);
    return std::max(tiempoMaximo != 0 ? d.tmax : d.tmin, 0);
}

// The division comes before the product, so the product cannot overflow: 10 units with a cost of 3
// give 40, while a factor above kTope / trabajo gives kTope at once. kTope is above
// kTrabajoMaximo, so a saturated value still fails the check in AdmiteTabla.
std::int64_t CAlgoritmoEspacioTemporal::ConCostes(std::int64_t trabajo, std::int64_t costes) {
    constexpr std::int64_t kTope = std::int64_t{1} << 40;
    if (trabajo <= 0) return 0;
    const std::int64_t factor = 1 + std::max<std::int64_t>(costes, 0);
    return factor > kTope / trabajo ? kTope : std::min(kTope, trabajo * factor);
}

// Stops at the first problem, with one message. The run relies on what is checked here: each task
// needs at least one kind of processor, and an index named in the table stays below the limit.
bool CAlgoritmoEspacioTemporal::AdmiteTabla(int limiteC, int limiteT) const {
    if (grafo == nullptr) return true;
    std::int64_t trabajo = 0;
    for (int i = 0; i < grafo->Nodos(); ++i) {
        const std::string tarea = plat::FormatInt(std::int64_t{i} + 1);
        const int entradas[2] = {EntradaCPU(i), EntradaTAPI(i)};
        const int limites[2] = {limiteC, limiteT};
        if (entradas[0] < 1 && entradas[1] < 1) {
            plat::Message("La tabla de distribución no asigna ningún procesador a la tarea " +
                          tarea + ".");
            return false;
        }
        for (int k = 0; k < 2; ++k) {
            if (entradas[k] < 1) continue;
            const char* clase = k == 0 ? "CPU" : "TAPI";
            const int tope = limites[k] < 0 ? kMaxProcesadores : limites[k];
            if (tope == 0) {
                plat::Message("La tarea " + tarea + " necesita una " + clase + " y el límite de " +
                              clase + " es 0.");
                return false;
            }
            // Entry n names index n - 2: with a limit of 2, entry 3 (index 1) passes and entry 4
            // (index 2) does not.
            if (entradas[k] >= 2 && entradas[k] - 2 >= tope) {
                plat::Message("La tabla de distribución asigna la tarea " + tarea +
                              " a un procesador que no existe.");
                return false;
            }
        }
        trabajo += TrabajoMaximo(i);
    }
    if (trabajo > kTrabajoMaximo) {
        plat::Message("Los tiempos de las tareas son demasiado grandes para planificarlas.");
        return false;
    }
    return true;
}

// Tries in turn a predecessor's CPU, that of a successor which needs both kinds, the first idle
// one, and a new one. A neighbour's CPU is taken even if busy; Ejecuta then interrupts its task or
// makes this one wait.
int CAlgoritmoEspacioTemporal::EligeCPU(TMatrizInt& t, int tarea, TMatrizInt& estadoCPU) {
    const auto k = static_cast<std::size_t>(tarea);
    if (t(tarea, 1) >= 1) {
        for (const int i : predecesores_[k]) {
            // No break: the last predecessor with a positive entry decides. That entry can be 1,
            // not chosen yet, and then the searches below go on.
            if (t(i, 0) > 0) t(tarea, 0) = t(i, 0);
        }
    }
    if (t(tarea, 0) <= 1) {
        for (const int i : sucesores_[k]) {
            if (t(i, 0) > 0 && t(i, 1) > 0) {
                t(tarea, 0) = t(i, 0);
                break;
            }
        }
    }
    if (t(tarea, 0) <= 1) {
        int libre = -1;
        for (int i = 0; i < cpusEnUso && libre == -1; ++i) {
            if (estadoCPU(i, 0) == -1) libre = i;
        }
        // The states of the new index are not read here; Ejecuta enlarges the matrices right after
        // the choice.
        if (libre == -1) libre = cpusEnUso++;
        t(tarea, 0) = libre + 2;
    }
    // A copied entry may name a processor beyond those in use: entry 5 is index 3, so at least 4
    // must count as in use.
    cpusEnUso = std::max(cpusEnUso, t(tarea, 0) - 1);
    return t(tarea, 0);
}

// Same steps as EligeCPU, except that the first one looks at the successors as well as the
// predecessors.
int CAlgoritmoEspacioTemporal::EligeTAPI(TMatrizInt& t, int tarea, TMatrizInt& estadoTAPI) {
    const auto k = static_cast<std::size_t>(tarea);
    if (t(tarea, 0) >= 1) {
        // Predecessors and successors together, in increasing order, once each.
        const std::span<const int> p = predecesores_[k];
        const std::span<const int> s = sucesores_[k];
        std::size_t a = 0;
        std::size_t b = 0;
        // Merge of two increasing lists: {1, 4} and {4, 6} are visited as 1, 4, 6. The order
        // matters because the last neighbour with a positive TAPI entry overwrites the earlier
        // ones.
        while (a < p.size() || b < s.size()) {
            int i = 0;
            if (b == s.size() || (a < p.size() && p[a] < s[b])) {
                i = p[a++];
            } else if (a == p.size() || s[b] < p[a]) {
                i = s[b++];
            } else {
                i = p[a++];
                ++b;
            }
            if (t(i, 1) > 0) t(tarea, 1) = t(i, 1);
        }
    }
    if (t(tarea, 1) <= 1) {
        for (const int i : sucesores_[k]) {
            if (t(i, 0) > 0 && t(i, 1) > 0) {
                t(tarea, 1) = t(i, 1);
                break;
            }
        }
    }
    if (t(tarea, 1) <= 1) {
        int libre = -1;
        for (int i = 0; i < tapisEnUso && libre == -1; ++i) {
            if (estadoTAPI(i, 0) == -1) libre = i;
        }
        if (libre == -1) libre = tapisEnUso++;
        t(tarea, 1) = libre + 2;
    }
    tapisEnUso = std::max(tapisEnUso, t(tarea, 1) - 1);
    return t(tarea, 1);
}

void CAlgoritmoEspacioTemporal::AvanzaReloj(int objetivo, TMatrizInt& registro,
                                            TMatrizInt& tareaCPU, TMatrizInt& tareaTAPI,
                                            TMatrizInt& estadoCPU, TMatrizInt& estadoTAPI) {
    AvanzaRelojCon(finTemprano, objetivo, registro, tareaCPU, tareaTAPI, estadoCPU, estadoTAPI);
}

// Goes from finish to finish: each turn takes the earliest finish among the running tasks, ends
// all tasks that finish then, and repeats until the target comes first.
void CAlgoritmoEspacioTemporal::AvanzaRelojCon(const TMatrizInt& fin, int objetivo,
                                               TMatrizInt& registro, TMatrizInt& tareaCPU,
                                               TMatrizInt& tareaTAPI, TMatrizInt& estadoCPU,
                                               TMatrizInt& estadoTAPI) {
    TMatrizInt* tareas[2] = {&tareaCPU, &tareaTAPI};
    TMatrizInt* estados[2] = {&estadoCPU, &estadoTAPI};
    // The smaller of the two numbers keeps the scan inside the matrices when more processors count
    // as in use than have entries.
    const int enUso[2] = {std::min(cpusEnUso, tareaCPU.DimX()),
                          std::min(tapisEnUso, tareaTAPI.DimX())};
    std::vector<int> terminan;
    // The clock never moves backwards: a target already past (a planned start
    // that the actual times have overtaken) is the present instant.
    objetivo = std::max(objetivo, tiempo);
    for (;;) {
        int proximo = kInfinito;
        for (int k = 0; k < 2; ++k) {
            for (int i = 0; i < enUso[k]; ++i) {
                const int h = (*tareas[k])(i, 0);
                if (h != -1) proximo = std::min(proximo, fin(h, 0));
            }
        }
        // The target lies strictly before the next finish, so nothing ends on the way. A finish
        // exactly at the target is handled below, which leaves that processor idle for the task
        // about to start.
        if (objetivo < proximo) {
            tiempo = objetivo;
            return;
        }
        // Nothing runs and there is no target: the clock stays where it is.
        if (proximo == kInfinito) return;
        tiempo = proximo;
        int ocupados = 0;
        terminan.clear();
        for (int k = 0; k < 2; ++k) {
            for (int i = 0; i < enUso[k]; ++i) {
                const int h = (*tareas[k])(i, 0);
                if (h == -1) continue;
                if (fin(h, 0) != proximo) {
                    ++ocupados;
                    continue;
                }
                // The counter still points at the start, so the end goes in the next column. For a
                // task on two processors this writes the same value twice, which is why the
                // counters move only after both scans.
                registro(h, registro(h, 0) + 1) = tiempo;
                // A CPU/TAPI task ends on both of its processors at once: its
                // counter moves once.
                if (std::find(terminan.begin(), terminan.end(), h) == terminan.end())
                    terminan.push_back(h);
                (*tareas[k])(i, 0) = -1;
                (*estados[k])(i, 0) = -1;
            }
        }
        for (const int h : terminan) registro(h, 0) += 2;
        // Also returns once nothing is left running, even short of the target; with kInfinito as
        // target this is how the loop ends.
        if (ocupados == 0 || (objetivo != kInfinito && proximo >= objetivo)) return;
    }
}

// Closes the execution of the running task r and makes r ready again with what is left. If r had
// 10 units left, started at 5 and the clock is at 8, it keeps 7 and its `retraso` grows by 3.
int CAlgoritmoEspacioTemporal::InterrumpeProcesador(int tarea, TMatrizInt& tareas, int procesador,
                                                    TMatrizInt& registro, TMatrizInt& estados) {
    const int r = tareas(procesador, 0);
    const int k = registro(r, 0);
    const int s = registro(r, k);
    // Interrupting a task at the instant of its start would log an execution of length 0, so
    // `tarea` waits instead.
    if (s == tiempo) {
        Retrasa(tarea, duracionRestante(r, 0));
        return 0;
    }
    registro(r, k + 1) = tiempo;
    registro(r, 0) += 2;
    // Provisional start of the next execution; it is overwritten when the task really starts
    // again.
    registro(r, k + 2) = tiempo;
    pendiente(r, 0) = 1;
    MarcaPreparada(r);
    retraso(r, 0) += tiempo - s;
    duracionRestante(r, 0) -= tiempo - s;
    estados(procesador, 0) = -1;
    return 1;
}

void CAlgoritmoEspacioTemporal::InterrumpePareja(int tarea, int procesador, TMatrizInt& tareas,
                                                 TMatrizInt& estados) {
    // Like the processor it was interrupted on, the other keeps the task as
    // its last one until another task starts there.
    if (tareas(procesador, 0) == tarea) estados(procesador, 0) = -1;
}

int CAlgoritmoEspacioTemporal::Ejecuta() {
    if (CAlgoritmo::Ejecuta() == 0) return 0;
    if (!AdmiteTabla(-1, -1)) {
        // A rejected table leaves the clock at -1, not at the end of some schedule.
        tiempo = -1;
        return 0;
    }
    cpusEnUso = 0;
    tapisEnUso = 0;
    tiempo = 0;
    Inicializa();
    const int n = nTareas;
    TMatrizInt& t = *tabla;
    TMatrizInt registro;
    IniciaRegistro(registro, n);
    TMatrizInt tareaCPU, tareaTAPI, estadoCPU, estadoTAPI;
    AmpliaProcesadores(tareaCPU, estadoCPU, 100);
    AmpliaProcesadores(tareaTAPI, estadoTAPI, 100);
    // Only a task that never ran may give up its processor. The replay at the end puts all
    // executions of a task on the processors its table entries name then, so a later change would
    // move the earlier ones too.
    auto nunca = [&registro](int k) { return registro(k, 0) == 1; };
    // A choice made in an earlier run (or given by the host) opens the
    // processors it names, as a choice made now does.
    auto abre = [&](int k) {
        if (t(k, 0) >= 2) cpusEnUso = std::max(cpusEnUso, t(k, 0) - 1);
        if (t(k, 1) >= 2) tapisEnUso = std::max(tapisEnUso, t(k, 1) - 1);
        AmpliaProcesadores(tareaCPU, estadoCPU, cpusEnUso);
        AmpliaProcesadores(tareaTAPI, estadoTAPI, tapisEnUso);
    };
    // Only entries of 1 are chosen; -1 and choices already made stay. `abre` must follow, since
    // the states of the chosen processors are read next.
    auto elige = [&](int k) {
        if (t(k, 0) == 1) t(k, 0) = EligeCPU(t, k, estadoCPU);
        if (t(k, 1) == 1) t(k, 1) = EligeTAPI(t, k, estadoTAPI);
        abre(k);
    };
    // r is read first because its partner processor must be freed too if it runs on both kinds.
    // False means that k was delayed instead.
    auto interrumpe = [&](int k, TMatrizInt& tareas, int p, TMatrizInt& estados, bool enCPU) {
        const int r = tareas(p, 0);
        if (InterrumpeProcesador(k, tareas, p, registro, estados) == 0) return false;
        const int otro = t(r, enCPU ? 1 : 0) - 2;
        if (otro >= 0) {
            InterrumpePareja(r, otro, enCPU ? tareaTAPI : tareaCPU, enCPU ? estadoTAPI : estadoCPU);
        }
        return true;
    };
    auto comienza = [&](int k) {
        registro(k, registro(k, 0)) = tiempo;
        pendiente(k, 0) = 0;
        preparada(k, 0) = 0;
    };

    // One turn is a pass over the ready tasks, followed by a delay for those still ready. It ends
    // when a recount finds none ready.
    while (n > 0) {
        CalculaPrioridades();
        int quedan = Preparadas();
        if (quedan == 0) break;
        while (quedan > 0) {
            --quedan;
            const int k = EligeTarea();
            if (k < 0) break;
            AvanzaReloj(inicioTemprano(k, 0), registro, tareaCPU, tareaTAPI, estadoCPU, estadoTAPI);
            elige(k);
            const int pc = t(k, 0) - 2;
            const int pt = t(k, 1) - 2;
            const int f = Interrumpible(k);
            // The task uses a single kind: an entry of -1 gives a negative index. The state of its
            // processor decides: -1 idle, 1 running a task that can be interrupted, otherwise one
            // that cannot.
            if (pc < 0 || pt < 0) {
                const bool enCPU = pt < 0;
                const int p = enCPU ? pc : pt;
                TMatrizInt& tareas = enCPU ? tareaCPU : tareaTAPI;
                TMatrizInt& estados = enCPU ? estadoCPU : estadoTAPI;
                if (estados(p, 0) == -1) {
                    comienza(k);
                    estados(p, 0) = f;
                    tareas(p, 0) = k;
                } else if (estados(p, 0) == 1) {
                    if (interrumpe(k, tareas, p, estados, enCPU)) {
                        // k has not started yet, so the pass gets one more turn; the interrupted
                        // task has less time left, so the priorities are computed again.
                        ++quedan;
                        CalculaPrioridades();
                    }
                } else {
                    Retrasa(k, TiempoRestante(tareas(p, 0), registro));
                    // Back to 1, so that the next attempt chooses again instead of insisting on
                    // this busy processor.
                    if (nunca(k)) t(k, enCPU ? 0 : 1) = 1;
                }
                continue;
            }
            if (estadoCPU(pc, 0) == -1 && estadoTAPI(pt, 0) == -1) {
                comienza(k);
                estadoCPU(pc, 0) = f;
                estadoTAPI(pt, 0) = f;
                tareaCPU(pc, 0) = k;
                tareaTAPI(pt, 0) = k;
            } else if (estadoTAPI(pt, 0) != -1) {
                Retrasa(k, TiempoRestante(tareaTAPI(pt, 0), registro));
                if (nunca(k)) t(k, 0) = t(k, 1) = 1;
            } else if (estadoCPU(pc, 0) == 1) {
                if (interrumpe(k, tareaCPU, pc, estadoCPU, true)) {
                    ++quedan;
                    CalculaPrioridades();
                }
            } else {
                Retrasa(k, TiempoRestante(tareaCPU(pc, 0), registro));
                if (nunca(k)) t(k, 0) = t(k, 1) = 1;
            }
        }

        // Tasks still ready after the pass are delayed by the time left on the processors they
        // would use.
        sobrantes_ = Listas();
        for (const int k : sobrantes_) {
            if (preparada(k, 0) != 1) continue;
            elige(k);
            const int pc = t(k, 0) - 2;
            const int pt = t(k, 1) - 2;
            // A processor that runs no task gives no wait.
            const int enCPU = pc >= 0 ? TiempoRestante(tareaCPU(pc, 0), registro) : 0;
            const int enTAPI = pt >= 0 ? TiempoRestante(tareaTAPI(pt, 0), registro) : 0;
            int espera = 0;
            if (pc < 0) {
                espera = enTAPI;
            } else if (pt < 0) {
                espera = enCPU;
            } else if (tareaTAPI(pt, 0) == -1) {
                espera = enCPU;
            } else if (tareaCPU(pc, 0) == -1) {
                espera = enTAPI;
            } else {
                // Both are busy, so the task is tried again when the first of them frees: waits of
                // 5 and 3 give 3.
                espera = std::min(enCPU, enTAPI);
            }
            Retrasa(k, espera);
            if (nunca(k)) {
                // Only an entry that names a processor goes back to 1; -1 must stay, as it means
                // that the kind is not used.
                if (pc >= 0) t(k, 0) = 1;
                if (pt >= 0) t(k, 1) = 1;
            }
        }
    }

    // Ends all tasks still running, so that each start in the log has its end before the replay.
    AvanzaReloj(kInfinito, registro, tareaCPU, tareaTAPI, estadoCPU, estadoTAPI);
    const int reloj = tiempo;
    // The qualified calls are needed: this class's own CPU and TAPI ignore their argument.
    CAlgoritmo::CPU(cpusEnUso);
    CAlgoritmo::TAPI(tapisEnUso);
    for (int k = 0; k < n; ++k) {
        const int pc = t(k, 0) - 2;
        const int pt = t(k, 1) - 2;
        const int f = Interrumpible(k);
        // Reads complete pairs only: a counter of 5 gives the starts in columns 1 and 3. The last
        // argument of Comienza is 0 for CPU alone, 1 for both and 2 for TAPI alone.
        for (int j = 1; j < registro(k, 0); j += 2) {
            const int inicio = registro(k, j);
            const int fin = registro(k, j + 1);
            if (pc < 0) {
                procTAPI[static_cast<std::size_t>(pt)].Comienza(k, inicio, f, 2);
                procTAPI[static_cast<std::size_t>(pt)].Termina(fin);
            } else if (pt < 0) {
                procCPU[static_cast<std::size_t>(pc)].Comienza(k, inicio, f, 0);
                procCPU[static_cast<std::size_t>(pc)].Termina(fin);
            } else {
                procCPU[static_cast<std::size_t>(pc)].Comienza(k, inicio, f, 1);
                procTAPI[static_cast<std::size_t>(pt)].Comienza(k, inicio, f, 1);
                procCPU[static_cast<std::size_t>(pc)].Termina(fin);
                procTAPI[static_cast<std::size_t>(pt)].Termina(fin);
            }
        }
    }
    tiempo = reloj;
    Compacta();
    return 1;
}
