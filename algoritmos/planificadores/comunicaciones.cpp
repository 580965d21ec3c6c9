// The communications scheduler: the run, and its steps on the state of the
// run. The start, the priorities, the choice and what a run leaves have
// sources of their own (comunicaciones_*.cpp).
#include "algoritmos/planificadores/comunicaciones.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "algoritmos/planificadores/comunicaciones_interno.h"
#include "plataforma/texto.h"
#include "plataforma/ui.h"

namespace {

// Largest total of times and communication costs accepted: keeps every clock
// value, delay and cost of the run far from the end of the 32-bit range.
constexpr std::int64_t kTrabajoMaximo = std::int64_t{1} << 29;

}  // namespace

CAlgoritmoComunicaciones::CAlgoritmoComunicaciones(int tmax, TGrafo* g)
    : CAlgoritmo(g), tiempoMaximo(tmax), estado_(std::make_unique<Estado>(*this)) {
    // Zero selects minimum times and any other value maximum times, the same test that Admisible
    // applies when it adds up durations.
    nombre = std::string("Esp-Temp Comunicaciones (") + (tmax != 0 ? "tmax)" : "tmin)");
}

CAlgoritmoComunicaciones::~CAlgoritmoComunicaciones() = default;

// Each outer turn is one decision instant. PreparaCiclo moves the clock and returns how many ready
// tasks there are, the inner loop spends one choice per task, and CalculaPrioridades must then run
// again because placements and waits have changed the delays. The run ends when PreparaCiclo finds
// no ready task.
int CAlgoritmoComunicaciones::Ejecuta() {
    if (CAlgoritmo::Ejecuta() == 0) return 0;
    // The limits are set before Admisible, which checks the table against them, and every later
    // loop over processors takes its range from them.
    limiteTAPI = nTAPI;
    limiteCPU = nCPU;
    if (!Admisible()) {
        tiempo = -1;
        return 0;
    }
    estado_->veCadaEleccion_ = VeCadaEleccion();
    // The public members get the state of the run also when a step throws.
    try {
        Inicializa();
        // At each decision instant, and once every task is placed.
        const auto avance = [this] {
            InformaAvance(
                std::span<const int>(estado_->pend_)
                    .first(std::min(estado_->pend_.size(), static_cast<std::size_t>(nTareas))));
        };
        int n = PreparaCiclo();
        while (n > 0) {
            avance();
            while (n > 0) {
                // When every ready task has been made to wait, the remaining choices have nothing
                // to act on, so control goes straight to the new priorities and the next instant.
                if (EsperanTodas(n)) break;
                --n;
                int t = -1, cpu = -1, tapi = -1, cpu2 = -1, tapi2 = -1;
                EligeTareaYProcesadores(&t, &cpu, &tapi, &cpu2, &tapi2);
                // Coloca gets the address of n because a placement can hand choices back:
                // displacing a task makes it ready again, and a communication between processors
                // of the same kind leaves its task ready. Without a chosen task, the choice is
                // simply spent.
                if (t >= 0) Coloca(&n, t, cpu, tapi, cpu2, tapi2);
            }
            CalculaPrioridades();
            n = PreparaCiclo();
        }
        avance();
        ConstruyeIntervalos();
    } catch (...) {
        estado_->Publica();
        throw;
    }
    estado_->Publica();
    return 1;
}

// Runs before any step, so a refusal leaves the state of the run untouched. Without a graph there
// is nothing to check and it accepts. The total is kept in 64 bits, so the sum cannot wrap before
// it is compared with the 32-bit margin.
bool CAlgoritmoComunicaciones::Admisible() const {
    if (grafo == nullptr) return true;
    const int procesadores = limiteCPU + limiteTAPI;
    const TMatrizInt& t = *tabla;
    std::int64_t trabajo = 0;
    for (int i = 0; i < grafo->Nodos(); ++i) {
        const TNodo::TData& d = std::as_const(*grafo).Datos(i);
        const std::string tarea = plat::FormatInt(std::int64_t{i} + 1);
        const ClaseTarea clase = d.Clase();
        const bool cpu = clase == ClaseTarea::kCPU || clase == ClaseTarea::kCPUTAPI;
        const bool tapi = clase != ClaseTarea::kCPU;
        if ((cpu && limiteCPU < 1) || (tapi && limiteTAPI < 1)) {
            plat::Message("La tarea " + tarea + " necesita una " +
                          (cpu && limiteCPU < 1 ? "CPU" : "TAPI") + " y no hay ninguna.");
            return false;
        }
        // Entries from 2 upwards name a global processor plus 2, and smaller ones name none and
        // pass. With 2 CPUs and 1 TAPI, column 0 accepts 2 and 3, while column 1 accepts only 4,
        // since 4 - 2 = 2 is the one TAPI.
        if ((t(i, 0) >= 2 && t(i, 0) - 2 >= limiteCPU) ||
            (t(i, 1) >= 2 && (t(i, 1) - 2 < limiteCPU || t(i, 1) - 2 >= procesadores))) {
            plat::Message("La tabla de distribución asigna la tarea " + tarea +
                          " a un procesador que no existe.");
            return false;
        }
        // Negative times count as 0, so they cannot offset large ones and hide an excessive total.
        trabajo += std::max(tiempoMaximo != 0 ? d.tmax : d.tmin, 0);
    }
    for (int k = 0; k < grafo->Aristas(); ++k) trabajo += std::max(grafo->Arista(k).coste, 0);
    if (trabajo > kTrabajoMaximo) {
        plat::Message("Los tiempos de las tareas son demasiado grandes para planificarlas.");
        return false;
    }
    return true;
}

