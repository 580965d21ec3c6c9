// Charts and tables of a schedule: task lists, the task table, the occupation
// chart and the two summary lines, stacked in one column.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "algoritmos/base/algoritmo.h"
#include "plataforma/texto.h"
#include "plataforma/ui.h"

namespace {

// Turns a finished schedule into drawings in HiMetric units, where y grows upwards and blocks
// therefore extend into negative y. Tamano and OnDraw both go through Posiciona, which measures
// each block switched on in `modo` and stores its origin in the object; the drawing methods then
// set that origin as window origin and use fixed offsets from it. Measuring may also change
// `modo`, so it has to come before the drawing. The interruption and communication counts come
// from CuentaPiezas, which walks the timelines once per call and serves both summary lines.
constexpr int kTareasPorBloque = 20;
constexpr const char* kMensajeTabla = "Tabla demaseado grande para el Win95\nImposible mostrarla.";

// Geometry is computed in 64 bits and brought back to the device's 32.
int Corta(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

std::string Entero(long long v) {
    return plat::FormatInt(v);
}

// A null `modo` counts as Spanish, as does any entry other than exactly 1.
bool Ingles(const int* modo) {
    return modo != nullptr && modo[kModoIngles] == 1;
}

// Whether the context holds 35000 logical units: a device with 16-bit
// coordinates does not. Measured as a size, which no window origin moves
// (with a point, the integer extents round the way back by a few units as
// soon as the origin is not 0, as under a picture's border).
bool CabeEnDispositivo(plat::Canvas* dc) {
    // 35000 is above 32767, the largest signed 16-bit value, so a 16-bit device cannot return it
    // unchanged from the round trip.
    const plat::Size sonda(35000, 35000);
    return dc->DPtoLP(dc->LPtoDP(sonda)).cx == sonda.cx;
}

// Percent of `parte` over `total`, 0 when there is no total.
int Porcentaje(long long parte, long long total) {
    // The product is taken before the division and in 64 bits; the result is truncated, so 3 over
    // 8 gives 37. The test also covers a total time of -1, which makes the total zero or negative.
    return total > 0 ? Corta(parte * 100 / total) : 0;
}

// Captions of the task table. `filas` must stay in the order computation, start, end, because both
// table layouts index it in step with the figures they print.
struct TextosTabla {
    const char* datosDe;
    const char* procesos;
    const char* filas[3];
};

TextosTabla Textos(bool ingles, bool vertical) {
    if (!ingles) return {"Datos de", "Procesos", {"Cómputo", "Creación", "Finalización"}};
    if (vertical) return {"Data of", "Task", {"Exec. Time", "Start Time", "End Time"}};
    return {"Data of", "Task", {"Exec. time", "Start Time", "End Time"}};
}

const char* Prefijo(bool ingles) {
    return ingles ? "Interrupted tasks: " : "Tareas interrumpidas: ";
}

std::string TextoCarga(bool ingles, int porcentaje) {
    return (ingles ? "Load : " : "Ocupación : ") + Entero(porcentaje) + " %";
}

const char* TituloLista(ClaseTarea clase) {
    if (clase == ClaseTarea::kCPU) return "PROCESOS CPU";
    if (clase == ClaseTarea::kCPUTAPI) return "PROCESOS CPU/TAPI";
    return "PROCESOS TAPI";
}

// The heading of the lists; its fields follow the order in which LineaTarea joins them, so the two
// have to change together.
constexpr const char* kFormatoLista =
    "Formato: (Nombre : Numero : Tipo : TMín : TMáx : Descripción";

// Used both for measuring and for drawing a list, so the reserved width matches the printed text.
// The number shown is the node index plus one, not the position within the list.
std::string LineaTarea(const TNodo::TData& d, int i) {
    return d.nombre + " : " + Entero(i + 1) + " :" +
           (d.interrumpible ? "Interrumpible" : "Ininterrumpible") + " : " + Entero(d.tmin) +
           " : " + Entero(d.tmax) + " : " + d.descripcion;
}

// Computation, first start and last end of a task: its CPU figures, or its
// TAPI ones when it did not run on a CPU.
void DatosTarea(const CAlgoritmo& a, int t, int* computo, int* inicio, int* fin) {
    *computo = 0;
    *inicio = INT_MAX;
    *fin = 0;
    for (const auto& p : a.procCPU) p.DatosProceso(t, inicio, fin, computo);
    // A computation of 0 after all the CPUs is what marks a task as not run there. The TAPI pass
    // continues with the same three accumulators, so `inicio` and `fin` are not reset between the
    // passes.
    if (*computo == 0) {
        for (const auto& p : a.procTAPI) p.DatosProceso(t, inicio, fin, computo);
    }
}

// Blocks of the multiple table: one block even without tasks.
int BloquesTabla(int n) {
    // Division rounded up: 41 tasks give (41 + 19) / 20 = 3 blocks. For 0 tasks it would give 0,
    // and the maximum raises that to 1. TamanoTabla and DibujaTabla both rely on it, so the space
    // reserved equals the blocks drawn.
    return std::max(1, (n + kTareasPorBloque - 1) / kTareasPorBloque);
}

// The pens of the chart: index = interval kind, then the dotted marks.
void Plumas(const unsigned long* colores, plat::Pen plumas[6]) {
    // Widths in hundredths of a millimetre, so 90 is a 0.9 mm bar. `colores` may be null, which
    // makes all pens black; otherwise it must hold at least five entries, of which only the low 24
    // bits are used.
    const int anchos[5] = {10, 90, 10, 90, 90};
    for (int k = 0; k < 5; ++k) {
        plumas[k] = {plat::PenStyle::Solid, anchos[k],
                     colores ? static_cast<plat::ColorRef>(colores[k] & 0xFFFFFFu) : 0};
    }
    // The sixth pen takes no colour from the caller: it is black and dotted whatever `colores`
    // holds.
    plumas[5] = {plat::PenStyle::Dot, 1, 0};
}

}  // namespace

plat::FontDesc CAlgoritmo::FuenteGrafica() {
    plat::FontDesc f;
    f.face = "Times New Roman";
    // A negative height asks for the character height rather than the cell height; 300 HiMetric
    // units are the 3 mm.
    f.height = -300;
    f.weight = 700;
    f.family = plat::FontDesc::Roman;
    return f;
}

// Measures through Posiciona, so it also rewrites the stored origins and may clear the table entry
// or lower the scale in `modo`. The extra 100 units leave a 1 mm margin on the right and at the
// bottom.
plat::Size CAlgoritmo::Tamano(int* modo, plat::Canvas* dc) {
    if (modo == nullptr || dc == nullptr) return {};
    const plat::Size s = Posiciona(modo, dc);
    return {Corta(s.cx + 100LL), Corta(s.cy + 100LL)};
}

void CAlgoritmo::OnDraw(plat::Canvas* dc, int* modo, unsigned long* colores) {
    if (modo == nullptr || dc == nullptr) return;
    dc->SetMapMode(plat::MapMode::HiMetric);
    const plat::FontDesc anterior = dc->SelectFont(FuenteGrafica());
    // Must run after the font is selected, since text extents depend on it, and before the entries
    // of `modo` are tested, since TamanoTabla can clear kModoTabla and TamanoOcupacionTiempo can
    // lower kModoEscala.
    Posiciona(modo, dc);
    if (modo[kModoGrafo]) DibujarGrafo(dc);
    if (modo[kModoPCPU]) DibujarPCPU(dc);
    if (modo[kModoPCPUTAPI]) DibujarPCPUTAPI(dc);
    if (modo[kModoPTAPI]) DibujarPTAPI(dc);
    if (modo[kModoTabla]) {
        if (tablaVertical)
            DibujaTablaVertical(dc, modo);
        else
            DibujaTabla(dc, modo);
    }
    // One method draws the chart and both summary lines, so any of the three entries is enough to
    // call it; it tests them again inside.
    if (modo[kModoOcupacion] || modo[kModoGeneral] || modo[kModoInterrumpidas])
        DibujarOcupacionTiempo(dc, modo, colores);
    dc->SelectFont(anterior);
}

// Stacks the blocks downwards. `b` is the depth used so far, kept positive, and `a` the widest
// block. Each block draws from y = 0 into negative y, and a window origin of (0, b) shifts it down
// by b. A first CPU list with 3 tasks measures -2500, so the next block gets the origin (0, 2500).
plat::Size CAlgoritmo::Posiciona(int* modo, plat::Canvas* dc) {
    long long a = 0, b = 0;
    if (modo[kModoGrafo] && grafo != nullptr) {
        const plat::Size s = TamanoGrafo(dc);
        a = s.cx;
        // The graph leaves a 500-unit gap beneath it: a height of -3000 makes the first block
        // start at 3500. Its own origin, origenGrafo, is not assigned here.
        b = 500LL - s.cy;
    }
    struct Bloque {
        int indice;
        plat::Point* origen;
        plat::Size (CAlgoritmo::*tamano)(plat::Canvas*, int*);
    };
    // The list sizes take no `modo`; they go through small adaptors.
    const Bloque bloques[] = {
        {kModoPCPU, &origenPCPU, nullptr},
        {kModoPCPUTAPI, &origenPCPUTAPI, nullptr},
        {kModoPTAPI, &origenPTAPI, nullptr},
        {kModoTabla, &origenTabla, &CAlgoritmo::TamanoTabla},
        {kModoOcupacion, &origenOcupacion, &CAlgoritmo::TamanoOcupacionTiempo},
        {kModoGeneral, &origenInfGeneral, &CAlgoritmo::TamanoInfGeneral},
        {kModoInterrumpidas, &origenInfTarInter, &CAlgoritmo::TamanoInfTarInter},
    };
    for (const Bloque& bl : bloques) {
        // A block that is switched off takes no space and keeps the origin of an earlier call, so
        // its origin is meaningful only while its entry is set.
        if (!modo[bl.indice]) continue;
        *bl.origen = plat::Point(0, Corta(b));
        plat::Size s;
        if (bl.tamano != nullptr)
            s = (this->*bl.tamano)(dc, modo);
        else if (bl.indice == kModoPCPU)
            s = TamanoPCPU(dc);
        else if (bl.indice == kModoPCPUTAPI)
            s = TamanoPCPUTAPI(dc);
        else
            s = TamanoPTAPI(dc);
        // Block heights are negative or 0, so subtracting them increases the depth. An empty size,
        // as from a refused table, moves nothing.
        b -= s.cy;
        a = std::max<long long>(a, s.cx);
    }
    // Unlike the block sizes, the height returned here is a positive depth.
    return {Corta(a), Corta(b)};
}

// Graph.

// The extent of the centres, widened by the largest radius so that the last
// circles are not cut.
plat::Size CAlgoritmo::TamanoGrafo(plat::Canvas* /*dc*/) {
    if (grafo == nullptr) return {};
    const plat::Size s = grafo->TamanoPantalla(1.0);
    int radio = 0;
    for (int i = 0; i < grafo->Nodos(); ++i) radio = std::max(radio, grafo->Nodo(i).radio);
    // Heights run downwards as negatives, so the radius is subtracted there but added to the
    // width.
    return {Corta(static_cast<long long>(s.cx) + radio),
            Corta(static_cast<long long>(s.cy) - radio)};
}

void CAlgoritmo::DibujarGrafo(plat::Canvas* dc) {
    if (grafo == nullptr) return;
    plat::FontDesc f = FuenteGrafica();
    // The graph's texts are 2 mm high. The previous font and alignment are put back at the end
    // because the blocks drawn next were measured with the 3 mm font.
    f.height = -200;
    const plat::FontDesc anterior = dc->SelectFont(f);
    const unsigned alineacion = dc->GetTextAlign();
    dc->SetWindowOrg(origenGrafo);
    grafo->Dibujar(dc, 1.0, 1);
    dc->SetTextAlign(alineacion);
    dc->SelectFont(anterior);
}

// Task lists.

namespace {

// Must mirror DibujaLista: the title starts at x = 1500 and the other lines at x = 250, hence the
// amounts added to the extents. Title and heading take 1000 units and each matching task 500 more,
// so 3 tasks give a height of -2500.
plat::Size TamanoLista(const TGrafo* g, plat::Canvas* dc, ClaseTarea clase) {
    if (g == nullptr) return {};
    long long ancho = std::max(dc->GetTextExtent(TituloLista(clase)).cx + 1500LL,
                               dc->GetTextExtent(kFormatoLista).cx + 250LL);
    long long tareas = 0;
    for (int i = 0; i < g->Nodos(); ++i) {
        const TNodo::TData& d = g->Datos(i);
        if (d.Clase() != clase) continue;
        ++tareas;
        ancho = std::max(ancho, dc->GetTextExtent(LineaTarea(d, i)).cx + 250LL);
    }
    return {Corta(ancho), Corta(-1000 - 500 * tareas)};
}

void DibujaLista(const TGrafo* g, plat::Canvas* dc, plat::Point origen, ClaseTarea clase) {
    if (g == nullptr) return;
    dc->SetWindowOrg(origen);
    dc->TextOut({1500, 0}, TituloLista(clase));
    dc->TextOut({250, -500}, kFormatoLista);
    // `y` goes down only for the tasks printed, so the list has no holes where tasks of another
    // class were skipped. It is 64-bit and clamped at the call, like the height in TamanoLista.
    long long y = -1000;
    for (int i = 0; i < g->Nodos(); ++i) {
        const TNodo::TData& d = g->Datos(i);
        if (d.Clase() != clase) continue;
        dc->TextOut({250, Corta(y)}, LineaTarea(d, i));
        y -= 500;
    }
}

}  // namespace

plat::Size CAlgoritmo::TamanoPCPU(plat::Canvas* dc) {
    return TamanoLista(grafo, dc, ClaseTarea::kCPU);
}
plat::Size CAlgoritmo::TamanoPCPUTAPI(plat::Canvas* dc) {
    return TamanoLista(grafo, dc, ClaseTarea::kCPUTAPI);
}
plat::Size CAlgoritmo::TamanoPTAPI(plat::Canvas* dc) {
    return TamanoLista(grafo, dc, ClaseTarea::kTAPI);
}
void CAlgoritmo::DibujarPCPU(plat::Canvas* dc) {
    DibujaLista(grafo, dc, origenPCPU, ClaseTarea::kCPU);
}
void CAlgoritmo::DibujarPCPUTAPI(plat::Canvas* dc) {
    DibujaLista(grafo, dc, origenPCPUTAPI, ClaseTarea::kCPUTAPI);
}
void CAlgoritmo::DibujarPTAPI(plat::Canvas* dc) {
    DibujaLista(grafo, dc, origenPTAPI, ClaseTarea::kTAPI);
}

// Task table.

plat::Size CAlgoritmo::TamanoTabla(plat::Canvas* dc, int* modo) {
    if (grafo == nullptr) return {};
    const long long n = grafo->Nodos();
    long long ancho, alto;
    if (tablaVertical) {
        ancho = 8000;
        alto = -1750 - 500 * n;
    } else {
        ancho = 750 * std::min<long long>(n, kTareasPorBloque) + 2375;
        alto = -3250LL * BloquesTabla(static_cast<int>(n));
    }
    // The device is probed only once the table passes 32000 units, just under the 16-bit limit:
    // from 61 tasks in the vertical layout (-32250) and from 181 in the horizontal one (ten
    // blocks, -32500).
    if ((ancho > 32000 || alto < -32000) && !CabeEnDispositivo(dc)) {
        plat::Message(kMensajeTabla);
        // Clearing the caller's entry makes OnDraw skip the table, and the empty size returned
        // next keeps Posiciona from reserving room for it. The entry stays cleared in the caller's
        // array.
        modo[kModoTabla] = 0;
        return {};
    }
    return {Corta(ancho), Corta(alto)};
}

void CAlgoritmo::DibujaTabla(plat::Canvas* dc, int* modo) {
    if (grafo == nullptr) return;
    dc->SetWindowOrg(origenTabla);
    const int n = grafo->Nodos();
    for (int q = 0; q < BloquesTabla(n); ++q) {
        // Blocks cover half-open ranges: 45 tasks give 0 to 20, 20 to 40 and 40 to 45. Without
        // tasks a single block with an empty range still draws the captions.
        const int desde = q * kTareasPorBloque;
        DibujaTablaMultiple(dc, desde, std::min(desde + kTareasPorBloque, n), q, modo);
    }
}

void CAlgoritmo::DibujaTablaMultiple(plat::Canvas* dc, int desde, int hasta, int bloque,
                                     int* modo) {
    if (grafo == nullptr) return;
    const TextosTabla tx = Textos(Ingles(modo), false);
    const int nc = std::max(0, hasta - desde);
    // Blocks are 3250 apart while the frame is 2500 high, which leaves 750 between frames. Block 1
    // has its top at -3500, below block 0's bottom at -2750.
    const int top = Corta(-250LL - 3250LL * bloque);
    const int bottom = Corta(top - 2500LL);
    const int right = Corta(2125LL + 750LL * nc);
    // SetTextAlign returns the former flags, which are restored at the end. The centre flag is
    // added to the current ones, so x in the texts below is the middle of a cell.
    const unsigned alineacion = dc->SetTextAlign(dc->GetTextAlign() | plat::AlignCenter);

    dc->Rectangle({250, top, right, bottom});
    auto linea = [dc](int x1, int y1, int x2, int y2) {
        dc->MoveTo({x1, y1});
        dc->LineTo({x2, y2});
    };
    linea(2125, top, 2125, bottom);
    // The column lines start 500 below the top so that the title row spans all the tasks; the
    // horizontal line at the same height starts at 2125, leaving the left heading cell two rows
    // high.
    for (int k = 1; k < nc; ++k) linea(2125 + 750 * k, top - 500, 2125 + 750 * k, bottom);
    linea(2125, top - 500, right, top - 500);
    for (int r = 1; r <= 3; ++r) linea(250, top - 500 * (r + 1), right, top - 500 * (r + 1));

    dc->TextOut({1187, top - 250}, tx.datosDe);
    dc->TextOut({2125 + 750 * nc / 2, top - 125}, tx.procesos);
    for (int t = desde; t < hasta; ++t)
        dc->TextOut({2500 + 750 * (t - desde), top - 625}, Entero(t + 1));
    for (int r = 0; r < 3; ++r) dc->TextOut({1187, top - 1125 - 500 * r}, tx.filas[r]);
    for (int t = desde; t < hasta; ++t) {
        int computo, inicio, fin;
        DatosTarea(*this, t, &computo, &inicio, &fin);
        // Columns are 750 wide from 2125 on, so the first centre is 2125 + 375 = 2500.
        const int x = 2500 + 750 * (t - desde);
        dc->TextOut({x, top - 1125}, Entero(computo));
        dc->TextOut({x, top - 1625}, Entero(inicio));
        dc->TextOut({x, top - 2125}, Entero(fin));
    }
    dc->SetTextAlign(alineacion);
}

void CAlgoritmo::DibujaTablaVertical(plat::Canvas* dc, int* modo) {
    if (grafo == nullptr) return;
    const TextosTabla tx = Textos(Ingles(modo), true);
    const int n = grafo->Nodos();
    // The heading ends at -1250 and each task adds a row of 500, so the last line of the loop
    // below, with r = n, falls on this bottom edge.
    const int bottom = Corta(-1250LL - 500LL * n);
    dc->SetWindowOrg(origenTabla);
    const unsigned alineacion = dc->SetTextAlign(dc->GetTextAlign() | plat::AlignCenter);

    dc->Rectangle({250, -250, 7750, bottom});
    for (long long r = 0; r <= n; ++r) {
        dc->MoveTo({250, Corta(-1250 - 500 * r)});
        dc->LineTo({7750, Corta(-1250 - 500 * r)});
    }
    // Four columns of 1875 between 250 and 7750; the text positions 1187, 3062, 4937 and 6812 are
    // their centres.
    for (int x : {2125, 4000, 5875}) {
        dc->MoveTo({x, -250});
        dc->LineTo({x, bottom});
    }
    dc->TextOut({1187, -500}, tx.procesos);
    dc->TextOut({3062, -500}, tx.filas[0]);
    dc->TextOut({4937, -500}, tx.filas[1]);
    dc->TextOut({6812, -500}, tx.filas[2]);
    for (int i = 0; i < n; ++i) {
        int computo, inicio, fin;
        DatosTarea(*this, i, &computo, &inicio, &fin);
        // The text starts 125 below the row's upper line, the same drop as in the horizontal
        // table.
        const int y = Corta(-1375LL - 500LL * i);
        dc->TextOut({1187, y}, Entero(i + 1));
        dc->TextOut({3062, y}, Entero(computo));
        dc->TextOut({4937, y}, Entero(inicio));
        dc->TextOut({6812, y}, Entero(fin));
    }
    dc->SetTextAlign(alineacion);
}

// Counting of interruptions and communications.

bool CAlgoritmo::UnosDiferidos(std::vector<std::pair<int, int>>& unos) const {
    unos.clear();
    // Made from the lists: its ones are theirs.
    if (!matriz.Diferida() || predecesores_.size() != static_cast<std::size_t>(matriz.Filas()))
        return false;
    for (std::size_t j = 0; j < predecesores_.size(); ++j)
        for (const int m : predecesores_[j]) unos.emplace_back(static_cast<int>(j), m);
    return true;
}

// Goes through the processors one by one, CPUs first. `total` accumulates over all of them while
// `propia` covers only the current one; both start at -1, so they are equal as long as the task
// has not run on an earlier processor. A task with intervals on three processors adds two
// communications if it is interruptible, besides those with its predecessors.
std::vector<int> CAlgoritmo::CuentaPiezas(int* comunicaciones) const {
    const int n = std::max(0, nTareas);
    const auto un = static_cast<std::size_t>(n);
    std::vector<int> total(un, -1);
    std::vector<int> propia(un, -1);
    std::vector<char> interrumpible(un, 0);
    for (int t = 0; t < n; ++t) {
        interrumpible[static_cast<std::size_t>(t)] =
            grafo != nullptr && static_cast<const TGrafo*>(grafo)->Datos(t).interrumpible != 0 ? 1
                                                                                               : 0;
    }
    // The predecessors m < j of each task j in matriz (entries of 1), read
    // once in its storage order, a block of zeros at a time.
    std::vector<std::pair<int, int>> pares;
    if (UnosDiferidos(pares)) {
        // Keeps the same ones that the matrix scan below would: tasks of the schedule and
        // predecessors with a lower number than the task.
        std::erase_if(pares, [n](const std::pair<int, int>& p) {
            return p.first >= n || p.second >= p.first;
        });
        std::sort(pares.begin(), pares.end());
        // A repeated edge in the lists is a single one in the matrix, so duplicates go; otherwise
        // its communication would count twice.
        pares.erase(std::unique(pares.begin(), pares.end()), pares.end());
    } else if (matriz) {
        const TMatrizBool& mb = *matriz;
        const int filas = std::min(mb.DimX(), n);
        const int columnas = std::min(mb.DimY(), n);
        const std::int32_t* const d = mb.datos.data();
        constexpr int kBloque = 16;
        for (int m = 0; m < columnas; ++m) {
            // Storage is by columns: entry (j, m) is at m * DimX() + j. Walking j inside m
            // therefore reads memory in sequence, and the pairs of each task come out with m
            // increasing.
            const std::int32_t* const columna =
                d + static_cast<std::size_t>(m) * static_cast<std::size_t>(mb.DimX());
            int j = m + 1;
            // Whole blocks of 16 only. With 40 rows and m = 3 they cover 4 to 19 and 20 to 35, and
            // the last loop reads 36 to 39 singly. The OR only discards blocks of zeros; the test
            // for exactly 1 still decides each entry.
            for (; j + kBloque <= filas; j += kBloque) {
                std::int32_t o = 0;
                for (int k = 0; k < kBloque; ++k) o |= columna[j + k];
                if (o == 0) continue;
                for (int k = j; k < j + kBloque; ++k)
                    if (columna[k] == 1) pares.emplace_back(k, m);
            }
            for (; j < filas; ++j)
                if (columna[j] == 1) pares.emplace_back(j, m);
        }
    }
    ListasTareas previas;
    previas.Crea(un, pares);
    int com = 0;
    auto cuenta = [&](const CProcesador& p) {
        for (int i = 0; i < p.NIntervalos(); ++i) {
            const int t = p.Intervalo(i)->proceso;
            if (t < 0 || t >= n) continue;  // no task of this schedule
            ++total[static_cast<std::size_t>(t)];
            ++propia[static_cast<std::size_t>(t)];
        }
        for (std::size_t j = 0; j < un; ++j) {
            if (propia[j] < 0) continue;
            // The task already has intervals on an earlier processor, so its move to this one is
            // one communication. Tasks that are not interruptible add nothing in either branch.
            if (propia[j] != total[j] && interrumpible[j] != 0) {
                ++com;
            } else if (interrumpible[j] != 0) {
                // First processor of the task: each interruptible predecessor without an interval
                // here costs one communication. If task 2 ran only on CPU 0 and its successor 4
                // only on CPU 1, that adds 1; had both run on CPU 0, nothing.
                for (const int m : previas[j]) {
                    const auto um = static_cast<std::size_t>(m);
                    if (propia[um] < 0 && interrumpible[um] != 0) ++com;
                }
            }
        }
        // Back to -1 before the next processor, or the intervals of this one would pass for its
        // own.
        std::fill(propia.begin(), propia.end(), -1);
    };
    for (const auto& p : procCPU) cuenta(p);
    for (const auto& p : procTAPI) cuenta(p);
    if (comunicaciones) *comunicaciones = com;
    return total;
}

namespace {

bool EsCpuTapi(const TGrafo* g, int t) {
    return g != nullptr && g->Datos(t).Clase() == ClaseTarea::kCPUTAPI;
}

// Interruptions of a task from its pieces: a "CPU/TAPI" task leaves two
// intervals per piece; a task that never ran has none.
int Interrupciones(const TGrafo* g, int t, int piezas) {
    if (piezas < 0) return 0;
    return EsCpuTapi(g, t) ? piezas / 2 : piezas;
}

}  // namespace

// Overwrites both counters from the timelines, so LineaGeneral shows current figures only if this
// has run after the last change to them.
void CAlgoritmo::CuentaInterrupciones() {
    int com = 0;
    const std::vector<int> piezas = CuentaPiezas(&com);
    nComunicaciones = com;
    long long suma = 0;
    for (int t = 0; t < static_cast<int>(piezas.size()); ++t)
        suma += Interrupciones(grafo, t, piezas[static_cast<std::size_t>(t)]);
    nInterrupciones = Corta(suma);
}

std::string CAlgoritmo::LineaGeneral(bool ingles) const {
    long long ocupado = 0;
    for (const auto& p : procCPU) ocupado += p.Ocupacion();
    for (const auto& p : procTAPI) ocupado += p.Ocupacion();
    // The capacity is the total time on all the processors: 45 occupied units in a time of 20 on 3
    // processors give 4500 / 60 = 75 %. The time is widened first so that the product cannot
    // overflow an int.
    const int carga = Porcentaje(ocupado, static_cast<long long>(tiempo) * (nCPU + nTAPI));
    if (ingles)
        return "Total Exec Time: " + Entero(tiempo) + "     Average Load: " + Entero(carga) +
               " %     Nº Interruption: " + Entero(nInterrupciones) +
               "     N Comunication: " + Entero(nComunicaciones);
    return "Tiempo Total: " + Entero(tiempo) + "     Ocupación total: " + Entero(carga) +
           " %     Nº Interrupciones: " + Entero(nInterrupciones) +
           "     Nº Comunicaciones: " + Entero(nComunicaciones);
}

std::string CAlgoritmo::LineaInterrumpidas(bool ingles) const {
    const std::vector<int> piezas = CuentaPiezas(nullptr);
    std::string lista;
    int listadas = 0;
    for (int t = 0; t < static_cast<int>(piezas.size()); ++t) {
        const int c = Interrupciones(grafo, t, piezas[static_cast<std::size_t>(t)]);
        if (c <= 0) continue;
        // The dots appear only when an eleventh interrupted task turns up; exactly ten are listed
        // without them. An entry such as "3(2)" means task number 3, counted from 1, interrupted
        // twice.
        if (listadas == 10) {
            lista += "...";
            break;
        }
        lista += (listadas ? "," : "") + Entero(t + 1) + "(" + Entero(c) + ")";
        ++listadas;
    }
    return Prefijo(ingles) + lista;
}

// Summary lines.

namespace {

// Takes the larger of a sample text and the real one, so short lines still reserve the usual
// width. The margin is 10 device units converted to logical ones; its absolute value is used
// because the vertical axis changes the sign.
plat::Size TamanoLinea(plat::Canvas* dc, const std::string& muestra, const std::string& real) {
    const plat::Size d = dc->DPtoLP(plat::Size(10, 10));
    const plat::Size a = dc->GetTextExtent(muestra);
    const plat::Size b = dc->GetTextExtent(real);
    return {Corta(std::max(a.cx, b.cx) + static_cast<long long>(std::abs(d.cx))),
            Corta(-static_cast<long long>(std::max(a.cy, b.cy)) - std::abs(d.cy))};
}

}  // namespace

plat::Size CAlgoritmo::TamanoInfGeneral(plat::Canvas* dc, int* modo) {
    if (grafo == nullptr) return {};
    const bool ingles = Ingles(modo);
    const std::string muestra =
        ingles ? "Total Exec. Time: " + Entero(tiempo) +
                     "     Average Load: 100 %     Nº Interruption: 100     N Comunication: 100"
               : "Tiempo Total: " + Entero(tiempo) +
                     "     Ocupación total: 100 %     Nº Interrupciones: 100     Nº "
                     "Comunicaciones: 100";
    // The line as it will be drawn, so that counts above 100 are not cut.
    const int ni = nInterrupciones, nc = nComunicaciones;
    // LineaGeneral reads the counters from the object, so they are refreshed for the measurement
    // and put back afterwards: measuring leaves them as they were.
    CuentaInterrupciones();
    const std::string real = LineaGeneral(ingles);
    nInterrupciones = ni;
    nComunicaciones = nc;
    return TamanoLinea(dc, muestra, real);
}

plat::Size CAlgoritmo::TamanoInfTarInter(plat::Canvas* dc, int* modo) {
    if (grafo == nullptr) return {};
    const bool ingles = Ingles(modo);
    const std::string muestra = std::string(Prefijo(ingles)) +
                                "01(0),02(0),03(0),04(0),05(0),06(0),07(0),08(0),09(0),10(0)";
    return TamanoLinea(dc, muestra, LineaInterrumpidas(ingles));
}

// Occupation chart.

namespace {

// With the time marks, the axis labels go one line lower so that the marks'
// own labels, just under the frame, do not cover them.
int BajadaEje(plat::Canvas* dc, const int* modo) {
    if (!modo[kModoEje] || !(modo[kModoMarcasInicio] || modo[kModoMarcasFin])) return 0;
    return dc->GetTextExtent("0").cy + 100;
}

}  // namespace

plat::Size CAlgoritmo::TamanoOcupacionTiempo(plat::Canvas* dc, int* modo) {
    if (tiempo < 0) return {};
    const long long r = modo[kModoAltura];
    const long long alto =
        (-(nCPU * r * 500)) / 100 - (nTAPI * r * 500) / 100 - 2125 - BajadaEje(dc, modo);
    const long long carga =
        modo[kModoCarga]
            ? dc->GetTextExtent(Ingles(modo) ? "Load : 100 %%" : "Ocupación : 100 %%").cx + 500LL
            : 0LL;
    // Narrows the chart by a tenth at a time until it fits. At 100 % one time unit is 125 wide, so
    // a time of 300 without load labels needs 40000; on a 16-bit device the scale goes 100, 90,
    // 81, 72 and stops at 29500. The integer division reaches 0 in the end, so the loop finishes.
    // The lowered scale stays in `modo`, where the drawing reads it.
    for (;;) {
        const long long ancho =
            static_cast<long long>(tiempo) * modo[kModoEscala] * 125 / 100 + 2500 + carga;
        // A scale of 0 cannot be lowered further: the chart then stands as it is.
        if (ancho <= 32000 || modo[kModoEscala] <= 0 || CabeEnDispositivo(dc))
            return {Corta(ancho), Corta(alto)};
        modo[kModoEscala] = modo[kModoEscala] * 9 / 10;
    }
}

void CAlgoritmo::DibujarOcupacionTiempo(plat::Canvas* dc, int* modo, unsigned long* colores) {
    if (grafo == nullptr) return;
    const long long T = tiempo, S = modo[kModoEscala], R = modo[kModoAltura];
    // Without a schedule there is no chart to draw; the lines still are.
    const bool grafica = modo[kModoOcupacion] && T >= 0;
    const int x0 = 2500;
    const int xEnd = Corta(T * S * 125 / 100 + 2500);
    // The constant 1500 is the 500 above the first row plus the 1000 that separates the CPU rows
    // from the TAPI ones, so the frame closes one row height below the start of the last row.
    const int yBottom = Corta((-(nCPU * R * 500)) / 100 - (nTAPI * R * 500) / 100 - 1500);

    const unsigned alineacion = dc->GetTextAlign();
    plat::Pen plumas[6];
    Plumas(colores, plumas);
    dc->SetWindowOrg(origenOcupacion);
    const plat::Pen pluma = dc->SelectPen({plat::PenStyle::Solid, 1, 0});

    if (grafica && modo[kModoEje]) {
        dc->SelectPen(plumas[3]);
        // A step below one time unit (a total time under the number of
        // divisions) becomes one unit; a step that the scale makes 0 wide
        // leaves the axis with its first line only.
        long long paso = std::max(1LL, T / std::max(1, divisiones));
        long long dx = paso * S * 125 / 100;
        // Never more than 1,000 lines, whatever the divisions.
        while (dx > 0 && (xEnd - x0) / dx > 1000) {
            // `dx` is computed again from the new step, so the lines and the times on their labels
            // stay in agreement.
            paso *= 10;
            dx = paso * S * 125 / 100;
        }
        // Lower than any x, so the first label is always printed.
        long long finEtiqueta = LLONG_MIN;
        for (long long x = x0, k = 0; x <= xEnd; x += dx, ++k) {
            dc->MoveTo({Corta(x), yBottom});
            dc->LineTo({Corta(x), -250});
            // A label that would run into the previous one is left out.
            const std::string etiqueta = Entero(k * paso);
            if (x >= finEtiqueta) {
                dc->TextOut({Corta(x), yBottom - 375 - BajadaEje(dc, modo)}, etiqueta);
                finEtiqueta = x + dc->GetTextExtent(etiqueta).cx + 50;
            }
            // Without this exit a width of 0 would never advance `x` and the loop would not end.
            if (dx <= 0) break;
        }
    }

    const bool cuenta = modo[kModoGeneral] || modo[kModoInterrumpidas];
    if (cuenta) {
        int com = 0;
        CuentaPiezas(&com);
        nComunicaciones = com;
    } else {
        nComunicaciones = 0;
    }

    if (grafica) {
        long long y = -500;
        // Draws one timeline and moves `y` to the next row. It writes the schedule's total into
        // the timeline's maxTiempo, so drawing modifies the processors. Text is centred only
        // around Dibujar and goes back to left alignment for the load label and the next row's
        // name.
        auto fila = [&](CProcesador& p, const std::string& nombreFila) {
            dc->TextOut({250, Corta(y)}, nombreFila);
            dc->SetTextAlign(plat::AlignCenter);
            p.maxTiempo = tiempo;
            p.Dibujar(dc, x0, Corta(y), xEnd, plumas, modo[kModoMarcasInicio], modo[kModoMarcasFin],
                      -250, yBottom);
            dc->SetTextAlign(plat::AlignLeft);
            if (modo[kModoCarga])
                dc->TextOut({xEnd + 500, Corta(y)},
                            TextoCarga(Ingles(modo), Porcentaje(p.Ocupacion(), T)));
            y += (-(R * 500)) / 100;
        };
        for (int k = 0; k < nCPU; ++k)
            fila(procCPU[static_cast<std::size_t>(k)], "CPU " + Entero(k + 1));
        // Gap between the two groups of rows; it is part of the 1500 in yBottom, and changing one
        // without the other would misplace the frame.
        y -= 1000;
        const std::string tapi = Ingles(modo) ? "IAPB " : "TAPI ";
        for (int k = 0; k < nTAPI; ++k)
            fila(procTAPI[static_cast<std::size_t>(k)], tapi + Entero(k + 1));

        // The frame is drawn last, over the bars and axis lines, and with the thin pen again
        // because the axis and the rows may have left another one selected.
        dc->SelectPen({plat::PenStyle::Solid, 1, 0});
        dc->MoveTo({2500, -250});
        dc->LineTo({xEnd, -250});
        dc->LineTo({xEnd, yBottom});
        dc->LineTo({2500, yBottom});
        dc->LineTo({2500, -250});
    }

    if (modo[kModoGeneral]) {
        // Needed right before the line is built: the earlier count sets only nComunicaciones, and
        // the measurement restored the old values.
        CuentaInterrupciones();
        dc->SetWindowOrg(origenInfGeneral);
        dc->TextOut({250, -250}, LineaGeneral(Ingles(modo)));
    }
    if (modo[kModoInterrumpidas]) {
        dc->SetWindowOrg(origenInfTarInter);
        dc->TextOut({250, -250}, LineaInterrumpidas(Ingles(modo)));
    }

    // The context goes back with the caller's alignment and pen; the window origin stays at the
    // last block drawn.
    dc->SetTextAlign(alineacion);
    dc->SelectPen(pluma);
}
