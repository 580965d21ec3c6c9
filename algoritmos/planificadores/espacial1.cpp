#include "algoritmos/planificadores/espacial1.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "plataforma/ui.h"

namespace {

constexpr int kInfinito = 2147483647;

// One timeline of the starting schedule and its new processors.
struct Lado {
    TMatrizInt tareas;      // K x 1: task of each interval, by start
    TMatrizInt inicio;      // K x 1: its start in the starting schedule
    TMatrizInt duracion;    // K x 1
    TMatrizInt temprano;    // K x 1: earliest start in the new schedule
    TMatrizInt colocacion;  // K x 2: new processor (-1: not placed) and start
    TMatrizInt libre;       // K x 1: when each new processor becomes free
    TMatrizInt tipo;        // K x 1: kind of interval in the result
    HuecosEspaciales huecos;
    int enUso = 0;
    int k = 0;  // intervals

    explicit Lado(const CProcesador& p) {
        k = p.NIntervalos();
        for (TMatrizInt* m : {&tareas, &inicio, &duracion, &temprano, &libre, &tipo}) {
            m->Crear(k, 1);
        }
        colocacion.Crear(k, 2);
        for (int i = 0; i < k; ++i) {
            const CIntervalo& iv = *p.Intervalo(i);
            tareas(i, 0) = iv.proceso;
            inicio(i, 0) = iv.inicio;
            duracion(i, 0) = iv.fin - iv.inicio;
            colocacion(i, 0) = -1;
            colocacion(i, 1) = -1;
        }
        huecos.inicio.assign(static_cast<std::size_t>(k) + 1, {});
        huecos.longitud.assign(static_cast<std::size_t>(k) + 1, {});
        huecos.mayor.assign(static_cast<std::size_t>(k) + 1, 0);
        huecos.vivos.assign(static_cast<std::size_t>(k) + 1, {});
        huecos.finVivos.assign(static_cast<std::size_t>(k) + 1, {});
    }
};

std::size_t U(int i) {
    return static_cast<std::size_t>(i);
}

// The turns, which only the starting schedule decides: a TAPI interval
// alone, or a CPU interval and, for a task not of "CPU", the next TAPI
// interval (-1 when none is left).
struct Paso {
    int cpu = -1;
    int tapi = -1;
    bool soloCPU = false;
};

std::vector<Paso> Turnos(const Lado& cpu, const Lado& tapi, const TGrafo& grafo) {
    std::vector<Paso> pasos;
    for (int sc = 0, st = 0; sc < cpu.k || st < tapi.k;) {
        if (sc >= cpu.k || (st < tapi.k && cpu.inicio(sc, 0) > tapi.inicio(st, 0))) {
            pasos.push_back({-1, st++, false});
            continue;
        }
        const int j = sc++;
        const bool soloCPU = grafo.Datos(cpu.tareas(j, 0)).Clase() == ClaseTarea::kCPU;
        pasos.push_back({j, !soloCPU && st < tapi.k ? st++ : -1, soloCPU});
    }
    return pasos;
}

// Whether every predecessor of a task, with its own ancestors, places all
// its pieces before the first turn of the task (as in a schedule that keeps
// the precedences); `orden` holds every task after its predecessors.
bool TurnosEnOrden(const std::vector<Paso>& pasos, const Lado& cpu, const Lado& tapi,
                   const std::vector<int>& orden, const ListasTareas& predecesores,
                   std::size_t tareas) {
    constexpr int kNunca = 2147483647;
    std::vector<int> primerTurno(tareas, kNunca);
    // The last placement of the task, then of its ancestors too.
    std::vector<int> completo(tareas, -1);
    int evento = 0;
    auto turnoEn = [&](const Lado& l, int i) {
        int& e = primerTurno[U(l.tareas(i, 0))];
        e = std::min(e, evento++);
    };
    auto subeEn = [&](const Lado& l, int i) { completo[U(l.tareas(i, 0))] = evento++; };
    for (const Paso& paso : pasos) {
        if (paso.cpu < 0) {
            turnoEn(tapi, paso.tapi);
            subeEn(tapi, paso.tapi);
            continue;
        }
        turnoEn(cpu, paso.cpu);
        if (paso.tapi >= 0) turnoEn(tapi, paso.tapi);
        subeEn(cpu, paso.cpu);
    }
    if (orden.size() != tareas) return false;
    bool enOrden = true;
    for (const int t : orden) {
        for (const int p : predecesores[U(t)]) {
            completo[U(t)] = std::max(completo[U(t)], completo[U(p)]);
            if (completo[U(p)] >= primerTurno[U(t)]) enOrden = false;
        }
    }
    return enOrden;
}

// How the pieces placed raise the earliest start of the intervals still to
// place: every later interval of their tasks and of the tasks' descendants
// starts no earlier than their ends.
enum class Forma {
    kCierre,   // any graph
    kAlcance,  // no cycle, every task of the intervals in the lists
    kTurnos,   // as kAlcance, with turns that keep the precedences (TurnosEnOrden)
};

// The earliest starts of both sides, kept in one Forma. With kAlcance and
// kTurnos a bound is kept per task, and an interval takes it when its turn
// comes: nothing else raises an interval's earliest start before its turn,
// and only the interval being placed reads its own.
class Cotas {
  public:
    Cotas(Forma forma, std::size_t tareas, const ListasTareas& predecesores,
          const ListasTareas& sucesores, const MatrizDiferida<TMatrizInt>& cierre, Lado& cpu,
          Lado& tapi)
        : forma_(forma),
          predecesores_(predecesores),
          sucesores_(sucesores),
          cierre_(cierre),
          cpu_(cpu),
          tapi_(tapi) {
        if (forma == Forma::kAlcance) alcance_.assign(tareas, 0);
        if (forma == Forma::kTurnos) {
            propia_.assign(tareas, 0);
            cotaFinal_.assign(tareas, 0);
            hecha_.assign(tareas, 0);
        }
    }

