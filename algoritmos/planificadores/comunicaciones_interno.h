#pragma once

// The private state of CAlgoritmoComunicaciones and the functions that work
// on it (not installed). The class's steps forward to those of Estado; inside
// Estado, a step that a subclass may replace is called through alg_, so that
// it stays virtual.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "algoritmos/planificadores/comunicaciones.h"
#include "grafo/matriz.h"

namespace comunicaciones {

// A matrix that takes, under the same accesses, the size a TMatrizInt
// takes (an access beyond it grows it; reads through Valor do not), kept
// by rows with room to spare: a new row or column does not copy the
// whole matrix each time.
class Filas {
  public:
    void Crear(int a, int b);
    void Copia(const TMatrizInt& m);
    std::int32_t& operator()(int i, int j) {
        if (i >= 0 && j >= 0 && i < dimX_ && j < dimY_) return d_[U(i) * ancho_ + U(j)];
        return Fuera(i, j);
    }
    std::int32_t Valor(int i, int j) const {
        if (i < 0 || j < 0 || i >= dimX_ || j >= dimY_) return 0;
        return d_[U(i) * ancho_ + U(j)];
    }
    // Row i, inside the size.
    std::int32_t* Fila(int i) { return &d_[static_cast<std::size_t>(i) * ancho_]; }
    void Publica(TMatrizInt& m) const;

  private:
    void Crece(int a, int b);
    std::int32_t& Fuera(int i, int j);
    static std::size_t U(int i) { return static_cast<std::size_t>(i); }
    std::vector<std::int32_t> d_;
    std::size_t ancho_ = 1;
    int dimX_ = 0;
    int dimY_ = 0;
    std::int32_t fuera_ = 0;
};

// The graph as the run reads it, made at its start, and the communications
// the run adds to it.
struct GrafoEjecucion {
    // The graph's tasks in a topological order (the numbering when every
    // edge runs from a lower to a higher number), then the communication
    // tasks in their order; the place of each task in it.
    std::vector<int> orden_;
    std::vector<int> posicion_;
    // Cost of the first edge to each direct successor, per task of the graph.
    std::vector<std::vector<std::pair<int, int>>> costes_;

    // The graph's edges by destination (predecessors in increasing order) and
    // by origin; per edge whether a communication replaced it in matriz, the
    // processor where its origin ended (procesadorPredecesor) and its cost.
    std::vector<int> inicioPred_, origenArista_, destinoArista_, inicioSuc_, sucArista_;
    std::vector<char> quitada_;
    std::vector<int> procArista_, costeArista_;
    std::vector<char> salida_;  // no successor: a candidate
    std::vector<char> bueno_;   // its ancestors all come before it in orden_
    const std::uint64_t* filasDesc_ = nullptr;
    std::vector<std::uint64_t> descPropias_;  // the closure bits, with a cycle
    std::vector<std::uint64_t> mascaraSalida_, mascaraOrigen_;
    // The words of each task's closure row between which its bits lie; the
    // closure by rows of ancestors.
    std::vector<int> primeraPalabra_, finPalabra_;
    std::vector<std::uint64_t> ancestros_;
    // By place in orden_: the successors, as tasks and places (self-loops left out).
    std::vector<int> inicioOrdenSuc_, ordenSuc_, ordenSucPos_;
    // The exit tasks.
    std::vector<int> salidas0_;

    // Communication c is task n0_ + c, from comOrigen_[c] to comDestino_[c].
    std::vector<int> comOrigen_, comDestino_;
    std::vector<std::vector<int>> comDesde_;  // by origin, in order
    std::vector<std::vector<int>> comHacia_;  // tasks, by destination, in order
};

// The state of a run, by task (the graph's, then the communications); the
// public members get it at the end of the run.
struct TareasEjecucion {
    bool enCurso_ = false;
    int n0_ = 0;
    std::vector<int> fin_, dur_, ini_, pend_, prep_, ret_, adi_, tipo_, intr_;
    std::vector<char> interr_;
    std::vector<int> interrMarcadas_;
    int filasFin_ = 0;
    int filasIni_ = 0;
    int filasInterr_ = 0;
    Filas reg_, regProc_, coste_, tab_;
    // One write of procesadorPredecesor: the descendants (below `hasta`
    // tasks) of a task that ended on `procesador`, or one entry (tarea, de).
    struct EventoPredecesor {
        int tarea;
        int procesador;
        int hasta;  // -1: the single entry (tarea, de)
        int de;
    };
    int filasPred_ = 0;
    int columnasPred_ = 0;
    std::vector<EventoPredecesor> eventosPred_;

