#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "algoritmos/base/algoritmo.h"
#include "algoritmos/base/fila_bits.h"
#include "algoritmos/base/procesador.h"
#include "grafo/grafo.h"
#include "grafo/matriz.h"
#include "plataforma/archive.h"
#include "plataforma/objeto.h"

// Critical-path time scheduler ("Cordalio (tmax)" / "Cordalio (tmin)"). Every
// task runs on the processors the distribution table gives it (1-based CPU in
// column 0, TAPI in column 1, 0 or less: that kind is not used). Time is
// simulated: at each decision instant one ready task is picked by its
// critical-path priority and started, made to wait, or allowed to interrupt
// the interruptible task holding its processor. Base of the space-time family,
// which reuses its members and its virtual steps.
//
// The forward and backward passes of the priorities go through the tasks in a
// topological order: the numbering itself when every edge runs from a lower
// to a higher number (as TGrafo::Renumera leaves it), else the order that
// keeps the lowest number first among the tasks free to come next.
// Its literal steps: tests/algoritmos/referencia/algoritmo1.cpp.
class CAlgoritmo1 : public CAlgoritmo {
    PLAT_DECLARE_SERIAL(CAlgoritmo1)

  public:
    // tmax non-zero: durations are the tasks' tmax, else their tmin.
    explicit CAlgoritmo1(int tmax = 1, TGrafo* g = nullptr);
    ~CAlgoritmo1() override;

    // The record of CAlgoritmo.
    void Serialize(plat::Archive& ar) override;
    // 1 with a schedule; 0 without a distribution table, or (after a message)
    // when the table does not fit the graph and the processors.
    int Ejecuta() override;

    // Restarts the simulation: clock 0, matrices, durations, priorities.
    virtual void Inicializa();
    // Moves the clock to the earliest start of `tarea` (-1: until every
    // processor is idle), closing the intervals of the tasks that end first.
    virtual void AvanzaTiempo(int tarea);
    // Delays `tarea` by `espera` and takes it out of the ready set.
    virtual void Retrasa(int tarea, int espera);
    // The ready task with the highest critical-path priority.
    virtual int EligeTarea();
    // Lets `tarea` interrupt the task on CPU / TAPI `procesador` (0-based);
    // 1 when it was interrupted.
    virtual int InterrumpeCPU(int tarea, int procesador);
    virtual int InterrumpeTAPI(int tarea, int procesador);
    // Interrupts the task running on procesadores[procesador] (its one
    // interval there), or makes `tarea` wait when that task started just now.
    virtual int Interrumpe(int tarea, CProcesador* procesadores, int procesador);
    // Earliest finish and start of every task and its remaining chains.
    virtual void CalculaPrioridades();

    int tiempoMaximo = 1;
    TMatrizInt finTemprano;       // N x 1
    TMatrizInt duracionRestante;  // N x 1
    TMatrizInt inicioTemprano;    // N x 1
    TMatrizInt cola;              // N x 2: CPU and TAPI work from the task to the end
    TMatrizInt colaSucesores;     // N x 2: the part of `cola` due to the successors
    TMatrizInt pendiente;         // N x 1
    TMatrizInt preparada;         // N x 1
    TMatrizInt retraso;           // N x 1
    TMatrizInt adicional;         // N x 1, always 0 here

    // Sets preparada(tarea) to 1. Every step that makes a task ready again
    // goes through it, so that EligeTarea need not look at every task.
    void MarcaPreparada(int tarea);

  protected:
    // Column c of m as an array of at least n rows; a matrix left smaller by
    // a host grows with zeros first, which is what its elements read beyond.
    static std::int32_t* Columna(TMatrizInt& m, int c, int n);

    // Topological order of the tasks (tasks on a cycle last, by number) and
    // each task's place in it; the space-time family walks it too.
    void OrdenaTareas();
    bool Antes(int a, int b) const;

    // Whether the task's record lets it be interrupted (any non-zero flag),
    // as read by Inicializa.
    int Interrumpible(int tarea) const { return interrumpibles_[static_cast<std::size_t>(tarea)]; }
    std::vector<char> interrumpibles_;

    int EntradaCPU(int tarea) const { return (*tabla)(tarea, 0); }
    int EntradaTAPI(int tarea) const { return (*tabla)(tarea, 1); }
    // Ready set of a decision instant: the pending tasks whose direct
    // predecessors have all started, kept when their earliest start is the
    // smallest among them. Their number.
    int Preparadas();

    std::vector<int> orden_;
    std::vector<int> posicion_;

    // The tasks that may be ready, in increasing order: every task with
    // preparada 1 is in it (some in it may no longer be). Set again by a step
    // that fills preparada from scratch: emptied first, then each task that
    // becomes ready appended in increasing order.
    std::vector<int> listas_;
    // The entries of listas_ still ready, the others dropped.
    const std::vector<int>& Listas();
    // Empties listas_ before preparada is filled again.
    void VaciaListas();
    // Those left ready at the end of a decision instant.
    std::vector<int> sobrantes_;
    // `libres` := the pending tasks whose direct predecessors have all
    // started, in increasing order. Without a cycle, from the changes of
    // pendiente since the last call: each task keeps how many of its
    // predecessors are pending.
    void Libres(std::vector<int>& libres);

