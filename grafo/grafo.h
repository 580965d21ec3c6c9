#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "grafo/arista.h"
#include "grafo/matriz.h"
#include "grafo/nodo.h"
#include "plataforma/archive.h"
#include "plataforma/canvas.h"
#include "plataforma/geometria.h"
#include "plataforma/objeto.h"

// Bounds of node centres for moves and automatic layouts, shared by every
// graph of the process (the drawing widens them on 32-bit devices).
extern int LimiteX;  // 32000 at first
extern int LimiteY;  // -32000 at first

// The task graph: a directed acyclic graph of task nodes and edges carrying
// communication costs. Refuses cyclic and duplicate edges and keeps every
// node's level (longest path from a node without predecessors).
//
// Edges read from a file are taken as they are: their ends may lie outside
// 0..Nodos()-1 and they may form cycles. Every operation here skips such ends;
// callers that index nodes by an edge's ends check them first.
class TGrafo : public plat::Object {
    PLAT_DECLARE_SERIAL(TGrafo)
  public:
    int ordenacion = 1;  // 1 vertical layout, 0 horizontal

    TGrafo() = default;
    // A random graph (see grafo_aleatorio.cpp): node counts per type, edge
    // count, execution times and communication costs drawn from the ranges;
    // zoom and radio go to Add for every node. Laid out vertically.
    TGrafo(int cpuMin, int cpuMax, int tapiMin, int tapiMax, int ctMin, int ctMax, int aristasMin,
           int aristasMax, int ejecMin, int ejecMax, int comMin, int comMax, double zoom,
           int radio);
    TGrafo(const TGrafo& g);
    TGrafo& operator=(const TGrafo& g);
    ~TGrafo() override = default;

    // Reading.
    virtual int Nodos() const { return static_cast<int>(nodos.size()); }
    virtual int Aristas() const { return static_cast<int>(aristas.size()); }
    // Task record of node i; out of range, a default record that belongs to
    // no node (changes to it do not reach the graph).
    virtual TNodo::TData& Datos(int i);
    const TNodo::TData& Datos(int i) const { return EsNodo(i) ? Nodo(i).Valor() : Vacio(); }
    // Replaces node i's record by a copy of d; nothing out of range.
    virtual void DatosNuevos(int i, const TNodo::TData& d);
    // 0 <= i < Nodos(), 0 <= k < Aristas().
    TNodo& Nodo(int i) { return nodos[static_cast<std::size_t>(i)]; }
    const TNodo& Nodo(int i) const { return nodos[static_cast<std::size_t>(i)]; }
    TArista& Arista(int k) { return aristas[static_cast<std::size_t>(k)]; }
    const TArista& Arista(int k) const { return aristas[static_cast<std::size_t>(k)]; }
    // Nodos() x Nodos(), (i, j) = 1 for every edge j -> i.
    virtual std::unique_ptr<TMatrizBool> Matriz() const;
    // The ones of Matriz() as lists by origin, without reading the matrix:
    // for edge j -> i, the i of j are destinos[inicio[j]] up to
    // destinos[inicio[j + 1]], in increasing order and each once (inicio has
    // Nodos() + 1 entries). False, both empty, for a derived graph, whose
    // Matriz() may give other ones.
    bool ListasDeMatriz(std::vector<int>& inicio, std::vector<int>& destinos) const;
    // Cost of the first edge a -> b, 0 without one.
    virtual int Coste(int a, int b) const;
    // 1 when both are node indices and an edge a -> b exists.
    virtual int operator()(int a, int b) const;
    // Edge k's cost before the call; sets it when nuevo > 0. -1 out of range.
    virtual int CosteArista(int k, int nuevo);
    // 1 when a can be added without closing a cycle; 0 with fewer than 2
    // nodes, for a self-edge and for ends that are not node indices.
    virtual int Reducible(const TArista& a) const;

    // What only a file can bring: an edge whose end is no node, or edges that
    // close a cycle. Empty for a sound graph, else a Spanish description.
    std::string Incoherencia() const;