// The steps a subclass may replace, and the helpers it may call, on the
// state of the run.

int CAlgoritmoComunicaciones::CosteArista(int a, int b) const {
    return estado_->CosteArista(a, b);
}

int CAlgoritmoComunicaciones::TiempoRestante(int tarea) {
    return estado_->TiempoRestante(tarea);
}

void CAlgoritmoComunicaciones::Suma(int tarea, int p, int v) {
    estado_->Suma(tarea, p, v);
}

// Like its neighbours, this only forwards to the state. The state calls the replaceable steps back
// through alg_ rather than directly, so an override in a subclass also takes effect when one step
// invokes another, as when PreparaCiclo calls AvanzaReloj.
void CAlgoritmoComunicaciones::Inicializa() {
    estado_->Inicializa();
}

void CAlgoritmoComunicaciones::CalculaPrioridades() {
    estado_->CalculaPrioridades();
}

int CAlgoritmoComunicaciones::PreparaCiclo() {
    return estado_->PreparaCiclo();
}

void CAlgoritmoComunicaciones::AvanzaReloj(int objetivo) {
    estado_->AvanzaReloj(objetivo);
}

int CAlgoritmoComunicaciones::Desaloja(int procesador) {
    return estado_->Desaloja(procesador);
}

void CAlgoritmoComunicaciones::EligeTareaYProcesadores(int* tarea, int* cpu, int* tapi, int* cpu2,
                                                       int* tapi2) {
    estado_->EligeTareaYProcesadores(tarea, cpu, tapi, cpu2, tapi2);
}

void CAlgoritmoComunicaciones::Retrasa(int tarea, int espera) {
    estado_->Retrasa(tarea, espera);
}

void CAlgoritmoComunicaciones::Coloca(int* n, int tarea, int cpu, int tapi, int cpu2, int tapi2) {
    estado_->Coloca(n, tarea, cpu, tapi, cpu2, tapi2);
}

void CAlgoritmoComunicaciones::ColocaCPUTAPI(int* n, int tarea, int cpu, int tapi) {
    estado_->ColocaCPUTAPI(n, tarea, cpu, tapi);
}

void CAlgoritmoComunicaciones::ColocaCPU(int* n, int tarea, int cpu, int interrumpible) {
    estado_->ColocaCPU(n, tarea, cpu, interrumpible);
}

void CAlgoritmoComunicaciones::ColocaTAPI(int* n, int tarea, int tapi, int interrumpible) {
    estado_->ColocaTAPI(n, tarea, tapi, interrumpible);
}

void CAlgoritmoComunicaciones::ColocaDosCPU(int* n, int tarea, int cpu, int cpu2) {
    estado_->ColocaDosCPU(n, tarea, cpu, cpu2);
}

void CAlgoritmoComunicaciones::ColocaDosTAPI(int* n, int tarea, int tapi, int tapi2) {
    estado_->ColocaDosTAPI(n, tarea, tapi, tapi2);
}

void CAlgoritmoComunicaciones::Comienza(int tarea, int cpu, int tapi, int cpu2, int tapi2) {
    estado_->Comienza(tarea, cpu, tapi, cpu2, tapi2);
}

int CAlgoritmoComunicaciones::NuevaComunicacion(int origen, int tarea, int coste) {
    return estado_->NuevaComunicacion(origen, tarea, coste);
}

void CAlgoritmoComunicaciones::ColocaUno(int* n, int tarea, int p, bool enCPU) {
    estado_->ColocaUno(n, tarea, p, enCPU);
}

void CAlgoritmoComunicaciones::Espera(int tarea) {
    estado_->Espera(tarea);
}

int CAlgoritmoComunicaciones::EsperaAhora() {
    return estado_->EsperaAhora();
}

bool CAlgoritmoComunicaciones::EsperanTodas(int n) {
    return estado_->EsperanTodas(n);
}

void CAlgoritmoComunicaciones::ConstruyeIntervalos() {
    estado_->ConstruyeIntervalos();
}

bool CAlgoritmoComunicaciones::UnosDiferidos(std::vector<std::pair<int, int>>& unos) const {
    return estado_->UnosDiferidos(unos);
}

// Filas

