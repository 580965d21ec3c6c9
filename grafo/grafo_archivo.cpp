// The graph record in its binary and text forms.
#include <cstdint>
#include <string>

#include "grafo/grafo.h"
#include "grafo/lectura_texto.h"
#include "plataforma/error.h"
#include "plataforma/texto.h"

namespace {

// Smallest binary node record: centre (8), radius without marker (4), two
// empty strings (1 + 1), the oldest times (4 + 4), an empty type (1) and the
// interruptible flag (4).
constexpr std::uint64_t kNodoBinarioMinimo = 27;
// Smallest binary edge record: the oldest form, origin and destination.
constexpr std::uint64_t kAristaBinariaMinima = 8;
// Smallest complete text records: the position line "(0,0)0 0 0" and the
// task line "a 0 0 0 0 0 a 0", each with its line end; the edge line
// "0 0 0 0" with its line end. The reader accepts shorter lines, but the
// counts must fit in complete records.
constexpr std::uint64_t kNodoTextoMinimo = 27;
constexpr std::uint64_t kAristaTextoMinima = 8;

// Refuses counts that the rest of the input cannot hold, before anything is
// created.
void CompruebaCuentas(std::int32_t n, std::int32_t m, std::uint64_t nodo, std::uint64_t arista,
                      std::uint64_t resto) {
    if (n < 0 || m < 0)
        throw plat::ArchiveError(plat::ArchiveError::Kind::BadData,
                                 "El grafo declara un número de nodos (" + plat::FormatInt(n) +
                                     ") o de aristas (" + plat::FormatInt(m) + ") negativo.");
    std::uint64_t necesarios =
        static_cast<std::uint64_t>(n) * nodo + static_cast<std::uint64_t>(m) * arista;
    if (necesarios > resto)
        throw plat::ArchiveError(
            plat::ArchiveError::Kind::EndOfFile,
            "El grafo declara " + plat::FormatInt(n) + " nodos y " + plat::FormatInt(m) +
                " aristas, más de los que caben en lo que queda del archivo (" +
                plat::FormatInt(static_cast<std::int64_t>(resto)) + " bytes).");
}

}  // namespace

void TGrafo::Serialize(plat::Archive& ar) {
    const bool texto = ar.IsTextForm();
    if (ar.IsStoring()) {
        if (texto) {
            ar.WriteString("# Grafo (ordenación, nº nodos, nº arístas)\r\n");
            ar.WriteString(plat::FormatInt(ordenacion) + " " + plat::FormatInt(Nodos()) + " " +
                           plat::FormatInt(Aristas()) + "\r\n");
            ar.WriteString("# Nodos (posición (x,y), versión, orden, radio)\r\n");
            ar.WriteString(
                "#    (nombre, versión, Tmín, Tmáx, Tinterrupción, TLectura %, tipo, "
                "interrumpible)\r\n");
        } else {
            ar.WriteInt(ordenacion);
            ar.WriteInt(Nodos());
            ar.WriteInt(Aristas());
        }
        for (TNodo& n : nodos) n.Serialize(ar);
        if (texto)
            ar.WriteString("# Aristas (versión, nodo origen, nodo destino, coste comunicación\r\n");
        for (TArista& a : aristas) a.Serialize(ar);
        return;
    }

    std::int32_t n = Nodos();
    std::int32_t m = Aristas();
    if (texto) {
        std::string linea;
        ar.ReadString(linea);
        std::int32_t orden = ordenacion;
        lectura_texto::Linea(ar, linea, "%d %d %d", {&orden, &n, &m}, 3,
                             "grafo (ordenación, nº nodos, nº aristas)");
        ordenacion = orden;
        CompruebaCuentas(n, m, kNodoTextoMinimo, kAristaTextoMinima, ar.Remaining());
    } else {
        ordenacion = ar.ReadInt();
        n = ar.ReadInt();
        m = ar.ReadInt();
        CompruebaCuentas(n, m, kNodoBinarioMinimo, kAristaBinariaMinima, ar.Remaining());
    }
    nodos.assign(static_cast<std::size_t>(n), TNodo());
    aristas.assign(static_cast<std::size_t>(m), TArista());
    std::string linea;
    if (texto) {
        ar.ReadString(linea);
        ar.ReadString(linea);
    }
    for (TNodo& nodo : nodos) nodo.Serialize(ar);
    if (texto) ar.ReadString(linea);
    for (TArista& a : aristas) a.Serialize(ar);
    ReordenaNiveles();
}
