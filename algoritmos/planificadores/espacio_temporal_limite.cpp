/*
 * Schedules the tasks on a fixed number of CPUs and TAPIs. PreparaCiclo gathers the ready tasks
 * with the earliest start, moves the clock there and takes interruptible tasks off their
 * processors; Ejecuta then picks those tasks one by one, asks Procesador for candidates and lets
 * Coloca start, retry or delay each. The log `registro`, the processors of each execution in
 * `registroProcesadores` and the search positions in `intentos` are members shared by these steps.
 * ConstruyeIntervalos replays the log at the end, so an interrupted task may continue on another
 * processor.
 */
#include "algoritmos/planificadores/espacio_temporal_limite.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

CAlgoritmoEspacioTemporalLimite::CAlgoritmoEspacioTemporalLimite(int tmax, TGrafo* g)
    : CAlgoritmoEspacioTemporal(tmax, g) {
    nombre = std::string("Cordalio Espacio-Temporal (límite,") + (tmax != 0 ? " tmax)" : " tmin)");
}

CAlgoritmoEspacioTemporalLimite::~CAlgoritmoEspacioTemporalLimite() = default;

// Sets the limit but answers the present number of processors, not the limit.
int CAlgoritmoEspacioTemporalLimite::CPU(int n) {
    if (n >= 0) limiteCPU = n;
    return nCPU;
}

int CAlgoritmoEspacioTemporalLimite::TAPI(int n) {
    if (n >= 0) limiteTAPI = n;
    return nTAPI;
}

void CAlgoritmoEspacioTemporalLimite::Inicializa() {
    CAlgoritmo1::Inicializa();
    const int n = nTareas;
    IniciaRegistro(registro, n);
    // Two columns per execution: one that starts in log column k has its CPU in column k - 1 and
    // its TAPI in column k, with -1 for a kind not used.
    registroProcesadores.Crear(n, 2);
    intentos.Crear(n, 2);
    // Emptied first because AmpliaProcesadores writes -1 only into new entries; without this, the
    // tasks of an earlier run would still seem to be running.
    tareaCPU.Crear(0, 0);
    estadoCPU.Crear(0, 0);
    tareaTAPI.Crear(0, 0);
    estadoTAPI.Crear(0, 0);
    AmpliaProcesadores(tareaCPU, estadoCPU, limiteCPU);
    AmpliaProcesadores(tareaTAPI, estadoTAPI, limiteTAPI);
}

int CAlgoritmoEspacioTemporalLimite::Ejecuta() {
    if (CAlgoritmo::Ejecuta() == 0) return 0;
    // Must come before Inicializa, which sizes the processor matrices by these limits.
    if (limiteCPU < 0 || limiteTAPI < 0 || limiteCPU > kMaxProcesadores ||
        limiteTAPI > kMaxProcesadores || !AdmiteTabla(limiteCPU, limiteTAPI)) {
        tiempo = -1;
        return 0;
    }
    // All processors count as in use from the start, so AvanzaReloj looks at each of them.
    cpusEnUso = limiteCPU;
    tapisEnUso = limiteTAPI;
    Inicializa();
    int n = PreparaCiclo();
    while (n >= 1) {
        while (n > 0) {
            --n;
            const int t = EligeTarea();
            if (t < 0) break;
            const int pc = ProcesadorCPU(t);
            const int pt = ProcesadorTAPI(t);
            // Coloca raises n when the task should be tried again with another processor, which
            // keeps this loop going.
            Coloca(&n, t, pc, pt, estadoCPU, estadoTAPI, tareaCPU, tareaTAPI, registro, intentos,
                   -1, -1);
        }
        CalculaPrioridades();
        n = PreparaCiclo();
    }
    ConstruyeIntervalos();
    return 1;
}