void comunicaciones::Filas::Crear(int a, int b) {
    dimX_ = a;
    dimY_ = b;
    // The stride is at least 1 even for a table without columns, so doubling it in Crece always
    // makes progress.
    ancho_ = U(std::max(b, 1));
    d_.assign(U(std::max(a, 0)) * ancho_, 0);
}

void comunicaciones::Filas::Copia(const TMatrizInt& m) {
    Crear(m.dimX, m.dimY);
    for (int j = 0; j < m.dimY; ++j) {
        for (int i = 0; i < m.dimX; ++i) d_[U(i) * ancho_ + U(j)] = m(i, j);
    }
}

// Rows lie one after another, ancho_ cells apart, so widening means copying each row to its new
// position, while adding rows only extends the vector. The stride at least doubles to keep
// repeated widening cheap: from 4, a request for 5 columns gives 8. New cells are 0. Either path
// may move the storage, so a reference to a cell must not be held across a growth.
void comunicaciones::Filas::Crece(int a, int b) {
    if (U(b) > ancho_) {
        const std::size_t ancho = std::max(U(b), 2 * ancho_);
        std::vector<std::int32_t> d(U(std::max(dimX_, 0)) * ancho, 0);
        for (std::size_t i = 0; i < U(std::max(dimX_, 0)); ++i) {
            std::copy_n(&d_[i * ancho_], ancho_, &d[i * ancho]);
        }
        d_ = std::move(d);
        ancho_ = ancho;
    }
    dimY_ = b;
    if (a > dimX_) d_.resize(U(a) * ancho_, 0);
    dimX_ = a;
}

// An index beyond the present size enlarges the table, and a negative one gets a spare cell, reset
// to 0 at each such access, so what was written there is lost. INT_MAX is treated the same way
// because the i + 1 or j + 1 needed to grow would overflow.
std::int32_t& comunicaciones::Filas::Fuera(int i, int j) {
    if (i < 0 || j < 0 || i == INT_MAX || j == INT_MAX) {
        fuera_ = 0;
        return fuera_;
    }
    if (i >= dimX_ || j >= dimY_) Crece(std::max(dimX_, i + 1), std::max(dimY_, j + 1));
    return d_[U(i) * ancho_ + U(j)];
}

// The steps

int CAlgoritmoComunicaciones::Estado::CosteArista(int a, int b) const {
    if (a < 0 || static_cast<std::size_t>(a) >= costes_.size()) return 0;
    for (const auto& [destino, coste] : costes_[static_cast<std::size_t>(a)]) {
        if (destino == b) return std::max(coste, 0);
    }
    return 0;
}

// The sum is made in 64 bits and capped before it is narrowed, so repeated additions of kImposible
// settle at kCosteTope instead of wrapping to a negative, attractive cost.
void CAlgoritmoComunicaciones::Estado::Suma(int tarea, int p, int v) {
    std::int32_t& c = coste_(tarea, p);
    const std::int64_t s = std::int64_t{c} + v;
    c = static_cast<int>(std::min<std::int64_t>(s, kCosteTope));
}

// Column 0 of reg_ holds the column where the current execution starts. With 10 units left at a
// start at 4 and the clock at 7, the result is 10 + 4 - 7 = 7. This also holds after an
// interruption, because Desaloja takes the time already run off dur_.
int CAlgoritmoComunicaciones::Estado::TiempoRestante(int tarea) {
    if (tarea < 0) return 0;
    // Never negative: a wait does not move the clock backwards.
    return std::max(0, dur_[U(tarea)] + reg_(tarea, reg_(tarea, 0)) - alg_.tiempo);
}

// Builds the ready list from the free tasks that share the smallest earliest start, moves the
// clock there, then takes interruptible tasks off their processors so that they compete again. A
// displacement changes the priorities, so the list is rebuilt in another pass, and the pass that
// returns is one that displaced nothing. Tasks that started at this instant are refused by
// Desaloja, which lets the repetition end.
int CAlgoritmoComunicaciones::Estado::PreparaCiclo() {
    const int n = alg_.nTareas;
    const int p = alg_.limiteCPU + alg_.limiteTAPI;
    // The interruption marks are cleared once, ahead of the loop, so those set in one pass survive
    // the next and cover the whole cycle.
    for (const int i : interrMarcadas_) interr_[U(i)] = 0;
    interrMarcadas_.clear();
    filasInterr_ = n;
    for (;;) {
        for (const int i : listas_) {
            prep_[U(i)] = 0;
            posLista_[U(i)] = -1;
        }
        listas_.clear();
        std::fill(std::begin(preparadasTipo_), std::end(preparadasTipo_), 0);
        // The list is about to be rebuilt, so the ordering derived from the old one is marked
        // stale, and FijaPreparada leaves it alone until it is made again.
        epocaOrdenadas_ = -1;
        versionSalidas_ = -1;
        ++ciclo_;
        tocadas_.clear();
        // The free pending tasks of the smallest earliest start.
        int minimo = kInfinito;
        for (const int i : libres_) minimo = std::min(minimo, ini_[U(i)]);
        for (const int i : libres_) {
            if (ini_[U(i)] != minimo) continue;
            prep_[U(i)] = 1;
            posLista_[U(i)] = static_cast<int>(listas_.size());
            listas_.push_back(i);
            ++preparadasTipo_[tipo_[U(i)]];
        }
        int cuenta = static_cast<int>(listas_.size());
        alg_.AvanzaReloj(minimo);
        bool interrumpidas = false;
        for (int q = 0; q < p; ++q) {
            const int r = alg_.tareaProcesador(q, 0);
            if (r != -1 && intr_[U(r)] == 1 && alg_.Desaloja(q) == 1) {
                ++cuenta;
                interrumpidas = true;
            }
        }
        if (!interrumpidas) return cuenta;
        alg_.CalculaPrioridades();
    }
}

