#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "plataforma/archive.h"
#include "plataforma/texto.h"

// Lines of the text forms. A line that is missing or gives fewer fields than
// its record has is read as the format defines (the fields not reached keep
// their values) and noted in the archive's warnings with its line number, so
// that the host decides whether to refuse the file.
namespace lectura_texto {

// Reads one line into `linea` and parses it with `formato`; notes the line
// when it gives fewer than `campos` fields. `que` names the record.
int Linea(plat::Archive& ar, std::string& linea, std::string_view formato,
          std::initializer_list<plat::ScanTarget> destinos, int campos, const std::string& que);

// Notes a problem of the line just read.
void Aviso(plat::Archive& ar, const std::string& texto);

}  // namespace lectura_texto
