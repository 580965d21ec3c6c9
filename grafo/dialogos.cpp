/*
 * Implements the models behind the dialogs for a task, its interrupt-cost intervals, an edge time
 * and the ranges of a random graph. Values sit in public fields; handlers adjust related fields
 * and control states, and OnOK decides whether the dialog may close. EntradaProceso lends its own
 * matrix to EditorFuncion, which edits a sorted list, writes the matrix back in its OnOK, and
 * leaves the caller to recompute the caption. The integer range checks share the text built by
 * MensajeRango.
 */
#include "grafo/dialogos.h"

#include <algorithm>

#include "plataforma/texto.h"

std::string MensajeRango(int minimo, int maximo) {
    return "Escriba un número entero entre " + plat::FormatInt(minimo) + " y " +
           plat::FormatInt(maximo) + ".";
}

namespace {

plat::Answer AvisoRango(int minimo, int maximo) {
    return plat::Message(MensajeRango(minimo, maximo), plat::Buttons::Ok, plat::Icon::Warning);
}

}  // namespace

// EntradaProceso

EntradaProceso::EntradaProceso() {
    OnInitDialog();
}

// Any nonzero interrumpible selects the interruptible choice, which is value 0 of the radio pair;
// Datos turns it back, so a stored 5 returns as 1. The fields must be filled before the body runs,
// because OnInitDialog reads tipo and funcion.
EntradaProceso::EntradaProceso(const TNodo::TData& d)
    : eleccion(d.interrumpible != 0 ? kEsInterrumpible : kNoEsInterrumpible),
      descripcion(d.descripcion),
      nombre(d.nombre),
      tipo(d.tipo),
      tmax(d.tmax),
      tmin(d.tmin),
      escritura(d.tinterrupcion),
      lectura(d.lectura),
      funcion(d.funcion) {
    OnInitDialog();
}

// Fields of d not assigned here keep their contents, so d may be an existing record. Nothing is
// checked at this point; OnOK must have accepted the values before.
void EntradaProceso::Datos(TNodo::TData& d) const {
    d.descripcion = descripcion;
    d.nombre = nombre;
    d.tipo = tipo;
    d.tmax = tmax;
    d.tmin = tmin;
    d.tinterrupcion = escritura;
    d.lectura = lectura;
    d.interrumpible = eleccion == kEsInterrumpible ? 1 : 0;
    d.funcion = funcion;
}

void EntradaProceso::OnInitDialog() {
    // Starting from an empty list makes a repeated call give the same result: controls disabled
    // for an earlier type do not stay disabled.
    deshabilitados_.clear();
    if (ClaseDe(tipo) == ClaseTarea::kCPUTAPI) {
        for (int id : {kInterrumpible, kEscritura, kLectura, kFuncion}) EnableControl(id, false);
    }
    UpdateFunDef();
}

void EntradaProceso::OnSelchangeProcesadores() {
    const ClaseTarea clase = ClaseDe(tipo);
    if (clase == ClaseTarea::kCPU || clase == ClaseTarea::kTAPI) {
        eleccion = kEsInterrumpible;
        EnableControl(kInterrumpible, true);
    } else if (clase == ClaseTarea::kCPUTAPI) {
        eleccion = kNoEsInterrumpible;
        EnableControl(kInterrumpible, false);
    }
    // Runs last because it derives the three cost controls from eleccion, just set above. Going
    // from CPU to CPU/TAPI sets eleccion to 1 and disables four controls; going back sets 0 and
    // enables them again.
    OnInterrumpible();
}

void EntradaProceso::OnInterrumpible() {
    bool si = eleccion == kEsInterrumpible;
    for (int id : {kEscritura, kLectura, kFuncion}) EnableControl(id, si);
}

void EntradaProceso::OnBtFuncInter() {
    EditorFuncion editor(&funcion);
    editor.DoModal();
    // The editor holds a pointer to funcion and may have replaced its contents, so the caption is
    // recomputed whatever the answer was.
    UpdateFunDef();
}

void EntradaProceso::UpdateFunDef() {
    estadoFuncion = funcion.DimX() > 0 ? "(Definida)" : "(No Definida)";
}

std::string EntradaProceso::Validacion() const {
    // With tmax 10, a tmin of 0 or 12 yields the message for 1 to 10, while 1 and 10 themselves
    // pass.
    if (tmin < 1 || tmin > tmax) return MensajeRango(1, tmax);
    return "";
}

bool EntradaProceso::OnOK() {
    std::string mensaje = Validacion();
    if (mensaje.empty()) return true;
    plat::Message(mensaje, plat::Buttons::Ok, plat::Icon::Warning);
    return false;
}

bool EntradaProceso::Habilitado(int id) const {
    return std::find(deshabilitados_.begin(), deshabilitados_.end(), id) == deshabilitados_.end();
}