// Moves from one finish to the next rather than jumping, so that each finish is recorded at its
// own time. With tasks ending at 5 and 9 and a target of 7, the clock stops at 5, frees that
// processor, and then goes to 7. A finish exactly at the target is also processed. Once no
// processor is busy it returns at the last finish, even if the target is later.
void CAlgoritmoComunicaciones::Estado::AvanzaReloj(int objetivo) {
    const int p = alg_.limiteCPU + alg_.limiteTAPI;
    // The clock never moves backwards: a target already past is the present.
    objetivo = std::max(objetivo, alg_.tiempo);
    for (;;) {
        int proximo = kInfinito;
        for (int k = 0; k < p; ++k) {
            const int f = alg_.tareaProcesador.datos[U(k)];
            if (f != -1) proximo = std::min(proximo, fin_[U(f)]);
        }
        if (objetivo < proximo) {
            alg_.tiempo = objetivo;
            return;
        }
        // Only reached with an infinite target and nothing running, where the clock keeps its
        // value.
        if (proximo == kInfinito) return;
        alg_.tiempo = proximo;
        int ocupados = 0;
        for (int i = 0; i < p; ++i) {
            const int f = alg_.tareaProcesador(i, 0);
            if (f == -1) continue;
            filasFin_ = std::max(filasFin_, f + 1);
            if (fin_[U(f)] != proximo) {
                ++ocupados;
                continue;
            }
            // The end goes in the column after the start, and column 0 moves on by 2 for the whole
            // execution, shared between its processors. For a communication on two CPUs starting
            // in column 4, the first CPU writes column 5 and adds 1, and the second writes column
            // 6 and adds 1.
            reg_(f, reg_(f, 0) + 1) = alg_.tiempo;
            const int tipo = tipo_[U(f)];
            // A CPU/TAPI task adds nothing on its CPU and 2 on its TAPI. CPUs have the lower
            // numbers and are visited first, so both write the same end column.
            if (alg_.EsCPU(i)) {
                reg_(f, 0) += tipo == 0 ? 2 : tipo == 3 ? 1 : 0;
            } else {
                reg_(f, 0) += tipo == 4 ? 1 : 2;
            }
            alg_.tareaProcesador(i, 0) = -1;
            Termina(f, i);
        }
        if (ocupados == 0 || (objetivo != kInfinito && proximo >= objetivo)) return;
    }
}

// Tells the successors where the result of f now is. For an edge of cost 3 and a finish on
// processor 1 of three, processors 0 and 2 become 3 dearer for the successor and 1 stays as it
// was. A task on two processors comes here once for each, and procArista_ keeps the later one, its
// TAPI. Communication tasks are numbered from n0_ up and have no entries in the edge arrays.
void CAlgoritmoComunicaciones::Estado::Termina(int f, int i) {
    const int p = alg_.limiteCPU + alg_.limiteTAPI;
    if (f < n0_) {
        // Every other processor: there the successor would pay the edge.
        for (int e = inicioSuc_[U(f)]; e < inicioSuc_[U(f) + 1]; ++e) {
            const auto a = U(sucArista_[U(e)]);
            procArista_[a] = i;
            const int coste = costeArista_[a];
            if (coste == 0) continue;
            for (int k = 0; k < p; ++k) {
                if (k != i) Suma(destinoArista_[a], k, coste);
            }
            Toca(destinoArista_[a]);
        }
    }
    eventosPred_.push_back({f, i, alg_.nTareas, 0});
}

