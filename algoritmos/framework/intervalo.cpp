/*
 * Saves and loads a schedule interval as its start, end, task and type, either as a line of text
 * or as binary values, depending on the archive's form.
 */
#include "algoritmos/framework/intervalo.h"

#include <string>

#include "plataforma/texto.h"

PLAT_IMPLEMENT_SERIAL(CIntervalo, plat::Object, 1)

void CIntervalo::Dibujar(plat::Canvas* dc, int /*x0*/, int /*y*/, float /*escala*/,
                         const void* /*plumas*/) {
    if (dc == nullptr) return;
    // The bar and its label arrive with the schedule charts.
}

void CIntervalo::Serialize(plat::Archive& ar) {
    if (ar.IsTextForm()) {
        if (ar.IsStoring()) {
            // For example, 0, 5, 2 and 1 give a tab, then "0 5 2 1" and a CR LF.
            ar.WriteString(std::string("\t") + plat::FormatInt(inicio) + " " +
                           plat::FormatInt(fin) + " " + plat::FormatInt(proceso) + " " +
                           plat::FormatInt(tipo) + "\r\n");
        } else {
            std::string linea;
            ar.ReadString(linea);
            plat::Scan(linea, "%d %d %d %d", {&inicio, &fin, &proceso, &tipo});
        }
        return;
    }
    // Both directions must keep the same field order, since the binary form carries no names.
    if (ar.IsStoring()) {
        ar << inicio << fin << proceso << tipo;
    } else {
        ar >> inicio >> fin >> proceso >> tipo;
    }
}
