// What a communications run leaves: the timelines from its register, the
// public members, and matriz and cierre with its communications.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "algoritmos/planificadores/comunicaciones.h"
#include "algoritmos/planificadores/comunicaciones_interno.h"

namespace {

// A column of a TMatrizInt of `filas` rows from the first values of v.
void PublicaColumna(TMatrizInt& m, const std::vector<int>& v, int filas) {
    // Copies the shorter of the two lengths: values of v beyond the new rows are dropped, and rows
    // beyond v keep what Crear left in them.
    m.Crear(filas, 1);
    const std::size_t k = std::min(m.datos.size(), v.size());
    std::copy(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), m.datos.begin());
}

}  // namespace

// Replays the register, task by task, onto the processors that the base class's CPU and TAPI
// prepare; the qualified calls bypass any override in a subclass. Compacta comes last, once each
// interval has been replayed.
void CAlgoritmoComunicaciones::Estado::ConstruyeIntervalos() {
    const int reloj = alg_.tiempo;
    alg_.CAlgoritmo::CPU(alg_.limiteCPU);
    alg_.CAlgoritmo::TAPI(alg_.limiteTAPI);
    for (int i = 0; i < alg_.nTareas; ++i) {
        const int f = intr_[U(i)];
        // Column 0 holds the column where the task's records stop, and each record takes four
        // columns from 4 on. With 12 there, j is 4 and then 8: two intervals. A task with 4 or
        // less has none.
        for (int j = 4; j < reg_(i, 0); j += 4) {
            const int pc2 = regProc_(i, j - 3);
            // regProc_ numbers the TAPI processors after the CPU ones, so limiteCPU is taken off:
            // with limiteCPU 2, a stored 3 is TAPI processor 1. A negative value means no
            // processor and stays -1.
            const int pt2 = regProc_(i, j - 2) >= 0 ? regProc_(i, j - 2) - alg_.limiteCPU : -1;
            const int pc = regProc_(i, j - 1);
            const int pt = regProc_(i, j) >= 0 ? regProc_(i, j) - alg_.limiteCPU : -1;
            const int inicio = reg_(i, j);
            const int fin = reg_(i, j + 1);
            auto en = [this](std::vector<CProcesador>& v, int k) -> CProcesador& {
                return v[static_cast<std::size_t>(k)];
            };
            // The order of the tests matters: a CPU with a TAPI is settled first, so the next two
            // branches can take pt as absent and need only pc2 to tell one CPU from two. A record
            // with neither pc nor pt adds no interval.
            if (pc >= 0 && pt >= 0) {
                en(alg_.procCPU, pc).Comienza(i, inicio, f, 1);
                en(alg_.procTAPI, pt).Comienza(i, inicio, f, 1);
                en(alg_.procCPU, pc).Termina(fin);
                en(alg_.procTAPI, pt).Termina(fin);
            } else if (pc >= 0 && pc2 < 0) {
                en(alg_.procCPU, pc).Comienza(i, inicio, f, 0);
                en(alg_.procCPU, pc).Termina(fin);
            } else if (pc >= 0) {
                en(alg_.procCPU, pc).Comienza(i, inicio, f, 3);
                en(alg_.procCPU, pc2).Comienza(i, inicio, f, 3);
                en(alg_.procCPU, pc).Termina(fin);
                // The second CPU has its own end, in the column after the first one's, so the two
                // may be released at different times.
                en(alg_.procCPU, pc2).Termina(reg_(i, j + 2));
            } else if (pt >= 0 && pt2 >= 0) {
                en(alg_.procTAPI, pt).Comienza(i, inicio, f, 4);
                en(alg_.procTAPI, pt2).Comienza(i, inicio, f, 4);
                en(alg_.procTAPI, pt).Termina(fin);
                en(alg_.procTAPI, pt2).Termina(fin);
            } else if (pt >= 0) {
                en(alg_.procTAPI, pt).Comienza(i, inicio, f, 2);
                en(alg_.procTAPI, pt).Termina(fin);
            }
        }
    }
    // Puts back the clock read on entry, so that tiempo leaves this step unchanged whatever the
    // calls above did to it.
    alg_.tiempo = reloj;
    alg_.Compacta();
}

