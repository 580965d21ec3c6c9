#pragma once

#include <string>

// The string table of the union library: the fixed messages it shows, by id.
namespace textos {

enum Id {
    kNoAbreBaseDatos = 62770,     // "No se puede abrir la base de datos\n"
    kNoCreaGrafoCPUTAPI = 62771,  // kept in the table; no path uses it
    kNoCreaResultado = 62772,     // "No se pude crear el grafo resultado"
    kNoEncuentraOPI = 62773,      // "No se encuentra el OPI en la BD\n"
    kNoAmpliaHijos = 62775,       // "No se puede ampliar la lista de hijos"
    kNoEscribeResultado = 62776,  // "No se puede escribir el grafo resultado\n"
    kRegistroRepetido = 62778,    // "Ya hay un registro para el OPI y función indicados"
    kNoLeeTemporal = 62779,       // "No se puedo leer el archivo temporal\n"
    kNoCreaTemporal = 62780,      // "No se puedo crear el archivo temporal\n"
    kNoAccedeBD = 62781,          // "No se puede acceder a la BD\n"
    kDirectorioTemporal = 62782,  // "El directorio temporal seleccionado no es válido"
    kNoAbreSeleccionada = 62783,  // "No se ha podido abrir la base de datos seleccionada\n"
    kFicheroTemporal = 62790,     // "tempo$$.txt"
    kTitulo = 62791,              // "Grafo de procesos. K.R.V.N."
};

// The text of `id`; empty for an id the table does not hold.
std::string Texto(Id id);

}  // namespace textos
