#include "algoritmos/planificadores/test_dinamico.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <utility>

#include "algoritmos/base/azar.h"

namespace {

// Integer part of a non-negative x, plus 1 when its fraction is 0.5 or more.
int Redondeo(double x) {
    const double entera = std::floor(x);
    return static_cast<int>(entera) + (x - entera >= 0.5 ? 1 : 0);
}

}  // namespace

CAlgoritmoTestDinamico::CAlgoritmoTestDinamico(int intervalo, TGrafo* g)
    : CAlgoritmoEspacioTemporalLimite(1, g), usaIntervalo(intervalo) {
    nombre = "Espacio-Temporal test dinamico";
}

CAlgoritmoTestDinamico::~CAlgoritmoTestDinamico() = default;

void CAlgoritmoTestDinamico::FijaSemilla(unsigned semilla) {
    haySemilla_ = true;
    semilla_ = semilla;
}

std::int64_t CAlgoritmoTestDinamico::TrabajoMaximo(int tarea) const {
    // An actual time reaches at most maximum + variation <= 2 * maximum.
    return 2 * CAlgoritmoEspacioTemporalLimite::TrabajoMaximo(tarea);
}

void CAlgoritmoTestDinamico::Inicializa() {
    const int n = grafo != nullptr ? grafo->Nodos() : 0;
    duracionReal.Crear(n, 1);
    finReal.Crear(n, 1);
    // No task of an earlier run is running in this one.
    tareaCPU.Crear(0, 0);
    tareaTAPI.Crear(0, 0);
    azar::Semilla(haySemilla_ ? semilla_ : static_cast<unsigned>(std::time(nullptr)));
    for (int i = 0; i < n; ++i) {
        const TNodo::TData& d = std::as_const(*grafo).Datos(i);
        // Negative times read from a file count as none.
        const int mx = std::max(d.tmax, 0);
        const int mn = std::max(std::min(d.tmin, d.tmax), 0);
        const double u = static_cast<double>(azar::Siguiente()) / azar::kMaximo;
        duracionReal(i, 0) =
            usaIntervalo != 0 ? mn + Redondeo(u * (mx - mn)) : mx - mn + Redondeo(u * 2.0 * mn);
    }
    sorteadas_.assign(duracionReal.datos.begin(), duracionReal.datos.end());
    CAlgoritmoEspacioTemporalLimite::Inicializa();
}

void CAlgoritmoTestDinamico::CalculaPrioridades() {
    CAlgoritmoEspacioTemporalLimite::CalculaPrioridades();
    const int n = nTareas;
    if (n < 1 || !cierre) return;
    if (finReal.DimX() != n) finReal.Crear(n, 1);
    const std::int32_t* ret = Columna(retraso, 0, n);
    const std::int32_t* adi = Columna(adicional, 0, n);
    const std::int32_t* real = Columna(duracionReal, 0, n);
    PasadaAdelante(
        finReal, [ret, adi, real](int i) { return ret[i] + adi[i] + real[i]; }, pasadaReal_);
    // A running task ends its actual time after the start of its execution,
    // whenever its predecessors actually ended.
    for (const TMatrizInt* tareas : {&tareaCPU, &tareaTAPI}) {
        for (int p = 0; p < tareas->DimX(); ++p) {
            const int h = (*tareas)(p, 0);
            if (h < 0 || h >= n) continue;
            finReal(h, 0) = InicioActual(registro, h) + duracionReal(h, 0);
        }
    }
}

void CAlgoritmoTestDinamico::AvanzaReloj(int objetivo, TMatrizInt& reg, TMatrizInt& tarCPU,
                                         TMatrizInt& tarTAPI, TMatrizInt& estCPU,
                                         TMatrizInt& estTAPI) {
    AvanzaRelojCon(finReal, objetivo, reg, tarCPU, tarTAPI, estCPU, estTAPI);
}

int CAlgoritmoTestDinamico::Desaloja(TMatrizInt& tareas, int procesador, TMatrizInt& reg,
                                     TMatrizInt& estados) {
    const int r = tareas(procesador, 0);
    const int s = InicioActual(reg, r);
    if (CAlgoritmoEspacioTemporalLimite::Desaloja(tareas, procesador, reg, estados) == 0) return 0;
    duracionReal(r, 0) -= tiempo - s;
    return 1;
}

int CAlgoritmoTestDinamico::TiempoRestante(int tarea, TMatrizInt& reg) {
    if (tarea < 0) return 0;
    const int previsto = duracionRestante(tarea, 0) + InicioActual(reg, tarea) - tiempo;
    if (previsto > 0) return previsto;
    // The task runs longer than planned: waiting for its planned end would
    // repeat the same decision at the same instant forever. Wait instead for
    // the next instant at which a running task actually ends.
    int proximo = kInfinito;
    for (const TMatrizInt* tareas : {&tareaCPU, &tareaTAPI}) {
        for (int p = 0; p < tareas->DimX(); ++p) {
            const int h = (*tareas)(p, 0);
            if (h >= 0) proximo = std::min(proximo, finReal(h, 0));
        }
    }
    return proximo == kInfinito ? 0 : std::max(0, proximo - tiempo);
}