// Does nothing unless a run is under way, so members published earlier are not overwritten from an
// idle state.
void CAlgoritmoComunicaciones::Estado::Publica() {
    if (!enCurso_) return;
    const int n = alg_.nTareas;
    // These two have their own row counts, which CalculaPrioridades raises to the number of tasks;
    // the columns after them take n.
    PublicaColumna(alg_.finTemprano, fin_, filasFin_);
    PublicaColumna(alg_.inicioTemprano, ini_, filasIni_);
    PublicaColumna(alg_.duracionRestante, dur_, n);
    PublicaColumna(alg_.pendiente, pend_, n);
    PublicaColumna(alg_.preparada, prep_, n);
    PublicaColumna(alg_.retraso, ret_, n);
    PublicaColumna(alg_.adicional, adi_, n);
    PublicaColumna(alg_.tipoTarea, tipo_, n);
    PublicaColumna(alg_.interrumpibleTarea, intr_, n);
    alg_.interrumpida.Crear(filasInterr_, 1);
    for (std::size_t i = 0; i < alg_.interrumpida.datos.size() && i < interr_.size(); ++i) {
        alg_.interrumpida.datos[i] = interr_[i];
    }
    reg_.Publica(alg_.registro);
    regProc_.Publica(alg_.registroProcesadores);
    coste_.Publica(alg_.costeProcesador);
    if (alg_.tabla) tab_.Publica(*alg_.tabla);
    // The closure by rows of ancestors serves the choices only: it goes
    // before the large matrices are written.
    std::vector<std::uint64_t>().swap(ancestros_);
    PublicaPredecesores();
    PublicaMatrices();
}

