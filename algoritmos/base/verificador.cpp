/*
 * Checks a finished schedule against its task graph and returns the broken rules as Spanish
 * sentences. A first pass over the CPU and TAPI timelines tests the intervals and their overlaps
 * within a processor, files the usable ones by task in porTarea_ and tracks the latest end in
 * ultimoFin_. The later passes, by task and by graph edge, read porTarea_, so they must run after
 * it. A check that fails appends to errores_ and the work goes on, so one plan can yield many
 * messages, while OpcionesVerificacion loosens single rules.
 */
#include "algoritmos/base/verificador.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "plataforma/texto.h"

namespace {

// The values double as indices into lado and usa in RevisaTarea, so they must stay 0 and 1.
enum Clase { kCpu = 0, kTapi = 1 };

const char* NombreClase(int clase) {
    return clase == kCpu ? "CPU" : "TAPI";
}

// One closed interval with the processor that holds it.
struct Pieza {
    int clase;
    int procesador;
    // Borrowed from the plan, which must keep its intervals unchanged while a Pieza is in use.
    const CIntervalo* intervalo;
};

std::string Num(std::int64_t v) {
    return plat::FormatInt(v);
}

std::string Procesador(int clase, int k) {
    return std::string(NombreClase(clase)) + " " + Num(k + 1);
}

std::string Tramo(const CIntervalo& i) {
    return std::string("[") + Num(i.inicio) + ", " + Num(i.fin) + ")";
}

// Widened before the 1 is added, so that the largest int does not overflow.
std::string Tarea(int t) {
    return "Tarea " + Num(static_cast<std::int64_t>(t) + 1);
}

bool TipoValidoEn(int clase, int tipo) {
    if (clase == kCpu)
        return tipo == CIntervalo::kCpu || tipo == CIntervalo::kCpuTapi ||
               tipo == CIntervalo::kComunicacionCpu;
    return tipo == CIntervalo::kCpuTapi || tipo == CIntervalo::kTapi ||
           tipo == CIntervalo::kComunicacionTapi;
}

// Kinds of interval that a task of each type is recorded with.
bool TipoValidoPara(ClaseTarea clase, int tipo) {
    if (clase == ClaseTarea::kCPUTAPI) return tipo == CIntervalo::kCpuTapi;
    if (clase == ClaseTarea::kCPU)
        return tipo == CIntervalo::kCpu || tipo == CIntervalo::kComunicacionCpu;
    return tipo == CIntervalo::kTapi || tipo == CIntervalo::kComunicacionTapi;
}

// Union of the intervals as sorted, disjoint, non-touching stretches.
std::vector<std::pair<int, int>> Union(const std::vector<Pieza>& piezas) {
    std::vector<std::pair<int, int>> v;
    for (const Pieza& p : piezas) v.emplace_back(p.intervalo->inicio, p.intervalo->fin);
    std::sort(v.begin(), v.end());
    std::vector<std::pair<int, int>> r;
    for (const auto& [a, b] : v) {
        // The <= also joins stretches that merely touch: [0, 3), [3, 5), [7, 9) become [0, 5), [7,
        // 9). Two timelines cut at different points but covering the same time thus compare equal.
        if (!r.empty() && a <= r.back().second) {
            r.back().second = std::max(r.back().second, b);
        } else {
            r.emplace_back(a, b);
        }
    }
    return r;
}

// Adds lengths without merging, so time covered twice counts twice; 64 bits keep many long
// intervals from overflowing.
std::int64_t Suma(const std::vector<Pieza>& piezas) {
    std::int64_t s = 0;
    for (const Pieza& p : piezas) {
        s += static_cast<std::int64_t>(p.intervalo->fin) - p.intervalo->inicio;
    }
    return s;
}

// Meant for one call of Ejecuta, since errores_ and ultimoFin_ are not reset between calls.
class Verificador {
  public:
    Verificador(const TGrafo& g, const CAlgoritmo& plan, const OpcionesVerificacion& op)
        : grafo_(g), plan_(plan), op_(op), n_(g.Nodos()) {}

