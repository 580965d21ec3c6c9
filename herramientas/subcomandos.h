#pragma once

#include <string>
#include <vector>

#include "algoritmos/ejecucion/ejecucion.h"
#include "grafo/aleatorio.h"

// Exit codes of vebrin-cli.
inline constexpr int kExito = 0;
inline constexpr int kEntradaIncorrecta = 1;
inline constexpr int kUsoIncorrecto = 2;

// The run's options, and the files of planificar.
struct OpcionesPlanificar : OpcionesEjecucion {
    std::string grafo;
    std::string asignacion;  // the file of the distribution table
    std::string salida;
    bool verificar = false;
};

// The random graph's ranges start as the dialog's initial values.
struct OpcionesAleatorio {
    std::string destino;
    RangoEntero cpu{5, 5}, tapi{5, 5}, cputapi{5, 5}, aristas{10, 10}, ejecucion{10, 10},
        comunicacion{0, 0};
    bool haySemilla = false;
    unsigned semilla = 0;
    int radio = 750;
    bool sinLimites = false;  // ranges beyond those of the dialog
};

struct OpcionesDibujar {
    std::string fichero;
    std::string salida;
    double zoom = 1.0;
    int todas = 1;
};

struct OpcionesGrafica {
    OpcionesPlanificar plan;  // the run, and GRAFO in plan.grafo
    std::string imagen;       // SALIDA
    std::string fichero;      // --plan: a stored schedule of GRAFO
    std::string bloques = "tabla,ocupacion,general,interrumpidas";
    bool marcasFin = false;
    bool marcasInicio = false;
    bool eje = false;
    int escala = 100;
    int altura = 100;
    bool carga = false;
    bool tablaVertical = false;
    bool ingles = false;
    std::string colores;  // C0,C1,C2,C3,C4
};

// Each subcommand writes its results on standard output and its errors, in
// Spanish, on standard error, and returns the exit code.
int Info(const std::string& fichero);
int Convertir(const std::string& origen, const std::string& destino);
int Renumerar(const std::string& fichero, const std::string& destino);
int Planificar(const OpcionesPlanificar& op);
// The algorithms of planificar with the texts of the selection dialog.
int Algoritmos();
int Plan(const std::string& fichero, const std::string& grafo);
int Reordenar(const std::string& fichero, const std::string& destino, bool horizontal);
int Aleatorio(const OpcionesAleatorio& op);
int Dibujar(const OpcionesDibujar& op);
int Grafica(const OpcionesGrafica& op);

struct OpcionesExperimento {
    std::string programa;
    std::string salida;
    int hilos = 0;  // 0: every core
    int parte = 1, partes = 1;
    std::vector<std::string> unir;
    bool continuar = false;
    bool sinTiempos = false;  // the run-time column empty: the same bytes on every run
    std::string graficas;     // folder of the plots, none when empty
};
int Experimento(const OpcionesExperimento& op);