    // What a forward pass leaves for the next one over the same target:
    // each task's own time, finish and the largest finish of it and its
    // ancestors, for the order `orden` of the tasks.
    struct EstadoPasada {
        std::vector<int> propio;
        std::vector<int> fin;
        std::vector<int> maximos;
        std::vector<int> entradas;  // the largest of maximos over each task's predecessors
        FilaBits pendientes;        // bit per place in orden_
        unsigned orden = 0;
    };

    // The forward pass over orden_: fin(i) = propio(i) + the largest fin of
    // the tasks before i that reach it (0 without one). Without a cycle, from
    // the direct predecessors only: the largest over a task's ancestors is
    // that over its predecessors and their own ancestors. And then only the
    // tasks whose own time changed since the pass that left `estado`, and
    // those after them whose predecessors' largest finish changed, are
    // computed again: the others would get what they have. Whether `fin`
    // changed.
    template <class Propio>
    bool PasadaAdelante(TMatrizInt& fin, Propio propio, EstadoPasada& estado) {
        const int n = nTareas;
        if (!aciclico_) {
            const TMatrizInt& c = *cierre;
            for (const int i : orden_) {
                int d = 0;
                for (int j = 0; j < n; ++j) {
                    if (c(i, j) == 1 && Antes(j, i)) d = std::max(d, fin(j, 0));
                }
                fin(i, 0) = propio(i) + d;
            }
            estado.orden = 0;
            return true;
        }
        const auto un = static_cast<std::size_t>(n);
        const Plana previasPlana = Previas();
        const int* inicio = previasPlana.inicio;
        const int* previas = previasPlana.datos;
        auto entrada = [&](int i) {
            int d = 0;
            for (int k = inicio[i]; k < inicio[i + 1]; ++k)
                d = std::max(d, estado.maximos[static_cast<std::size_t>(previas[k])]);
            return d;
        };
        if (estado.orden != ordenVersion_ || estado.propio.size() != un) {
            estado.propio.resize(un);
            estado.fin.resize(un);
            estado.maximos.assign(un, 0);
            estado.entradas.assign(un, 0);
            for (const int i : orden_) {
                const auto ui = static_cast<std::size_t>(i);
                const int d = entrada(i);
                estado.entradas[ui] = d;
                estado.propio[ui] = propio(i);
                estado.fin[ui] = estado.propio[ui] + d;
                estado.maximos[ui] = std::max(estado.fin[ui], d);
            }
            estado.orden = ordenVersion_;
        } else {
            FilaBits& marcas = estado.pendientes;
            marcas.Crea(un);
            auto marca = [&marcas, this](int i) {
                marcas.Pon(static_cast<std::size_t>(posicion_[static_cast<std::size_t>(i)]));
            };
            // By blocks of 64 tasks: a block where no task's own time changed
            // is passed over after one comparison of each.
            const int* antes = estado.propio.data();
            for (int desdeBloque = 0; desdeBloque < n; desdeBloque += 64) {
                const int hasta = std::min(n, desdeBloque + 64);
                // As integers, without a branch: the compiler does several at once.
                int distinto = 0;
                for (int i = desdeBloque; i < hasta; ++i) distinto |= propio(i) ^ antes[i];
                if (distinto == 0) continue;
                for (int i = desdeBloque; i < hasta; ++i) {
                    const int p = propio(i);
                    if (p == estado.propio[static_cast<std::size_t>(i)]) continue;
                    estado.propio[static_cast<std::size_t>(i)] = p;
                    marca(i);
                }
            }
            const Plana siguientesPlana = Siguientes();
            const int* desde = siguientesPlana.inicio;
            const int* siguientes = siguientesPlana.datos;
            int* const entradas = estado.entradas.data();
            int* const maximos = estado.maximos.data();
            // A successor comes later in the order: marked at a later place,
            // it is still to be visited. The largest over a task's
            // predecessors follows each change of theirs: up, it is the new
            // value when higher; down from it, it is looked for again.
            marcas.SacaCada([&](std::size_t p) {
                const int i = orden_[p];
                const int d = entradas[i];
                const int f = estado.propio[static_cast<std::size_t>(i)] + d;
                estado.fin[static_cast<std::size_t>(i)] = f;
                const int m = std::max(f, d);
                const int antiguo = maximos[i];
                if (m == antiguo) return;
                maximos[i] = m;
                for (int k = desde[i]; k < desde[i + 1]; ++k) {
                    const int s = siguientes[k];
                    int& e = entradas[s];
                    if (m > antiguo) {
                        if (m <= e) continue;
                        e = m;
                    } else {
                        if (e != antiguo) continue;
                        const int nueva = entrada(s);
                        if (nueva == e) continue;
                        e = nueva;
                    }
                    marca(s);
                }
            });
        }
        if (fin.DimX() < n || fin.DimY() < 1)
            fin.Redim(std::max(fin.DimX(), n), std::max(fin.DimY(), 1));
        if (std::equal(estado.fin.begin(), estado.fin.end(), fin.datos.begin())) return false;
        std::copy(estado.fin.begin(), estado.fin.end(), fin.datos.begin());
        return true;
    }