// Returns how many tasks are ready at the new instant, 0 when the run is over. With no free task
// the minimum stays kInfinito, and AvanzaReloj then ends everything still running.
int CAlgoritmoEspacioTemporalLimite::PreparaCiclo() {
    const int n = nTareas;
    InformaAvance(pendiente, n);
    for (;;) {
        int cuenta = 0;
        int minimo = kInfinito;
        std::fill_n(Columna(preparada, 0, n), std::max(n, 0), 0);
        VaciaListas();
        Libres(libresCiclo_);
        for (const int i : libresCiclo_) {
            // The minimum falls during the scan, so tasks marked early may turn out too late.
            // Starts 7, 4, 4 mark all three, and the next loop drops the 7 and leaves a count of
            // 2.
            if (inicioTemprano(i, 0) > minimo) continue;
            minimo = inicioTemprano(i, 0);
            preparada(i, 0) = 1;
            listas_.push_back(i);
            ++cuenta;
        }
        for (const int i : listas_) {
            if (preparada(i, 0) == 1 && inicioTemprano(i, 0) > minimo) {
                preparada(i, 0) = 0;
                --cuenta;
            }
        }
        AvanzaReloj(minimo, registro, tareaCPU, tareaTAPI, estadoCPU, estadoTAPI);
        // Interrupted tasks compete again with the ready ones, so the selection is repeated until
        // a round interrupts nothing. Tasks on both kinds run with state 0 and are not touched.
        bool interrumpida = false;
        for (int j = 0; j < limiteCPU; ++j) {
            if (estadoCPU(j, 0) == 1 && Desaloja(tareaCPU, j, registro, estadoCPU) == 1) {
                ++cuenta;
                interrumpida = true;
            }
        }
        for (int j = 0; j < limiteTAPI; ++j) {
            if (estadoTAPI(j, 0) == 1 && Desaloja(tareaTAPI, j, registro, estadoTAPI) == 1) {
                ++cuenta;
                interrumpida = true;
            }
        }
        if (!interrumpida) return cuenta;
        CalculaPrioridades();
    }
}

// Does nothing here; Coloca, ColocaUno and ColocaCPUTAPI call it just before they delay a task.
void CAlgoritmoEspacioTemporalLimite::Liquida(int /*tarea*/) {}

void CAlgoritmoEspacioTemporalLimite::OlvidaProcesadores(int tarea) {
    TMatrizInt& t = *tabla;
    for (int c = 0; c < 2; ++c) {
        // A -1 stays: it says that the kind is not used, not which processor was chosen.
        if (t(tarea, c) > 0) t(tarea, c) = 1;
    }
}

bool CAlgoritmoEspacioTemporalLimite::NuncaEjecutada(int tarea) {
    return registro(tarea, 0) == 1;
}

// Like InterrumpeProcesador, but for no particular waiting task: one that started at this instant
// is left alone with result 0. It also clears the processor's task, the search positions and the
// chosen processors, so the task can go elsewhere.
int CAlgoritmoEspacioTemporalLimite::Desaloja(TMatrizInt& tareas, int procesador, TMatrizInt& reg,
                                              TMatrizInt& estados) {
    const int r = tareas(procesador, 0);
    const int k = reg(r, 0);
    const int s = reg(r, k);
    if (s == tiempo) return 0;
    reg(r, k + 1) = tiempo;
    reg(r, 0) += 2;
    reg(r, k + 2) = tiempo;
    pendiente(r, 0) = 1;
    MarcaPreparada(r);
    retraso(r, 0) += tiempo - s;
    duracionRestante(r, 0) -= tiempo - s;
    estados(procesador, 0) = -1;
    tareas(procesador, 0) = -1;
    intentos(r, 0) = 0;
    intentos(r, 1) = 0;
    OlvidaProcesadores(r);
    return 1;
}

int CAlgoritmoEspacioTemporalLimite::ProcesadorCPU(int tarea) {
    return Procesador(tarea, 0);
}

int CAlgoritmoEspacioTemporalLimite::ProcesadorTAPI(int tarea) {
    return Procesador(tarea, 1);
}

