// The priorities of a communications run: the earliest finish of every task,
// and the candidates of the choice they order.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "algoritmos/planificadores/comunicaciones.h"
#include "algoritmos/planificadores/comunicaciones_interno.h"

void CAlgoritmoComunicaciones::Estado::CalculaPrioridades() {
    const int n = alg_.nTareas;
    if (n < 1 || !alg_.cierre) return;
    filasFin_ = std::max(filasFin_, n);
    filasIni_ = std::max(filasIni_, n);
    if (alg_.aciclico_) {
        PrioridadesAciclico();
        return;
    }
    // The candidates of the choice change their order.
    ++epoca_;
    comEpoca_.clear();
    // The largest finish over the ancestors placed before a task: over its
    // predecessors' own largest ones when its ancestors all come before it,
    // else read from its closure.
    for (const int i : orden_) {
        int d = 0;
        if (bueno_[U(i)] != 0) {
            for (int e = inicioPred_[U(i)]; e < inicioPred_[U(i) + 1]; ++e) {
                const int j = origenArista_[U(e)];
                if (j != i) d = std::max(d, maximo_[U(j)]);
            }
        } else {
            for (int j = 0; j < n0_; ++j) {
                if (Desciende0(j, i) && Antes(j, i)) d = std::max(d, fin_[U(j)]);
            }
        }
        fin_[U(i)] = ret_[U(i)] + dur_[U(i)] + adi_[U(i)] + d;
        maximo_[U(i)] = std::max(fin_[U(i)], d);
    }
    // A communication follows its origin, the origin's ancestors and the
    // communications to the origin made before it.
    for (int k = n0_; k < n; ++k) {
        const int o = comOrigen_[U(k - n0_)];
        int d = 0;
        if (bueno_[U(o)] != 0) {
            d = maximo_[U(o)];
        } else {
            d = std::max(d, fin_[U(o)]);
            for (int j = 0; j < n0_; ++j) {
                if (Desciende0(j, o)) d = std::max(d, fin_[U(j)]);
            }
        }
        for (const int c : comHacia_[U(o)]) {
            if (c >= k) break;
            d = std::max(d, fin_[U(c)]);
        }
        fin_[U(k)] = ret_[U(k)] + dur_[U(k)] + adi_[U(k)] + d;
    }
    for (int i = 0; i < n; ++i) ini_[U(i)] = fin_[U(i)] - dur_[U(i)];
    filasFin_ = std::max(filasFin_, n);
    filasIni_ = std::max(filasIni_, n);
}