    std::vector<std::string> Ejecuta() {
        if (plan_.Tiempo() < 0) {
            errores_.push_back("El plan no está calculado: su tiempo total es " +
                               Num(plan_.Tiempo()) + ".");
            return errores_;
        }
        porTarea_.assign(static_cast<std::size_t>(std::max(n_, 0)), {});
        RevisaProcesadores(kCpu, static_cast<int>(plan_.procCPU.size()));
        RevisaProcesadores(kTapi, static_cast<int>(plan_.procTAPI.size()));
        // ultimoFin_ starts at 0, so a plan without intervals agrees only with a total of 0.
        if (ultimoFin_ != plan_.Tiempo()) {
            errores_.push_back("El tiempo total es " + Num(plan_.Tiempo()) +
                               " y el último intervalo termina en " + Num(ultimoFin_) + ".");
        }
        for (int t = 0; t < n_; ++t) RevisaTarea(t);
        RevisaPrecedencias();
        return errores_;
    }

  private:
    // A list given in op_ replaces the graph's times entirely: a task past its end has duration 0,
    // not its tmax. Without a list, a negative tmin or tmax counts as 0.
    int Duracion(int t) const {
        if (!op_.duraciones.empty()) {
            const auto k = static_cast<std::size_t>(t);
            return k < op_.duraciones.size() ? op_.duraciones[k] : 0;
        }
        const TNodo::TData& d = grafo_.Datos(t);
        return std::max(op_.tiempoMaximo ? d.tmax : d.tmin, 0);
    }

    void RevisaProcesadores(int clase, int cuantos) {
        for (int k = 0; k < cuantos; ++k) {
            const CProcesador& p = clase == kCpu ? plan_.ProcesadorCPU(k) : plan_.ProcesadorTAPI(k);
            const std::string nombre = Procesador(clase, k);
            if (p.ProcesoActual() != -1 || p.InicioActual() != -1) {
                errores_.push_back(nombre + ": queda abierto un intervalo de la " +
                                   Minuscula(Tarea(p.ProcesoActual())) + ".");
            }
            std::vector<const CIntervalo*> validos;
            for (int i = 0; i < p.NIntervalos(); ++i) {
                const CIntervalo* iv = p.Intervalo(i);
                if (iv == nullptr) continue;
                RevisaIntervalo(clase, k, nombre, *iv, validos);
            }
            RevisaSolapes(nombre, validos);
        }
    }

    static std::string Minuscula(std::string s) {
        if (!s.empty() && s[0] == 'T') s[0] = 't';
        return s;
    }

    void RevisaIntervalo(int clase, int k, const std::string& nombre, const CIntervalo& iv,
                         std::vector<const CIntervalo*>& validos) {
        const std::string de = Tramo(iv) + " de la " + Minuscula(Tarea(iv.proceso));
        // An empty or inverted interval is reported and then dropped: it enters neither the
        // overlap test, nor ultimoFin_, nor porTarea_. A task with no other intervals is later
        // treated as having none.
        if (iv.fin <= iv.inicio) {
            errores_.push_back(nombre + ": el intervalo " + de + " está vacío o invertido.");
            return;
        }
        validos.push_back(&iv);
        ultimoFin_ = std::max(ultimoFin_, iv.fin);
        if (iv.inicio < 0 || iv.fin > plan_.Tiempo()) {
            errores_.push_back(nombre + ": el intervalo " + de + " se sale de [0, " +
                               Num(plan_.Tiempo()) + "].");
        }
        if (!TipoValidoEn(clase, iv.tipo)) {
            errores_.push_back(nombre + ": el intervalo " + de + " es de tipo " + Num(iv.tipo) +
                               ", que no corresponde a un " + NombreClase(clase) + ".");
        }
        // The number indexes porTarea_ below, so numbers outside the graph must leave here. With
        // permiteComunicaciones they do so without a message, but they are already in validos, so
        // overlaps with them still show.
        if (iv.proceso < 0 || iv.proceso >= n_) {
            if (!op_.permiteComunicaciones) {
                errores_.push_back(nombre + ": el intervalo " + Tramo(iv) + " es de la " +
                                   Minuscula(Tarea(iv.proceso)) + ", que no está en el grafo.");
            }
            return;
        }
        porTarea_[static_cast<std::size_t>(iv.proceso)].push_back(Pieza{clase, k, &iv});
    }