    // A piece of `tarea` placed, ending at `fin`.
    void Sube(int tarea, int fin) {
        switch (forma_) {
            case Forma::kCierre:
                SubePorCierre(tarea, fin);
                break;
            case Forma::kAlcance:
                SubePorAlcance(tarea, fin);
                break;
            case Forma::kTurnos: {
                int& v = propia_[U(tarea)];
                v = std::max(v, fin);
                break;
            }
        }
    }

    // Interval i of l at its turn: it starts no earlier than its task's bound.
    void Turno(Lado& l, int i) {
        if (forma_ == Forma::kCierre) return;
        const int t = l.tareas(i, 0);
        const int v = forma_ == Forma::kTurnos ? CotaPorTurnos(t) : alcance_[U(t)];
        l.temprano(i, 0) = std::max(l.temprano(i, 0), v);
    }

  private:
    // kCierre: raises at once the later intervals of the task and of its descendants (closure).
    void SubePorCierre(int tarea, int fin);
    // kAlcance: raises the bound of the task and its descendants, where not as high already.
    void SubePorAlcance(int tarea, int fin);
    // kTurnos: the bound at a turn, the task's own ends and its predecessors' final bounds.
    int CotaPorTurnos(int tarea);
    // The final bound of a task whose ancestors have all placed their pieces, worked out once.
    int CotaFinal(int tarea);