void CAlgoritmoComunicaciones::Estado::PrioridadesAciclico() {
    const int n = alg_.nTareas;
    bool cambia = false;
    // In order: a task after its ancestors, the largest finish over them
    // being the largest over its predecessors' own largest ones (entrada_,
    // raised as they rise: no time goes down in an acyclic graph). A task
    // marked later in the sweep always comes after the present one.
    std::uint64_t* const sucio = sucioFin_.data();
    const int* const orden = orden_.data();
    const int* const inicioSuc = inicioOrdenSuc_.data();
    const int* const sucPos = ordenSucPos_.data();
    const int* const suc = ordenSuc_.data();
    int* const entrada = entrada_.data();
    const int* const ret = ret_.data();
    const int* const dur = dur_.data();
    const int* const adi = adi_.data();
    const char* const salida = salida_.data();
    const std::uint64_t* const origen = mascaraOrigen_.data();
    int* const fin = fin_.data();
    int* const ini = ini_.data();
    int* const maximo = maximo_.data();
    for (std::size_t w = 0; w < sucioFin_.size(); ++w) {
        while (sucio[w] != 0) {
            const auto q = w * 64 + static_cast<std::size_t>(__builtin_ctzll(sucio[w]));
            sucio[w] &= sucio[w] - 1;
            const auto i = U(orden[q]);
            const int d = entrada[i];
            const int f = ret[i] + dur[i] + adi[i] + d;
            ini[i] = f - dur[i];
            if (f != fin[i]) {
                fin[i] = f;
                // An exit task is a candidate.
                if (salida[i] != 0) {
                    cambia = true;
                    // Below the highest and not among them: nothing to do.
                    if (epocaPrimeras_ != -1 &&
                        (enPrimeras_[i] != 0 || Clave(static_cast<int>(i)) > umbral_) &&
                        Elegible(static_cast<int>(i))) {
                        ConsideraPrimera(static_cast<int>(i));
                    }
                }
            }
            const int m = std::max(f, d);
            if (m == maximo[i]) continue;
            maximo[i] = m;
            for (int r = inicioSuc[q]; r < inicioSuc[q + 1]; ++r) {
                int& e = entrada[suc[r]];
                if (m <= e) continue;
                e = m;
                const auto s = U(sucPos[r]);
                sucio[s / 64] |= std::uint64_t{1} << (s % 64);
            }
            if (((origen[i / 64] >> (i % 64)) & 1u) != 0) {
                for (const int c : comDesde_[i]) MarcaTiempo(n0_ + c);
            }
        }
    }
    // A communication follows its origin, the origin's ancestors and the
    // communications to the origin made before it; those made later from
    // its destination follow it.
    for (std::size_t w = 0; w < sucioCom_.size(); ++w) {
        while (sucioCom_[w] != 0) {
            const auto c = w * 64 + static_cast<std::size_t>(__builtin_ctzll(sucioCom_[w]));
            sucioCom_[w] &= sucioCom_[w] - 1;
            const int k = n0_ + static_cast<int>(c);
            if (k >= n) continue;
            const int o = comOrigen_[c];
            int d = maximo_[U(o)];
            for (const int x : comHacia_[U(o)]) {
                if (x >= k) break;
                d = std::max(d, fin_[U(x)]);
            }
            const int f = ret_[U(k)] + dur_[U(k)] + adi_[U(k)] + d;
            ini_[U(k)] = f - dur_[U(k)];
            if (f == fin_[U(k)]) continue;
            fin_[U(k)] = f;
            cambia = true;
            if (epocaPrimeras_ != -1) ConsideraPrimera(k);
            for (const int x : comDesde_[U(comDestino_[c])]) {
                if (U(x) > c) MarcaTiempo(n0_ + x);
            }
        }
    }
    for (const int t : sucioInicio_) ini_[U(t)] = fin_[U(t)] - dur_[U(t)];
    sucioInicio_.clear();
    // The candidates of the choice change their order.
    if (cambia) {
        ++epoca_;
        comEpoca_.clear();
    }
}

void CAlgoritmoComunicaciones::Estado::CalculaPrimeras() {
    for (const int e : primeras_) enPrimeras_[U(e)] = 0;
    primeras_.clear();
    umbral_ = kNinguna;
    for (const int e : salidas0_) {
        if (Elegible(e)) ConsideraPrimera(e);
    }
    for (int k = n0_; k < alg_.nTareas; ++k) ConsideraPrimera(k);
    epocaPrimeras_ = epoca_;
}

void CAlgoritmoComunicaciones::Estado::ConsideraPrimera(int e) {
    QuitaPrimera(e);
    if (Clave(e) <= umbral_) return;
    primeras_.insert(std::upper_bound(primeras_.begin(), primeras_.end(), e,
                                      [this](int a, int b) { return Supera(a, b); }),
                     e);
    enPrimeras_[U(e)] = 1;
    if (primeras_.size() <= kPrimeras) return;
    umbral_ = Clave(primeras_.back());
    enPrimeras_[U(primeras_.back())] = 0;
    primeras_.pop_back();
}

void CAlgoritmoComunicaciones::Estado::QuitaPrimera(int e) {
    if (enPrimeras_[U(e)] == 0) return;
    enPrimeras_[U(e)] = 0;
    primeras_.erase(std::find(primeras_.begin(), primeras_.end(), e));
}