    void RevisaSolapes(const std::string& nombre, std::vector<const CIntervalo*> v) {
        std::stable_sort(v.begin(), v.end(), [](const CIntervalo* a, const CIntervalo* b) {
            return a->inicio < b->inicio;
        });
        const CIntervalo* anterior = nullptr;  // the one reaching furthest so far
        for (const CIntervalo* iv : v) {
            // Comparing with the furthest-reaching interval finds overlaps hidden behind a short
            // one: after [0, 10) and [2, 4), the interval [5, 7) is still held against [0, 10).
            // Comparing neighbours would miss it.
            if (anterior != nullptr && iv->inicio < anterior->fin) {
                errores_.push_back(nombre + ": los intervalos " + Tramo(*anterior) + " de la " +
                                   Minuscula(Tarea(anterior->proceso)) + " y " + Tramo(*iv) +
                                   " de la " + Minuscula(Tarea(iv->proceso)) + " se solapan.");
            }
            if (anterior == nullptr || iv->fin > anterior->fin) anterior = iv;
        }
    }

    // Splits the task's pieces by kind of processor, settles which kinds it should use, then
    // checks each used side on its own for simultaneous runs and total time.
    void RevisaTarea(int t) {
        const std::vector<Pieza>& todas = porTarea_[static_cast<std::size_t>(t)];
        const std::string& tipo = grafo_.Datos(t).tipo;
        const ClaseTarea clase = ClaseDe(tipo);
        const std::string etiqueta = Tarea(t) + " (" + tipo + ")";
        const int duracion = Duracion(t);

        std::vector<Pieza> lado[2];
        for (const Pieza& p : todas) lado[p.clase].push_back(p);

        if (todas.empty()) {
            // A task of duration 0 needs no interval, so its absence is not reported.
            if (duracion > 0 && !op_.permiteTareasSinPlanificar) {
                errores_.push_back(Tarea(t) + ": no está planificada.");
            }
            return;
        }

        bool usa[2];
        // With the type ignored, the sides in use are those holding pieces, so neither can be
        // reported as missing below.
        if (op_.permiteCualquierProcesador) {
            usa[kCpu] = !lado[kCpu].empty();
            usa[kTapi] = !lado[kTapi].empty();
        } else {
            usa[kCpu] = clase == ClaseTarea::kCPU || clase == ClaseTarea::kCPUTAPI;
            // Any class other than kCPU needs a TAPI; a kCPUTAPI task sets both flags.
            usa[kTapi] = clase != ClaseTarea::kCPU;
            for (int c = 0; c < 2; ++c) {
                if (usa[c]) continue;
                std::vector<int> vistos;
                for (const Pieza& p : lado[c]) {
                    if (std::find(vistos.begin(), vistos.end(), p.procesador) != vistos.end())
                        continue;
                    vistos.push_back(p.procesador);
                    errores_.push_back(etiqueta + ": tiene intervalos en " +
                                       Procesador(c, p.procesador) + ".");
                }
            }
            for (const Pieza& p : todas) {
                if (usa[p.clase] && !TipoValidoPara(clase, p.intervalo->tipo)) {
                    errores_.push_back(etiqueta + ": su intervalo " + Tramo(*p.intervalo) + " en " +
                                       Procesador(p.clase, p.procesador) + " es de tipo " +
                                       Num(p.intervalo->tipo) + ".");
                }
            }
        }

        const bool dosLados = usa[kCpu] && usa[kTapi];
        for (int c = 0; c < 2; ++c) {
            if (!usa[c]) continue;
            if (lado[c].empty()) {
                errores_.push_back(etiqueta + ": no tiene intervalos en " + NombreClase(c) + ".");
                continue;
            }
            RevisaSimultaneos(t, c, lado[c]);
            if (!op_.compruebaDuraciones) continue;
            // Each side must reach the full duration by itself: a CPU/TAPI task of duration 5
            // needs a sum of 5 on both, not 5 between them. With permiteExcesoDuracion a sum of 7
            // passes and 4 is still reported.
            const std::int64_t suma = Suma(lado[c]);
            if (suma == duracion || (op_.permiteExcesoDuracion && suma > duracion)) continue;
            errores_.push_back(Tarea(t) + ": sus intervalos" +
                               (dosLados ? std::string(" en ") + NombreClase(c) : std::string()) +
                               " suman " + Num(suma) + " y su duración es " + Num(duracion) + ".");
        }
        // Compared as unions, so the sides may be cut differently if they cover the same time. An
        // empty side already has its own message, hence the emptiness tests.
        if (dosLados && !op_.permitePartirCpuTapi && !lado[kCpu].empty() && !lado[kTapi].empty() &&
            Union(lado[kCpu]) != Union(lado[kTapi])) {
            errores_.push_back(etiqueta + ": sus intervalos en CPU y en TAPI no coinciden.");
        }
    }