// Index of the processor to try for one kind: -1 when the task does not use it, and the limit or
// more when the search ran out of idle ones.
int CAlgoritmoEspacioTemporalLimite::Procesador(int tarea, int columna) {
    TMatrizInt& t = *tabla;
    const int otra = 1 - columna;
    const int limite = columna == 0 ? limiteCPU : limiteTAPI;
    TMatrizInt& estados = columna == 0 ? estadoCPU : estadoTAPI;
    int e = t(tarea, columna);
    if (e < 1) return -1;
    if (e >= 2) return e - 2;
    // Interrupted just now: it keeps the processor of that execution.
    const int siguiente = registro(tarea, 0);
    // With a counter of 3 the last end is in column 2 and its processors in columns 0 and 1. A
    // stored -1 turns into entry 1, still to be chosen.
    if (siguiente >= 3 && registro(tarea, siguiente - 1) == tiempo) {
        e = registroProcesadores(tarea, siguiente - 3 + columna) + 2;
    }
    // The direct predecessors numbered below the task, in increasing order.
    const std::span<const int> previas = predecesores_[static_cast<std::size_t>(tarea)];
    // The last predecessor with a positive entry wins here; the next step takes the first one that
    // uses both kinds.
    if (e == 1 && t(tarea, otra) >= (columna == 0 ? 1 : 0)) {
        for (const int i : previas) {
            if (i >= tarea) break;
            if (t(i, columna) > 0) e = t(i, columna);
        }
    }
    if (e == 1) {
        for (const int i : previas) {
            if (i >= tarea) break;
            if (t(i, 0) > 0 && t(i, 1) > 0) {
                e = t(i, columna);
                break;
            }
        }
    }
    t(tarea, columna) = e;
    if (e >= 2) return e - 2;
    int r = 0;
    // `intentos` holds the next index to try and persists between calls, so a retry goes on past
    // processors already seen. With a limit of 2 and both busy, it tries 0 and 1 and returns 2.
    // The limit is tested first so that no state is read beyond it.
    do {
        r = intentos(tarea, columna);
        intentos(tarea, columna) = r + 1;
    } while (r < limite && estados(r, 0) != -1);
    return r;
}

int CAlgoritmoEspacioTemporalLimite::Restante(int tarea) {
    return TiempoRestante(tarea, registro);
}

// Task to wait for: the one on `procesador` if that index is below n, otherwise the running one
// with the least time left, the lowest index on a tie.
int CAlgoritmoEspacioTemporalLimite::TareaQueLibera(int procesador, int n, TMatrizInt& tareas) {
    if (procesador < n) return tareas(procesador, 0);
    // None of the n runs a task: there is nothing to wait for.
    int mejor = -1;
    int menor = 0;
    for (int i = 0; i < n; ++i) {
        const int x = tareas(i, 0);
        if (x == -1) continue;
        const int queda = duracionRestante(x, 0) + InicioActual(registro, x) - tiempo;
        if (mejor == -1 || queda < menor) {
            mejor = x;
            menor = queda;
        }
    }
    return mejor;
}

// Of two tasks, picks the one that started later, the first on a tie; it compares starts, not time
// left. If both are negative the result is negative too, and Restante makes that a wait of 0.
int CAlgoritmoEspacioTemporalLimite::TareaEsperada(int m, int o) {
    if (m < 0) return o;
    if (o < 0) return m;
    return InicioActual(registro, m) >= InicioActual(registro, o) ? m : o;
}

void CAlgoritmoEspacioTemporalLimite::Coloca(int* n, int tarea, int pc, int pt, TMatrizInt& estCPU,
                                             TMatrizInt& estTAPI, TMatrizInt& tarCPU,
                                             TMatrizInt& tarTAPI, TMatrizInt& reg,
                                             TMatrizInt& intent, int, int) {
    // A negative index also passes this test, so a kind the task does not use never blocks it.
    if (pc < limiteCPU && pt < limiteTAPI) {
        const int f = Interrumpible(tarea);
        if (pc < 0) {
            ColocaTAPI(n, tarea, pt, estTAPI, tarTAPI, reg, intent, f);
        } else if (pt < 0) {
            ColocaCPU(n, tarea, pc, estCPU, tarCPU, reg, intent, f);
        } else {
            ColocaCPUTAPI(n, tarea, pc, pt, estCPU, estTAPI, tarCPU, tarTAPI, reg, intent);
        }
        return;
    }
    const int m = pc < 0 ? -1 : TareaQueLibera(pc, limiteCPU, tarCPU);
    const int o = pt < 0 ? -1 : TareaQueLibera(pt, limiteTAPI, tarTAPI);
    Liquida(tarea);
    Retrasa(tarea, Restante(TareaEsperada(m, o)));
    // The next search starts again from processor 0.
    intent(tarea, 0) = 0;
    intent(tarea, 1) = 0;
}