// Replays eventosPred_ twice: first to find the size, then to write. The events go in the order
// they were recorded, so where two write the same entry the later one stays.
void CAlgoritmoComunicaciones::Estado::PublicaPredecesores() {
    // The size: the first one, grown by the entries written.
    int filas = filasPred_;
    int columnas = columnasPred_;
    // The last communication from o that is numbered after `despues` and already existed when the
    // event was recorded, or -1. The lists are in increasing order, so the first one at or past
    // `hasta` ends the search. With n0_ 10, communications 0, 3 and 5 from o, hasta 14 and despues
    // 0, the result is 3, and filas must reach 14.
    auto ultimaDesde = [&](int o, int hasta, int despues) {
        int u = -1;
        for (const int c : comDesde_[U(o)]) {
            if (n0_ + c >= hasta) break;
            if (c > despues) u = c;
        }
        return u;
    };
    for (const EventoPredecesor& ev : eventosPred_) {
        if (ev.hasta < 0) {
            filas = std::max(filas, ev.tarea + 1);
            columnas = std::max(columnas, ev.de + 1);
            continue;
        }
        const int f = ev.tarea;
        bool alguna = false;
        int ultima = -1;
        if (f < n0_) {
            // Outside its first and last word the row is zero.
            const std::uint64_t* fila = &filasDesc_[U(f) * alg_.palabras_];
            const auto w1 = U(finPalabra_[U(f)]);
            for (auto w = U(primeraPalabra_[U(f)]); w < w1; ++w) {
                if (fila[w] != 0) alguna = true;
                // Only descendants from which a communication starts can add rows, so the mask
                // skips the rest. Graph descendants do not raise filas: filasPred_ has to cover
                // them from the start.
                for (std::uint64_t b = fila[w] & mascaraOrigen_[w]; b != 0; b &= b - 1) {
                    // The place of the bit is the task's number: bit 3 of word 1 is task 67.
                    const int d =
                        static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(b)));
                    ultima = std::max(ultima, ultimaDesde(d, ev.hasta, -1));
                }
            }
            ultima = std::max(ultima, ultimaDesde(f, ev.hasta, -1));
        } else {
            const int c = f - n0_;
            alguna = true;
            // Below a communication lie its destination and the communications made from that
            // destination after it, hence c as the lower bound.
            ultima = ultimaDesde(comDestino_[U(c)], ev.hasta, c);
        }
        if (ultima != -1) {
            alguna = true;
            filas = std::max(filas, n0_ + ultima + 1);
        }
        // An event that writes no entry does not widen the matrix.
        if (alguna) columnas = std::max(columnas, f + 1);
    }
    // Lets go of the old elements before Crear asks for the new ones, so that two large buffers
    // are not held at once.
    DatosMatriz().swap(alg_.procesadorPredecesor.datos);
    alg_.procesadorPredecesor.Crear(filas, columnas);
    if (alg_.procesadorPredecesor.datos.empty()) return;
    DatosMatriz& datos = alg_.procesadorPredecesor.datos;
    auto desde = [&](std::int32_t* columna, int o, int hasta, int despues, int valor) {
        for (const int c : comDesde_[U(o)]) {
            if (n0_ + c >= hasta) break;
            if (c > despues) columna[n0_ + c] = valor;
        }
    };
    for (const EventoPredecesor& ev : eventosPred_) {
        if (ev.hasta < 0) {
            // Elements lie by columns, row + column * filas, so filas must be final before the
            // first write.
            datos[U(ev.tarea) + U(ev.de) * U(filas)] = ev.procesador;
            continue;
        }
        const int f = ev.tarea;
        std::int32_t* columna = &datos[U(f) * U(filas)];
        if (f < n0_) {
            const std::uint64_t* fila = &filasDesc_[U(f) * alg_.palabras_];
            const auto w1 = U(finPalabra_[U(f)]);
            for (auto w = U(primeraPalabra_[U(f)]); w < w1; ++w) {
                for (std::uint64_t b = fila[w]; b != 0; b &= b - 1) {
                    const int d =
                        static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(b)));
                    // The descendant and the communications that start from it get the same
                    // processor, within the `hasta` of the event.
                    columna[d] = ev.procesador;
                    if (((mascaraOrigen_[w] >> (U(d) % 64)) & 1u) != 0) {
                        desde(columna, d, ev.hasta, -1, ev.procesador);
                    }
                }
            }
            desde(columna, f, ev.hasta, -1, ev.procesador);
        } else {
            const int c = f - n0_;
            columna[comDestino_[U(c)]] = ev.procesador;
            desde(columna, comDestino_[U(c)], ev.hasta, c, ev.procesador);
        }
    }
}

void CAlgoritmoComunicaciones::Estado::PublicaMatrices() {
    const int n = alg_.nTareas;
    // No communication made: the graph's own, as CreaMatrices left them.
    if (n <= n0_) return;
    if (!alg_.matriz || !alg_.cierre) return;
    // Both with the communications, made when read from what the run leaves
    // (kept until the next run, or made before a new communication).
    alg_.matriz.Difiere(n, [this, n] { return MatrizConComunicaciones(n); });
    alg_.cierre.Difiere(n, [this, n] { return CierreConComunicaciones(n); });
    matricesPorHacer_ = true;
}

// Lists the ones of matriz as (row, column), that is (successor, predecessor), without making the
// matrix. Once matriz has been made, the base class answers instead. The list is not sorted: graph
// edges first, then two pairs per communication. It must stay in step with
// MatrizConComunicaciones.
bool CAlgoritmoComunicaciones::Estado::UnosDiferidos(std::vector<std::pair<int, int>>& unos) const {
    if (!matricesPorHacer_ || !alg_.matriz.Diferida()) return alg_.CAlgoritmo::UnosDiferidos(unos);
    // Those MatrizConComunicaciones writes.
    unos.clear();
    for (std::size_t e = 0; e < origenArista_.size(); ++e) {
        if (quitada_[e] == 0) unos.emplace_back(destinoArista_[e], origenArista_[e]);
    }
    for (std::size_t c = 0; c < comOrigen_.size(); ++c) {
        const int k = n0_ + static_cast<int>(c);
        // With n0_ 10, communication 0 from task 2 to task 5 gives (10, 2) and (5, 10), the path
        // that stands in for a replaced edge.
        unos.emplace_back(k, comOrigen_[c]);
        unos.emplace_back(comDestino_[c], k);
    }
    return true;
}