    // Pending predecessors in matriz; the pending tasks with none; the ready
    // tasks.
    std::vector<int> pendPred_, libres_, posLibre_, listas_, posLista_;
    int preparadasTipo_[3] = {};  // ready tasks by type (CPU, CPU/TAPI, TAPI)

    // The wait of a task that finds no processor, for the tasks running at
    // esperaTiempo_ (esperaTareas_).
    DatosMatriz esperaTareas_;
    int esperaTiempo_ = -1;
    int espera_ = 0;
};

// What the priorities of an acyclic graph keep from one working out to the
// next.
struct Prioridades {
    std::vector<int> maximo_;   // largest finTemprano of a task and its ancestors
    std::vector<int> entrada_;  // largest maximo_ over a task's predecessors
    // Bits by place in orden_ (by communication for sucioCom_): priorities
    // to work out again; tasks whose start alone changes.
    std::vector<std::uint64_t> sucioFin_, sucioCom_;
    std::vector<int> sucioInicio_;
};

// The candidates of the choice: the exit tasks and communications that lie
// below a ready task, ordered by finish.
struct Candidatos {
    // The candidates of the highest order, the first first, valid for
    // epocaPrimeras_.
    std::vector<int> primeras_;
    std::vector<char> enPrimeras_;
    int epocaPrimeras_ = -1;
    std::int64_t umbral_ = INT64_MIN;
    bool rota_ = false;
    // The candidates while the priorities stay (epoca_): per graph task, and
    // the communications made since.
    int epoca_ = 0;
    std::vector<int> mejor_, epocaMejor_, comEpoca_;
    // The ready tasks that look for their candidate among primeras_.
    std::vector<int> porBuscar_;
};

// The ready tasks in the order the choice takes them.
struct OrdenEleccion {
    // The ready tasks by their candidate (grupo_), the best candidate's
    // last, the lowest number last among those of one candidate, valid for
    // epocaOrdenadas_; an entry counts while its stamp is the task's.
    struct Preparada {
        std::int64_t clave;
        int tarea;
        int sello;
        bool operator<(const Preparada& o) const {
            return clave != o.clave ? clave < o.clave : tarea > o.tarea;
        }
    };
    int epocaOrdenadas_ = -1;
    std::vector<Preparada> ordenadas_;
    std::vector<int> grupo_, sello_;
    // The tasks of the first candidate in the order they are chosen, kept
    // while nothing they are chosen by changes: the busy processors, the
    // ordering, the tasks' costs, the ready tasks and the communications
    // (cambiosGrupo_ counts the last three).
    // The order is worked out only after a scan that left the processors,
    // the ordering and the candidate as the scan before it found them (a
    // wait, not a start): after a start the costs of the next choice differ.
    struct Miembro {
        Preparada entrada;
        int dc;
        int dt;
        int lugar;  // in the scan, for sorts that keep it on ties
    };
    struct OrdenGrupo {
        bool vale = false;
        std::int64_t clave = 0;
        int versionProc = 0;
        int epoca = 0;
        long cambios = 0;
        std::size_t siguiente = 0;
        // The scan before, as it found the choice.
        std::int64_t claveVista = 0;
        int versionProcVista = -1;
        int epocaVista = -1;
        std::vector<Preparada> tareas;
        std::vector<Miembro> miembros;
    };
    OrdenGrupo ordenGrupo_;
    std::vector<Miembro> tramo_;
    std::vector<std::pair<std::size_t, std::size_t>> tramos_;
    long cambiosGrupo_ = 0;
};

// The busy processors and the costs of the ready tasks as the choice sees
// them.
struct CostesEleccion {
    std::vector<char> ocupado_;
    int libresCPU_ = 0;
    int libresTAPI_ = 0;
    bool todosOcupados_ = false;
    // The tasks on the processors when ocupado_ was last looked at.
    std::vector<std::int32_t> ocupadoTareas_;
    // Versions of the busy processors and of each task's costs; the tasks
    // touched or made ready since the lists of the exit tasks took them.
    int versionProc_ = 0;
    std::vector<int> versionTarea_, tocadas_;
    // The busy processors as bits (with more than 64, a new value per
    // change), and per task its smaller costs for such a value and version.
    std::uint64_t patron_ = 0;
    struct Menor {
        std::uint64_t patron;
        int version;
        int dc;
        int dt;
    };
    std::vector<Menor> menores_;
    // Per task its costs as if every processor were free, for the version,
    // and the largest of them.
    std::vector<int> filaLibre_, versionFila_, maximoLibre_;
    std::vector<int> costeF_;
};

// The ready exit tasks, chosen when no ready task lies above a candidate.
struct SalidasEleccion {
    // Larger costs of the ready exit tasks, valid while neither the busy
    // processors (versionProc_) nor the task's costs (versionTarea_) change.
    struct Salida {
        int valor;
        int tarea;
        int versionProc;
        int versionTarea;
        bool operator<(const Salida& o) const {
            return valor != o.valor ? valor < o.valor : tarea < o.tarea;
        }
    };
    std::vector<Salida> salidas_;
    int versionSalidas_ = -1;
    // For MejorSalidaLlena, since the ready list of cicloLleno_ and the
    // touched tasks filed since: a bit per ready exit task with no cost
    // above kImposible (some may no longer be ready), no bit above word
    // palabraLlena_; the others with the version of their costs (the last
    // filed in altaVersion_), and the best of them while neither the busy
    // processors nor that list change. Each of the two lists of the exit
    // tasks that takes the touched tasks makes the other start again.
    std::vector<std::uint64_t> llenas_;
    std::size_t palabraLlena_ = 0;
    std::vector<std::pair<int, int>> altas_;
    std::vector<int> altaVersion_;
    long ciclo_ = 0;
    long cicloLleno_ = -1;
    long cambiosAltas_ = 0;
    struct MejorAlta {
        int tarea = -1;
        int valor = 0;
        int versionProc = -1;
        long cambios = -1;
    };
    MejorAlta mejorAlta_;
};

}  // namespace comunicaciones

