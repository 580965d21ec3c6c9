#pragma once

#include <vector>

#include "grafo/nodo.h"
#include "plataforma/archive.h"
#include "plataforma/canvas.h"
#include "plataforma/geometria.h"

// A directed edge between two nodes of a graph, by index, with the
// communication cost of sending the origin's result to the destination.
class TArista {
  public:
    int origen = 0;
    int destino = 0;
    int coste = 0;
    int seleccion = 0;

    TArista(int o = 0, int d = 0) : origen(o), destino(d) {}
    // Origin from x, destination from y.
    explicit TArista(const plat::Point& p) : origen(p.x), destino(p.y) {}
    TArista(const TArista&) = default;
    TArista& operator=(const TArista&) = default;
    virtual ~TArista() = default;

    virtual int& Seleccion() { return seleccion; }
    // Selects the edge when both ends are selected nodes of `nodos` (ends
    // outside the array count as not selected); never deselects.
    virtual int Seleccion(const std::vector<TNodo>& nodos);
    virtual void Dibujar(plat::Canvas* canvas, const std::vector<TNodo>& nodos, int vertical,
                         double zoom, int todas);

    // Same origin and destination (cost and selection not compared).
    bool operator==(const TArista& a) const { return origen == a.origen && destino == a.destino; }
    bool operator!=(const TArista& a) const { return !(*this == a); }

    // Binary record -1, origen, destino, coste (older: origen, destino), or one
    // text line in ".txt" archives.
    void Serialize(plat::Archive& ar);
};
