/*
 * Derives an edge's selection from its two end nodes and moves an edge to or from an archive, in a
 * binary form and a text form that store the same four values.
 */
#include "grafo/arista.h"

#include <string>

#include "grafo/lectura_texto.h"
#include "plataforma/texto.h"

int TArista::Seleccion(const std::vector<TNodo>& nodos) {
    auto seleccionado = [&nodos](int i) {
        return i >= 0 && static_cast<std::size_t>(i) < nodos.size() &&
               nodos[static_cast<std::size_t>(i)].seleccion != 0;
    };
    if (seleccionado(origen) && seleccionado(destino)) seleccion = 1;
    return seleccion;
}

void TArista::Serialize(plat::Archive& ar) {
    if (!ar.IsTextForm()) {
        if (ar.IsStoring()) {
            ar.WriteInt(-1);
            ar.WriteInt(origen);
            ar.WriteInt(destino);
            ar.WriteInt(coste);
            return;
        }
        // The first integer tells the layouts apart. A record starting 7, 9 is an older one, from
        // node 7 to node 9, because -1 is no node index; coste then keeps the value it had before
        // the call.
        std::int32_t a = ar.ReadInt();
        if (a == -1) {
            origen = ar.ReadInt();
            destino = ar.ReadInt();
            coste = ar.ReadInt();
        } else {  // older records: no marker, no cost
            origen = a;
            destino = ar.ReadInt();
        }
        return;
    }
    if (ar.IsStoring()) {
        ar.WriteString("-1 " + plat::FormatInt(origen) + " " + plat::FormatInt(destino) + " " +
                       plat::FormatInt(coste) + "\r\n");
        return;
    }
    std::string linea;
    std::int32_t version = 0;
    lectura_texto::Linea(ar, linea, "%d %d %d %d", {&version, &origen, &destino, &coste}, 4,
                         "arista (versión, nodo origen, nodo destino, coste)");
}