// The state of the run of one algorithm, by concern, and what works on it.
struct CAlgoritmoComunicaciones::Estado : comunicaciones::GrafoEjecucion,
                                          comunicaciones::TareasEjecucion,
                                          comunicaciones::Prioridades,
                                          comunicaciones::Candidatos,
                                          comunicaciones::OrdenEleccion,
                                          comunicaciones::CostesEleccion,
                                          comunicaciones::SalidasEleccion {
    explicit Estado(CAlgoritmoComunicaciones& a) : alg_(a) {}

    CAlgoritmoComunicaciones& alg_;
    // matriz and cierre wait to be made from this state.
    bool matricesPorHacer_ = false;
    // The run sees every choice (VeCadaEleccion), read at its start.
    bool veCadaEleccion_ = false;

    static constexpr int kInfinito = 2147483647;
    // Costs per processor are held below this: penalties of 100000 add up.
    static constexpr int kCosteTope = 1 << 30;
    // No version of a task's costs.
    static constexpr int kSinVersion = -2147483647 - 1;
    // No candidate, in the order of the candidates.
    static constexpr std::int64_t kNinguna = INT64_MIN;
    // The highest candidates kept.
    static constexpr std::size_t kPrimeras = 32;
    // Below so many words of closure bits a task's candidate is read from them.
    static constexpr int kPocasPalabras = 16;
    static std::size_t U(int i) { return static_cast<std::size_t>(i); }

    // The steps of the class and the helpers it gives its subclasses
    // (comunicaciones.cpp); their doc is the class's.
    void Retrasa(int tarea, int tiempo);
    void AvanzaReloj(int objetivo);
    int Desaloja(int procesador);
    int PreparaCiclo();
    void Coloca(int* n, int tarea, int cpu, int tapi, int cpu2, int tapi2);
    void ColocaCPUTAPI(int* n, int tarea, int cpu, int tapi);
    void ColocaCPU(int* n, int tarea, int cpu, int interrumpible);
    void ColocaTAPI(int* n, int tarea, int tapi, int interrumpible);
    void ColocaDosCPU(int* n, int tarea, int cpu, int cpu2);
    void ColocaDosTAPI(int* n, int tarea, int tapi, int tapi2);
    int CosteArista(int a, int b) const;
    int TiempoRestante(int tarea);
    void Suma(int tarea, int p, int v);
    void Comienza(int tarea, int cpu, int tapi, int cpu2, int tapi2);
    int NuevaComunicacion(int origen, int tarea, int coste);
    void ColocaUno(int* n, int tarea, int p, bool enCPU);
    void Espera(int tarea);
    int EsperaAhora();
    bool EsperanTodas(int n);

    void FijaPendiente(int t, int v);
    void FijaPreparada(int t, int v);
    void PonLibre(int t);
    void QuitaLibre(int t);
    // t has ended on processor i.
    void Termina(int t, int i);
    // The costs of task t have changed.
    void Toca(int t) {
        ++cambiosGrupo_;
        if (t < 0 || t >= n0_) return;
        ++versionTarea_[U(t)];
        tocadas_.push_back(t);
    }
    void EscribeTabla(int t, int c, int v) {
        std::int32_t& x = tab_(t, c);
        if (x != v) CambiaTabla(x, t, c, v);
    }
    // x, the element (t, c) of the table, := v, which differs.
    void CambiaTabla(std::int32_t& x, int t, int c, int v);

    // The start of a run (comunicaciones_inicio.cpp).
    void Inicializa();
    // The graph's tasks in a topological order (the numbering when every
    // edge runs from a lower to a higher number), then the communication
    // tasks in their order.
    void OrdenaTareas();
    // Adjacency, closure bits, exit tasks and free tasks of the graph.
    void PreparaGrafo();
    bool Antes(int a, int b) const { return posicion_[U(a)] < posicion_[U(b)]; }
    // Whether j descends from f among the graph's tasks (its closure).
    bool Desciende0(int f, int j) const {
        const auto uj = U(j);
        return ((filasDesc_[U(f) * alg_.palabras_ + uj / 64] >> (uj % 64)) & 1u) != 0;
    }
    // Whether the graph's task f is an ancestor of task e in cierre.
    bool Ancestro(int f, int e) const {
        if (e < n0_) return Desciende0(f, e);
        const int o = comOrigen_[U(e - n0_)];
        return f == o || Desciende0(f, o);
    }

    // The priorities and the candidates they order
    // (comunicaciones_prioridades.cpp).
    void CalculaPrioridades();
    // CalculaPrioridades of an acyclic graph: again (in order) for the tasks
    // marked in sucioFin_ and sucioCom_, and those below them whose finish changes.
    void PrioridadesAciclico();
    // The time of the task changed: its priority is to be worked out again.
    void MarcaTiempo(int t) {
        if (t < 0) return;
        if (t < n0_) {
            const auto q = U(posicion_[U(t)]);
            sucioFin_[q / 64] |= std::uint64_t{1} << (q % 64);
            return;
        }
        const auto c = U(t - n0_);
        if (sucioCom_.size() <= c / 64) sucioCom_.resize(c / 64 + 1, 0);
        sucioCom_[c / 64] |= std::uint64_t{1} << (c % 64);
    }
    // e comes before b among the candidates of EligeTareaYProcesadores.
    bool Supera(int e, int b) const {
        return fin_[U(e)] > fin_[U(b)] || (fin_[U(e)] == fin_[U(b)] && e < b);
    }
    // The order of a candidate as one number: finish, then lower number.
    std::int64_t Clave(int e) const {
        return std::int64_t{fin_[U(e)]} * (std::int64_t{1} << 32) + (std::int64_t{0xFFFFFFFF} - e);
    }
    // The candidates that may lie below a ready task, of the highest order:
    // primeras_, every other such candidate being of an order below umbral_.
    void CalculaPrimeras();
    // The order of candidate e went up (it never goes down in an acyclic
    // graph: no time decreases), or e may now lie below a ready task.
    void ConsideraPrimera(int e);
    void QuitaPrimera(int e);
    // Whether e may lie below a ready task: a communication, or an exit
    // task that waits for a pending predecessor (a task that has started or
    // is free has no pending ancestor, see Rompe).
    bool Elegible(int e) const {
        if (e >= n0_) return true;
        if (salida_[U(e)] == 0) return false;
        return rota_ || !alg_.aciclico_ || (pend_[U(e)] == 1 && pendPred_[U(e)] > 0);
    }
    void RevisaSalida(int e) {
        if (!alg_.aciclico_ || epocaPrimeras_ == -1 || e >= n0_ || salida_[U(e)] == 0) return;
        // A change of order is seen where the order changes.
        if (!Elegible(e)) {
            QuitaPrimera(e);
        } else if (enPrimeras_[U(e)] == 0) {
            ConsideraPrimera(e);
        }
    }
    // A task that has started or is free has a pending ancestor (a step
    // was replaced): every candidate may lie below a ready task from now on.
    void Rompe() {
        if (rota_) return;
        rota_ = true;
        epocaPrimeras_ = -1;
    }

    // The choice (comunicaciones_eleccion.cpp).
    void EligeTareaYProcesadores(int* tarea, int* cpu, int* tapi, int* cpu2, int* tapi2);
    // The first candidate, among the exit tasks and communications, that
    // descends from the graph's task f (-1 none), read from the closure bits.
    int MejorDescendiente(int f);
    // That candidate for f while the priorities stay (communications made
    // since they were worked out included).
    int Grupo(int f);
    // The ready tasks by their candidate (`ordenadas_`), from the ready list.
    void OrdenaPreparadas();
    void InsertaOrdenada(int f);
    void QuitaOrdenada(int f) { ++sello_[U(f)]; }
    // After a scan of the first candidate's tasks (ordenGrupo_.miembros):
    // the order they are chosen in, as far as it can be told.
    void OrdenaGrupo(std::int64_t clave);
    // The costs of the ready task f on every processor, as the choice sees them.
    void CostesDe(int f, std::vector<int>& c);
    // Those costs as if every processor were free (kept while the task's stay).
    const int* FilaLibre(int f);
    // The smaller cost of f on each kind (100000 none), and the larger of the two.
    void Menores(int f, int* dc, int* dt);
    // Which processors are busy; a change makes every cost out of date.
    void MiraProcesadores();
    // The ready exit task of the highest larger cost (the last on ties), -1 none.
    int MejorSalida();
    // The same while a kind has no free processor. Its smaller cost is then
    // kImposible for every task, and so the larger one of a task with no
    // cost above that, whichever processors are busy: the last of those
    // wins unless a ready exit task with a higher cost is there.
    int MejorSalidaLlena();
    // Files a ready exit task there.
    void AnotaSalida(int f);

    // What the run leaves (comunicaciones_publicacion.cpp).
    void ConstruyeIntervalos();
    // The public members from the state of the run.
    void Publica();
    void PublicaPredecesores();
    // matriz and cierre with the communications of the run, left to be
    // made from its state when read (MatrizConComunicaciones,
    // CierreConComunicaciones); HazMatrices makes them before that state
    // changes.
    void PublicaMatrices();
    bool UnosDiferidos(std::vector<std::pair<int, int>>& unos) const;
    void HazMatrices() {
        if (!matricesPorHacer_) return;
        matricesPorHacer_ = false;
        alg_.matriz.get();
        alg_.cierre.get();
    }
    std::unique_ptr<TMatrizBool> MatrizConComunicaciones(int n) const;
    std::unique_ptr<TMatrizInt> CierreConComunicaciones(int n) const;
};