    const Forma forma_;
    const ListasTareas& predecesores_;
    const ListasTareas& sucesores_;
    const MatrizDiferida<TMatrizInt>& cierre_;
    const TMatrizInt* c_ = nullptr;
    Lado& cpu_;
    Lado& tapi_;
    std::vector<int> alcance_;
    std::vector<int> propia_;
    std::vector<int> cotaFinal_;
    std::vector<char> hecha_;
    std::vector<int> pila_;
};

void Cotas::SubePorCierre(int x, int fin) {
    if (c_ == nullptr) c_ = cierre_.get();
    for (Lado* l : {&cpu_, &tapi_}) {
        for (int i = 0; i < l->k; ++i) {
            if (l->colocacion(i, 0) != -1) continue;
            const int t = l->tareas(i, 0);
            if (t == x || (*c_)(t, x) == 1) l->temprano(i, 0) = std::max(l->temprano(i, 0), fin);
        }
    }
}

void Cotas::SubePorAlcance(int x, int fin) {
    if (alcance_[U(x)] >= fin) return;
    alcance_[U(x)] = fin;
    pila_.assign(1, x);
    while (!pila_.empty()) {
        const int u = pila_.back();
        pila_.pop_back();
        for (const int s : sucesores_[U(u)]) {
            int& a = alcance_[U(s)];
            if (a >= fin) continue;
            a = fin;
            pila_.push_back(s);
        }
    }
}

int Cotas::CotaPorTurnos(int t) {
    int v = propia_[U(t)];
    for (const int p : predecesores_[U(t)]) v = std::max(v, CotaFinal(p));
    return v;
}

int Cotas::CotaFinal(int x) {
    if (hecha_[U(x)] == 0) {
        pila_.assign(1, x);
        while (!pila_.empty()) {
            const auto u = U(pila_.back());
            if (hecha_[u] != 0) {
                pila_.pop_back();
                continue;
            }
            bool listos = true;
            int v = propia_[u];
            for (const int p : predecesores_[u]) {
                if (hecha_[U(p)] == 0) {
                    listos = false;
                    pila_.push_back(p);
                } else {
                    v = std::max(v, cotaFinal_[U(p)]);
                }
            }
            if (!listos) continue;
            cotaFinal_[u] = v;
            hecha_[u] = 1;
            pila_.pop_back();
        }
    }
    return cotaFinal_[U(x)];
}

}  // namespace

void HuecosEspaciales::Agrega(std::size_t p, int inicioHueco, int longitudHueco) {
    const auto h = static_cast<int>(inicio[p].size());
    inicio[p].push_back(inicioHueco);
    longitud[p].push_back(longitudHueco);
    if (p < mayor.size()) mayor[p] = std::max(mayor[p], longitudHueco);
    if (p >= vivos.size() || longitudHueco < 1) return;
    vivos[p].push_back(h);
    if (p < finVivos.size() && finVivos[p].size() + 1 == vivos[p].size()) {
        std::vector<int>& f = finVivos[p];
        const int fin = inicioHueco + longitudHueco;
        f.push_back(f.empty() ? fin : std::max(f.back(), fin));
    }
}

void HuecosEspaciales::Acorta(std::size_t p, std::size_t h, int longitudHueco) {
    std::vector<int>& l = longitud[p];
    l[h] = longitudHueco;
    std::vector<int>* v = p < vivos.size() ? &vivos[p] : nullptr;
    if (v != nullptr) {
        std::vector<int>* f =
            p < finVivos.size() && finVivos[p].size() == v->size() ? &finVivos[p] : nullptr;
        const auto k = std::lower_bound(v->begin(), v->end(), static_cast<int>(h));
        const auto desde = static_cast<std::size_t>(k - v->begin());
        const bool esta = k != v->end() && *k == static_cast<int>(h);
        if (esta && longitudHueco < 1) v->erase(k);
        if (!esta && longitudHueco >= 1) v->insert(k, static_cast<int>(h));
        // The latest ends from this gap's place on, when it was or is listed.
        if (f != nullptr && (esta || longitudHueco >= 1)) {
            f->resize(v->size());
            for (std::size_t j = desde; j < v->size(); ++j) {
                const auto g = static_cast<std::size_t>((*v)[j]);
                const int fin = inicio[p][g] + l[g];
                (*f)[j] = j == 0 ? fin : std::max((*f)[j - 1], fin);
            }
        }
    }
    if (p >= mayor.size()) return;
    if (v != nullptr) {
        // The gaps out of the list last less than 1: with any in it, the
        // longest is there.
        int m = 0;
        for (const int k : *v) m = std::max(m, l[static_cast<std::size_t>(k)]);
        mayor[p] = v->empty() && !l.empty() ? *std::max_element(l.begin(), l.end()) : m;
    } else {
        mayor[p] = l.empty() ? 0 : *std::max_element(l.begin(), l.end());
    }
}

