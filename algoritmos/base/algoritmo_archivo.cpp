// Schedule file: the algorithm's name, totals, timelines and distribution table.
#include <cstdint>
#include <string>

#include "algoritmos/base/algoritmo.h"
#include "plataforma/error.h"
#include "plataforma/texto.h"

namespace {

// Least bytes of one processor record in the binary form: the name's length
// prefix, the latest end and the interval count.
constexpr std::int64_t kBytesProcesador = 9;
// Least bytes after the processors in the binary form: the table's two
// dimensions and the name's length prefix.
constexpr std::int64_t kBytesCola = 9;
// Least bytes of one processor in the text form: four lines of one byte.
constexpr std::int64_t kBytesProcesadorTexto = 4;

std::int64_t Positivo(int n) {
    return n > 0 ? n : 0;
}

void CompruebaProcesadores(const plat::Archive& ar, int cpus, int tapis, bool texto) {
    const std::int64_t procesadores = Positivo(cpus) + Positivo(tapis);
    const std::int64_t necesarios =
        texto ? procesadores * kBytesProcesadorTexto : procesadores * kBytesProcesador + kBytesCola;
    const auto quedan = static_cast<std::int64_t>(ar.Remaining());
    if (necesarios <= quedan) return;
    throw plat::ArchiveError(plat::ArchiveError::Kind::BadData,
                             "Archivo de planificación no válido: anuncia " +
                                 plat::FormatInt(cpus) + " procesadores CPU y " +
                                 plat::FormatInt(tapis) + " TAPI, que no caben en los " +
                                 plat::FormatInt(quedan) + " bytes que le quedan.");
}

}  // namespace

void CAlgoritmo::Serialize(plat::Archive& ar) {
    const bool texto = ar.IsTextForm();
    if (ar.IsStoring()) {
        if (texto) {
            ar.WriteString("# Algoritmo ( Planificación )\r\n");
            ar.WriteString(plat::Replace(nombre, ' ', '*') + "\r\n");
            ar.WriteString(
                "# Tiempo total, nº CPUs, nº TAPIs, Tareas, Nº Interrupciones, Coste Interrupción, "
                "Nº Comunicaciones, Coste Comunicación\r\n");
            std::string linea;
            for (int v : {tiempo, nCPU, nTAPI, nTareas, nInterrupciones, costeInterrupcion,
                          nComunicaciones, costeComunicacion}) {
                if (!linea.empty()) linea += ' ';
                linea += plat::FormatInt(v);
            }
            ar.WriteString(linea + "\r\n");
        } else {
            ar << tiempo << nCPU << nTAPI << nTareas << nInterrupciones << costeInterrupcion
               << nComunicaciones << costeComunicacion;
        }
        // A count that disagrees with the array still gives as many records as announced.
        for (int k = 0; k < nCPU; ++k) {
            if (texto) ar.WriteString("Procesador CPU " + plat::FormatInt(k) + "\r\n");
            CProcesador vacio;
            (static_cast<std::size_t>(k) < procCPU.size() ? procCPU[static_cast<std::size_t>(k)]
                                                          : vacio)
                .Serialize(ar);
        }
        for (int k = 0; k < nTAPI; ++k) {
            if (texto) ar.WriteString("Procesador TAPI " + plat::FormatInt(k) + "\r\n");
            CProcesador vacio;
            (static_cast<std::size_t>(k) < procTAPI.size() ? procTAPI[static_cast<std::size_t>(k)]
                                                           : vacio)
                .Serialize(ar);
        }
        if (texto) ar.WriteString("# Tabla de distribución de tareas\r\n");
        // Without a table an empty 0 x 0 one is written, so the file stays readable.
        TMatrizInt vacia;
        (tabla ? *tabla : vacia).Serialize(ar);
        if (!texto) ar << nombre;
        return;
    }

    // The header goes into copies first, so that a refused file changes nothing.
    std::string linea;
    std::string leido = nombre;
    int v[8] = {
        tiempo,           nCPU, nTAPI, nTareas, nInterrupciones, costeInterrupcion, nComunicaciones,
        costeComunicacion};
    if (texto) {
        ar.ReadString(linea);
        ar.ReadString(linea);
        leido = plat::Replace(linea, '*', ' ');
        ar.ReadString(linea);
        ar.ReadString(linea);
        plat::Scan(linea, "%d %d %d %d %d %d %d %d",
                   {&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]});
    } else {
        for (int& x : v) x = ar.ReadInt();
    }
    CompruebaProcesadores(ar, v[1], v[2], texto);
    if (texto) nombre = leido;
    tiempo = v[0];
    nCPU = v[1];
    nTAPI = v[2];
    nTareas = v[3];
    nInterrupciones = v[4];
    costeInterrupcion = v[5];
    nComunicaciones = v[6];
    costeComunicacion = v[7];

    // New processors directly, not through CPU/TAPI, so that the time read stays.
    procCPU.clear();
    procTAPI.clear();
    procCPU.resize(static_cast<std::size_t>(Positivo(nCPU)));
    procTAPI.resize(static_cast<std::size_t>(Positivo(nTAPI)));
    for (auto& p : procCPU) {
        if (texto) ar.ReadString(linea);
        p.Serialize(ar);
    }
    for (auto& p : procTAPI) {
        if (texto) ar.ReadString(linea);
        p.Serialize(ar);
    }
    if (texto) ar.ReadString(linea);
    tabla = std::make_unique<TMatrizInt>();
    tabla->Serialize(ar);
    if (!texto) ar >> nombre;
}