std::unique_ptr<TMatrizBool> CAlgoritmoComunicaciones::Estado::MatrizConComunicaciones(
    int n) const {
    const auto un = U(n);
    // Only ones are written below, so the rest relies on the new matrix starting at zero.
    auto matrizNueva = std::make_unique<TMatrizBool>(n, n);
    DatosMatriz& m = matrizNueva->datos;
    for (std::size_t e = 0; e < origenArista_.size(); ++e) {
        if (quitada_[e] == 0) m[U(destinoArista_[e]) + U(origenArista_[e]) * un] = 1;
    }
    for (std::size_t c = 0; c < comOrigen_.size(); ++c) {
        const auto k = U(n0_) + c;
        m[k + U(comOrigen_[c]) * un] = 1;
        m[U(comDestino_[c]) + k * un] = 1;
    }
    return matrizNueva;
}

// Column j marks the tasks below j. Edges replaced by a communication need no care here, since the
// closure bits are used as they are and the communications are added to them.
std::unique_ptr<TMatrizInt> CAlgoritmoComunicaciones::Estado::CierreConComunicaciones(int n) const {
    const auto un = U(n);
    auto cierreNuevo = std::make_unique<TMatrizInt>(n, n);
    DatosMatriz& datos = cierreNuevo->datos;
    // A communication's row is its origin's when it was made, and the origin.
    auto desde = [&](std::int32_t* columna, int o, int despues) {
        for (const int c : comDesde_[U(o)]) {
            if (c > despues) columna[n0_ + c] = 1;
        }
    };
    for (int j = 0; j < n0_; ++j) {
        std::int32_t* columna = &datos[U(j) * un];
        const std::uint64_t* fila = &filasDesc_[U(j) * alg_.palabras_];
        const auto w1 = U(finPalabra_[U(j)]);
        for (auto w = U(primeraPalabra_[U(j)]); w < w1; ++w) {
            for (std::uint64_t b = fila[w]; b != 0; b &= b - 1) {
                const auto d = w * 64 + static_cast<std::size_t>(__builtin_ctzll(b));
                columna[d] = 1;
                if (((mascaraOrigen_[w] >> (d % 64)) & 1u) != 0)
                    desde(columna, static_cast<int>(d), -1);
            }
        }
        // The communications that start from j itself, which the walk over its descendants does
        // not reach.
        desde(columna, j, -1);
    }
    for (std::size_t c = 0; c < comOrigen_.size(); ++c) {
        std::int32_t* columna = &datos[(U(n0_) + c) * un];
        // A communication's column marks its destination and the later communications from there,
        // not the tasks further below the destination.
        columna[comDestino_[c]] = 1;
        desde(columna, comDestino_[c], static_cast<int>(c));
    }
    return cierreNuevo;
}

// Turns rows of stride ancho_ into columns of dimX_, leaving out the spare room. With dimX_ 3 and
// ancho_ 8, element (2, 1) goes from d_[17] to datos[5].
void comunicaciones::Filas::Publica(TMatrizInt& m) const {
    m.Crear(dimX_, dimY_);
    if (m.datos.empty()) return;
    for (int j = 0; j < dimY_; ++j) {
        std::int32_t* columna = &m.datos[U(j) * U(dimX_)];
        for (int i = 0; i < dimX_; ++i) columna[i] = d_[U(i) * ancho_ + U(j)];
    }
}