void CAlgoritmoEspacioTemporalLimite::ComienzaEn(int tarea, int p, int columna, TMatrizInt& estados,
                                                 TMatrizInt& tareas, int interrumpible) {
    // The counter still points at the start of this execution, which fixes the two columns used
    // for its processors.
    const int k = registro(tarea, 0);
    estados(p, 0) = interrumpible;
    tareas(p, 0) = tarea;
    registroProcesadores(tarea, k - 1) = columna == 0 ? p : -1;
    registroProcesadores(tarea, k) = columna == 0 ? -1 : p;
    pendiente(tarea, 0) = 0;
    preparada(tarea, 0) = 0;
    (*tabla)(tarea, columna) = p + 2;
}

void CAlgoritmoEspacioTemporalLimite::Arranca(int tarea, int p, int columna, TMatrizInt& estados,
                                              TMatrizInt& tareas, int interrumpible) {
    registro(tarea, registro(tarea, 0)) = tiempo;
    ComienzaEn(tarea, p, columna, estados, tareas, interrumpible);
}

// Starts the task if p is idle. Otherwise the search position tells the case: 0 or less, p came
// from a choice or a neighbour and the task waits for that one; below the limit, it is tried
// again; at the limit, it waits for the processor that frees first.
void CAlgoritmoEspacioTemporalLimite::ColocaUno(int* n, int tarea, int p, int columna,
                                                TMatrizInt& estados, TMatrizInt& tareas,
                                                TMatrizInt& intent, int interrumpible) {
    const int limite = columna == 0 ? limiteCPU : limiteTAPI;
    if (estados(p, 0) == -1) {
        Arranca(tarea, p, columna, estados, tareas, interrumpible);
        return;
    }
    if (intent(tarea, columna) <= 0) {
        Liquida(tarea);
        Retrasa(tarea, Restante(tareas(p, 0)));
    } else if (intent(tarea, columna) < limite) {
        ++*n;
        return;
    } else {
        intent(tarea, columna) = 0;
        Liquida(tarea);
        Retrasa(tarea, Restante(TareaQueLibera(p, limite, tareas)));
    }
    // After a first execution the entry is kept; only Desaloja clears it then.
    if (NuncaEjecutada(tarea)) (*tabla)(tarea, columna) = 1;
}

void CAlgoritmoEspacioTemporalLimite::ColocaCPU(int* n, int tarea, int pc, TMatrizInt& estCPU,
                                                TMatrizInt& tarCPU, TMatrizInt& /*reg*/,
                                                TMatrizInt& intent, int interrumpible) {
    ColocaUno(n, tarea, pc, 0, estCPU, tarCPU, intent, interrumpible);
}

void CAlgoritmoEspacioTemporalLimite::ColocaTAPI(int* n, int tarea, int pt, TMatrizInt& estTAPI,
                                                 TMatrizInt& tarTAPI, TMatrizInt& /*reg*/,
                                                 TMatrizInt& intent, int interrumpible) {
    ColocaUno(n, tarea, pt, 1, estTAPI, tarTAPI, intent, interrumpible);
}