// A result of 1 tells the caller that the processor is now free and, if it held a task, that this
// task is pending and ready again. A result of 0 leaves everything unchanged.
int CAlgoritmoComunicaciones::Estado::Desaloja(int p) {
    const int r = alg_.tareaProcesador(p, 0);
    // No task there: nothing of it to change.
    if (r < 0) return alg_.tiempo == 0 ? 0 : 1;
    const int k = reg_(r, 0);
    const int s = reg_(r, k);
    if (s == alg_.tiempo) return 0;
    // A communication in progress is not displaced: the task that needs its
    // processor waits for it. Displaced, it could only resume on one of the
    // two processors it needs, and would wait for ever.
    if (alg_.grafo != nullptr && r >= alg_.grafo->Nodos()) return 0;
    reg_(r, k + 1) = alg_.tiempo;
    // A communication ends on both of its processors.
    if (tipo_[U(r)] >= 3) reg_(r, k + 2) = alg_.tiempo;
    // The next execution gets a new group of four columns, for instance 8 after 4, matching the
    // four processors Comienza records. Its start is provisionally the present, so TiempoRestante
    // gives the full remaining duration.
    reg_(r, 0) += 4;
    reg_(r, k + 4) = alg_.tiempo;
    FijaPendiente(r, 1);
    // Checked after FijaPendiente, which has just raised the successors' counters: a running task
    // may not have a successor already placed or without a pending predecessor.
    for (int e = inicioSuc_[U(r)]; e < inicioSuc_[U(r) + 1]; ++e) {
        const int x = destinoArista_[U(sucArista_[U(e)])];
        if (x != r && (pend_[U(x)] == 0 || pendPred_[U(x)] == 0)) Rompe();
    }
    FijaPreparada(r, 1);
    // The time already run counts as delay here and comes off the remaining duration below. A task
    // of 12 started at 4 and displaced at 9 gains 5 of delay and keeps 7 to run.
    ret_[U(r)] += alg_.tiempo - s;
    // The other processors of this kind become prohibitive, which steers the task back to where
    // its partial work was done.
    for (int j = 0; j < alg_.limiteCPU + alg_.limiteTAPI; ++j) {
        if (j != p && alg_.EsCPU(j) == alg_.EsCPU(p)) Suma(r, j, kImposible);
    }
    // A task on two processors leaves both: kept on the other, it would be
    // made to wait for itself, with no time left, forever.
    for (int q = 0; q < alg_.limiteCPU + alg_.limiteTAPI; ++q) {
        if (alg_.tareaProcesador(q, 0) == r) alg_.tareaProcesador(q, 0) = -1;
    }
    dur_[U(r)] -= alg_.tiempo - s;
    esperaTiempo_ = -1;
    Toca(r);
    MarcaTiempo(r);
    sucioInicio_.push_back(r);
    if (interr_[U(r)] == 0) interrMarcadas_.push_back(r);
    interr_[U(r)] = 1;
    return 1;
}

// The task leaves the ready list but stays pending, so a later PreparaCiclo can pick it up at its
// new earliest start.
void CAlgoritmoComunicaciones::Estado::Retrasa(int tarea, int espera) {
    ret_[U(tarea)] += espera;
    MarcaTiempo(tarea);
    FijaPreparada(tarea, 0);
}

void CAlgoritmoComunicaciones::Estado::Coloca(int* n, int t, int cpu, int tapi, int cpu2,
                                              int tapi2) {
    const int tipo = tipo_[U(t)];
    // A task that holds two processors starts only with both.
    const bool completa = (tipo == 1 && cpu >= 0 && tapi >= 0) ||
                          (tipo == 3 && cpu >= 0 && cpu2 >= 0) ||
                          (tipo == 4 && tapi >= 0 && tapi2 >= 0) || (tipo == 0 && cpu >= 0) ||
                          (tipo == 2 && tapi >= 0);
    // The number of processors given selects the step. An incomplete set claims nothing: a
    // CPU/TAPI task offered only a CPU waits and leaves that CPU to others.
    if (completa) {
        const int f = intr_[U(t)];
        if (cpu >= 0 && tapi >= 0) {
            alg_.ColocaCPUTAPI(n, t, cpu, tapi);
        } else if (cpu >= 0 && cpu2 < 0) {
            alg_.ColocaCPU(n, t, cpu, f);
        } else if (tapi >= 0 && tapi2 < 0) {
            alg_.ColocaTAPI(n, t, tapi, f);
        } else if (cpu >= 0) {
            alg_.ColocaDosCPU(n, t, cpu, cpu2);
        } else {
            alg_.ColocaDosTAPI(n, t, tapi, tapi2);
        }
        return;
    }
    Espera(t);
}

void CAlgoritmoComunicaciones::Estado::ColocaCPU(int* n, int t, int cpu, int /*interrumpible*/) {
    ColocaUno(n, t, cpu, true);
}

void CAlgoritmoComunicaciones::Estado::ColocaTAPI(int* n, int t, int tapi, int /*interrumpible*/) {
    ColocaUno(n, t, tapi, false);
}

void CAlgoritmoComunicaciones::Estado::ColocaCPUTAPI(int* /*n*/, int t, int cpu, int tapi) {
    Comienza(t, cpu, tapi, -1, -1);
}

void CAlgoritmoComunicaciones::Estado::ColocaDosCPU(int* /*n*/, int t, int cpu, int cpu2) {
    Comienza(t, cpu, -1, cpu2, -1);
}

