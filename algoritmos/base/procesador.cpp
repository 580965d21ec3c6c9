/*
 * Builds and keeps the timeline of one processor. Comienza opens an interval, first closing
 * through Termina the one still open; Termina moves it into the list only if its length is
 * positive. Sorting, merging, measuring, drawing and archiving work on that list alone, so an
 * interval still open is invisible to them. Compacta goes by position in the list, so its result
 * depends on the order that Ordena leaves.
 */
#include "algoritmos/base/procesador.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "plataforma/aritmetica.h"
#include "plataforma/error.h"
#include "plataforma/texto.h"

PLAT_IMPLEMENT_SERIAL(CProcesador, plat::Object, 1)

namespace {

// Bytes of one interval record in the binary form.
constexpr std::int64_t kBytesIntervalo = 16;

// Thrown before any interval is created, so a corrupt count cannot trigger a huge run of
// allocations.
[[noreturn]] void DemasiadosIntervalos(std::int64_t n, std::size_t quedan) {
    throw plat::ArchiveError(plat::ArchiveError::Kind::BadData,
                             "Archivo de planificación no válido: un procesador anuncia " +
                                 plat::FormatInt(n) + " intervalos y al archivo solo le quedan " +
                                 plat::FormatInt(static_cast<std::int64_t>(quedan)) + " bytes.");
}

}  // namespace

CProcesador::CProcesador(const CProcesador& otro) : plat::Object(otro) {
    *this = otro;
}

// Makes new intervals, so the two processors share none. The self test matters because Reinicia
// would otherwise empty the source before it is copied.
CProcesador& CProcesador::operator=(const CProcesador& otro) {
    if (this == &otro) return *this;
    Reinicia();
    if (otro.actual) actual = std::make_unique<CIntervalo>(*otro.actual);
    intervalos.reserve(otro.intervalos.size());
    for (const auto& i : otro.intervalos) intervalos.push_back(std::make_unique<CIntervalo>(*i));
    nombre = otro.nombre;
    maxTiempo = otro.maxTiempo;
    interrumpible = otro.interrumpible;
    return *this;
}

// Intervals with equal inicio keep their relative order, which decides which of them Compacta
// absorbs first.
void CProcesador::Ordena() {
    auto antes = [](const auto& a, const auto& b) { return a->inicio < b->inicio; };
    // Placed in time order, as a schedule makes them: nothing to move.
    if (std::is_sorted(intervalos.begin(), intervalos.end(), antes)) return;
    // A stable sort keeps every interval once even when they overlap.
    std::stable_sort(intervalos.begin(), intervalos.end(), antes);
}

int CProcesador::NIntervalos() const {
    return static_cast<int>(intervalos.size());
}

int CProcesador::ProcesoActual() const {
    return actual ? actual->proceso : -1;
}

CIntervalo* CProcesador::Intervalo(int i) const {
    if (i < 0 || i >= NIntervalos()) return nullptr;
    return intervalos[static_cast<std::size_t>(i)].get();
}

// Folds into the values the caller passes in, so they must be initialised, and one set can gather
// a task over several processors. A null pointer skips that figure; a task without intervals
// changes nothing.
void CProcesador::DatosProceso(int tarea, int* inicioMin, int* finMax, int* computo) const {
    for (const auto& i : intervalos) {
        if (i->proceso != tarea) continue;
        if (inicioMin != nullptr) *inicioMin = std::min(*inicioMin, i->inicio);
        if (finMax != nullptr) *finMax = std::max(*finMax, i->fin);
        if (computo != nullptr)
            *computo = plat::WrapAdd(*computo, plat::WrapSub(i->fin, i->inicio));
    }
}

// Keeps the open interval, nombre and maxTiempo, unlike Reinicia.
void CProcesador::Limpiar() {
    intervalos.clear();
}

