#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "algoritmos/base/matriz_diferida.h"
#include "algoritmos/base/procesador.h"
#include "grafo/grafo.h"
#include "grafo/matriz.h"
#include "plataforma/archive.h"
#include "plataforma/canvas.h"
#include "plataforma/geometria.h"
#include "plataforma/objeto.h"

// Entries of the `modo` array of the charts (Tamano, OnDraw).
enum IndiceModo {
    kModoPCPU = 0,            // list of "CPU" tasks
    kModoPCPUTAPI = 1,        // list of "CPU/TAPI" tasks
    kModoPTAPI = 2,           // list of "TAPI" tasks
    kModoTabla = 3,           // task table (cleared when the device cannot hold it)
    kModoGeneral = 4,         // general line (counts interruptions and communications)
    kModoOcupacion = 5,       // occupation chart
    kModoMarcasFin = 6,       // chart: end marks
    kModoMarcasInicio = 7,    // chart: start marks
    kModoEje = 8,             // chart: time axis
    kModoEscala = 9,          // chart: horizontal scale, percent (lowered when too wide)
    kModoAltura = 10,         // chart: row height, percent
    kModoCarga = 14,          // chart: load label of every row
    kModoGrafo = 15,          // the graph
    kModoIngles = 21,         // 1: English texts
    kModoInterrumpidas = 30,  // interrupted-tasks line (counts as the general line)
    kTamanoModo = 31,         // entries a `modo` array holds at least
};

// One list of tasks per task, laid out flat: list i is datos[inicio[i]] to
// datos[inicio[i + 1]].
class ListasTareas {
  public:
    std::span<const int> operator[](std::size_t i) const {
        return {datos_.data() + inicio_[i], datos_.data() + inicio_[i + 1]};
    }
    std::size_t size() const { return inicio_.empty() ? 0 : inicio_.size() - 1; }
    // The flat form itself: list i from Datos()[Inicios()[i]] to
    // Datos()[Inicios()[i + 1]].
    const int* Inicios() const { return inicio_.data(); }
    const int* Datos() const { return datos_.data(); }
    void clear() {
        inicio_.clear();
        datos_.clear();
    }
    // n lists from the pairs (list, task), in the order given within each.
    void Crea(std::size_t n, const std::vector<std::pair<int, int>>& pares);
    // The lists laid out already: list i from datos[inicio[i]] to datos[inicio[i + 1]].
    void Adopta(std::vector<int> inicio, std::vector<int> datos);
    // n lists: list t holds every j whose list in `otras` holds t, in
    // increasing j (each task of `otras` below n).
    void Traspuesta(std::size_t n, const ListasTareas& otras);

  private:
    std::vector<int> inicio_;
    std::vector<int> datos_;
};

// Thrown out of a run whose cancellation flag has been raised, at its next
// decision instant; the algorithm's state is then not a schedule.
struct EjecucionCancelada {};

// Base of every scheduling algorithm and container of one schedule.
class CAlgoritmo : public plat::Object {
    PLAT_DECLARE_SERIAL(CAlgoritmo)

  public:
    explicit CAlgoritmo(TGrafo* grafo = nullptr);
    CAlgoritmo(CAlgoritmo& otro);
    CAlgoritmo& operator=(CAlgoritmo& otro);
    ~CAlgoritmo() override;

    virtual const std::string& Nombre() const;
    // Size of the drawing that OnDraw makes with `modo`, measured in the
    // context's current mapping and font (select FuenteGrafica first).
    virtual plat::Size Tamano(int* modo, plat::Canvas* dc);
    virtual void Limpiar();
    virtual void CrearTabla();
    virtual TGrafo* Grafo() const;
    virtual void Grafo(TGrafo* g);
    virtual int Ejecuta();
    virtual void OnDraw(plat::Canvas* dc, int* modo, unsigned long* colores);
    virtual int CPU(int n);
    virtual int TAPI(int n);
    virtual int Tiempo() const;

    // The distribution table, null when absent.
    TMatrizInt* Tabla() const;
    // Replaces the distribution table by a copy of `t`.
    void Tabla(const TMatrizInt& t);

    // Timelines, 0 <= k < count.
    CProcesador& ProcesadorCPU(int k) const;
    CProcesador& ProcesadorTAPI(int k) const;

    // The font OnDraw selects for its texts (3 mm bold Times New Roman).
    static plat::FontDesc FuenteGrafica();
    // Counts nInterrupciones and nComunicaciones as the general line does,
    // without drawing.
    void CuentaInterrupciones();
    // The general line with the current counters, and the interrupted-tasks
    // line, as the chart draws them.
    std::string LineaGeneral(bool ingles) const;
    std::string LineaInterrumpidas(bool ingles) const;

    // Schedule file, text form for names ending in ".txt", binary otherwise.
    void Serialize(plat::Archive& ar) override;

