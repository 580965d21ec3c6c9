#include "algoritmos/catalogo/seleccion.h"

#include <string>
#include <utility>

#include "algoritmos/catalogo/dialogos_planificacion.h"
#include "algoritmos/catalogo/fabrica.h"
#include "plataforma/ui.h"

namespace {

// Display names that each type's constructors give.
struct Nombres {
    int tipo;
    const char* nombres[2];
};

constexpr Nombres kNombres[] = {
    {kCaminoCritico, {"Cordalio (tmax)", "Cordalio (tmin)"}},
    {kPREC1, {"PREC1", nullptr}},
    {kPREC1Multiprocesador, {"PREC1 Multiprocesador", nullptr}},
    {kEspacialConHuecos, {"Algoritmo Espacial 1", nullptr}},
    {kEspacialSinHuecos, {"Algoritmo Espacial 2", nullptr}},
    {kEspacialConLimite, {"Algoritmo Espacial 3", nullptr}},
    {kEspacioTemporal, {"Cordalio Espacio-Temporal (tmax)", "Cordalio Espacio-Temporal (tmin)"}},
    {kEspacioTemporalConLimite,
     {"Cordalio Espacio-Temporal (límite, tmax)", "Cordalio Espacio-Temporal (límite, tmin)"}},
    {kEspacioTemporalDinamico, {"Espacio-Temporal test dinamico", nullptr}},
    {kEspTempInterrupciones, {"Esp-Temp Interrupciones (tmax)", "Esp-Temp Interrupciones (tmin)"}},
    {kEspTempComunicaciones, {"Esp-Temp Comunicaciones (tmax)", "Esp-Temp Comunicaciones (tmin)"}},
    {kEspTempFuncionCoste,
     {"Esp-Temp Función de coste Interr (tmax)", "Esp-Temp Función de coste Interr (tmin)"}},
};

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
    for (const Nombres& n : kNombres) {
        for (const char* s : n.nombres) {
            if (s != nullptr && nombre == s) return n.tipo;
        }
    }
    return -1;
}

std::unique_ptr<CAlgoritmo> Selecciona(std::unique_ptr<CAlgoritmo> previo, TGrafo* grafo) {
    int inicial = 0;
    if (previo) {
        inicial = TipoDeNombre(previo->Nombre());
        if (inicial < 0) {
            plat::Message("El algoritmo es incorrecto.");
            inicial = 0;
        }
    }
    DialogoSeleccion seleccion(inicial);
    if (seleccion.DoModal() != plat::Answer::Ok) return previo;

    int cpus = previo ? previo->CPU(-1) : 1;
    int tapis = previo ? previo->TAPI(-1) : 1;
    std::unique_ptr<CAlgoritmo> nuevo;
    switch (const int tipo = seleccion.tipo) {
        case kCaminoCritico:
        case kEspacioTemporal:
            nuevo = CreaAlgoritmo(tipo, PideOpcion(DialogoTiempo::kTiempos), grafo, cpus, tapis);
            break;
        case kPREC1:
        case kPREC1Multiprocesador:
            nuevo = CreaAlgoritmo(tipo, 1, grafo, cpus, tapis);
            break;
        case kEspacialConHuecos:
        case kEspacialSinHuecos:
        case kEspacialConLimite:
            if (!previo) {
                plat::Message(kPreviaRequerida);
                if (tipo == kEspacialConLimite) PideProcesadores(cpus, tapis);
                return nullptr;
            }
            if (tipo == kEspacialConLimite) PideProcesadores(cpus, tapis);
            nuevo = CreaAlgoritmoDesde(tipo, *previo, cpus, tapis);
            break;
        case kEspacioTemporalConLimite:
        case kEspTempInterrupciones:
        case kEspTempComunicaciones:
        case kEspTempFuncionCoste:
        case kEspacioTemporalDinamico: {
            const int opcion =
                PideOpcion(tipo == kEspacioTemporalDinamico ? DialogoTiempo::kIntervalo
                                                            : DialogoTiempo::kTiempos);
            PideProcesadores(cpus, tapis);
            nuevo = CreaAlgoritmo(tipo, opcion, grafo, cpus, tapis);
            break;
        }
        default:
            plat::Message("Error al crear el nuevo algoritmo.");
            break;
    }
    previo.reset();
    return nuevo;
}

int AsignaProcesadores(int nCPU, int nTAPI, TMatrizInt* tabla, TGrafo* grafo) {
    if (tabla == nullptr) return 2;
    DialogoAsignacion d(nCPU, nTAPI, *tabla, grafo);
    if (d.DoModal() != plat::Answer::Ok) return 2;
    *tabla = d.copia;
    return 1;
}
