/*
 * Places an interval on the lowest-numbered processor that can take it, in an idle gap if need be.
 * Ejecuta passes the work to the inherited Espacia with the largest int as both limits.
 * EligeConHuecos and Parte only forward to the two public virtual methods: EligeProcesadorHueco
 * picks processor, start and gap, and ParteHueco then takes the used stretch out of that gap.
 */
#include "algoritmos/planificadores/espacial2.h"

#include <algorithm>
#include <vector>

CAlgoritmoEspacial2::CAlgoritmoEspacial2(CAlgoritmo& previo) : CAlgoritmoEspacial1(previo) {
    nombre = "Algoritmo Espacial 2";
}

CAlgoritmoEspacial2::~CAlgoritmoEspacial2() = default;

int CAlgoritmoEspacial2::Ejecuta() {
    return Espacia(true, 2147483647, 2147483647);
}

// The first processor that fits wins, even when a later one would allow an earlier start. Returns
// n with *inicio = t when none fits; *hueco stays -1 unless a gap was taken.
int CAlgoritmoEspacial2::EligeProcesadorHueco(int* inicio, int* hueco, int a, int n,
                                              TMatrizInt& temprano, TMatrizInt& libre,
                                              TMatrizInt& tareas, TMatrizInt& colocacion,
                                              TMatrizInt& duracion, HuecosEspaciales& huecos) {
    *hueco = -1;
    const int t = temprano(a, 0);
    const int d = duracion(a, 0);
    Seguidor sigue(*this, a, tareas, colocacion);
    for (int i = 0; i < n; ++i) {
        if (t >= libre(i, 0)) {
            *inicio = t;
            return i;
        }
        if (sigue(i)) {
            *inicio = libre(i, 0);
            return i;
        }
        const auto ui = static_cast<std::size_t>(i);
        if (ui >= huecos.inicio.size()) continue;
        // None long enough.
        if (ui < huecos.mayor.size() && huecos.mayor[ui] < d) continue;
        // From the last gap back; for an interval that lasts, only the gaps
        // that last too.
        auto cabe = [&](std::size_t h) {
            // With t = 10 and d = 4, a gap from 6 of length 8 just fits (10 + 4 = 6 + 8) and the
            // start is 10. A gap that opens after t needs only the length, and moves the start to
            // s.
            const int s = huecos.inicio[ui][h];
            const int l = huecos.longitud[ui][h];
            if (l < d || (s < t && t + d > s + l)) return false;
            *inicio = std::max(s, t);
            return true;
        };
        // An interval of length 0 scans the full list instead, as even a gap of length 0 can hold
        // it.
        if (d >= 1 && ui < huecos.vivos.size()) {
            const std::vector<int>& vivos = huecos.vivos[ui];
            // A gap that holds it ends at t + d or later: none before the
            // first place whose latest end is earlier.
            const std::vector<int>* fines =
                ui < huecos.finVivos.size() && huecos.finVivos[ui].size() == vivos.size()
                    ? &huecos.finVivos[ui]
                    : nullptr;
            for (std::size_t k = vivos.size(); k-- > 0;) {
                if (fines != nullptr && (*fines)[k] < t + d) break;
                if (!cabe(static_cast<std::size_t>(vivos[k]))) continue;
                *hueco = vivos[k];
                return i;
            }
            continue;
        }
        for (std::size_t h = huecos.inicio[ui].size(); h-- > 0;) {
            if (!cabe(h)) continue;
            *hueco = static_cast<int>(h);
            return i;
        }
    }
    *inicio = t;
    return n;
}

void CAlgoritmoEspacial2::ParteHueco(int a, int p, int h, int inicio, TMatrizInt& duracion,
                                     HuecosEspaciales& huecos) {
    const auto up = static_cast<std::size_t>(p);
    const auto uh = static_cast<std::size_t>(h);
    const int s = huecos.inicio[up][uh];
    const int l = huecos.longitud[up][uh];
    const int d = inicio - s;
    // Gap from 6 of length 10, interval of 3 at 8: d = 2, a new gap from 11 of length 5 is added
    // and the old one shrinks to 2.
    if (d + duracion(a, 0) < l) huecos.Agrega(up, inicio + duracion(a, 0), l - d - duracion(a, 0));
    huecos.Acorta(up, uh, d);
}

int CAlgoritmoEspacial2::EligeConHuecos(int* inicio, int* hueco, int a, int n, TMatrizInt& temprano,
                                        TMatrizInt& libre, TMatrizInt& tareas,
                                        TMatrizInt& colocacion, TMatrizInt& duracion,
                                        HuecosEspaciales& huecos) {
    return EligeProcesadorHueco(inicio, hueco, a, n, temprano, libre, tareas, colocacion, duracion,
                                huecos);
}

void CAlgoritmoEspacial2::Parte(int a, int p, int h, int inicio, TMatrizInt& duracion,
                                HuecosEspaciales& huecos) {
    ParteHueco(a, p, h, inicio, duracion, huecos);
}
