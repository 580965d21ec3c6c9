#pragma once

#include <optional>
#include <string>
#include <vector>

#include "union/composicion.h"

// A composition program: the parameters of InicializaGrafo and the operator
// instances in the order AnadirSubGrafo adds them.
struct ProgramaComposicion {
    ParametrosComposicion parametros;
    std::vector<OperadorComposicion> operadores;
};

// The program read, or else the sentence that says what is wrong with it.
struct LecturaPrograma {
    std::optional<ProgramaComposicion> programa;
    std::string error;
};

// Reads a program from its JSON text: an object with the six optional
// parameters (the others keep the values of ParametrosComposicion) and
// "operadores", a list of objects with "id", "tipo", "funcion" and the optional
// "tamano", "hijos" and "prefijo"; no other key. `nombre` names the program in
// the error, which gives the line and column of a syntax error, or the place of
// a wrong value ("operadores[1].hijos[0][2]").
LecturaPrograma LeeProgramaComposicion(const std::string& texto, const std::string& nombre);
