/*
 * Chooses a processor for a task, filling holes left between earlier tasks, and keeps the lists of
 * holes up to date. EligeProcesadorHueco finds a processor, a start and perhaps a hole, and
 * ParteHueco then cuts the used stretch out of that hole. EligeConHuecos and Parte just pass their
 * arguments on to these two.
 */
#include "algoritmos/algorithms/espacial2.h"

#include <algorithm>
#include <vector>

CAlgoritmoEspacial2::CAlgoritmoEspacial2(CAlgoritmo& previo) : CAlgoritmoEspacial1(previo) {
    nombre = "Algoritmo Espacial 2";
}

CAlgoritmoEspacial2::~CAlgoritmoEspacial2() = default;

int CAlgoritmoEspacial2::Ejecuta() {
    return Espacia(true, 2147483647, 2147483647);
}

// Takes the first processor that will do, not the one with the earliest start. A result of n means
// that none did, and hueco stays at -1 unless a hole is used.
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
        for (std::size_t h = huecos.inicio[ui].size(); h-- > 0;) {
            const int s = huecos.inicio[ui][h];
            const int l = huecos.longitud[ui][h];
            if (l < d) continue;
            // For a hole from 4 to 9 and a task of 3: ready at 2 it starts at 4, ready at 6 it
            // starts at 6 and just fits, and ready at 7 it does not fit.
            if (s >= t) {
                *inicio = s;
            } else if (t + d <= s + l) {
                *inicio = t;
            } else {
                continue;
            }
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
    // A task of 3 placed at 6 in a hole from 4 to 14 leaves a new hole at 9 of length 5, while the
    // old one keeps its start and shrinks to 2.
    if (d + duracion(a, 0) < l) {
        huecos.inicio[up].push_back(inicio + duracion(a, 0));
        huecos.longitud[up].push_back(l - d - duracion(a, 0));
    }
    huecos.longitud[up][uh] = d;
    // EligeProcesadorHueco skips a processor by this maximum, so it must follow each change of
    // length.
    if (up < huecos.mayor.size()) {
        const std::vector<int>& longitudes = huecos.longitud[up];
        huecos.mayor[up] =
            longitudes.empty() ? 0 : *std::max_element(longitudes.begin(), longitudes.end());
    }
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
