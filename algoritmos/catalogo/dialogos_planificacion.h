#pragma once

#include <string>
#include <vector>

#include "grafo/grafo.h"
#include "grafo/matriz.h"
#include "plataforma/ui.h"

// Models of the dialogs of the algorithm selection and of the processor
// assignment, free of any widget. A view shows the model's values, writes the
// user's choices back into it and calls its handlers as the user acts. Every
// dialog has an "&Aceptar" default button; Escape cancels.

inline constexpr const char* kAceptar = "&Aceptar";
inline constexpr const char* kCancelar = "&Cancelar";

// Dialog 129 "Selección del Algoritmo": twelve radio buttons in four group
// boxes; the index of the checked one is the algorithm type. No cancel
// button: Escape is the cancel.
class DialogoSeleccion : public plat::DialogModel {
  public:
    static constexpr int kRecurso = 129;
    static constexpr const char* kTitulo = "Selección del Algoritmo";
    static constexpr const char* kEtiqueta = "Algoritmos disponibles:";

    struct Grupo {
        const char* titulo;
        int primero;  // type of its first radio button
        int cuantos;
    };
    // The group boxes in order, and the radio texts in type order.
    static const std::vector<Grupo>& Grupos();
    static const std::vector<std::string>& Algoritmos();

    int tipo = 0;  // the checked radio button

    explicit DialogoSeleccion(int inicial = 0) : tipo(inicial) {}
    std::string DialogId() const override { return "DialogoSeleccion"; }
};

// Dialogs 131 (task times) and 133 (the dynamic test's interval), both
// titled "Selección del Tiempo de Cómputo": two radio buttons, the first
// preselected. The value handed to the algorithm is 1 for the first, 0 for
// the second.
class DialogoTiempo : public plat::DialogModel {
  public:
    static constexpr int kTiempos = 131;
    static constexpr int kIntervalo = 133;
    static constexpr const char* kTitulo = "Selección del Tiempo de Cómputo";

    const int recurso;
    int eleccion = 0;

    explicit DialogoTiempo(int recursoDialogo = kTiempos) : recurso(recursoDialogo) {}
    std::string DialogId() const override {
        return recurso == kIntervalo ? "DialogoIntervalo" : "DialogoTiempo";
    }
    // The two radio texts of this dialog.
    std::vector<std::string> Opciones() const;
    int Valor() const { return eleccion == 0 ? 1 : 0; }
};

// Dialog 130 "Número de procesadores.": two integer boxes with spin
// controls; the values are not range-checked.
class DialogoProcesadores : public plat::DialogModel {
  public:
    static constexpr int kRecurso = 130;
    static constexpr const char* kTitulo = "Número de procesadores.";
    static constexpr const char* kEtiquetaCPU = "Número de CPUs:";
    static constexpr const char* kEtiquetaTAPI = "Número de TAPIs:";

    int cpus = 1;
    int tapis = 1;

    DialogoProcesadores(int nCPU, int nTAPI) : cpus(nCPU), tapis(nTAPI) {}
    std::string DialogId() const override { return "DialogoProcesadores"; }
};

// Dialog 132 "Asignación de Procesadores": the CPU and TAPI processor of
// each task, chosen task by task, in a working copy of a distribution table.
class DialogoAsignacion : public plat::DialogModel {
  public:
    static constexpr int kRecurso = 132;
    static constexpr const char* kTitulo = "Asignación de Procesadores";
    enum Control {
        kTipo,
        kTarea,
        kNumero,
        kTmin,
        kTmax,
        kInterrumpible,
        kLectura,
        kInterrupcion,
        kFuncion,
        kDescripcion,
        kCPU,
        kTAPI,
    };
    struct Etiqueta {
        Control control;
        const char* texto;  // "" for the interruptible text, which has none
    };
    // Labels of the controls, in the order of the dialog.
    static const std::vector<Etiqueta>& Etiquetas();
    static constexpr const char* kGrupoTarea = " Selección de la tarea: ";
    static constexpr const char* kGrupoDatos = " Datos de la tarea: ";
    static constexpr const char* kGrupoProcesador = " Procesador: ";
    // The type list, sorted.
    static const std::vector<std::string>& Tipos();

    // `tabla` is copied; `grafo` (not owned) gives the tasks.
    DialogoAsignacion(int nCPU, int nTAPI, const TMatrizInt& tabla, const TGrafo* grafo);
    std::string DialogId() const override { return "DialogoAsignacion"; }

    // Fills the processor lists, chooses "CPU" and runs the type change.
    void OnInitDialog();
    // Type list changed to entry k: refills the task list, enables the
    // processor lists of the type and chooses the first task.
    void OnSelchangeTipo(int k);
    // Task list changed to entry k: shows its data and processors; an entry
    // outside the list (an empty list) shows no task.
    void OnSelchangeTarea(int k);
    // Processor lists changed to entry k: written into the working copy at
    // once. Without a task (or outside the table) nothing changes.
    void OnSelchangeCPU(int k);
    void OnSelchangeTAPI(int k);

    // What the dialog shows.
    int tipo = 0;                        // entry of Tipos()
    std::vector<std::string> tareas;     // names in the task list
    int tarea = -1;                      // its chosen entry
    std::vector<std::string> listaCPU;   // "1" ... nCPU
    std::vector<std::string> listaTAPI;  // "1" ... nTAPI
    int cpu = -1;                        // chosen entries, -1 none
    int tapi = -1;
    bool cpuHabilitado = true;
    bool tapiHabilitado = false;
    std::string numero, tmin, tmax, interrumpible, lectura, interrupcion, funcion, descripcion;

    // The working copy, written into the caller's table on "&Aceptar".
    TMatrizInt copia;

    // The task number (0-based) behind the chosen entry, -1 none.
    int Tarea() const;

  private:
    const TGrafo* grafo_;
    std::vector<int> indices_;  // task numbers of the list entries
};
