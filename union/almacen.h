#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TGrafo;

// Shows the store dialog and, on OK, stores `grafo` (not kept) with its values.
// 1 when a row was added; 0 on Cancel or when the store failed (its message is
// then shown again).
int AlmacenaGrafo(TGrafo* grafo);

// Stores `grafo` as the row of the pair (tipoOPI, funcion). 0 for no graph,
// and with the message shown and kept for ObtenerError when the graph has no
// tasks or is unsound, when the database or its table cannot be reached, or
// when the pair already has a row. The stored text passes through memory, so
// `directorioTemporal` is not used.
int GuardaGrafo(TGrafo* grafo, const std::string& baseDatos, const std::string& directorioTemporal,
                int tipoOPI, int funcion, int tamano, bool divisible,
                const std::string& descripcion);

// The text stored for a graph: the document header with the default colours and
// the graph's text form, as a ".txt" document holds them, in UTF-8. Raises
// plat::ArchiveError for a text that Windows-1252 cannot hold.
std::string TextoGuardado(TGrafo& grafo);

// A stored text read back; a text that is no UTF-8 is taken as the Windows-1252
// bytes of a ".txt" file. On a wrong title "Fichero de grafo incorrecto" is
// shown and the graph is read from the next line. A text that does not parse
// (or holds values beyond 32 bits), a graph without tasks, with edges to no
// task or with a cycle gives no graph and the reason.
struct GrafoGuardado {
    std::unique_ptr<TGrafo> grafo;
    std::string motivo;
    std::vector<std::uint8_t> documento;  // the text as a ".txt" file holds it
    bool titulo = false;                  // the title line was the right one
};
GrafoGuardado LeeGrafoGuardado(const std::string& texto);
