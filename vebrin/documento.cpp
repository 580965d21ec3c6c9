/*
 * Carries out the edits on one graph and keeps its undo copy, modified flag and observers in step
 * with it. A typical edit returns at once when there is no graph; otherwise it takes the snapshot,
 * changes the graph, sets the flag and refreshes the views, in that order, because a snapshot
 * taken after the change could not undo it. Some operations leave out the snapshot or the refresh,
 * so check the one you call before relying on either. Opening and saving both run through
 * Serialize, which takes its direction from the archive.
 */
#include "vebrin/documento.h"

#include <new>

#include "grafo/aleatorio.h"
#include "grafo/dialogos.h"
#include "plataforma/error.h"
#include "plataforma/ui.h"
#include "union/almacen.h"
#include "union/cabecera.h"
#include "vebrin/barra_colores.h"

void CVebrinDoc::SetModifiedFlag(bool modificado) {
    // Observers hear only of real changes, so repeated edits of a document already modified do not
    // call them again.
    if (modificado == modificado_) return;
    modificado_ = modificado;
    // A copy: an observer may remove itself.
    const auto observadores = observadores_;
    for (const auto& o : observadores)
        if (o.modificado) o.modificado();
}

void CVebrinDoc::UpdateAllViews() {
    const auto observadores = observadores_;
    for (const auto& o : observadores)
        if (o.vistas) o.vistas();
}

int CVebrinDoc::AnadeObservador(std::function<void()> vistas, std::function<void()> modificado) {
    // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer
    // observer.
    observadores_.push_back({siguienteId_, std::move(vistas), std::move(modificado)});
    return siguienteId_++;
}

void CVebrinDoc::QuitaObservador(int id) {
    std::erase_if(observadores_, [id](const Observador& o) { return o.id == id; });
}

CVebrinDoc::CVebrinDoc() {
    if (BarraColores* barra = BarraColores::Actual())
        barra->PonColores(colorCPU, colorCPUTAPI, colorTAPI);
}

bool CVebrinDoc::OnNewDocument() {
    grafo = std::make_unique<TGrafo>();
    haySeleccion = 0;
    colorCPU = CabeceraGrafo::kColorCPU;
    colorCPUTAPI = CabeceraGrafo::kColorCPUTAPI;
    colorTAPI = CabeceraGrafo::kColorTAPI;
    grafoDeshacer = std::make_unique<TGrafo>();
    puedeDeshacer = 0;
    SetModifiedFlag(false);
    return true;
}

void CVebrinDoc::Serialize(plat::Archive& ar) {
    CabeceraGrafo cabecera;
    if (ar.IsStoring()) {
        cabecera.colorCPU = colorCPU;
        cabecera.colorCPUTAPI = colorCPUTAPI;
        cabecera.colorTAPI = colorTAPI;
        cabecera.Escribe(ar);
        grafo->Serialize(ar);
        SetModifiedFlag(false);
        return;
    }
    // The header starts with the document's present colours, so a field that Lee did not set would
    // keep its value.
    cabecera.colorCPU = colorCPU;
    cabecera.colorCPUTAPI = colorCPUTAPI;
    cabecera.colorTAPI = colorTAPI;
    tituloCorrecto_ = cabecera.Lee(ar);
    if (!tituloCorrecto_) {
        plat::Message(kMensajeNoGrafo);
        return;
    }
    colorCPU = cabecera.colorCPU;
    colorCPUTAPI = cabecera.colorCPUTAPI;
    colorTAPI = cabecera.colorTAPI;
    grafo->Serialize(ar);
    // The colours just read from the header are imposed on the loaded nodes, so the graph and the
    // document agree before the views are refreshed.
    AplicaColores();
    SetModifiedFlag(false);
    UpdateAllViews();
}

bool CVebrinDoc::Abrir(const std::string& ruta, std::string& mensaje) {
    try {
        plat::Archive ar(ruta, plat::Archive::Mode::Load);
        Serialize(ar);
        // Serialize reports a wrong title only through this flag, without throwing, so it is
        // tested before the warnings and the soundness of the graph.
        if (!tituloCorrecto_) {
            // Opening it under its name would let a later save overwrite a
            // file that is no graph document.
            mensaje = kMensajeNoGrafo;
        } else if (!ar.Warnings().empty()) {
            mensaje = "El fichero «" + ruta + "» no se puede interpretar: " + ar.Warnings().front();
        } else if (std::string falta = grafo->Incoherencia(); !falta.empty()) {
            mensaje = "El fichero «" + ruta + "» está dañado: " + falta;
        } else {
            ruta_ = ruta;
            return true;
        }
    } catch (const plat::ArchiveError& e) {
        mensaje = e.what();
    } catch (const std::bad_alloc&) {
        mensaje = "No hay memoria suficiente para leer «" + ruta + "».";
    }
    // Reached by each failure. Serialize reads straight into this document, which may by now hold
    // half a graph, so it is emptied.
    OnNewDocument();
    return false;
}

