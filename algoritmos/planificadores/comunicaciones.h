#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "algoritmos/base/algoritmo.h"
#include "grafo/grafo.h"
#include "grafo/matriz.h"

// Preemptive space-time scheduler that pays the communication cost of the
// edges ("Esp-Temp Comunicaciones (tmax)" / "(tmin)"), on the nCPU CPUs and
// nTAPI TAPIs it is given. A task placed on another processor than the one
// where a direct predecessor finished, over an edge of positive cost, is
// preceded by a communication task that occupies the sender's and the
// receiver's processors for that cost. Tasks and processors are chosen by a
// cost per processor: the work after the task, its remaining time and the
// communications it would pay there.
//
// Processors are numbered globally: CPUs 0 .. limiteCPU - 1, then the TAPIs.
// Communication tasks are appended after the graph's tasks (nTareas grows;
// matriz, cierre and tabla get rows for them). Distribution table: column 0
// CPU + 2, column 1 global TAPI + 2, columns 2 and 3 the second CPU / TAPI of
// a communication; 1 not chosen, -1 never. Reports the run-time class of
// CAlgoritmo and stores its record.
class CAlgoritmoComunicaciones : public CAlgoritmo {
  public:
    explicit CAlgoritmoComunicaciones(int tmax = 1, TGrafo* g = nullptr);
    ~CAlgoritmoComunicaciones() override;

    // 1 with a schedule; 0 without a distribution table, or (after a message)
    // when the table, the processors or the times do not fit.
    int Ejecuta() override;

    virtual void Inicializa();
    virtual void ConstruyeIntervalos();
    // The ready task to place and its processors (-1: none of that role).
    virtual void EligeTareaYProcesadores(int* tarea, int* cpu, int* tapi, int* cpu2, int* tapi2);
    virtual int PreparaCiclo();
    virtual void CalculaPrioridades();
    virtual void Retrasa(int tarea, int tiempo);
    virtual void AvanzaReloj(int objetivo);
    // Interrupts the task on the global processor; 0 when it started now.
    virtual int Desaloja(int procesador);
    virtual void Coloca(int* n, int tarea, int cpu, int tapi, int cpu2, int tapi2);
    virtual void ColocaCPUTAPI(int* n, int tarea, int cpu, int tapi);
    virtual void ColocaCPU(int* n, int tarea, int cpu, int interrumpible);
    virtual void ColocaTAPI(int* n, int tarea, int tapi, int interrumpible);
    virtual void ColocaDosCPU(int* n, int tarea, int cpu, int cpu2);
    virtual void ColocaDosTAPI(int* n, int tarea, int tapi, int tapi2);

    int limiteTAPI = 0;
    int limiteCPU = 0;
    TMatrizInt finTemprano;       // N x 1
    TMatrizInt duracionRestante;  // N x 1
    TMatrizInt inicioTemprano;    // N x 1
    TMatrizInt pendiente;         // N x 1
    TMatrizInt preparada;         // N x 1
    TMatrizInt tareaProcesador;   // P x 1: task on each processor, -1 none
    TMatrizInt retraso;           // N x 1
    TMatrizInt adicional;         // N x 1, always 0
    TMatrizInt
        registro;  // N x ...: next start column (4 at first), then per execution start, end...
    TMatrizInt
        registroProcesadores;  // N x ...: second CPU, second TAPI, CPU, TAPI of each execution
    TMatrizInt
        tipoTarea;  // N x 1: 0 CPU, 1 CPU/TAPI, 2 TAPI, 3 / 4 communication on two CPUs / TAPIs
    TMatrizInt interrumpibleTarea;    // N x 1
    TMatrizInt costeProcesador;       // N x P
    TMatrizInt procesadorPredecesor;  // N x 2N: where each predecessor finished
    TMatrizBool interrumpida;         // N x 1: interrupted in the present cycle
    int tiempoMaximo = 1;

  protected:
    static constexpr int kImposible = 100000;