// Each interval in turn absorbs, as long as there is one, the first later
// interval of its task that starts where it ends. The later intervals of each
// task and start are queued by position: a queue only moves forward, since
// the one absorbing only moves forward too.
void CProcesador::Compacta() {
    // Intervals 0-5, 5-8 and 8-9 of one task become a single 0-9, which keeps the tipo of the
    // first.
    const std::size_t n = intervalos.size();
    if (n < 2) return;
    struct Cola {
        std::vector<std::size_t> posiciones;
        std::size_t siguiente = 0;
    };
    // Task in the high half, start in the low: task 2 at 5 gives 8589934597. Going through 32
    // unsigned bits stops a negative start from spreading its sign over the task.
    auto clave = [](int proceso, int inicio) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(proceso)) << 32 |
               static_cast<std::uint32_t>(inicio);
    };
    std::unordered_map<std::uint64_t, Cola> colas;
    colas.reserve(n);
    for (std::size_t j = 0; j < n; ++j)
        colas[clave(intervalos[j]->proceso, intervalos[j]->inicio)].posiciones.push_back(j);
    std::vector<char> absorbido(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (absorbido[i] != 0) continue;
        CIntervalo& p = *intervalos[i];
        for (;;) {
            // Looked up again on each pass, because absorbing an interval moves p.fin.
            const auto c = colas.find(clave(p.proceso, p.fin));
            if (c == colas.end()) break;
            Cola& cola = c->second;
            // Skipped positions can be dropped for good: i only grows and an absorbed interval
            // stays absorbed. This also stops a zero-length interval from absorbing itself.
            while (cola.siguiente < cola.posiciones.size() &&
                   (cola.posiciones[cola.siguiente] <= i ||
                    absorbido[cola.posiciones[cola.siguiente]] != 0))
                ++cola.siguiente;
            if (cola.siguiente == cola.posiciones.size()) break;
            const std::size_t q = cola.posiciones[cola.siguiente++];
            p.fin = intervalos[q]->fin;
            absorbido[q] = 1;
        }
    }
    // Survivors slide down in order, k never passing j; absorbed ones are destroyed when
    // overwritten or by the resize.
    std::size_t k = 0;
    for (std::size_t j = 0; j < n; ++j) {
        if (absorbido[j] == 0) intervalos[k++] = std::move(intervalos[j]);
    }
    intervalos.resize(k);
}

// Overlaps count twice: 0-5 and 3-6 give 8.
int CProcesador::Ocupacion() const {
    int total = 0;
    for (const auto& i : intervalos) total = plat::WrapAdd(total, plat::WrapSub(i->fin, i->inicio));
    return total;
}

int CProcesador::InicioActual() const {
    return actual ? actual->inicio : -1;
}

void CProcesador::Dibujar(plat::Canvas* dc, int x0, int y, int x1, const plat::Pen* plumas,
                          int marcaInicio, int marcaFin, int yArriba, int yAbajo) {
    if (dc == nullptr) return;
    // Without a time span (maxTiempo 0) every interval is drawn at x0.
    const float escala =
        maxTiempo > 0
            ? static_cast<float>((static_cast<double>(x1) - x0) / static_cast<double>(maxTiempo))
            : 0.0f;
    const int dx = std::abs(dc->DPtoLP(plat::Size(10, 0)).cx);
    // Needs at least six pens, as 5 is the one for marks. It is selected each time because drawing
    // an interval selects another. With x0 10 and escala 2, time 30 falls at 70.
    auto marca = [&](int t) {
        const int xs = CIntervalo::Abscisa(x0, t, escala);
        if (plumas != nullptr) dc->SelectPen(plumas[5]);
        dc->MoveTo({xs, yArriba});
        dc->LineTo({xs, yAbajo});
        dc->TextOut({xs, yAbajo - dx}, plat::FormatInt(t));
    };
    for (const auto& iv : intervalos) {
        if (marcaInicio) marca(iv->inicio);
        if (marcaFin) marca(iv->fin);
        iv->Dibujar(dc, x0, y, escala, plumas);
    }
}