    // Changing the graph.
    // Divides n's centre by zoom (in n), numbers n, appends a copy with radius
    // `radio`.
    virtual void Add(TNodo& n, double zoom, int radio);
    // Refuses a cycle ("Arista Produce ciclo.") or a duplicate ("Arista ya
    // existente."); coste < 0 asks for it (0 on Cancel). Updates the levels.
    virtual void Add(TArista& a, double zoom, int coste);
    // Removes node k and its edges; later indices shift down.
    virtual void Borrar(int k);
    // Removes the first edge equal to a.
    virtual void Borrar(const TArista& a);
    // Asks about every node under p, in index order, and deletes on OK.
    virtual void BorraNodo(const plat::Point& p, double zoom);
    virtual void CambiaTiemposAristas(int t);  // cost of every selected edge
    virtual void ColorCPU(plat::ColorRef col);
    virtual void ColorCPUTAPI(plat::ColorRef col);
    virtual void ColorTAPI(plat::ColorRef col);
    // Orders the nodes by level (index order within a level) and renumbers.
    virtual void Renumera();
    // Levels as rows from the top down, then Renumera.
    virtual void ReordenaVertical();
    // Levels as columns from left to right, then Renumera.
    virtual void ReordenaHorizontal();
    // The positions of the vertical layout (ordenacion 1) without renumbering:
    // the nodes keep their indices.
    void DisponVertical();
    // Replaces nodes and edges as they come (as a reader does) and recomputes
    // the levels.
    void Reemplaza(std::vector<TNodo> n, std::vector<TArista> a);

    // Hit tests and selection; points and rectangles in zoomed logical units.
    // The highest index whose zoomed box holds p (drawn last there), or -1.
    virtual int Dentro(const plat::Point& p, double zoom);
    // TNodo::Editar on every node in index order.
    virtual void EditarNodo(const plat::Point& p, double zoom);
    // Selects the nodes wholly inside r (any corner order) and the edges
    // between selected nodes; 1 when anything is selected afterwards.
    virtual int Seleccionar(const plat::Rect& r, double zoom);
    // Selects everything; 1 when the graph has a node or an edge.
    virtual int Seleccionar();
    virtual void Deseleccionar();
    // Moves every selected node by d (unzoomed units), all or none: 1 when
    // they moved, 0 when a node would leave the limits.
    virtual int Mover(const plat::Size& d);
    // The selected nodes and edges as a new graph; numbers the source's
    // selected nodes by their index in the copy.
    virtual std::unique_ptr<TGrafo> Copiar();
    // Deletes every selected node with its edges.
    virtual void Cortar();
    // Appends copies of every node and edge of g (g's nodes are renumbered by
    // Add); edges go through the cycle and duplicate tests.
    virtual void Pegar(TGrafo& g);

    // Drawing: every node, then every edge over them. todas != 0 draws every
    // edge that crosses the visible area, 0 only those with a visible end.
    // Widens LimiteX/LimiteY on devices with 32-bit coordinates.
    virtual void Dibujar(plat::Canvas* canvas, double zoom, int todas);
    // Zoomed extent of the node centres: (largest x, at least 0; smallest y,
    // at most 0), truncated toward zero.
    virtual plat::Size TamanoPantalla(double zoom) const;

    // Binary record, or text lines in ".txt" archives.
    void Serialize(plat::Archive& ar) override;

  protected:
    virtual void ReordenaNiveles();
    // Removes the edges touching k and shifts the ends above k down by one.
    virtual void BorrarArista(int k);
    virtual void CambiaNivel(const TArista& a);
    virtual int Existe(const TArista& a) const;
    virtual void CopiaGrafo(const TGrafo& g);

    std::vector<TNodo> nodos;
    std::vector<TArista> aristas;

  private:
    bool EsNodo(int i) const { return i >= 0 && i < Nodos(); }
    // The record that the const Datos gives out of range.
    static const TNodo::TData& Vacio();

    TNodo::TData fuera_;
};