    // Whether the table, the counts and the times fit what the run assumes;
    // shows why not.
    bool Admisible() const;
    // Cost of the first edge a -> b of the graph, 0 without one (or when it is
    // negative, or for a communication task).
    int CosteArista(int a, int b) const;
    // Time until the task running on the global processor p ends.
    int TiempoRestante(int tarea);
    bool EsCPU(int p) const { return p < limiteCPU; }
    // costeProcesador(tarea, p) += v, held far from the end of the range.
    void Suma(int tarea, int p, int v);
    // Starts `tarea` now on the processors given (-1: none), with the table
    // entries of those roles.
    void Comienza(int tarea, int cpu, int tapi, int cpu2, int tapi2);
    // A communication of `coste` from `origen` to `tarea`, as task nTareas.
    int NuevaComunicacion(int origen, int tarea, int coste);
    // ColocaCPU (`enCPU`) and ColocaTAPI: the communications the task needs
    // before it starts on `p`, or its start.
    void ColocaUno(int* n, int tarea, int p, bool enCPU);
    // The task finds no processor: it waits for the first running task to end.
    void Espera(int tarea);
    int EsperaAhora();
    // When no ready task can find its processors and n choices are left
    // (one per ready task at least), every ready task waits at once; false,
    // and nothing done, otherwise.
    bool EsperanTodas(int n);

  private:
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
        std::int32_t Valor(int i, int j) const;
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

    // One write of procesadorPredecesor: the descendants (below `hasta`
    // tasks) of a task that ended on `procesador`, or one entry (tarea, de).
    struct EventoPredecesor {
        int tarea;
        int procesador;
        int hasta;  // -1: the single entry (tarea, de)
        int de;
    };

    // The graph's tasks in a topological order (the numbering when every
    // edge runs from a lower to a higher number), then the communication
    // tasks in their order.
    void OrdenaTareas();
    bool Antes(int a, int b) const;

    // Adjacency, closure bits, exit tasks and free tasks of the graph.
    void PreparaGrafo();
    // Whether j descends from f among the graph's tasks (its closure).
    bool Desciende0(int f, int j) const {
        const auto uj = static_cast<std::size_t>(j);
        return ((filasDesc_[static_cast<std::size_t>(f) * palabras_ + uj / 64] >> (uj % 64)) &
                1u) != 0;
    }
    // Whether the graph's task f is an ancestor of task e in cierre.
    bool Ancestro(int f, int e) const;
    // e comes before b among the candidates of EligeTareaYProcesadores.
    bool Supera(int e, int b) const;
    // The first candidate, among the exit tasks and communications, that
    // descends from the graph's task f (-1 none), read from the closure bits.
    int MejorDescendiente(int f);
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
    bool Elegible(int e) const;
    void RevisaSalida(int e);
    // A task that has started or is free has a pending ancestor (a step
    // was replaced): every candidate may lie below a ready task from now on.
    void Rompe();
    // CalculaPrioridades of an acyclic graph: again (in order) for the tasks
    // marked in sucioFin_ and sucioCom_, and those below them whose finish changes.
    void PrioridadesAciclico();
    // The time of the task changed: its priority is to be worked out again.
    void MarcaTiempo(int t);
    // The order of a candidate as one number: finish, then lower number.
    std::int64_t Clave(int e) const {
        return std::int64_t{fin_[static_cast<std::size_t>(e)]} * (std::int64_t{1} << 32) +
               (std::int64_t{0xFFFFFFFF} - e);
    }
    // That candidate for f while the priorities stay (communications made
    // since they were worked out included).
    int Grupo(int f);
    // The ready tasks by their candidate (`ordenadas_`), from the ready list.
    void OrdenaPreparadas();
    void InsertaOrdenada(int f);
    void QuitaOrdenada(int f);
    // The costs of the ready task f on every processor, as the choice sees them.
    void CostesDe(int f, std::vector<int>& c);
    // Those costs as if every processor were free (kept while the task's stay).
    const int* FilaLibre(int f);
    // The smaller cost of f on each kind (100000 none), and the larger of the two.
    void Menores(int f, int* dc, int* dt);
    // Which processors are busy; a change makes every cost out of date.
    void MiraProcesadores();
    // The costs of task t have changed.
    void Toca(int t);
    void EscribeTabla(int t, int c, int v) {
        std::int32_t& x = tab_(t, c);
        if (x != v) CambiaTabla(x, t, c, v);
    }
    // x, the element (t, c) of the table, := v, which differs.
    void CambiaTabla(std::int32_t& x, int t, int c, int v);
    // The ready exit task of the highest larger cost (the last on ties), -1 none.
    int MejorSalida();
    // The same while a kind has no free processor. Its smaller cost is then
    // kImposible for every task, and so the larger one of a task with no
    // cost above that, whichever processors are busy: the last of those
    // wins unless a ready exit task with a higher cost is there.
    int MejorSalidaLlena();
    // Files a ready exit task there.
    void AnotaSalida(int f);
    void FijaPendiente(int t, int v);
    void FijaPreparada(int t, int v);
    void PonLibre(int t);
    void QuitaLibre(int t);
    // t has ended on processor i.
    void Termina(int t, int i);
    // The members above from the state of the run.
    void Publica();
    void PublicaPredecesores();
    // matriz and cierre with the communications of the run, left to be
    // made from its state when read (MatrizConComunicaciones,
    // CierreConComunicaciones); HazMatrices makes them before that state
    // changes.
    void PublicaMatrices();
    bool UnosDiferidos(std::vector<std::pair<int, int>>& unos) const override;
    void HazMatrices();
    std::unique_ptr<TMatrizBool> MatrizConComunicaciones(int n) const;
    std::unique_ptr<TMatrizInt> CierreConComunicaciones(int n) const;
    bool matricesPorHacer_ = false;