// Returns the task it closed, even if that stretch was too short to be filed, or -1 if none was
// open.
int CProcesador::Comienza(int tarea, int inicioNuevo, int interrumpibleNuevo, int tipoNuevo) {
    int cerrada = -1;
    if (actual) {
        // Read before Termina, which leaves actual null.
        cerrada = actual->proceso;
        Termina(inicioNuevo);
    }
    actual = std::make_unique<CIntervalo>();
    actual->proceso = tarea;
    actual->inicio = inicioNuevo;
    actual->tipo = tipoNuevo;
    // Set after Termina, which puts it back to -1.
    interrumpible = interrumpibleNuevo;
    return cerrada;
}

// Returns the length, or 0 with nothing open. Opened at 4, closing at 9 returns 5 and raises
// maxTiempo to at least 9; closing at 4 returns 0 and files nothing.
int CProcesador::Termina(int finNuevo) {
    if (!actual) return 0;
    actual->fin = finNuevo;
    const int d = plat::WrapSub(actual->fin, actual->inicio);
    if (d > 0) {
        maxTiempo = std::max(maxTiempo, finNuevo);
        intervalos.push_back(std::move(actual));
    }
    // Drops an interval that was not filed; after the move it is already null.
    actual.reset();
    interrumpible = -1;
    return d;
}

std::string CProcesador::Nombre() const {
    return nombre;
}

void CProcesador::Reinicia() {
    actual.reset();
    intervalos.clear();
    nombre.clear();
    maxTiempo = 0;
    interrumpible = -1;
}

void CProcesador::Serialize(plat::Archive& ar) {
    const bool texto = ar.IsTextForm();
    if (ar.IsStoring()) {
        const int n = NIntervalos();
        if (texto) {
            // Blanks would split the name word; an empty name is written as one '*'.
            const std::string escrito = nombre.empty() ? "*" : plat::Replace(nombre, ' ', '*');
            ar.WriteString("# Nombre, Max Tiempo, Nº tareas\r\n");
            ar.WriteString(escrito + " " + plat::FormatInt(maxTiempo) + " " + plat::FormatInt(n) +
                           "\r\n");
            ar.WriteString("# Intervalos ( t. comienzo, t. fin, nº proceso, tipo )\r\n");
        } else {
            ar << nombre << maxTiempo << n;
        }
        // Written last to first, while loading appends in reading order, so a reloaded list comes
        // back reversed.
        for (int i = n - 1; i >= 0; --i) intervalos[static_cast<std::size_t>(i)]->Serialize(ar);
        return;
    }

    int n = 0;
    if (texto) {
        std::string linea;
        // The first line read is the heading, overwritten at once by the one with the data.
        ar.ReadString(linea);
        ar.ReadString(linea);
        std::string leido = nombre;
        plat::Scan(linea, "%s %d %d", {&leido, &maxTiempo, &n});
        nombre = plat::Replace(leido, '*', ' ');
        ar.ReadString(linea);
        // Every interval needs a line of at least one byte.
        if (n > 0 && static_cast<std::uint64_t>(n) > ar.Remaining()) {
            DemasiadosIntervalos(n, ar.Remaining());
        }
    } else {
        ar >> nombre >> maxTiempo >> n;
        // The product is taken in 64 bits, so a large n cannot overflow it; 100 intervals need
        // 1600 bytes.
        if (n > 0 && n * kBytesIntervalo > static_cast<std::int64_t>(ar.Remaining())) {
            DemasiadosIntervalos(n, ar.Remaining());
        }
    }
    interrumpible = -1;
    // Cleared only once the count has passed, so a rejected count leaves the old intervals in
    // place, though nombre and maxTiempo may already be replaced. A negative n loads none.
    Limpiar();
    for (int i = 0; i < n; ++i) {
        auto intervalo = std::make_unique<CIntervalo>();
        intervalo->Serialize(ar);
        intervalos.push_back(std::move(intervalo));
    }
}