bool CVebrinDoc::Guardar(const std::string& ruta, std::string& mensaje) {
    try {
        plat::Archive ar(ruta, plat::Archive::Mode::Store);
        // Serialize clears the flag before Close has finished the file. If Close throws, a
        // document that was modified must be so again, or its unsaved changes would pass for
        // saved; ruta_ also keeps its old value.
        const bool antes = modificado_;
        Serialize(ar);
        try {
            ar.Close();
        } catch (...) {
            SetModifiedFlag(antes);
            throw;
        }
        ruta_ = ruta;
        return true;
    } catch (const plat::ArchiveError& e) {
        mensaje = "No se pudo guardar «" + ruta + "»: " + e.what();
    }
    return false;
}

void CVebrinDoc::AplicaColores() {
    grafo->ColorCPU(colorCPU);
    grafo->ColorCPUTAPI(colorCPUTAPI);
    grafo->ColorTAPI(colorTAPI);
}

void CVebrinDoc::Dibujar(plat::Canvas* dc, double escala, int todas) {
    if (grafo) grafo->Dibujar(dc, escala, todas);
}

void CVebrinDoc::AnadirNodo(TNodo& n, double escala, int radio) {
    if (!grafo) return;
    const std::string& tipo = n.Valor().tipo;
    // The caller's node is recoloured before it is added. A node of another type keeps the colour
    // it came with.
    if (tipo == "CPU")
        n.color = colorCPU;
    else if (tipo == "CPU/TAPI")
        n.color = colorCPUTAPI;
    else if (tipo == "TAPI")
        n.color = colorTAPI;
    GuardaDeshacer();
    grafo->Add(n, escala, radio);
    SetModifiedFlag(true);
    UpdateAllViews();
}

int CVebrinDoc::Dentro(const plat::Point& p, double escala) {
    return grafo ? grafo->Dentro(p, escala) : -1;
}

void CVebrinDoc::AnadirArista(TArista& a, double escala) {
    if (!grafo) return;
    GuardaDeshacer();
    grafo->Add(a, escala, -1);
    SetModifiedFlag(true);
    UpdateAllViews();
}

int CVebrinDoc::Nodos() const {
    return grafo ? grafo->Nodos() : 0;
}

int CVebrinDoc::Aristas() const {
    return grafo ? grafo->Aristas() : 0;
}

void CVebrinDoc::ReordenaVertical() {
    if (!grafo) return;
    GuardaDeshacer();
    grafo->ReordenaVertical();
    SetModifiedFlag(true);
    UpdateAllViews();
}

void CVebrinDoc::ReordenaHorizontal() {
    if (!grafo) return;
    GuardaDeshacer();
    grafo->ReordenaHorizontal();
    SetModifiedFlag(true);
    UpdateAllViews();
}

void CVebrinDoc::EditarNodo(const plat::Point& p, double escala) {
    if (!grafo) return;
    GuardaDeshacer();
    grafo->EditarNodo(p, escala);
    AplicaColores();
    SetModifiedFlag(true);
    UpdateAllViews();
}

void CVebrinDoc::BorraNodo(const plat::Point& p, double escala) {
    if (!grafo) return;
    GuardaDeshacer();
    grafo->BorraNodo(p, escala);
    SetModifiedFlag(true);
    UpdateAllViews();
}

void CVebrinDoc::Seleccionar(const plat::Rect& r, double escala) {
    if (!grafo) return;
    // Selecting is no edit: it takes no snapshot and leaves the modified flag alone.
    haySeleccion = grafo->Seleccionar(r, escala);
    UpdateAllViews();
}

void CVebrinDoc::Seleccionar() {
    if (!grafo) return;
    haySeleccion = grafo->Seleccionar();
    UpdateAllViews();
}

void CVebrinDoc::Deseleccionar() {
    haySeleccion = 0;
    if (grafo) grafo->Deseleccionar();
}

void CVebrinDoc::Cortar() {
    if (!grafo) return;
    GuardaDeshacer();
    grafo->Cortar();
    SetModifiedFlag(true);
    UpdateAllViews();
}

