#include "herramientas/entrada.h"

#include <fmt/core.h>

#include <cstdio>

#include "grafo/grafo.h"
#include "grafo/stg.h"

namespace {

bool Termina(const std::string& s, const std::string& fin) {
    return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

}  // namespace

void Error(const std::string& texto) {
    fmt::print(stderr, "vebrin-cli: {}\n", texto);
}

bool EsTexto(const std::string& ruta) {
    auto slash = ruta.find_last_of('/');
    return Termina(slash == std::string::npos ? ruta : ruta.substr(slash + 1), ".txt");
}

std::optional<Documento> CargaDocumento(const std::string& ruta) {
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
        EscribeDocumento(ruta, doc.cabecera, *doc.grafo);
        return true;
    } catch (const plat::ArchiveError& e) {
        Error(e.what());
    }
    return false;
}
