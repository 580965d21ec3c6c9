/*
 * Maps each message id to its fixed Spanish text through a single switch, with no state, so it can
 * be called at any time.
 */
#include "union/textos.h"

namespace textos {

std::string Texto(Id id) {
    // There is no default case, so a compiler can warn about an id without a text. Some texts end
    // in a newline and others do not; callers get them exactly as written.
    switch (id) {
        case kNoAbreBaseDatos:
            return "No se puede abrir la base de datos\n";
        case kNoCreaGrafoCPUTAPI:
            return "No se puede crear el grafo CPU-TAPI\n";
        case kNoCreaResultado:
            return "No se pude crear el grafo resultado";
        case kNoEncuentraOPI:
            return "No se encuentra el OPI en la BD\n";
        case kNoAmpliaHijos:
            return "No se puede ampliar la lista de hijos";
        case kNoEscribeResultado:
            return "No se puede escribir el grafo resultado\n";
        case kRegistroRepetido:
            return "Ya hay un registro para el OPI y función indicados";
        case kNoLeeTemporal:
            return "No se puedo leer el archivo temporal\n";
        case kNoCreaTemporal:
            return "No se puedo crear el archivo temporal\n";
        case kNoAccedeBD:
            return "No se puede acceder a la BD\n";
        case kDirectorioTemporal:
            return "El directorio temporal seleccionado no es válido";
        case kNoAbreSeleccionada:
            return "No se ha podido abrir la base de datos seleccionada\n";
        // A file name rather than a message; the "$$" is literal and nothing is substituted here.
        case kFicheroTemporal:
            return "tempo$$.txt";
        case kTitulo:
            return "Grafo de procesos. K.R.V.N.";
    }
    // Reached by a value without an enumerator, such as 62774 cast to Id.
    return "";
}

}  // namespace textos