std::unique_ptr<TGrafo> CVebrinDoc::Copiar() {
    return grafo ? grafo->Copiar() : nullptr;
}

void CVebrinDoc::Pegar(TGrafo* g) {
    if (!grafo || !g) return;
    GuardaDeshacer();
    grafo->Pegar(*g);
    AplicaColores();
    SetModifiedFlag(true);
    UpdateAllViews();
}

plat::Size CVebrinDoc::TamanoPantalla(double escala) const {
    if (!grafo) return {2800, 0};
    plat::Size s = grafo->TamanoPantalla(escala);
    // Only the width has a minimum: 1500 x 900 becomes 2800 x 900.
    if (s.cx < 2800) s.cx = 2800;
    return s;
}

void CVebrinDoc::BorrarArista(const TArista& a) {
    if (!grafo) return;
    GuardaDeshacer();
    grafo->Borrar(a);
    SetModifiedFlag(true);
}

void CVebrinDoc::Renumera() {
    if (!grafo) return;
    grafo->Renumera();
    SetModifiedFlag(true);
}

void CVebrinDoc::CambiaColorCPU(plat::ColorRef c) {
    colorCPU = c;
    if (!grafo) return;
    GuardaDeshacer();
    grafo->ColorCPU(colorCPU);
    SetModifiedFlag(true);
    UpdateAllViews();
}

void CVebrinDoc::CambiaColorCPUTAPI(plat::ColorRef c) {
    colorCPUTAPI = c;
    if (!grafo) return;
    GuardaDeshacer();
    grafo->ColorCPUTAPI(colorCPUTAPI);
    SetModifiedFlag(true);
    UpdateAllViews();
}

void CVebrinDoc::CambiaColorTAPI(plat::ColorRef c) {
    colorTAPI = c;
    if (!grafo) return;
    GuardaDeshacer();
    grafo->ColorTAPI(colorTAPI);
    SetModifiedFlag(true);
    UpdateAllViews();
}

// Takes no snapshot and refreshes no view. To make a drag of several steps undoable, call
// GuardaDeshacer once before the first; a call for each step would keep only the last.
int CVebrinDoc::Mover(const plat::Size& d) {
    if (!grafo) return 0;
    const int movido = grafo->Mover(d);
    SetModifiedFlag(true);
    return movido;
}

// Overwrites the previous snapshot, which is why there is a single undo step.
void CVebrinDoc::GuardaDeshacer() {
    if (!grafo) return;
    *grafoDeshacer = *grafo;
    colorCPUDeshacer = colorCPU;
    colorCPUTAPIDeshacer = colorCPUTAPI;
    colorTAPIDeshacer = colorTAPI;
    puedeDeshacer = 1;
}

// Does not test puedeDeshacer, so ask PuedeDeshacer() first: in a fresh document the snapshot is
// an empty graph with colours 0. The state replaced here is not kept, so there is no redo.
void CVebrinDoc::Deshacer() {
    if (!grafo) return;
    *grafo = *grafoDeshacer;
    colorCPU = colorCPUDeshacer;
    colorCPUTAPI = colorCPUTAPIDeshacer;
    colorTAPI = colorTAPIDeshacer;
    puedeDeshacer = 0;
    // The snapshot may hold nodes that were selected when it was taken; clearing them keeps the
    // graph in line with haySeleccion.
    if (!haySeleccion) Deseleccionar();
    UpdateAllViews();
}

void CVebrinDoc::GeneraAleatorio(double escala, int radio) {
    std::unique_ptr<TGrafo> nuevo = GeneraGrafoAleatorio(escala, radio);
    // Tested before the snapshot, so a null result leaves both the graph and the pending undo as
    // they were.
    if (!nuevo) return;
    GuardaDeshacer();
    grafo = std::move(nuevo);
    AplicaColores();
    SetModifiedFlag(true);
    UpdateAllViews();
}

int CVebrinDoc::GuardarEnBD() {
    return AlmacenaGrafo(grafo.get());
}

void CVebrinDoc::EditarAristas() {
    const int t = PideTiemposArista();
    // -1 means that no time was given: nothing changes, not even the modified flag.
    if (t == -1 || !grafo) return;
    grafo->CambiaTiemposAristas(t);
    SetModifiedFlag(true);
}

void CVebrinDoc::CambiaLeyenda() {
    // The legend is not written by Serialize, so switching it does not mark the document modified.
    verLeyenda = !verLeyenda;
    UpdateAllViews();
}