void CAlgoritmoComunicaciones::Estado::ColocaDosTAPI(int* /*n*/, int t, int tapi, int tapi2) {
    Comienza(t, -1, tapi, -1, tapi2);
}

// Deals with at most one missing transfer per call. The first predecessor whose result lies on
// another processor gets a communication, and the task returns later for the next one, when the
// replaced edge is skipped through quitada_. Only a call that finds no transfer left starts the
// task. The scan covers predecessors numbered below t and relies on their ascending order to stop
// early.
void CAlgoritmoComunicaciones::Estado::ColocaUno(int* n, int t, int p, bool enCPU) {
    const int propia = enCPU ? 3 : 4;
    for (int e = inicioPred_[U(t)]; e < inicioPred_[U(t) + 1]; ++e) {
        const int i = origenArista_[U(e)];
        if (i >= t) break;
        if (quitada_[U(e)] != 0 || tipo_[U(i)] == propia) continue;
        const int s = procArista_[U(e)];
        const int coste = costeArista_[U(e)];
        if (s == p || coste <= 0) continue;
        // The sender's processor is busy: its task leaves it, or the task waits.
        if (alg_.tareaProcesador(s, 0) != -1) {
            // Desaloja refuses a task started at this instant and a communication in progress. The
            // task then waits for exactly that occupant, and its table entry goes back to not
            // chosen.
            if (alg_.Desaloja(s) != 1) {
                alg_.Retrasa(t, TiempoRestante(alg_.tareaProcesador(s, 0)));
                EscribeTabla(t, enCPU ? 0 : 1, 1);
                return;
            }
            // The displaced task is ready again and needs a choice of its own in this cycle.
            ++*n;
        }
        const int k = NuevaComunicacion(i, t, coste);
        // From the other kind: one interval on a CPU and a TAPI, and the task
        // waits for it; from the same kind, one on two processors, and the
        // task tries again.
        const bool cruzada = alg_.EsCPU(s) != enCPU;
        // NuevaComunicacion leaves the type at 0. It must be set before the clock advances,
        // because AvanzaReloj uses it to lay out the end columns.
        tipo_[U(k)] = cruzada ? 1 : propia;
        if (cruzada) {
            alg_.ColocaCPUTAPI(n, k, enCPU ? p : s, enCPU ? s : p);
        } else if (enCPU) {
            alg_.ColocaDosCPU(n, k, p, s);
        } else {
            alg_.ColocaDosTAPI(n, k, p, s);
        }
        // The result is now treated as being on p. The other processors of this kind are made
        // prohibitive for t below, since starting elsewhere would waste the transfer.
        procArista_[U(e)] = p;
        eventosPred_.push_back({t, p, -1, i});
        for (int j = 0; j < alg_.limiteCPU + alg_.limiteTAPI; ++j) {
            if (j != p && alg_.EsCPU(j) == enCPU) Suma(t, j, kImposible);
        }
        Toca(t);
        if (cruzada) {
            alg_.Retrasa(t, dur_[U(k)]);
        } else {
            ++*n;
        }
        return;
    }
    Comienza(t, enCPU ? p : -1, enCPU ? -1 : p, -1, -1);
}

// The new task is never pending or ready: it is placed at once by ColocaUno. All per-task vectors
// must grow together, so that index k is valid in each of them.
int CAlgoritmoComunicaciones::Estado::NuevaComunicacion(int origen, int t, int coste) {
    HazMatrices();
    ++cambiosGrupo_;
    const int k = alg_.nTareas++;
    for (std::vector<int>* v :
         {&fin_, &dur_, &ini_, &pend_, &prep_, &ret_, &adi_, &tipo_, &intr_}) {
        v->push_back(0);
    }
    interr_.push_back(0);
    enPrimeras_.push_back(0);
    filasInterr_ = std::max(filasInterr_, k + 1);
    reg_(k, 0) = 4;
    for (int c = 1; c <= 4; ++c) reg_(k, c) = -1;
    dur_[U(k)] = coste;
    // The delay is the gap since the sender finished: a finish at 6 and a communication created at
    // 9 give 3.
    ret_[U(k)] = alg_.tiempo - fin_[U(origen)];
    // The edge origen -> t becomes origen -> k -> t in matriz: t no longer
    // waits for origen there.
    const auto primera = origenArista_.begin() + inicioPred_[U(t)];
    const auto ultima = origenArista_.begin() + inicioPred_[U(t) + 1];
    // The binary search needs the predecessors of each task sorted by number.
    const auto donde = std::lower_bound(primera, ultima, origen);
    if (donde != ultima && *donde == origen) {
        const auto e = U(static_cast<int>(donde - origenArista_.begin()));
        if (quitada_[e] == 0) {
            quitada_[e] = 1;
            // The counter falls only if the sender is still pending, because FijaPendiente already
            // discounted a placed one. Reaching 0 can free the task.
            if (pend_[U(origen)] == 1 && --pendPred_[U(t)] == 0) {
                if (pend_[U(t)] == 1) PonLibre(t);
                RevisaSalida(t);
            }
        }
    }
    const int c = static_cast<int>(comOrigen_.size());
    comOrigen_.push_back(origen);
    comDestino_.push_back(t);
    comDesde_[U(origen)].push_back(c);
    comHacia_[U(t)].push_back(k);
    // One bit per task in 64-bit words: sender 70 sets bit 6 of word 1.
    mascaraOrigen_[U(origen) / 64] |= std::uint64_t{1} << (U(origen) % 64);
    posicion_.push_back(k);
    // A new candidate, of finish 0 until the priorities are worked out again.
    MarcaTiempo(k);
    comEpoca_.push_back(k);
    if (alg_.aciclico_ && epocaPrimeras_ != -1) ConsideraPrimera(k);
    if (epocaOrdenadas_ == epoca_) {
        // The tasks to move are gathered first, so every comparison is made before the ordering
        // changes.
        std::vector<int> mover;
        for (const int f : listas_) {
            if (Ancestro(f, k) && (grupo_[U(f)] == -1 || Supera(k, grupo_[U(f)])))
                mover.push_back(f);
        }
        for (const int f : mover) InsertaOrdenada(f);
    }
    return k;
}

