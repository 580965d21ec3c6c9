/*
 * Turns a task graph into text and back, and puts that text in a database row keyed by type and
 * function. Storing goes from the dialog's values to GuardaGrafo, which checks the graph,
 * serialises it in memory and adds the row. LeeGrafoGuardado takes the opposite path and hands a
 * graph over once it has passed the same two checks, for tasks and for soundness. The row holds
 * UTF-8 while the archive works on Windows-1252 bytes, so each direction converts at that
 * boundary. Reported failures go through FallaUnion, whose error text is shared with the
 * composition code.
 */
#include "union/almacen.h"

#include <new>

#include "grafo/grafo.h"
#include "plataforma/archive.h"
#include "plataforma/cp1252.h"
#include "plataforma/ui.h"
#include "union/cabecera.h"
#include "union/composicion.h"
#include "union/dialogo_almacena.h"
#include "union/error_union.h"
#include "union/lectura_grafo.h"
#include "union/textos.h"

namespace {

// The name the stored text goes under: it ends in ".txt", so the graph's
// archive code takes the text form.
std::string NombreTexto() {
    return textos::Texto(textos::kFicheroTemporal);
}

std::string MotivoBD(const std::string& baseDatos, const CLecturaGrafo& bd) {
    return textos::Texto(textos::kNoAccedeBD) + baseDatos + "\nMotivo: " + bd.Motivo() + ".";
}

bool EsUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes are expected. A
        // continuation byte in lead position, such as 0xB3, matches no case and gives 0.
        const std::size_t n = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        // Tested before the continuation bytes are read, so a sequence cut short at the end of the
        // text is refused without reading beyond it.
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

}  // namespace

std::string TextoGuardado(TGrafo& grafo) {
    std::vector<std::uint8_t> bytes;
    plat::Archive ar(bytes, plat::Archive::Mode::Store, NombreTexto());
    EscribeCabecera(ar);
    grafo.Serialize(ar);
    return plat::Cp1252ToUtf8(std::string(bytes.begin(), bytes.end()));
}

GrafoGuardado LeeGrafoGuardado(const std::string& texto) {
    GrafoGuardado r;
    try {
        // The text goes into the archive as WriteString writes it. A text that is
        // no UTF-8 holds the bytes of a file (another program may have stored
        // a ".txt" document as it is): they are taken as Windows-1252.
        if (auto bytes = plat::Utf8ToCp1252(texto))
            r.documento.assign(bytes->begin(), bytes->end());
        else if (!EsUtf8(texto))
            r.documento.assign(texto.begin(), texto.end());
        else
            throw plat::ArchiveError(plat::ArchiveError::Kind::BadData,
                                     "El texto guardado tiene un carácter que no se puede "
                                     "guardar en Windows-1252.");
        // The archive reads from r.documento, which is therefore filled first and is returned even
        // when the graph is refused.
        plat::Archive ar(r.documento, plat::Archive::Mode::Load, NombreTexto());
        r.titulo = LeeCabecera(ar);
        auto g = std::make_unique<TGrafo>();
        g->Serialize(ar);
        // Lines that do not parse leave warnings instead of an exception; the first five at most
        // are joined into the reason.
        if (!ar.Warnings().empty()) {
            r.motivo = ar.Warnings().front();
            for (std::size_t k = 1; k < ar.Warnings().size() && k < 5; ++k)
                r.motivo += "\n" + ar.Warnings()[k];
        } else if (g->Nodos() == 0) {
            r.motivo = "El grafo no tiene tareas.";
        } else {
            r.motivo = g->Incoherencia();
        }
        // An empty reason is the sole condition for handing the graph over, so every check above
        // reports by filling r.motivo.
        if (r.motivo.empty()) r.grafo = std::move(g);
    } catch (const plat::ArchiveError& e) {
        r.motivo = e.what();
    } catch (const std::bad_alloc&) {
        r.motivo = "No hay memoria suficiente para leer el grafo.";
    }
    return r;
}

// The graph is checked and turned into text before the database is opened, so a graph that cannot
// be stored never reaches it.
int GuardaGrafo(TGrafo* grafo, const std::string& baseDatos, const std::string&, int tipoOPI,
                int funcion, int tamano, bool divisible, const std::string& descripcion) {
    if (!grafo) return 0;
    const std::string noGuardable = "El grafo no se puede guardar en la BD: ";
    if (grafo->Nodos() == 0) return FallaUnion(noGuardable + "no tiene tareas.");
    if (std::string motivo = grafo->Incoherencia(); !motivo.empty())
        return FallaUnion(noGuardable + motivo);
    FilaGrafo fila;
    fila.tipoOPI = tipoOPI;
    fila.funcion = funcion;
    fila.divisible = divisible;
    fila.tamano = tamano;
    fila.descripcion = descripcion;
    try {
        fila.grafo = TextoGuardado(*grafo);
    } catch (const plat::ArchiveError& e) {
        return FallaUnion(noGuardable + e.what());
    }
    CLecturaGrafo bd(baseDatos);
    if (!bd.Abre(CLecturaGrafo::Modo::Escritura)) return FallaUnion(MotivoBD(baseDatos, bd));
    // A repeated pair has its own message; Alta::Error leaves the switch for the shared database
    // message, which takes its reason from bd.
    switch (bd.Anade(fila)) {
        case CLecturaGrafo::Alta::Anadida:
            return 1;
        case CLecturaGrafo::Alta::Repetida:
            return FallaUnion(textos::Texto(textos::kRegistroRepetido));
        case CLecturaGrafo::Alta::Error:
            break;
    }
    return FallaUnion(MotivoBD(baseDatos, bd));
}

int AlmacenaGrafo(TGrafo* grafo) {
    DialogoAlmacena dialogo;
    if (dialogo.DoModal() != plat::Answer::Ok) return 0;
    // Runs before the store, so it also takes effect when the store then fails.
    dialogo.Guarda();
    const int r =
        GuardaGrafo(grafo, dialogo.baseDatos, dialogo.directorioTemporal, dialogo.tipo,
                    dialogo.funcion, dialogo.tamano, dialogo.divisible, dialogo.descripcion);
    // ObtenerError empties the kept text as it hands it over, so a later call does not get this
    // failure again.
    if (r == 0) {
        std::string texto;
        ObtenerError(texto);
        if (!texto.empty()) plat::Message(texto);
    }
    return r;
}
