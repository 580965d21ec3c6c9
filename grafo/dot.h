#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "grafo/grafo.h"

// Graphviz DOT files through Graphviz's own library (cgraph).
//
// Each node carries its task record as attributes (nombre, tipo, tmin, tmax,
// interrumpible, tinterrupcion, lectura, descripcion, funcion), its position
// (pos, "x,y"), radio and numero; each edge its coste and its place among the
// edges (orden). The graph carries the
// colours of the three processor types and the layout (ordenacion).
//
// A graph written by another program may lack any of these: a node without
// them is a CPU task of time 1, or of its "weight" or "label" number when it
// has one; when some node has no position of its own the graph is laid out
// vertically. An undirected graph's edges go from the first end written to
// the second.
//
// The reader and the writer are safe to call from several threads (the
// library's state is guarded).

struct ColoresDot {
    std::uint32_t cpu = 0x000000FF;
    std::uint32_t cputapi = 0x0000FF00;
    std::uint32_t tapi = 0x00FF0000;
};

struct ResultadoDot {
    std::unique_ptr<TGrafo> grafo;  // null on error
    ColoresDot colores;
    std::string error;  // empty on success, a Spanish description otherwise
};

ResultadoDot LeeDotTexto(std::string_view texto);
// Reads the file; the error names it.
ResultadoDot LeeDot(const std::string& ruta);

std::string EscribeDotTexto(const TGrafo& grafo, const ColoresDot& colores);

// True when the name ends in ".dot" or ".gv".
bool EsDot(const std::string& ruta);
