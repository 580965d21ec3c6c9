#pragma once

#include <memory>
#include <optional>
#include <string>

#include "union/cabecera.h"

class TGrafo;

// True when the name selects the text form (it ends in ".txt").
bool EsTexto(const std::string& ruta);

// Reads an editor document (or a DOT graph, ".dot" or ".gv"); on any fault writes the reason on
// standard error and gives nothing. A text file whose lines do not parse is refused too.
std::optional<Documento> CargaDocumento(const std::string& ruta);

// Reads an editor document or, for a name ending in ".stg", a Standard Task
// Graph Set file.
std::unique_ptr<TGrafo> CargaGrafo(const std::string& ruta);

// Writes the document in the form its name selects (".dot" and ".gv": DOT); false (with the reason
// on standard error) on failure, the previous file being left as it was.
bool GuardaDocumento(const std::string& ruta, Documento& doc);

// Writes "vebrin-cli: <texto>" on standard error, or while a CapturaErrores
// of this thread lives, appends it to its text.
void Error(const std::string& texto);

class CapturaErrores {
  public:
    CapturaErrores();
    ~CapturaErrores();
    CapturaErrores(const CapturaErrores&) = delete;
    CapturaErrores& operator=(const CapturaErrores&) = delete;
    std::string texto;

  private:
    std::string* anterior_;
};
