#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "algoritmos/ejecucion/ejecucion.h"
#include "algoritmos/ejecucion/optimos.h"
#include "grafo/grafo.h"

// An experiment program: graphs x algorithms x CPU counts x TAPI counts, one
// run each, as a JSON object:
//   {"grafos": ["a.vbn", "stg/50/*.stg", {"aleatorio": {"cpu": "3..6", ...},
//               "semilla": 1, "cantidad": 5, "nombre": "azar"}],
//    "algoritmos": ["cordalio", {"nombre": "dinamico", "variacion": true, "semillas": [1, 2]}],
//    "cpu": [1, 2], "tapi": 1, "asignacion": "tabla" | "rotacion",
//    "optimos": ["stg/optimos.csv"]}
// Paths are read from the program's folder.

// Bad input found in a program, a table or a part: its Spanish message.
struct ErrorExperimento {
    std::string texto;
};

// One graph of the program, read (or generated) before the runs.
struct GrafoPrograma {
    std::string nombre;  // as the table shows it
    std::string ruta;    // empty for a generated one
    std::shared_ptr<const TGrafo> grafo;
    std::string error;  // why it could not be read
};

// An algorithm of the program with its options.
struct Variante {
    OpcionesEjecucion op;
    std::string opciones;  // as the table shows them: the command line's options
};

struct Programa {
    std::vector<GrafoPrograma> grafos;
    std::vector<Variante> variantes;
    std::vector<int> cpu{1}, tapi{1};
    bool rotacion = false;
    TablaOptimos optimos;
};

// One run of the program.
struct Ejecucion1 {
    std::size_t numero;  // 1-based, in program order
    const GrafoPrograma* grafo;
    const Variante* variante;
    int cpu, tapi;
};

inline constexpr std::size_t kMaximoEjecuciones = 10'000'000;

// The whole text of the file `ruta`; throws ErrorExperimento when it cannot
// be read.
std::string LeeTexto(const std::string& ruta);

// Reads the program of file `ruta` (the graph files are read later, by
// CargaGrafos); throws ErrorExperimento.
Programa LeePrograma(const std::string& ruta);
// The same from its text, the paths read from `carpeta`.
Programa LeeProgramaDeTexto(const std::string& texto, const std::string& ruta,
                            const std::string& carpeta);

// How a host reads a graph file: the graph, or null with the reason in `error`.
using LectorGrafos =
    std::function<std::unique_ptr<TGrafo>(const std::string& ruta, std::string& error)>;

// Reads the graph of `g` once; one that cannot be read keeps its error (the
// file named as the program names it) for its rows.
void CargaGrafo(GrafoPrograma& g, const LectorGrafos& lector);

// Every run of the program, in order: graph, algorithm, CPU, TAPI.
std::vector<Ejecucion1> Ejecuciones(const Programa& p);
// Part `parte` of `partes` (1-based): every N-th run from the K-th.
std::vector<const Ejecucion1*> Parte(const std::vector<Ejecucion1>& todas, int parte, int partes);
// The options of run `x`, as the run layer takes them.
OpcionesEjecucion OpcionesDe(const Programa& p, const Ejecucion1& x);
// "graph, algorithm options, C CPU, T TAPI".
std::string Describe(const Ejecucion1& x);