    std::vector<int> orden_;
    std::vector<int> posicion_;
    // Cost of the first edge to each direct successor, per task of the graph.
    std::vector<std::vector<std::pair<int, int>>> costes_;

    // The state of a run, by task (the graph's, then the communications);
    // the public members get it at the end of the run.
    bool enCurso_ = false;
    int n0_ = 0;
    std::vector<int> fin_, dur_, ini_, pend_, prep_, ret_, adi_, tipo_, intr_;
    std::vector<char> interr_;
    std::vector<int> interrMarcadas_;
    int filasFin_ = 0;
    int filasIni_ = 0;
    int filasInterr_ = 0;
    Filas reg_, regProc_, coste_, tab_;
    int filasPred_ = 0;
    int columnasPred_ = 0;
    std::vector<EventoPredecesor> eventosPred_;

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
    std::vector<int> porBuscar_;
    std::vector<int> maximo_;   // largest finTemprano of a task and its ancestors
    std::vector<int> entrada_;  // largest maximo_ over a task's predecessors

    // Communication c is task n0_ + c, from comOrigen_[c] to comDestino_[c].
    std::vector<int> comOrigen_, comDestino_;
    std::vector<std::vector<int>> comDesde_;  // by origin, in order
    std::vector<std::vector<int>> comHacia_;  // tasks, by destination, in order

    // Pending predecessors in matriz; the pending tasks with none; the ready
    // tasks.
    std::vector<int> pendPred_, libres_, posLibre_, listas_, posLista_;
    int preparadasTipo_[3] = {};  // ready tasks by type (CPU, CPU/TAPI, TAPI)
    // Bits by place in orden_ (by communication for sucioCom_): priorities
    // to work out again; tasks whose start alone changes.
    std::vector<std::uint64_t> sucioFin_, sucioCom_;
    std::vector<int> sucioInicio_;
    // By place in orden_: the successors, as tasks and places (self-loops left out).
    std::vector<int> inicioOrdenSuc_, ordenSuc_, ordenSucPos_;
    // The exit tasks; the candidates of the highest order, the first first,
    // valid for epocaPrimeras_.
    std::vector<int> salidas0_, primeras_;
    std::vector<char> enPrimeras_;
    int epocaPrimeras_ = -1;
    std::int64_t umbral_ = INT64_MIN;
    bool rota_ = false;
    // The candidates while the priorities stay (epoca_): per graph task, and
    // the communications made since.
    int epoca_ = 0;
    std::vector<int> mejor_, epocaMejor_, comEpoca_;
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
    // After a scan of the first candidate's tasks (ordenGrupo_.miembros):
    // the order they are chosen in, as far as it can be told.
    void OrdenaGrupo(std::int64_t clave);
    std::vector<int> grupo_, sello_;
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
    int versionProc_ = 0;
    int versionSalidas_ = -1;
    std::vector<int> versionTarea_, tocadas_;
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
    std::vector<char> ocupado_;
    int libresCPU_ = 0;
    int libresTAPI_ = 0;
    bool todosOcupados_ = false;
    // The tasks on the processors when ocupado_ was last looked at.
    std::vector<std::int32_t> ocupadoTareas_;
    // The run is of this class itself, not of a derived one.
    bool propia_ = false;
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
    // The wait of a task that finds no processor, for the tasks running at
    // esperaTiempo_ (esperaTareas_).
    DatosMatriz esperaTareas_;
    int esperaTiempo_ = -1;
    int espera_ = 0;
    std::vector<int> costeF_;
};
