/*
 * Supplies the texts of the planning dialogs and keeps the assignment dialog's fields in step with
 * the user's choices. The fixed lists are function-local statics, built on first use. In the
 * assignment dialog a change runs downwards: a new type rebuilds the task list, which chooses its
 * first task, which loads that task's data and processors. Processor choices go into the working
 * copy, so the table passed to the constructor is never touched here.
 */
#include "algoritmos/catalogo/dialogos_planificacion.h"

#include <array>
#include <charconv>

#include "algoritmos/catalogo/catalogo.h"
#include "plataforma/texto.h"

const std::vector<DialogoSeleccion::Grupo>& DialogoSeleccion::Grupos() {
    // Each row is a title, its first type and a count, so the ranges must follow the catalogue's
    // order without gaps: {6, 3} covers types 6, 7 and 8. A new catalogue row needs a place in one
    // of them.
    static const std::vector<Grupo> grupos = {
        {" Temporales (Sin Coste) ", 0, 3},
        {" Espaciales (Sin Coste) ", 3, 3},
        {" Espacio/Temporales (Sin Coste) ", 6, 3},
        {" Espacio/Temporales (Con Coste) ", 9, 3},
    };
    return grupos;
}

const std::vector<std::string>& DialogoSeleccion::Algoritmos() {
    static const std::vector<std::string> textos = [] {
        std::vector<std::string> t;
        for (const Planificador& p : Catalogo()) t.emplace_back(p.texto);
        return t;
    }();
    return textos;
}

std::vector<std::string> DialogoTiempo::Opciones() const {
    if (recurso == kIntervalo) return {"Utilizar intervalo [MIN, MAX]", "Utilizar MAX +/- DIF"};
    return {"Utilizar valorer máximos", "Utilizar valorer mínimos"};
}

const std::vector<DialogoAsignacion::Etiqueta>& DialogoAsignacion::Etiquetas() {
    static const std::vector<Etiqueta> etiquetas = {
        {kTipo, "Tipo:"},         {kTarea, "Nombre:"},
        {kNumero, "Número:"},     {kTmin, "Tmín:"},
        {kTmax, "Tmáx:"},         {kInterrumpible, ""},
        {kLectura, "% Lectura:"}, {kInterrupcion, "Interrupción:"},
        {kFuncion, "Función:"},   {kDescripcion, "Descripción:"},
        {kCPU, "CPU:"},           {kTAPI, "TAPI:"},
    };
    return etiquetas;
}

const std::vector<std::string>& DialogoAsignacion::Tipos() {
    static const std::vector<std::string> tipos = {"CPU", "CPU/TAPI", "TAPI"};
    return tipos;
}

DialogoAsignacion::DialogoAsignacion(int nCPU, int nTAPI, const TMatrizInt& tabla,
                                     const TGrafo* grafo)
    : copia(tabla), grafo_(grafo) {
    for (int k = 1; k <= nCPU; ++k) listaCPU.push_back(plat::FormatInt(k));
    for (int k = 1; k <= nTAPI; ++k) listaTAPI.push_back(plat::FormatInt(k));
    // The processor lists must be filled before this call: it ends in OnSelchangeTarea, which
    // checks the table's values against their sizes.
    OnInitDialog();
}

void DialogoAsignacion::OnInitDialog() {
    OnSelchangeTipo(0);
}

void DialogoAsignacion::OnSelchangeTipo(int k) {
    tipo = k;
    // Both lists are emptied and refilled together, so that entry j of tareas is always the graph
    // node indices_[j].
    tareas.clear();
    indices_.clear();
    const std::string elegido =
        k >= 0 && k < static_cast<int>(Tipos().size()) ? Tipos()[static_cast<std::size_t>(k)] : "";
    if (grafo_ != nullptr) {
        for (int i = 0; i < grafo_->Nodos(); ++i) {
            if (grafo_->Datos(i).tipo != elegido) continue;
            tareas.push_back(grafo_->Datos(i).nombre);
            indices_.push_back(i);
        }
    }
    // "CPU/TAPI" differs from both texts, so it enables both lists.
    cpuHabilitado = elegido != "TAPI";
    tapiHabilitado = elegido != "CPU";
    // With no task of the type, entry 0 is already out of range and the data is cleared.
    OnSelchangeTarea(0);
}

int DialogoAsignacion::Tarea() const {
    if (tarea < 0 || tarea >= static_cast<int>(indices_.size())) return -1;
    return indices_[static_cast<std::size_t>(tarea)];
}

namespace {

std::string Real(float v) {
    // to_chars writes the shortest digits that read back as the same float and adds no terminator,
    // hence the end taken from r.ptr.
    std::array<char, 32> b{};
    auto r = std::to_chars(b.data(), b.data() + b.size(), v);
    return std::string(b.data(), r.ptr);
}

// A list entry of a table value (1-based; 0 or less is no entry).
int Entrada(int valor, int tamano) {
    // With 4 processors, value 3 gives entry 2 and value 5 gives -1.
    return valor >= 1 && valor <= tamano ? valor - 1 : -1;
}

}  // namespace

void DialogoAsignacion::OnSelchangeTarea(int k) {
    tarea = k;
    const int t = Tarea();
    if (t < 0 || grafo_ == nullptr) {
        // Resetting the entry makes Tarea() return -1, so the processor handlers then change
        // nothing.
        tarea = -1;
        numero = tmin = tmax = interrumpible = lectura = interrupcion = funcion = descripcion = "";
        cpu = tapi = -1;
        return;
    }
    const TNodo::TData& d = grafo_->Datos(t);
    numero = plat::FormatInt(t + 1);
    tmin = plat::FormatInt(d.tmin);
    tmax = plat::FormatInt(d.tmax);
    interrumpible = d.interrumpible ? "Interrumpible" : "Ininterrumpible";
    lectura = Real(d.lectura);
    interrupcion = plat::FormatInt(d.tinterrupcion);
    funcion = d.funcion.DimX() >= 1 ? "SI" : "NO";
    descripcion = d.descripcion;
    const TMatrizInt& c = copia;
    cpu = Entrada(c(t, 0), static_cast<int>(listaCPU.size()));
    tapi = Entrada(c(t, 1), static_cast<int>(listaTAPI.size()));
}

void DialogoAsignacion::OnSelchangeCPU(int k) {
    const int t = Tarea();
    if (t < 0 || t >= copia.DimX() || copia.DimY() < 1) return;
    cpu = k;
    // List entries count from 0 and table values from 1: entry 2 is stored as 3, and -1 as 0, no
    // processor.
    copia(t, 0) = k + 1;
}

void DialogoAsignacion::OnSelchangeTAPI(int k) {
    const int t = Tarea();
    if (t < 0 || t >= copia.DimX() || copia.DimY() < 2) return;
    tapi = k;
    copia(t, 1) = k + 1;
}
