#include "experimentos/ejecutor.h"

#include <chrono>
#include <mutex>
#include <new>

#include "algoritmos/base/verificador.h"
#include "algoritmos/ejecucion/cota.h"

namespace {

// The dynamic test draws from the scheduling library's one random state.
std::mutex azarCerrojo;

// The row's description of the run, without results.
FilaExperimento Descripcion(const Ejecucion1& x) {
    const GrafoPrograma& g = *x.grafo;
    const Variante& v = *x.variante;
    const Planificador* a = BuscaPlanificador(v.op.algoritmo);
    FilaExperimento f;
    f.ejecucion = x.numero;
    f.grafo = g.nombre;
    if (g.grafo) {
        f.tareas = g.grafo->Nodos();
        f.aristas = g.grafo->Aristas();
    }
    f.algoritmo = a->texto;
    f.nombre = a->nombre;
    f.opciones = v.opciones;
    f.cpu = x.cpu;
    f.tapi = x.tapi;
    return f;
}

FilaExperimento DeError(const Ejecucion1& x, const std::string& m) {
    FilaExperimento f = Descripcion(x);
    f.verificacion = "error: " + m;
    return f;
}

ResultadoEjecucion Corre(const Programa& p, const Ejecucion1& x) {
    const OpcionesEjecucion op = OpcionesDe(p, x);
    std::unique_lock<std::mutex> cerrojo(azarCerrojo, std::defer_lock);
    if (const Planificador* t = TemporalDe(op); t != nullptr && t->sorteo) cerrojo.lock();
    return Ejecuta(std::make_unique<TGrafo>(*x.grafo->grafo), op);
}

FilaExperimento Fila(const Programa& p, const Ejecucion1& x, bool sinTiempos) {
    const GrafoPrograma& g = *x.grafo;
    if (!g.grafo) return DeError(x, g.error);
    const auto inicio = std::chrono::steady_clock::now();
    ResultadoEjecucion r = Corre(p, x);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
            .count();
    if (r.error) {
        // What the algorithms said, then the run's own message.
        std::string m;
        for (const std::string& t : r.mensajes) m += (m.empty() ? "" : " ") + t;
        m += (m.empty() ? "" : " ") + r.error->mensaje;
        return DeError(x, m);
    }
    Planificacion& e = r.plan;
    CAlgoritmo& alg = *e.alg;
    const auto faltas = VerificaPlan(*e.grafo, alg, VerificacionDe(e));
    alg.CuentaInterrupciones();
    const int procesadores = alg.nCPU + alg.nTAPI;
    // The durations the temporal algorithm plans with; the dynamic test's
    // real times are drawn, so an optimum of the fixed times does not apply
    // to it.
    int cota = CotaDe(e);
    const Optimo optimo =
        e.temporal->sorteo ? Optimo{} : p.optimos.Busca(g.ruta, x.cpu).value_or(Optimo{});
    // A lower bound of the file raises the run's own.
    if (!optimo.exacto) cota = std::max(cota, optimo.valor);
    const int tiempo = alg.Tiempo();
    const int referencia = optimo.exacto ? optimo.valor : cota;
    long long ocupado = 0;
    for (int k = 0; k < alg.nCPU; ++k) ocupado += alg.ProcesadorCPU(k).Ocupacion();
    for (int k = 0; k < alg.nTAPI; ++k) ocupado += alg.ProcesadorTAPI(k).Ocupacion();

    FilaExperimento f = Descripcion(x);
    f.tareas = e.grafo->Nodos();
    f.aristas = e.grafo->Aristas();
    f.tiempo = tiempo;
    f.cota = cota;
    if (optimo.exacto) f.optimo = optimo.valor;
    if (referencia > 0) f.razon = static_cast<double>(tiempo) / referencia;
    f.interrupciones = alg.nInterrupciones;
    f.comunicaciones = alg.nComunicaciones;
    if (procesadores > 0 && tiempo > 0)
        f.carga = static_cast<double>(ocupado) / (static_cast<double>(procesadores) * tiempo);
    if (!sinTiempos) f.ms = ms;
    f.verificacion = "correcta";
    if (!faltas.empty()) {
        f.verificacion = "incorrecta:";
        for (const auto& t : faltas) f.verificacion += " " + t;
    }
    return f;
}

}  // namespace

FilaExperimento EjecutaFila(const Programa& p, const Ejecucion1& x, bool sinTiempos) {
    // A fault inside a run ends that run only.
    try {
        return Fila(p, x, sinTiempos);
    } catch (const std::bad_alloc&) {
        return DeError(x, "no hay memoria suficiente.");
    } catch (const std::exception& ex) {
        return DeError(x, ex.what());
    }
}

ResultadoEjecucion Repite(const Programa& p, const Ejecucion1& x) {
    if (!x.grafo->grafo) {
        ResultadoEjecucion r;
        r.error = ErrorEjecucion{ClaseFallo::kEntrada, x.grafo->error};
        return r;
    }
    return Corre(p, x);
}
