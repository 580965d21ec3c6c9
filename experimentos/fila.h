#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// One row of an experiment's table, and its CSV line (RFC 4180): written and
// read here only.
inline constexpr const char* kCabeceraExperimento =
    "ejecucion,grafo,tareas,aristas,algoritmo,nombre,opciones,cpu,tapi,tiempo_total,"
    "cota_inferior,optimo,razon,interrupciones,comunicaciones,carga_media,ms,verificacion";

struct FilaExperimento {
    std::size_t ejecucion = 0;
    std::string grafo;
    std::optional<int> tareas, aristas;
    std::string algoritmo;  // the selection dialog's text
    std::string nombre;     // the command-line name
    std::string opciones;
    int cpu = 0, tapi = 0;
    std::optional<int> tiempo, cota, optimo;
    std::optional<double> razon;  // 4 decimals
    std::optional<int> interrupciones, comunicaciones;
    std::optional<double> carga;  // 4 decimals
    std::optional<double> ms;     // 3 decimals
    // "correcta", "incorrecta: <faults>" or "error: <message>".
    std::string verificacion;

    bool EsError() const { return verificacion.rfind("error: ", 0) == 0; }
};

// The row's line, without its line break.
std::string LineaDe(const FilaExperimento& f);
// The row of a line; nothing when it does not have the table's columns.
std::optional<FilaExperimento> LeeFilaExperimento(const std::string& linea);
// The fields of a line (RFC 4180).
std::vector<std::string> CamposCsv(const std::string& linea);
