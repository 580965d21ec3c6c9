/*
 * Turns a path into an editor document or a task graph, and writes a document back, with the form
 * chosen by the name's ending. Faults of the readers, whether returned in a result or thrown,
 * become an empty return plus a message through Error. CargaGrafo treats .stg itself and passes
 * other names to CargaDocumento. Error's destination is a per-thread pointer that CapturaErrores
 * redirects for its lifetime, so concurrent runs keep their messages apart.
 */
#include "herramientas/entrada.h"

#include <fmt/core.h>

#include <cstdio>

#include "grafo/dot.h"
#include "grafo/grafo.h"
#include "grafo/stg.h"

namespace {

bool Termina(const std::string& s, const std::string& fin) {
    // The size test comes first: without it the subtraction would wrap for a name shorter than the
    // ending.
    return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

}  // namespace

namespace {
thread_local std::string* captura = nullptr;
}

// Keeps the outer capture so that nested ones work as a stack: they must end in reverse order and
// on the thread that made them.
CapturaErrores::CapturaErrores() : anterior_(captura) {
    captura = &texto;
}

CapturaErrores::~CapturaErrores() {
    captura = anterior_;
}

void Error(const std::string& texto) {
    if (captura != nullptr) {
        *captura += (captura->empty() ? "" : " ") + texto;
        return;
    }
    fmt::print(stderr, "vebrin-cli: {}\n", texto);
}

bool EsTexto(const std::string& ruta) {
    auto slash = ruta.find_last_of('/');
    return Termina(slash == std::string::npos ? ruta : ruta.substr(slash + 1), ".txt");
}

std::optional<Documento> CargaDocumento(const std::string& ruta) {
    if (EsDot(ruta)) {
        ResultadoDot r = LeeDot(ruta);
        if (!r.grafo) {
            Error(r.error);
            return std::nullopt;
        }
        // The DOT colours go into the header fields that GuardaDocumento reads back, so a load and
        // a save as DOT carry them over.
        Documento doc;
        doc.cabecera.colorCPU = r.colores.cpu;
        doc.cabecera.colorCPUTAPI = r.colores.cputapi;
        doc.cabecera.colorTAPI = r.colores.tapi;
        doc.grafo = std::move(r.grafo);
        return doc;
    }
    try {
        std::vector<std::string> avisos;
        Documento doc = LeeDocumento(ruta, &avisos);
        if (!avisos.empty()) {
            Error("el fichero «" + ruta + "» no se puede interpretar:");
            for (const auto& a : avisos) fmt::print(stderr, "  {}\n", a);
            return std::nullopt;
        }
        return doc;
    } catch (const plat::ArchiveError& e) {
        Error(e.what());
    } catch (const std::bad_alloc&) {
        Error("no hay memoria suficiente para leer «" + ruta + "».");
    }
    return std::nullopt;
}

std::unique_ptr<TGrafo> CargaGrafo(const std::string& ruta) {
    if (Termina(ruta, ".stg")) {
        ResultadoStg r = LeerStg(ruta);
        if (!r.grafo) {
            Error("«" + ruta + "», " + r.error);
            return nullptr;
        }
        return std::move(r.grafo);
    }
    auto doc = CargaDocumento(ruta);
    if (!doc) return nullptr;
    return std::move(doc->grafo);
}

bool GuardaDocumento(const std::string& ruta, Documento& doc) {
    try {
        if (EsDot(ruta)) {
            const ColoresDot colores{doc.cabecera.colorCPU, doc.cabecera.colorCPUTAPI,
                                     doc.cabecera.colorTAPI};
            const std::string texto = EscribeDotTexto(*doc.grafo, colores);
            plat::WriteFileAtomically(ruta, std::vector<std::uint8_t>(texto.begin(), texto.end()));
            return true;
        }
        EscribeDocumento(ruta, doc.cabecera, *doc.grafo);
        return true;
    } catch (const plat::ArchiveError& e) {
        Error(e.what());
    }
    return false;
}
