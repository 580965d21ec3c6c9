/*
 * Leads the user from the choice of an algorithm to a scheduler that is ready to run, and lets
 * them edit a distribution table. The chosen catalogue row decides which further dialogs open and
 * which factory function builds the result. Processor numbers start from those of the previous
 * algorithm, or from 1 and 1, and pass by reference through their dialog.
 */
#include "algoritmos/catalogo/seleccion.h"

#include <string>
#include <utility>

#include "algoritmos/catalogo/catalogo.h"
#include "algoritmos/catalogo/dialogos_planificacion.h"
#include "algoritmos/catalogo/fabrica.h"
#include "plataforma/ui.h"

namespace {

constexpr const char* kPreviaRequerida = "Se requiere una planificación temporal previa";

// Dialog 131 or 133; its result is not examined: Escape keeps the first option.
int PideOpcion(int recurso) {
    DialogoTiempo d(recurso);
    d.DoModal();
    return d.Valor();
}

// Dialog 130 opened with the numbers about to be used; its values stand
// whatever button closes it.
void PideProcesadores(int& cpus, int& tapis) {
    DialogoProcesadores d(cpus, tapis);
    d.DoModal();
    cpus = d.cpus;
    tapis = d.tapis;
}

}  // namespace

int TipoDeNombre(const std::string& nombre) {
    const Planificador* p = PlanificadorDeNombre(nombre);
    return p != nullptr ? p->tipo : -1;
}

std::unique_ptr<CAlgoritmo> Selecciona(std::unique_ptr<CAlgoritmo> previo, TGrafo* grafo) {
    int inicial = 0;
    if (previo) {
        // The previous algorithm is known by its display name alone; a name outside the catalogue
        // is reported and type 0 is preselected.
        inicial = TipoDeNombre(previo->Nombre());
        if (inicial < 0) {
            plat::Message("El algoritmo es incorrecto.");
            inicial = 0;
        }
    }
    DialogoSeleccion seleccion(inicial);
    // Returning `previo` hands ownership back, so a cancelled selection loses nothing.
    if (seleccion.DoModal() != plat::Answer::Ok) return previo;

    int cpus = previo ? previo->CPU(-1) : 1;
    int tapis = previo ? previo->TAPI(-1) : 1;
    const Planificador* elegido = PlanificadorDeTipo(seleccion.tipo);
    if (elegido == nullptr) {
        plat::Message("Error al crear el nuevo algoritmo.");
        return nullptr;
    }
    const Planificador& p = *elegido;
    std::unique_ptr<CAlgoritmo> nuevo;
    if (p.reparte) {
        if (!previo) {
            plat::Message(kPreviaRequerida);
            if (p.pideProcesadores) PideProcesadores(cpus, tapis);
            return nullptr;
        }
        if (p.pideProcesadores) PideProcesadores(cpus, tapis);
        nuevo = CreaAlgoritmoDesde(p.tipo, *previo, cpus, tapis);
    } else {
        // Stays 1 for an algorithm that has no option dialog.
        int opcion = 1;
        if (p.tiempos != OpcionTiempos::kNinguna)
            opcion = PideOpcion(p.tiempos == OpcionTiempos::kIntervalo ? DialogoTiempo::kIntervalo
                                                                       : DialogoTiempo::kTiempos);
        if (p.pideProcesadores) PideProcesadores(cpus, tapis);
        nuevo = CreaAlgoritmo(p.tipo, opcion, grafo, cpus, tapis);
    }
    // Released only now because CreaAlgoritmoDesde reads it while it builds the copy.
    previo.reset();
    return nuevo;
}

int AsignaProcesadores(int nCPU, int nTAPI, TMatrizInt* tabla, TGrafo* grafo) {
    // Without a table there is nothing to edit, and the answer is the same as for a cancel.
    if (tabla == nullptr) return 2;
    DialogoAsignacion d(nCPU, nTAPI, *tabla, grafo);
    if (d.DoModal() != plat::Answer::Ok) return 2;
    *tabla = d.copia;
    return 1;
}
