/*
 * Reads and scans the lines of the text forms. Trouble with a line becomes a warning in the
 * archive, and the caller goes on with whatever fields were filled.
 */
#include "grafo/lectura_texto.h"

#include <algorithm>
#include <cstdint>

namespace lectura_texto {

namespace {

// Lengths are in bytes: when a two-byte letter fills bytes 59 and 60, the cut moves back to 59 and
// drops the letter whole.
std::string Muestra(const std::string& linea) {
    constexpr std::size_t kMaximo = 60;
    if (linea.size() <= kMaximo) return linea;
    // Cut at a character boundary of the UTF-8 text.
    std::size_t corte = kMaximo;
    while (corte > 0 && (static_cast<unsigned char>(linea[corte]) & 0xC0) == 0x80) --corte;
    return linea.substr(0, corte) + "…";
}

}  // namespace

void Aviso(plat::Archive& ar, const std::string& texto) {
    ar.Warn("línea " + plat::FormatInt(static_cast<std::int64_t>(ar.LineNumber())) + ": " + texto);
}

int Linea(plat::Archive& ar, std::string& linea, std::string_view formato,
          std::initializer_list<plat::ScanTarget> destinos, int campos, const std::string& que) {
    if (!ar.ReadString(linea)) {
        ar.Warn("línea " + plat::FormatInt(static_cast<std::int64_t>(ar.LineNumber()) + 1) +
                ": falta la línea de " + que + ".");
        plat::Scan(linea, formato, destinos);
        return -1;
    }
    int leidos = plat::Scan(linea, formato, destinos);
    // A negative count from Scan shows as 0 in the message but is returned unchanged.
    if (leidos < campos)
        Aviso(ar, "la línea de " + que + " tiene " + plat::FormatInt(std::max(leidos, 0)) +
                      " de sus " + plat::FormatInt(campos) + " campos: «" + Muestra(linea) + "».");
    return leidos;
}

}  // namespace lectura_texto