    // predecesores_ and sucesores_ of the first nTareas tasks laid out flat:
    // those of task i from datos[inicio[i]] to datos[inicio[i + 1]]. The
    // base's lists themselves; a copy only when a host left nTareas above the
    // tasks they hold, with an empty list for each task beyond them.
    struct Plana {
        const int* inicio;
        const int* datos;
    };
    Plana Previas() { return Vista(predecesores_, previasCopia_); }
    Plana Siguientes() { return Vista(sucesores_, siguientesCopia_); }

  private:
    struct CopiaPlana {
        std::vector<int> inicio;
        std::vector<int> datos;
    };
    CopiaPlana previasCopia_;
    CopiaPlana siguientesCopia_;
    Plana Vista(const ListasTareas& listas, CopiaPlana& copia) {
        if (listas.size() >= static_cast<std::size_t>(std::max(nTareas, 0)))
            return {listas.Inicios(), listas.Datos()};
        return Copia(listas, copia);
    }
    Plana Copia(const ListasTareas& listas, CopiaPlana& copia);
    // Siguientes() for the calls of SalidaMejor that one OrdenaRango makes.
    Plana salidas_{};
    // The pass of finTemprano.
    EstadoPasada pasadaFin_;
    // For Libres: pendiente as last seen (1 pending), the pending
    // predecessors of each task, and a bit per task that is pending with
    // none of them.
    std::vector<char> vistaPendiente_;
    std::vector<int> previasPendientes_;
    FilaBits libres_;
    std::vector<int> tocadas_;
    // Changes whenever orden_ is made again.
    unsigned ordenVersion_ = 1;
    // EligeTarea without a cycle: for each task, the exit task it reaches
    // that has the latest earliest finish (the first such by number), -1
    // none; valid while `salidaVersion_` is `version_`, the state of the
    // priorities, for the tasks from place `salidaDesde_` of orden_ on.
    // Found in one pass up from the exit tasks, as far as a task asked for.
    // The pass leaves out the tasks that no longer wait: a task asked for
    // waits, and so, but after an interruption, do the tasks below it. When
    // one left out is needed, the pass is made again for every task
    // (`salidaEntera_`).
    std::vector<int> salidaMejor_;
    unsigned salidaVersion_ = 0;
    std::size_t salidaDesde_ = 0;
    bool salidaEntera_ = false;
    // The pass from salidaDesde_ down to place `donde`; false when a task
    // left out is needed (the pass then stops).
    bool PasaSalidas(std::size_t donde, bool salta);
    // What each task offers the tasks above it: an exit task and its
    // earliest finish (see SalidaMejor).
    std::vector<std::uint64_t> ofertas_;
    // Changes whenever finTemprano or cola may have changed.
    unsigned version_ = 1;
    int SalidaMejor(int tarea);
    int EligeTareaSinCiclos();

    // While neither the priorities nor the set of ready tasks change but for
    // tasks leaving it, successive choices of EligeTarea follow one ranking
    // of the ready tasks that have time left and reach an exit task: by the
    // exit they reach (as SalidaMejor ranks them), then by their longer chain
    // (larger first), then by number. The choice is made among the first
    // ones still ready of equal exit and chain.
    struct Rango {
        std::uint64_t salida;  // the exit task and its earliest finish, as its offer
        std::uint64_t resto;   // the chain and the task number
        int cadena;            // the longer of the task's two chains
        int tarea;
    };
    std::vector<Rango> rango_;
    std::size_t rangoInicio_ = 0;  // entries before it are no longer ready
    // With none of them left, the ready exit tasks decide: the last by number
    // of the longest chain (ranked so: longer first, then higher number),
    // when that chain is not negative.
    std::vector<Rango> finales_;
    std::size_t finalesInicio_ = 0;
    unsigned rangoVersion_ = 0;
    unsigned rangoListas_ = 0;
    unsigned listasVersion_ = 1;  // changes whenever a task may become ready
    void OrdenaRango();

    // Time until the task running on `p` ends; 0 when `p` runs none.
    int TiempoRestante(const CProcesador& p) const;
    // Wait of a task left ready at the end of a decision instant.
    int EsperaSobrante(int tarea) const;
    // After `tarea` was interrupted on one processor of a CPU/TAPI pair,
    // closes its interval on the other one at the same instant.
    void TerminaPareja(int tarea, std::vector<CProcesador>& otros, int columna);
    // Whether the table and the times fit what the steps assume (read before
    // the run starts); shows why not.
    bool Admisible() const;
};
