#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grafo/arista.h"
#include "grafo/grafo.h"
#include "grafo/nodo.h"
#include "plataforma/archive.h"
#include "plataforma/canvas.h"
#include "plataforma/geometria.h"

// The editor's document: one graph, the three node colours, a one-step undo
// snapshot and the legend flag. Every change of the graph goes through these
// operations, which take the snapshot, mark the document modified and refresh
// the views as each one requires. No window is needed.
class CVebrinDoc {
  public:
    static constexpr const char* kMensajeNoGrafo = "El fichero no es del tipo Grafo.";

    plat::ColorRef colorTAPI = 0x00FF0000;
    plat::ColorRef colorCPUTAPI = 0x0000FF00;
    plat::ColorRef colorCPU = 0x000000FF;
    int haySeleccion = 0;
    std::unique_ptr<TGrafo> grafo = std::make_unique<TGrafo>();
    std::unique_ptr<TGrafo> grafoDeshacer = std::make_unique<TGrafo>();
    plat::ColorRef colorCPUDeshacer = 0;
    plat::ColorRef colorCPUTAPIDeshacer = 0;
    plat::ColorRef colorTAPIDeshacer = 0;
    int puedeDeshacer = 0;
    int verLeyenda = 0;

    // The colours of a new document also go to the main frame's colour bar,
    // when there is one.
    CVebrinDoc();
    virtual ~CVebrinDoc() = default;
    CVebrinDoc(const CVebrinDoc&) = delete;
    CVebrinDoc& operator=(const CVebrinDoc&) = delete;

    // Framework side: the modified flag, the views and the file name.
    virtual bool IsModified() const { return modificado_; }
    virtual void SetModifiedFlag(bool modificado = true);
    void UpdateAllViews();
    // Observers: called by UpdateAllViews, and when the modified flag changes.
    int AnadeObservador(std::function<void()> vistas, std::function<void()> modificado = {});
    void QuitaObservador(int id);
    const std::string& PathName() const { return ruta_; }
    void SetPathName(const std::string& ruta) { ruta_ = ruta; }

    // Empties the document: a new empty graph and snapshot, default colours.
    virtual bool OnNewDocument();
    // Header record then graph, in the form the archive's name selects.
    // Loading a file with another title shows kMensajeNoGrafo and reads
    // nothing more; TituloCorrecto() tells which happened.
    virtual void Serialize(plat::Archive& ar);
    bool TituloCorrecto() const { return tituloCorrecto_; }

    // Reading and writing a named file. Opening fails (false, with a Spanish
    // `mensaje`) for an unreadable, truncated or damaged file, for a text form
    // that does not parse, for an unsound graph, and for a file that is no
    // graph document (after kMensajeNoGrafo was shown); the document is then
    // left as a new one. Saving fails with the previous file untouched.
    bool Abrir(const std::string& ruta, std::string& mensaje);
    bool Guardar(const std::string& ruta, std::string& mensaje);

    // The operations of the view and the clipboard; escala is the view's
    // zoom times 0.5.
    void Dibujar(plat::Canvas* dc, double escala, int todas);
    void AnadirNodo(TNodo& n, double escala, int radio);
    int Dentro(const plat::Point& p, double escala);
    void AnadirArista(TArista& a, double escala);
    int Nodos() const;
    int Aristas() const;
    void ReordenaVertical();
    void ReordenaHorizontal();
    void EditarNodo(const plat::Point& p, double escala);
    void BorraNodo(const plat::Point& p, double escala);
    void Seleccionar(const plat::Rect& r, double escala);
    void Seleccionar();
    int HaySeleccion() const { return haySeleccion; }
    void Deseleccionar();
    void Cortar();
    std::unique_ptr<TGrafo> Copiar();
    void Pegar(TGrafo* g);
    plat::Size TamanoPantalla(double escala) const;
    void BorrarArista(const TArista& a);
    void Renumera();
    plat::ColorRef ColorCPU() const { return colorCPU; }
    plat::ColorRef ColorCPUTAPI() const { return colorCPUTAPI; }
    plat::ColorRef ColorTAPI() const { return colorTAPI; }
    void CambiaColorCPU(plat::ColorRef c);
    void CambiaColorCPUTAPI(plat::ColorRef c);
    void CambiaColorTAPI(plat::ColorRef c);
    int Mover(const plat::Size& d);
    void GuardaDeshacer();
    void Deshacer();
    int PuedeDeshacer() const { return puedeDeshacer; }
    void GeneraAleatorio(double escala, int radio);
    virtual int GuardarEnBD();
    virtual void EditarAristas();
    int VerLeyenda() const { return verLeyenda; }
    void CambiaLeyenda();

  private:
    void AplicaColores();

    bool modificado_ = false;
    bool tituloCorrecto_ = true;
    std::string ruta_;
    struct Observador {
        int id;
        std::function<void()> vistas;
        std::function<void()> modificado;
    };
    std::vector<Observador> observadores_;
    int siguienteId_ = 1;
};