    // One task on two processors of one kind at once (only communications spread so).
    void RevisaSimultaneos(int t, int clase, const std::vector<Pieza>& piezas) {
        for (std::size_t a = 0; a < piezas.size(); ++a) {
            for (std::size_t b = a + 1; b < piezas.size(); ++b) {
                const Pieza& p = piezas[a];
                const Pieza& q = piezas[b];
                if (p.procesador == q.procesador) continue;
                const int desde = std::max(p.intervalo->inicio, q.intervalo->inicio);
                const int hasta = std::min(p.intervalo->fin, q.intervalo->fin);
                // [0, 5) and [3, 8) share [3, 5); for [0, 5) and [5, 8) both bounds are 5 and
                // nothing is shared.
                if (desde >= hasta) continue;
                const int dp = p.intervalo->tipo;
                const int dq = q.intervalo->tipo;
                // The exemption needs both pieces to be of the same communication type; a
                // communication beside an ordinary run is reported.
                if (dp == dq &&
                    (dp == CIntervalo::kComunicacionCpu || dp == CIntervalo::kComunicacionTapi)) {
                    continue;
                }
                errores_.push_back(Tarea(t) + ": corre a la vez en " +
                                   Procesador(clase, std::min(p.procesador, q.procesador)) +
                                   " y en " +
                                   Procesador(clase, std::max(p.procesador, q.procesador)) +
                                   " durante [" + Num(desde) + ", " + Num(hasta) + ").");
            }
        }
    }

