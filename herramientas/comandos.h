#pragma once

#include <string>

// Exit codes of vebrin-cli.
inline constexpr int kExito = 0;
inline constexpr int kEntradaIncorrecta = 1;
inline constexpr int kUsoIncorrecto = 2;

struct OpcionesPlanificar {
    std::string grafo;
    std::string algoritmo = "cordalio";
    bool tmin = false;
    int cpu = 1;
    int tapi = 1;
    std::string asignacion;
    std::string salida;
    bool verificar = false;
};

// Each subcommand writes its results on standard output and its errors, in
// Spanish, on standard error, and returns the exit code.
int Info(const std::string& fichero);
int Convertir(const std::string& origen, const std::string& destino);
int Renumerar(const std::string& fichero, const std::string& destino);
int Planificar(const OpcionesPlanificar& op);
int Plan(const std::string& fichero, const std::string& grafo);