// The copy has built the matrices from the graph already.
CAlgoritmoEspacial1::CAlgoritmoEspacial1(CAlgoritmo& previo) : CAlgoritmo(previo) {
    nombre = "Algoritmo Espacial 1";
}

CAlgoritmoEspacial1::~CAlgoritmoEspacial1() = default;

int CAlgoritmoEspacial1::CPU(int /*n*/) {
    return nCPU;
}

int CAlgoritmoEspacial1::TAPI(int /*n*/) {
    return nTAPI;
}

int CAlgoritmoEspacial1::Previa(int intervalo, int procesador, TMatrizInt& colocacion) {
    for (int j = intervalo - 1; j >= 1; --j) {
        if (colocacion(j, 0) == procesador) return j;
    }
    return 0;
}

void CAlgoritmoEspacial1::Seguidor::Prepara() {
    const CAlgoritmoEspacial1& a = algoritmo_;
    listo_ = true;
    // When every interval below this one is placed and none above, the last
    // placed on a processor is the highest below (interval 0 or none: 0).
    for (const Ultimas& u : a.ultimas_) {
        if (u.colocacion == &colocacion_ && u.colocadas == intervalo_) {
            ultima_ = &u.ultima;
            break;
        }
    }
    tarea_ = tareas_(intervalo_, 0);
    // An edge from a task to this one: in the lists when both are tasks of them.
    const auto n = a.predecesores_.size();
    listas_ = n;
    enListas_ = tarea_ >= 0 && static_cast<std::size_t>(tarea_) < n &&
                static_cast<int>(n) == a.matriz.Filas();
    if (enListas_) predecesores_ = a.predecesores_[static_cast<std::size_t>(tarea_)];
}

bool CAlgoritmoEspacial1::Seguidor::Precede(int anterior) const {
    if (enListas_ && anterior >= 0 && static_cast<std::size_t>(anterior) < listas_) {
        // A task has few predecessors, often one or two.
        if (predecesores_.size() <= 8)
            return std::find(predecesores_.begin(), predecesores_.end(), anterior) !=
                   predecesores_.end();
        return std::binary_search(predecesores_.begin(), predecesores_.end(), anterior);
    }
    const CAlgoritmoEspacial1& a = algoritmo_;
    return a.matriz && (*a.matriz)(tarea_, anterior) == 1;
}

int CAlgoritmoEspacial1::EligeProcesador(int* inicio, int a, int n, TMatrizInt& temprano,
                                         TMatrizInt& libre, TMatrizInt& tareas,
                                         TMatrizInt& colocacion) {
    Seguidor sigue(*this, a, tareas, colocacion);
    for (int i = 0; i < n; ++i) {
        if (temprano(a, 0) >= libre(i, 0)) {
            *inicio = temprano(a, 0);
            return i;
        }
        if (sigue(i)) {
            *inicio = libre(i, 0);
            return i;
        }
    }
    *inicio = temprano(a, 0);
    return n;
}

int CAlgoritmoEspacial1::EligeConHuecos(int* inicio, int* hueco, int a, int n, TMatrizInt& temprano,
                                        TMatrizInt& libre, TMatrizInt& tareas,
                                        TMatrizInt& colocacion, TMatrizInt& /*duracion*/,
                                        HuecosEspaciales& /*huecos*/) {
    *hueco = -1;
    return EligeProcesador(inicio, a, n, temprano, libre, tareas, colocacion);
}

