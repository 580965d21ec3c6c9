/*
 * Puts the title and three node colours in front of a graph and takes them off again, in the text
 * or binary form of the archive. EscribeDocumento and LeeDocumento run this header and then the
 * graph's Serialize over one archive, so the header has to come first in both directions.
 * EscribeCabecera and LeeCabecera do the header step alone for callers that keep no colours.
 */
#include "union/cabecera.h"

#include "grafo/grafo.h"
#include "plataforma/texto.h"
#include "plataforma/ui.h"

namespace {

std::string TituloEsperado(const plat::Archive& ar) {
    std::string titulo = CabeceraGrafo::kTitulo;
    // Both writing and reading take the title from here, so a binary title, with its extra 0x1A,
    // never matches in a text archive.
    if (!ar.IsTextForm()) titulo += '\x1A';
    return titulo;
}

}  // namespace

void CabeceraGrafo::Escribe(plat::Archive& ar) const {
    ar.WriteString(TituloEsperado(ar) + "\r\n");
    if (ar.IsTextForm()) {
        ar.WriteString("# Colores (CPU, CPU/TAPI, TAPI)\r\n");
        ar.WriteString(plat::FormatHex(colorCPU) + " " + plat::FormatHex(colorCPUTAPI) + " " +
                       plat::FormatHex(colorTAPI) + "\r\n");
    } else {
        ar.WriteUInt(colorCPU);
        ar.WriteUInt(colorCPUTAPI);
        ar.WriteUInt(colorTAPI);
    }
}

bool CabeceraGrafo::Lee(plat::Archive& ar) {
    std::string linea;
    ar.ReadString(linea);
    if (linea != TituloEsperado(ar)) return false;
    if (ar.IsTextForm()) {
        ar.ReadString(linea);
        ar.ReadString(linea);
        // The scan fills copies that start from the present colours, so a value it leaves
        // untouched keeps its colour. A short line only adds a warning, and reading goes on.
        std::uint32_t cpu = colorCPU, cputapi = colorCPUTAPI, tapi = colorTAPI;
        if (plat::Scan(linea, "%lx %lx %lx", {&cpu, &cputapi, &tapi}) != 3)
            ar.Warn("línea " + plat::FormatInt(static_cast<std::int64_t>(ar.LineNumber())) +
                    ": la línea de colores no tiene tres números hexadecimales.");
        colorCPU = cpu;
        colorCPUTAPI = cputapi;
        colorTAPI = tapi;
    } else {
        colorCPU = ar.ReadUInt();
        colorCPUTAPI = ar.ReadUInt();
        colorTAPI = ar.ReadUInt();
    }
    return true;
}

Documento LeeDocumento(const std::string& ruta, std::vector<std::string>* avisos) {
    plat::Archive ar(ruta, plat::Archive::Mode::Load);
    Documento doc;
    if (!doc.cabecera.Lee(ar))
        throw plat::ArchiveError(plat::ArchiveError::Kind::BadData,
                                 "El fichero «" + ruta +
                                     "» no es un documento de Vebrin: su título no es «" +
                                     CabeceraGrafo::kTitulo + "».");
    doc.grafo = std::make_unique<TGrafo>();
    doc.grafo->Serialize(ar);
    // The document shows each type in its colour.
    doc.grafo->ColorCPU(doc.cabecera.colorCPU);
    doc.grafo->ColorCPUTAPI(doc.cabecera.colorCPUTAPI);
    doc.grafo->ColorTAPI(doc.cabecera.colorTAPI);
    // Copied after Serialize, so that warnings raised while the graph is read are included with
    // those of the header.
    if (avisos) *avisos = ar.Warnings();
    return doc;
}

void EscribeDocumento(const std::string& ruta, const CabeceraGrafo& cabecera, TGrafo& grafo) {
    plat::Archive ar(ruta, plat::Archive::Mode::Store);
    cabecera.Escribe(ar);
    grafo.Serialize(ar);
    ar.Close();
}

void EscribeCabecera(plat::Archive& ar) {
    CabeceraGrafo().Escribe(ar);
}

bool LeeCabecera(plat::Archive& ar) {
    std::string linea;
    ar.ReadString(linea);
    if (linea != TituloEsperado(ar)) {
        plat::Message("Fichero de grafo incorrecto");
        return false;
    }
    if (ar.IsTextForm()) {
        // The comment, then the colours, which nothing here uses.
        ar.ReadString(linea);
        ar.ReadString(linea);
    } else {
        // The three values are read only to move past them, as the graph begins right after.
        for (int k = 0; k < 3; ++k) ar.ReadUInt();
    }
    return true;
}