// Records the start, claims the processors and removes the task from the pending and ready sets.
// Successors may become free at once, while this task still runs, and their earliest start is what
// holds them back. The finish time is not set here, so the priorities must be worked out before
// the clock advances.
void CAlgoritmoComunicaciones::Estado::Comienza(int t, int cpu, int tapi, int cpu2, int tapi2) {
    esperaTiempo_ = -1;
    for (int e = t < n0_ ? inicioPred_[U(t)] : 0; t < n0_ && e < inicioPred_[U(t) + 1]; ++e) {
        const int j = origenArista_[U(e)];
        if (j != t && pend_[U(j)] == 1) Rompe();
    }
    const int k = reg_(t, 0);
    reg_(t, k) = alg_.tiempo;
    // The four columns ending at k hold the processors of this execution: 1 to 4 for the first, 5
    // to 8 after one interruption.
    regProc_(t, k - 3) = cpu2;
    regProc_(t, k - 2) = tapi2;
    regProc_(t, k - 1) = cpu;
    regProc_(t, k) = tapi;
    const int procesadores[4] = {cpu, tapi, cpu2, tapi2};
    for (int c = 0; c < 4; ++c) {
        if (procesadores[c] < 0) continue;
        alg_.tareaProcesador(procesadores[c], 0) = t;
        EscribeTabla(t, c, procesadores[c] + 2);
    }
    FijaPendiente(t, 0);
    FijaPreparada(t, 0);
}

void CAlgoritmoComunicaciones::Estado::Espera(int t) {
    alg_.Retrasa(t, EsperaAhora());
    EscribeTabla(t, 0, 1);
    EscribeTabla(t, 1, 1);
}

// The result is cached for the present time and assignment of processors, since many tasks may
// wait at one instant. Comienza and Desaloja drop it, because they change what is running without
// moving the clock.
int CAlgoritmoComunicaciones::Estado::EsperaAhora() {
    // The time until the first running task ends (none running: no wait).
    if (alg_.tiempo != esperaTiempo_ || esperaTareas_ != alg_.tareaProcesador.datos) {
        int espera = -1;
        for (int k = 0; k < alg_.limiteCPU + alg_.limiteTAPI; ++k) {
            const int x = alg_.tareaProcesador(k, 0);
            if (x == -1) continue;
            const int queda = TiempoRestante(x);
            if (espera == -1 || queda < espera) espera = queda;
        }
        espera_ = std::max(espera, 0);
        esperaTiempo_ = alg_.tiempo;
        esperaTareas_ = alg_.tareaProcesador.datos;
    }
    return espera_;
}

bool CAlgoritmoComunicaciones::Estado::EsperanTodas(int n) {
    // A subclass that sees every choice may choose or place otherwise.
    if (veCadaEleccion_) return false;
    // With 5 ready tasks and 3 choices left, the single steps would make only 3 wait, so the
    // shortcut would give a different result.
    if (n < static_cast<int>(listas_.size())) return false;
    bool cpu = false;
    bool tapi = false;
    for (int k = 0; k < alg_.limiteCPU + alg_.limiteTAPI; ++k) {
        if (alg_.tareaProcesador.datos[U(k)] != -1) continue;
        (alg_.EsCPU(k) ? cpu : tapi) = true;
    }
    // A CPU task takes any free CPU, a TAPI task any free TAPI, a CPU/TAPI
    // one both of its kinds (perhaps only some of them).
    if ((cpu && preparadasTipo_[0] > 0) || (tapi && preparadasTipo_[2] > 0) ||
        (cpu && tapi && preparadasTipo_[1] > 0)) {
        return false;
    }
    // No ready task finds its processors: each of the n choices left takes a
    // ready task and makes it wait for the first running task to end,
    // without starting one or changing what the others wait; so every ready
    // task waits, in any order. What Espera, Retrasa and FijaPreparada of
    // this class do for each, in one pass.
    const int espera = EsperaAhora();
    const bool ordenadas = epocaOrdenadas_ == epoca_;
    // The list is emptied after the loop: calling FijaPreparada here would remove elements from
    // listas_ while it is being traversed.
    for (const int t : listas_) {
        ret_[U(t)] += espera;
        MarcaTiempo(t);
        prep_[U(t)] = 0;
        posLista_[U(t)] = -1;
        if (ordenadas) QuitaOrdenada(t);
        EscribeTabla(t, 0, 1);
        EscribeTabla(t, 1, 1);
    }
    listas_.clear();
    std::fill(std::begin(preparadasTipo_), std::end(preparadasTipo_), 0);
    return true;
}