    int divisiones = 10;
    plat::Point origenInfGeneral;
    plat::Point origenInfTarInter;
    plat::Point origenTabla;
    plat::Point origenOcupacion;
    plat::Point origenPTAPI;
    plat::Point origenPCPUTAPI;
    plat::Point origenPCPU;
    plat::Point origenGrafo;
    std::unique_ptr<TMatrizInt> tabla;
    int nComunicaciones = 0;
    int nInterrupciones = 0;
    int nTareas = 0;
    int tablaVertical = 0;
    std::string nombre;
    // The graph's matrix and its transitive closure at the run; an acyclic
    // graph's are made only when first read (the run itself reads the lists
    // and bit rows below).
    MatrizDiferida<TMatrizBool> matriz;
    MatrizDiferida<TMatrizInt> cierre;
    std::unique_ptr<TMatrizInt> nPredecesores;
    std::unique_ptr<TMatrizInt> nSucesores;
    TGrafo* grafo = nullptr;  // not owned
    int tiempo = -1;
    int nCPU = 0;
    int nTAPI = 0;
    // mutable: the timelines are reached for writing through const accessors,
    // as the charts and the algorithms both use them.
    mutable std::vector<CProcesador> procCPU;
    mutable std::vector<CProcesador> procTAPI;
    int costeInterrupcion = 0;
    int costeComunicacion = 0;
    // Told, at each decision instant of the space-time family, how many of
    // the tasks have been placed; not copied.
    std::function<void(int colocadas, int total)> progreso;
    // When it holds true, the run stops at its next decision instant by
    // throwing EjecucionCancelada; not copied.
    const std::atomic<bool>* cancelar = nullptr;
    // Throws EjecucionCancelada once `cancelar` holds true.
    void ParaSiCancelada() const;

  protected:
    virtual void CopiaAlgoritmo(CAlgoritmo& otro);
    virtual void CreaMatrices();
    virtual plat::Size TamanoInfGeneral(plat::Canvas* dc, int* modo);
    virtual plat::Size TamanoInfTarInter(plat::Canvas* dc, int* modo);
    virtual plat::Size TamanoOcupacionTiempo(plat::Canvas* dc, int* modo);
    virtual plat::Size Posiciona(int* modo, plat::Canvas* dc);
    virtual void DibujarOcupacionTiempo(plat::Canvas* dc, int* modo, unsigned long* colores);
    virtual plat::Size TamanoTabla(plat::Canvas* dc, int* modo);
    virtual plat::Size TamanoPTAPI(plat::Canvas* dc);
    virtual plat::Size TamanoPCPUTAPI(plat::Canvas* dc);
    virtual plat::Size TamanoPCPU(plat::Canvas* dc);
    virtual plat::Size TamanoGrafo(plat::Canvas* dc);
    virtual void DibujaTabla(plat::Canvas* dc, int* modo);
    virtual void DibujaTablaVertical(plat::Canvas* dc, int* modo);
    virtual void DibujaTablaMultiple(plat::Canvas* dc, int desde, int hasta, int bloque, int* modo);
    virtual void DibujarPTAPI(plat::Canvas* dc);
    virtual void DibujarPCPUTAPI(plat::Canvas* dc);
    virtual void DibujarPCPU(plat::Canvas* dc);
    virtual void DibujarGrafo(plat::Canvas* dc);
    virtual void Compacta();

    // The ones of matriz as pairs (row, column) while it waits to be made;
    // false, and nothing, otherwise. What reads them then need not make it.
    virtual bool UnosDiferidos(std::vector<std::pair<int, int>>& unos) const;
    // For every task of the schedule, its closed intervals less one (-1 when
    // it never ran); the communications counted on the way in `comunicaciones`.
    std::vector<int> CuentaPiezas(int* comunicaciones) const;
    // At a decision instant: stops a cancelled run, then tells progreso of
    // the tasks of the first `n` that no longer wait (0 in `pendientes`).
    void InformaAvance(const TMatrizInt& pendientes, int n) const;
    // The same over a scheduler's own flags: pendientes[i] is 0 once task i
    // no longer waits.
    void InformaAvance(std::span<const int> pendientes) const;
    // The first `n` tasks in a topological order of predecesores_ (the lowest
    // number first among those free to come next; tasks on a cycle last, by
    // number) and each task's place in it.
    void OrdenTopologico(int n, std::vector<int>& orden, std::vector<int>& posicion) const;

    // What CreaMatrices also leaves for the steps of a run, read only there:
    // the direct predecessors and successors of every task in increasing
    // order (a self-loop included); whether the graph has neither a cycle nor
    // a self-loop; and then, row i holding the tasks that task i reaches,
    // the descendants as bit rows of `palabras_` words, made when first asked
    // (empty with a cycle).
    ListasTareas predecesores_;
    ListasTareas sucesores_;
    bool aciclico_ = false;
    std::size_t palabras_ = 0;
    const std::vector<std::uint64_t>& Descendientes() const;
    // Every task after its predecessors (empty with a cycle).
    const std::vector<int>& Topologico() const { return topologico_; }
    // The kind of each of the graph's tasks, read from its text once a run:
    // when first asked after CreaMatrices (or CrearTabla); kOtra for a task
    // beyond them.
    const std::vector<ClaseTarea>& Clases() const;
    ClaseTarea Clase(int tarea) const;

  private:
    mutable std::vector<ClaseTarea> clases_;
    mutable bool clasesHechas_ = false;
    std::vector<int> topologico_;  // a topological order, without a cycle
    mutable std::vector<std::uint64_t> descendientes_;
    mutable bool descendientesHechos_ = false;
};
