#pragma once

#include <memory>
#include <string>

#include "plataforma/archive.h"
#include "plataforma/geometria.h"

class TGrafo;

// Header record of every document file: the title and the node colours by
// processor type, in the form (text or binary) of the archive.
class CabeceraGrafo {
  public:
    static constexpr const char* kTitulo = "Grafo de procesos. K.R.V.N.";
    static constexpr plat::ColorRef kColorCPU = 0x000000FF;
    static constexpr plat::ColorRef kColorCPUTAPI = 0x0000FF00;
    static constexpr plat::ColorRef kColorTAPI = 0x00FF0000;

    plat::ColorRef colorCPU = kColorCPU;
    plat::ColorRef colorCPUTAPI = kColorCPUTAPI;
    plat::ColorRef colorTAPI = kColorTAPI;

    void Escribe(plat::Archive& ar) const;
    // Reads the header; false when the title is not the expected one (the
    // colours are then left as they were).
    bool Lee(plat::Archive& ar);
};

// A document: header and graph, as the editor stores them.
struct Documento {
    CabeceraGrafo cabecera;
    std::unique_ptr<TGrafo> grafo;
};

// Reads a document file. Raises plat::ArchiveError for a missing, unreadable or
// truncated file and for a wrong title; a text form whose lines do not parse
// leaves its notes in `avisos` (when given).
Documento LeeDocumento(const std::string& ruta, std::vector<std::string>* avisos = nullptr);
// Writes a document in the form its name selects, through a temporary file.
void EscribeDocumento(const std::string& ruta, const CabeceraGrafo& cabecera, TGrafo& grafo);

// The header of the documents that the union library writes: the default
// colours, in the form of the archive.
void EscribeCabecera(plat::Archive& ar);
// Reads a header and ignores its colours. On a wrong title shows "Fichero de
// grafo incorrecto" and reads nothing more, so the graph is read from the next
// line; returns whether the title was right.
bool LeeCabecera(plat::Archive& ar);