// Keeps an id at most once in deshabilitados_, so disabling twice adds nothing and a single erase
// enables the control again. An id that was never disabled counts as enabled.
void EntradaProceso::EnableControl(int id, bool enable) {
    auto it = std::find(deshabilitados_.begin(), deshabilitados_.end(), id);
    if (enable && it != deshabilitados_.end()) deshabilitados_.erase(it);
    if (!enable && it == deshabilitados_.end()) deshabilitados_.push_back(id);
}

const std::vector<std::pair<int, std::string>>& EntradaProceso::Tooltips() {
    static const std::vector<std::pair<int, std::string>> tooltips{
        {kNombre, "Nombre del proceso"},
        {kProcesador, "Procesador donde se ejecuta"},
        {kInterrumpible, "Proceso interrumpible"},
        {kNoInterrumpible, "Proceso ininterrumpible"},
        {kMinimo, "Mínimo tiempo de proceso"},
        {kMaximo, "Máximo tiempo de proceso"},
        {kEscritura, "Coste de interrupción del proceso"},
        {kLectura, "Coste proporcional de lectura."},
        {kDescripcion, "Descripción del proceso"},
        {kFuncion, "Editar la función de costes de interrupción"},
    };
    return tooltips;
}

const std::vector<std::string>& EntradaProceso::Procesadores() {
    static const std::vector<std::string> tipos{"CPU", "CPU/TAPI", "TAPI"};
    return tipos;
}

// EditorFuncion

EditorFuncion::EditorFuncion(TMatrizInt* funcion) : funcion_(funcion) {
    if (funcion_ != nullptr) {
        // Each row is inserted at its place among those already loaded, so the list ends up sorted
        // whatever the order of rows in the matrix.
        for (const auto& v : intervalo::Filas(*funcion_))
            entradas.insert(entradas.begin() + static_cast<std::ptrdiff_t>(
                                                   intervalo::PosicionOrdenada(entradas, v)),
                            v);
    }
    OnSelchange(entradas.empty() ? -1 : 0);
}

std::vector<std::string> EditorFuncion::Textos() const {
    std::vector<std::string> textos;
    for (const auto& v : entradas) textos.push_back(intervalo::Formato(v));
    return textos;
}

void EditorFuncion::OnSelchange(int k) {
    // A k that is not an index becomes -1, and Carga then leaves the default interval in the
    // boxes, from 0 to FIN_INFINITO with zero costs.
    seleccion = k >= 0 && k < static_cast<int>(entradas.size()) ? k : -1;
    Carga(seleccion);
}

void EditorFuncion::Carga(int k) {
    comienzo = 0;
    final = FIN_INFINITO;
    escritura = 0;
    lectura = 0;
    if (k < 0 || k >= static_cast<int>(entradas.size())) return;
    const auto& v = entradas[static_cast<std::size_t>(k)];
    comienzo = v.comienzo;
    final = v.final;
    escritura = v.escritura;
    lectura = v.lectura;
}

bool EditorFuncion::Rechaza(const std::string& mensaje) {
    plat::Message(mensaje);
    // The box to focus is chosen by comparing texts, so a cost error must arrive with exactly the
    // text of kCostes. The constant false result lets callers return this call directly.
    foco = mensaje == intervalo::kCostes ? kCLectura : kComienzo;
    return false;
}

bool EditorFuncion::OnAnadir() {
    intervalo::Intervalo v{comienzo, final, escritura, lectura};
    std::string mensaje = intervalo::Valida(v, entradas);
    if (!mensaje.empty()) return Rechaza(mensaje);
    std::size_t p = intervalo::PosicionOrdenada(entradas, v);
    entradas.insert(entradas.begin() + static_cast<std::ptrdiff_t>(p), v);
    seleccion = static_cast<int>(p);
    return true;
}

bool EditorFuncion::OnModificar() {
    intervalo::Intervalo v{comienzo, final, escritura, lectura};
    // The first check uses an empty list, so bad boxes are reported even when nothing is selected.
    // The second one needs a valid selection, because it passes the index of the entry being
    // replaced.
    std::string mensaje = intervalo::Valida(v, {});
    if (!mensaje.empty()) return Rechaza(mensaje);
    if (seleccion < 0 || seleccion >= static_cast<int>(entradas.size())) return false;
    mensaje = intervalo::Valida(v, entradas, seleccion);
    if (!mensaje.empty()) return Rechaza(mensaje);
    // The old entry leaves before the new position is computed, otherwise the position could be
    // one too high. Moving entry 0 of three behind the other two gives position 2 in the shortened
    // list, not 3.
    entradas.erase(entradas.begin() + seleccion);
    std::size_t p = intervalo::PosicionOrdenada(entradas, v);
    entradas.insert(entradas.begin() + static_cast<std::ptrdiff_t>(p), v);
    seleccion = static_cast<int>(p);
    return true;
}

