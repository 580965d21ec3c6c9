#pragma once

#include <string>
#include <vector>

class TGrafo;

// Composition of a task graph out of the subgraphs of a database: InicializaGrafo
// once, AnadirSubGrafo once per operator instance (producers before their
// consumers), FinalizaGrafo once; ObtenerError after a failure, Abortar to
// abandon. One composition at a time per process, from one thread. Every
// function returns 1 on success; a failure keeps its message for ObtenerError,
// shows it (OK button, no caption) and returns 0, and in AnadirSubGrafo and
// FinalizaGrafo abandons the composition. The same five are exported with C
// linkage by union/vebrin_union.h.

// Bounds of one composition: a size that asks for more is refused.
inline constexpr int kMaxPartes = 100000;    // parts of one operator instance
inline constexpr int kMaxTareas = 1000000;   // tasks of the result
inline constexpr int kMaxAristas = 5000000;  // edges of the result
inline constexpr int kMaxEnlaces = 5000000;  // pending consumer links
inline constexpr int kRangoTiempo = 100000;  // the parts split 1..kRangoTiempo

// Starts a composition over the database file `baseDatos`, after abandoning any
// previous one. costeDistinto: cost of an edge between parts of different
// processor types and of both edges of a transfer task; costeIgual: between
// parts of the same type; insertarCPUTAPI: its lowest 8 bits not all 0 insert a
// "CPU/TAPI" transfer task between a CPU and a TAPI part; tminCPUTAPI,
// tmaxCPUTAPI: the transfer task's times before scaling; unidad (positive): the
// divisor that turns a part's data size into its time factor. The directory is
// kept but unused: stored graphs are read through memory.
int InicializaGrafo(const std::string& baseDatos, const std::string& directorioTemporal,
                    int costeDistinto, int costeIgual, int insertarCPUTAPI, int tminCPUTAPI,
                    int tmaxCPUTAPI, int unidad);

// The parameters of InicializaGrafo, holding the values a composition has
// before the first one.
struct ParametrosComposicion {
    int costeDistinto = 75;
    int costeIgual = 75;
    int insertarCPUTAPI = 1;
    int tminCPUTAPI = 1;
    int tmaxCPUTAPI = 1;
    int unidad = 1000;
};

// InicializaGrafo with its parameters in one struct, without the directory.
int InicializaGrafo(const std::string& baseDatos, const ParametrosComposicion& parametros);

// Adds operator instance `id`: the subgraph stored for (tipoOPI, funcionOPI),
// split into parts when divisible and larger than its stored size, its times
// scaled by the size, joined to the parts of earlier instances that named `id`.
// hijos: numHijos arrays, each {n, c1, x, c2, x, ...}: n pairs whose first int is
// a consumer's id. prefijo goes before every task's description.
int AnadirSubGrafo(int id, int tipoOPI, int funcionOPI, unsigned long tamano, int** hijos,
                   int numHijos, const std::string& prefijo);

// One operator instance of AnadirSubGrafo; each list of hijos holds the
// consumers' ids alone.
struct OperadorComposicion {
    int id = 0;
    int tipo = 0;
    int funcion = 0;
    unsigned long tamano = 0;
    std::vector<std::vector<int>> hijos;
    std::string prefijo;
};

int AnadirSubGrafo(const OperadorComposicion& operador);

// Lays the result out by levels and writes it as a document (".txt": text
// form), through a temporary file beside it; ends the composition.
int FinalizaGrafo(const std::string& fichero);

// Hands out the last error text and empties it. Returns 1.
int ObtenerError(std::string& texto);

// Discards the composition under way, if any. Returns 1.
extern "C" int Abortar(void);

// The result of the composition under way, null when none is.
const TGrafo* GrafoResultado();