// Needs both processors idle at once. While one is busy the other is not held: the task either
// tries again or waits, and nothing is marked as taken.
void CAlgoritmoEspacioTemporalLimite::ColocaCPUTAPI(int* n, int tarea, int pc, int pt,
                                                    TMatrizInt& estCPU, TMatrizInt& estTAPI,
                                                    TMatrizInt& tarCPU, TMatrizInt& tarTAPI,
                                                    TMatrizInt& reg, TMatrizInt& intent) {
    TMatrizInt& t = *tabla;
    const int k = reg(tarea, 0);
    if (estCPU(pc, 0) == -1 && estTAPI(pt, 0) == -1) {
        reg(tarea, k) = tiempo;
        // Never interrupted: both processors get the state 0.
        estCPU(pc, 0) = 0;
        estTAPI(pt, 0) = 0;
        tarCPU(pc, 0) = tarea;
        tarTAPI(pt, 0) = tarea;
        registroProcesadores(tarea, k - 1) = pc;
        registroProcesadores(tarea, k) = pt;
        pendiente(tarea, 0) = 0;
        preparada(tarea, 0) = 0;
        t(tarea, 0) = pc + 2;
        t(tarea, 1) = pt + 2;
        return;
    }
    int x = -1;
    if (estTAPI(pt, 0) == -1) {
        // The CPU came from a choice or a neighbour, not from a search, so its task is the one to
        // wait for.
        if (intent(tarea, 0) < 1) {
            x = tarCPU(pc, 0);
        } else if (intent(tarea, 0) < limiteCPU) {
            ++*n;
            // Only the CPU was busy. One step back makes the next search offer the same idle TAPI
            // again: a search that returned index 0 left the position at 1, and 0 returns it once
            // more.
            if (intent(tarea, 1) >= 1 && intent(tarea, 1) < limiteTAPI) --intent(tarea, 1);
            return;
        } else {
            x = TareaQueLibera(pc, limiteCPU, tarCPU);
        }
    } else if (intent(tarea, 1) < 1) {
        x = tarTAPI(pt, 0);
    } else if (intent(tarea, 1) < limiteTAPI) {
        ++*n;
        if (intent(tarea, 0) >= 1 && intent(tarea, 0) < limiteCPU) --intent(tarea, 0);
        return;
    } else {
        const int m = TareaQueLibera(pc, limiteCPU, tarCPU);
        x = TareaQueLibera(pt, limiteTAPI, tarTAPI);
        // Both searches are exhausted: of the first CPU task and the first TAPI task to finish, it
        // waits for the one that started later.
        if (m >= 0 && (x < 0 || InicioActual(reg, m) >= InicioActual(reg, x))) x = m;
    }
    Liquida(tarea);
    Retrasa(tarea, Restante(x));
    intent(tarea, 0) = 0;
    intent(tarea, 1) = 0;
    // Both entries are positive in this method, so no -1 is lost by setting them to 1.
    t(tarea, 0) = 1;
    t(tarea, 1) = 1;
}

void CAlgoritmoEspacioTemporalLimite::ConstruyeIntervalos() {
    const int reloj = tiempo;
    // Qualified on purpose: the overrides in this class would only set the limits again.
    CAlgoritmo::CPU(limiteCPU);
    CAlgoritmo::TAPI(limiteTAPI);
    for (int i = 0; i < nTareas; ++i) {
        const int f = Interrumpible(i);
        for (int j = 1; j < registro(i, 0); j += 2) {
            const int inicio = registro(i, j);
            const int fin = registro(i, j + 1);
            // Processors are read per execution, not from the table, which holds only the latest
            // choice.
            const int a = registroProcesadores(i, j - 1);
            const int b = registroProcesadores(i, j);
            if (a < 0) {
                procTAPI[static_cast<std::size_t>(b)].Comienza(i, inicio, f, 2);
                procTAPI[static_cast<std::size_t>(b)].Termina(fin);
            } else if (b < 0) {
                procCPU[static_cast<std::size_t>(a)].Comienza(i, inicio, f, 0);
                procCPU[static_cast<std::size_t>(a)].Termina(fin);
            } else {
                procCPU[static_cast<std::size_t>(a)].Comienza(i, inicio, f, 1);
                procTAPI[static_cast<std::size_t>(b)].Comienza(i, inicio, f, 1);
                procCPU[static_cast<std::size_t>(a)].Termina(fin);
                procTAPI[static_cast<std::size_t>(b)].Termina(fin);
            }
        }
    }
    tiempo = reloj;
    Compacta();
}

// Delays each ready task until a processor of a kind it needs should be free, and returns how many
// were delayed. Passing the limit as the processor index makes TareaQueLibera search all
// processors of that kind.
int CAlgoritmoEspacioTemporalLimite::RetrasaPreparadas() {
    const TMatrizInt& t = *tabla;
    int retrasadas = 0;
    for (int i = 0; i < nTareas; ++i) {
        if (preparada(i, 0) != 1) continue;
        const int m = t(i, 0) > 0 ? TareaQueLibera(limiteCPU, limiteCPU, tareaCPU) : -1;
        const int o = t(i, 1) > 0 ? TareaQueLibera(limiteTAPI, limiteTAPI, tareaTAPI) : -1;
        Retrasa(i, Restante(TareaEsperada(m, o)));
        ++retrasadas;
    }
    return retrasadas;
}