void EditorFuncion::OnQuitar() {
    if (seleccion < 0 || seleccion >= static_cast<int>(entradas.size())) return;
    entradas.erase(entradas.begin() + seleccion);
    // Removing entry 2 selects entry 1. Removing entry 0 keeps index 0, now the former second
    // entry, and an emptied list ends with no selection.
    OnSelchange(entradas.empty() ? -1 : std::max(0, seleccion - 1));
}

bool EditorFuncion::OnOK() {
    if (funcion_ != nullptr) *funcion_ = intervalo::Funcion(entradas);
    return true;
}

// DialogoTiempos

bool DialogoTiempos::OnOK() {
    // Both limits are accepted: 10000 passes and 10001 is refused. The message call repeats the
    // limits, so change them together.
    if (tiempo < 0 || tiempo > 10000) {
        AvisoRango(0, 10000);
        return false;
    }
    return true;
}

int PideTiemposArista() {
    DialogoTiempos dialogo;
    // -1 cannot be confused with an entered time, since OnOK refuses negative values.
    return dialogo.DoModal() == plat::Answer::Ok ? dialogo.tiempo : -1;
}

// DialogoAleatorio

const std::vector<DialogoAleatorio::Grupo>& DialogoAleatorio::Grupos() {
    // Validacion dereferences what Campo returns for these ids, so both controls of a new group
    // also need an entry in kCamposAleatorio.
    static const std::vector<Grupo> grupos{
        {"Número de Nodos:", "Tipo cpu:", kCpuMin, kCpuMax},
        {"Número de Nodos:", "Tipo tapi:", kTapiMin, kTapiMax},
        {"Número de Nodos:", "Tipo cpu/tapi:", kCtMin, kCtMax},
        {"Número de Aristas:", "", kAristasMin, kAristasMax},
        {"Coste de Ejecución:", "", kEjecMin, kEjecMax},
        {"Coste de Comunicación:", "", kComMin, kComMax},
    };
    return grupos;
}

const int* DialogoAleatorio::Campo(int control) const {
    // The cast reuses the lookup of the other overload, which changes nothing itself; the result
    // becomes const again on return.
    return const_cast<DialogoAleatorio*>(this)->Campo(control);
}

namespace {

struct CampoAleatorio {
    int control;
    int DialogoAleatorio::*miembro;
};

constexpr CampoAleatorio kCamposAleatorio[] = {
    {DialogoAleatorio::kCpuMin, &DialogoAleatorio::cpuMin},
    {DialogoAleatorio::kCpuMax, &DialogoAleatorio::cpuMax},
    {DialogoAleatorio::kTapiMin, &DialogoAleatorio::tapiMin},
    {DialogoAleatorio::kTapiMax, &DialogoAleatorio::tapiMax},
    {DialogoAleatorio::kCtMin, &DialogoAleatorio::ctMin},
    {DialogoAleatorio::kCtMax, &DialogoAleatorio::ctMax},
    {DialogoAleatorio::kAristasMin, &DialogoAleatorio::aristasMin},
    {DialogoAleatorio::kAristasMax, &DialogoAleatorio::aristasMax},
    {DialogoAleatorio::kEjecMin, &DialogoAleatorio::ejecMin},
    {DialogoAleatorio::kEjecMax, &DialogoAleatorio::ejecMax},
    {DialogoAleatorio::kComMin, &DialogoAleatorio::comMin},
    {DialogoAleatorio::kComMax, &DialogoAleatorio::comMax},
};

}  // namespace

int* DialogoAleatorio::Campo(int control) {
    for (const CampoAleatorio& c : kCamposAleatorio)
        if (c.control == control) return &(this->*c.miembro);
    return nullptr;
}

std::string DialogoAleatorio::Validacion(int* control) const {
    if (control != nullptr) *control = 0;
    auto fuera = [control](int id, int minimo, int maximo, int v) {
        if (v >= minimo && v <= maximo) return false;
        if (control != nullptr) *control = id;
        return true;
    };
    for (const Grupo& g : Grupos()) {
        // Communication cost is the one group whose minimum may be 0.
        const int primero = g.minimo == kComMin ? 0 : 1;
        const int minimo = *Campo(g.minimo);
        if (fuera(g.minimo, primero, 1000, minimo)) return MensajeRango(primero, 1000);
        // The minimum has already passed as at most 1000, so this range is never empty. With
        // cpuMin 5 and cpuMax 3 the message names 5 to 1000 and control receives kCpuMax.
        if (fuera(g.maximo, minimo, 1000, *Campo(g.maximo))) return MensajeRango(minimo, 1000);
    }
    return "";
}

bool DialogoAleatorio::OnOK() {
    // Each attempt rewrites foco, which becomes 0 when the values are accepted.
    std::string mensaje = Validacion(&foco);
    if (mensaje.empty()) return true;
    plat::Message(mensaje, plat::Buttons::Ok, plat::Icon::Warning);
    return false;
}