// Keeps libres_ equal to the pending tasks without pending predecessors by updating counters
// instead of scanning the graph. The early return matters: setting the same value twice would
// count the change twice in every successor. Edges replaced by a communication no longer count.
void CAlgoritmoComunicaciones::Estado::FijaPendiente(int t, int v) {
    if (pend_[U(t)] == v) return;
    pend_[U(t)] = v;
    if (t >= n0_) return;
    if (v == 0) QuitaLibre(t);
    // The successors in matriz count their pending predecessors.
    for (int e = inicioSuc_[U(t)]; e < inicioSuc_[U(t) + 1]; ++e) {
        const auto a = U(sucArista_[U(e)]);
        if (quitada_[a] != 0) continue;
        const int s = destinoArista_[a];
        if (v == 0) {
            if (--pendPred_[U(s)] == 0) {
                if (pend_[U(s)] == 1) PonLibre(s);
                RevisaSalida(s);
            }
        } else if (pendPred_[U(s)]++ == 0) {
            QuitaLibre(s);
            RevisaSalida(s);
        }
    }
    if (v != 0 && pendPred_[U(t)] == 0) PonLibre(t);
    RevisaSalida(t);
}

void CAlgoritmoComunicaciones::Estado::FijaPreparada(int t, int v) {
    if (prep_[U(t)] == v) return;
    prep_[U(t)] = v;
    if (t >= n0_) return;
    if (v != 0) {
        posLista_[U(t)] = static_cast<int>(listas_.size());
        listas_.push_back(t);
        ++preparadasTipo_[tipo_[U(t)]];
    } else if (posLista_[U(t)] != -1) {
        --preparadasTipo_[tipo_[U(t)]];
        // Removal in constant time moves the last element into the gap: taking 4 out of {4, 7, 9}
        // leaves {9, 7}. If t is itself the last element, the final assignment of -1 still has to
        // win, so it comes at the end.
        const int k = posLista_[U(t)];
        const int ultima = listas_.back();
        listas_[U(k)] = ultima;
        posLista_[U(ultima)] = k;
        listas_.pop_back();
        posLista_[U(t)] = -1;
    }
    if (epocaOrdenadas_ == epoca_) {
        if (v != 0) {
            InsertaOrdenada(t);
        } else {
            QuitaOrdenada(t);
        }
    }
    if (v != 0) {
        tocadas_.push_back(t);
        ++cambiosGrupo_;
    }
}

void CAlgoritmoComunicaciones::Estado::PonLibre(int t) {
    if (posLibre_[U(t)] != -1) return;
    // Looks at all incoming edges, including the replaced ones that pendPred_ leaves out, so it
    // checks more than the counter does.
    for (int e = inicioPred_[U(t)]; e < inicioPred_[U(t) + 1]; ++e) {
        const int j = origenArista_[U(e)];
        if (j != t && pend_[U(j)] == 1) Rompe();
    }
    posLibre_[U(t)] = static_cast<int>(libres_.size());
    libres_.push_back(t);
}

void CAlgoritmoComunicaciones::Estado::QuitaLibre(int t) {
    const int k = posLibre_[U(t)];
    if (k == -1) return;
    const int ultima = libres_.back();
    libres_[U(k)] = ultima;
    posLibre_[U(ultima)] = k;
    libres_.pop_back();
    posLibre_[U(t)] = -1;
}

// Only the first CPU and TAPI columns matter to successors, so entries for second processors and
// for communication tasks end here after the write.
void CAlgoritmoComunicaciones::Estado::CambiaTabla(std::int32_t& x, int t, int c, int v) {
    x = v;
    // A CPU/TAPI successor runs where its first predecessors ran.
    if (c > 1 || t < 0 || t >= n0_) return;
    for (int e = inicioSuc_[U(t)]; e < inicioSuc_[U(t) + 1]; ++e) {
        const int s = destinoArista_[U(sucArista_[U(e)])];
        if (tipo_[U(s)] == 1) Toca(s);
    }
}