    // A task starts only when every direct predecessor has ended; a predecessor
    // without intervals (no duration) ends when its own predecessors do.
    void RevisaPrecedencias() {
        const auto un = static_cast<std::size_t>(std::max(n_, 0));
        std::vector<std::vector<int>> pred(un);
        for (int k = 0; k < grafo_.Aristas(); ++k) {
            const TArista& a = grafo_.Arista(k);
            if (a.origen < 0 || a.origen >= n_ || a.destino < 0 || a.destino >= n_) continue;
            pred[static_cast<std::size_t>(a.destino)].push_back(a.origen);
        }
        std::vector<int> fin(un, 0);
        std::vector<int> estado(un, 0);  // 0 pending, 1 in progress, 2 done
        // fin must be complete before the comparison below, since a predecessor may have a higher
        // number than its successor.
        for (std::size_t t = 0; t < un; ++t) Fin(static_cast<int>(t), pred, fin, estado);

        for (std::size_t t = 0; t < un; ++t) {
            const std::vector<Pieza>& piezas = porTarea_[t];
            if (piezas.empty()) continue;
            const int inicio = Inicio(piezas);
            for (int j : pred[t]) {
                // Holds a start rather than an end when permitePrecedenciaPrevista is set, and the
                // wording of the message follows.
                const int f = fin[static_cast<std::size_t>(j)];
                if (inicio >= f) continue;
                errores_.push_back(
                    Tarea(static_cast<int>(t)) + ": empieza en " + Num(inicio) +
                    " y su predecesora, la " + Minuscula(Tarea(j)) +
                    (op_.permitePrecedenciaPrevista ? ", empieza en " : ", termina en ") + Num(f) +
                    ".");
            }
        }
    }

    // piezas must not be empty, because front is read first; both callers test this.
    static int Inicio(const std::vector<Pieza>& piezas) {
        int inicio = piezas.front().intervalo->inicio;
        for (const Pieza& p : piezas) inicio = std::min(inicio, p.intervalo->inicio);
        return inicio;
    }

    // End of task t for its successors, iteratively so that deep chains do not
    // exhaust the stack; a cycle is cut where it closes.
    void Fin(int raiz, const std::vector<std::vector<int>>& pred, std::vector<int>& fin,
             std::vector<int>& estado) {
        if (estado[static_cast<std::size_t>(raiz)] != 0) return;
        // Each entry pairs a task with the index of its next predecessor to visit, in place of a
        // recursive call's frame.
        std::vector<std::pair<int, std::size_t>> pila{{raiz, 0}};
        estado[static_cast<std::size_t>(raiz)] = 1;
        while (!pila.empty()) {
            // These refer to the top entry, which emplace_back may move; siguiente is therefore
            // advanced before the push, and the loop fetches the top again.
            auto& [t, siguiente] = pila.back();
            const auto ut = static_cast<std::size_t>(t);
            if (siguiente < pred[ut].size()) {
                const int j = pred[ut][siguiente++];
                // A predecessor in progress closes a cycle. It is not pushed, and its fin, still
                // 0, adds nothing to the maximum.
                if (estado[static_cast<std::size_t>(j)] == 0) {
                    estado[static_cast<std::size_t>(j)] = 1;
                    pila.emplace_back(j, 0);
                }
                continue;
            }
            int f = 0;
            const std::vector<Pieza>& piezas = porTarea_[ut];
            if (!piezas.empty() && op_.permitePrecedenciaPrevista) {
                f = Inicio(piezas);
            } else if (!piezas.empty()) {
                for (const Pieza& p : piezas) f = std::max(f, p.intervalo->fin);
            } else {
                // Passes the limit through: if A ends at 8 and its successor B has no intervals, a
                // successor of B may not start before 8. Without predecessors the result is 0.
                for (int j : pred[ut]) f = std::max(f, fin[static_cast<std::size_t>(j)]);
            }
            fin[ut] = f;
            estado[ut] = 2;
            pila.pop_back();
        }
    }

    // Held by reference, so the graph, plan and options must outlive the object.
    const TGrafo& grafo_;
    const CAlgoritmo& plan_;
    const OpcionesVerificacion& op_;
    const int n_;
    std::vector<std::vector<Pieza>> porTarea_;
    std::vector<std::string> errores_;
    int ultimoFin_ = 0;
};

}  // namespace

std::vector<std::string> VerificaPlan(const TGrafo& grafo, const CAlgoritmo& plan,
                                      const OpcionesVerificacion& op) {
    // The object lives for this one expression, so the references it holds, also to the default
    // options, stay valid throughout.
    return Verificador(grafo, plan, op).Ejecuta();
}