void CAlgoritmoEspacial1::Parte(int, int, int, int, TMatrizInt&, HuecosEspaciales&) {}

int CAlgoritmoEspacial1::LimitaProcesador(int p, int limite, int* inicio, TMatrizInt& libre) {
    if (p < limite) return p;
    int mejor = 0;
    for (int i = 1; i < limite; ++i) {
        if (libre(i, 0) < libre(mejor, 0)) mejor = i;
    }
    *inicio = libre(mejor, 0);
    return mejor;
}

int CAlgoritmoEspacial1::Ejecuta() {
    return Espacia(false, kInfinito, kInfinito);
}

int CAlgoritmoEspacial1::Espacia(bool conHuecos, int limiteC, int limiteT) {
    if (nCPU > 1 || nTAPI > 1 || grafo == nullptr || !matriz || !cierre) return 0;
    if (procCPU.empty()) CAlgoritmo::CPU(1);
    if (procTAPI.empty()) CAlgoritmo::TAPI(1);
    procCPU[0].Ordena();
    procTAPI[0].Ordena();
    Lado cpu(procCPU[0]);
    Lado tapi(procTAPI[0]);
    if ((limiteC < 1 && cpu.k > 0) || (limiteT < 1 && tapi.k > 0)) {
        plat::Message("El límite de procesadores debe ser al menos 1.");
        return 0;
    }
    // The last interval on each processor, while the sides live.
    struct Olvida {
        Ultimas* u;
        ~Olvida() {
            for (int k = 0; k < 2; ++k) u[k] = Ultimas{};
        }
    } olvida{ultimas_};
    ultimas_[0] = Ultimas{&cpu.colocacion, 0, {}};
    ultimas_[1] = Ultimas{&tapi.colocacion, 0, {}};

    // A choice for interval a of one side, then the limit of that side.
    auto elige = [&](Lado& l, int a, int limite, int* inicio, int* hueco) {
        int p = conHuecos ? EligeConHuecos(inicio, hueco, a, l.enUso, l.temprano, l.libre, l.tareas,
                                           l.colocacion, l.duracion, l.huecos)
                          : EligeProcesador(inicio, a, l.enUso, l.temprano, l.libre, l.tareas,
                                            l.colocacion);
        if (!conHuecos) *hueco = -1;
        if (limite < kInfinito) {
            const int q = LimitaProcesador(p, limite, inicio, l.libre);
            if (q != p) *hueco = -1;
            p = q;
        }
        return p;
    };
    auto coloca = [&](Lado& l, int a, int p, int inicio, int hueco) {
        l.colocacion(a, 0) = p;
        Ultimas& u = ultimas_[&l == &cpu ? 0 : 1];
        std::vector<int>& ultima = u.ultima;
        // Out of order, the quick answer is not given again.
        u.colocadas = u.colocadas == a ? a + 1 : -1;
        if (p >= 0) {
            if (static_cast<std::size_t>(p) >= ultima.size())
                ultima.resize(static_cast<std::size_t>(p) + 1, -1);
            ultima[static_cast<std::size_t>(p)] = a;
        }
        l.colocacion(a, 1) = inicio;
        const int fin = inicio + l.duracion(a, 0);
        if (p >= l.enUso) l.enUso = p + 1;
        if (!conHuecos) {
            l.libre(p, 0) = fin;
            return;
        }
        if (hueco >= 0) {
            Parte(a, p, hueco, inicio, l.duracion, l.huecos);
        } else if (inicio > l.libre(p, 0)) {
            const auto up = static_cast<std::size_t>(p);
            l.huecos.Agrega(up, l.libre(p, 0), inicio - l.libre(p, 0));
        }
        l.libre(p, 0) = std::max(l.libre(p, 0), fin);
    };

    const std::vector<Paso> pasos = Turnos(cpu, tapi, std::as_const(*grafo));
    // A bound per task needs the lists and no cycle.
    const int n = nTareas;
    const auto un = static_cast<std::size_t>(std::max(n, 0));
    bool porTareas = aciclico_ && static_cast<int>(sucesores_.size()) == n;
    for (const Lado* l : {&cpu, &tapi}) {
        for (int i = 0; porTareas && i < l->k; ++i) {
            const int t = l->tareas(i, 0);
            porTareas = t >= 0 && t < n;
        }
    }
    Forma forma = Forma::kCierre;
    if (porTareas) {
        // Any order with every task after its predecessors: the one kept.
        forma = TurnosEnOrden(pasos, cpu, tapi, Topologico(), predecesores_, un) ? Forma::kTurnos
                                                                                 : Forma::kAlcance;
    }
    Cotas cotas(forma, un, predecesores_, sucesores_, cierre, cpu, tapi);

    for (const Paso& paso : pasos) {
        if (paso.cpu < 0) {
            const int i = paso.tapi;
            cotas.Turno(tapi, i);
            tapi.tipo(i, 0) = 2;
            int inicio = 0;
            int hueco = -1;
            const int p = elige(tapi, i, limiteT, &inicio, &hueco);
            coloca(tapi, i, p, inicio, hueco);
            cotas.Sube(tapi.tareas(i, 0), inicio + tapi.duracion(i, 0));
            continue;
        }
        const int j = paso.cpu;
        cotas.Turno(cpu, j);
        const int tarea = cpu.tareas(j, 0);
        int inicioC = 0;
        int huecoC = -1;
        int p = elige(cpu, j, limiteC, &inicioC, &huecoC);
        if (paso.soloCPU) {
            cpu.tipo(j, 0) = 0;
        } else {
            cpu.tipo(j, 0) = 1;
            // No TAPI interval is left to pair with: the CPU side goes alone.
            if (paso.tapi >= 0) {
                const int i = paso.tapi;
                cotas.Turno(tapi, i);
                if (tapi.tareas(i, 0) != tarea) {
                    plat::Message("La ordenación de las tarea no es correcta.");
                }
                int inicioT = 0;
                int huecoT = -1;
                int q = elige(tapi, i, limiteT, &inicioT, &huecoT);
                // Both sides start together: the earlier one is raised to the
                // other's start and chosen again.
                while (inicioC != inicioT) {
                    if (inicioC < inicioT) {
                        cpu.temprano(j, 0) = inicioT;
                        p = elige(cpu, j, limiteC, &inicioC, &huecoC);
                    } else {
                        tapi.temprano(i, 0) = inicioC;
                        q = elige(tapi, i, limiteT, &inicioT, &huecoT);
                    }
                }
                tapi.tipo(i, 0) = 1;
                coloca(tapi, i, q, inicioT, huecoT);
            }
        }
        coloca(cpu, j, p, inicioC, huecoC);
        cotas.Sube(tarea, inicioC + cpu.duracion(j, 0));
    }

    CAlgoritmo::CPU(cpu.enUso);
    CAlgoritmo::TAPI(tapi.enUso);
    // An empty schedule lasts 0.
    tiempo = 0;
    for (Lado* l : {&cpu, &tapi}) {
        std::vector<CProcesador>& procesadores = l == &cpu ? procCPU : procTAPI;
        for (int j = 0; j < l->k; ++j) {
            const int p = l->colocacion(j, 0);
            if (p < 0 || static_cast<std::size_t>(p) >= procesadores.size()) continue;
            const int inicio = l->colocacion(j, 1);
            const int fin = inicio + l->duracion(j, 0);
            procesadores[static_cast<std::size_t>(p)].Comienza(l->tareas(j, 0), inicio, 0,
                                                               l->tipo(j, 0));
            procesadores[static_cast<std::size_t>(p)].Termina(fin);
            tiempo = std::max(tiempo, fin);
        }
    }
    return 1;
}
