#pragma once

#include <string>

#include "plataforma/canvas.h"
#include "plataforma/geometria.h"
#include "plataforma/ui.h"

class CVebrinDoc;

// Bound of the graph coordinates at which a node may be added, shared by all
// views: 32000, raised to 2147482647 once a view finds 32-bit coordinates.
extern int LimiteCoordenada;

// What the window gives the view: a canvas on it (for unit conversions), its
// scroll position and scrollable size in pixels, repainting, scrolling and
// the status panes.
class SuperficieVista {
  public:
    virtual ~SuperficieVista() = default;
    virtual plat::Canvas& Dc() = 0;
    virtual plat::Point PosicionScroll() const = 0;
    virtual plat::Size TamanoScroll() const = 0;
    virtual void PonTamanoScroll(plat::Size pixeles) = 0;
    virtual void DesplazaPor(plat::Size pixeles) = 0;
    virtual void Repinta() = 0;
    virtual void TextoPanel(int panel, const std::string& texto) = 0;
};

// The zoom dialog "Zoom" behind "Otra...": a whole percentage 1 .. 200.
class DialogoZoom : public plat::DialogModel {
  public:
    static constexpr const char* kTitulo = "Zoom";
    static constexpr const char* kEtiqueta = "Zoom: (1%-200%)";
    static constexpr const char* kAyuda = "Valor de zoom";
    enum Control { kValor = 1029 };

    int valor = 100;
    std::string DialogId() const override { return "DialogoZoom"; }
    // The range check: false, with the range message shown, outside 1 .. 200.
    bool OnOK();
};

// The graph view without its window: the editing modes and their mouse and
// key handling, zoom, scroll sizes, status texts and the rules of its
// commands. Points handed in are device pixels of the visible area; the view
// turns them into logical units (0.01 mm, y upward, origin at the top left
// of the scrollable area).
class CVebrinView {
  public:
    enum Modo {
        kAnadirNodos = 1,
        kAristaOrigen = 2,
        kAristaDestino = 3,
        kBorrarNodos = 4,
        kBorrarOrigen = 5,
        kBorrarDestino = 6,
        kEditarNodos = 7,
        kSeleccion = 8,
        kMoverLibre = 110,
        kMoverHorizontal = 111,
        kMoverVertical = 112,
    };
    enum class Tecla { Izquierda, Arriba, Derecha, Abajo, Escape };
    struct Estado {
        bool habilitado = true;
        bool marcado = false;
    };

    int moviendo = 0;
    int verTodasAristas = 1;
    double zoom = 1.0;
    int alturaBase = -48;
    plat::FontDesc fuenteLeyenda{"Arial", -10, 0, 500, false, false, false, plat::FontDesc::Swiss};
    plat::ColorRef colorTexto = 0;
    plat::FontDesc fuente{"Bookman Old Style",  -48, 0, 300, false, false, false,
                          plat::FontDesc::Roman};
    plat::Point puntoFinal;
    plat::Point puntoInicial;
    int modo = kAnadirNodos;
    int nodoOrigen = -1;

    CVebrinView(CVebrinDoc& doc, SuperficieVista& superficie);

    CVebrinDoc& GetDocument() { return doc_; }
    double Escala() const { return zoom * 0.5; }

    void OnInitialUpdate();
    void AjustaScroll(int impresion);
    void AplicaZoomFuente();
    // Draws the graph, the rubber line and the legend; the canvas's device
    // units are pixels of the whole scrollable area.
    void OnDraw(plat::Canvas* dc);
    void DibujaLeyenda(plat::Canvas* dc);
    bool PuntoValido(plat::Point pl);

    void OnLButtonDown(plat::Point p);
    void OnMouseMove(plat::Point p);
    void OnLButtonUp(plat::Point p);
    void OnRButtonDown() { Cancelar(); }
    void OnKeyDown(Tecla t);
    void Cancelar();

    // The selection rectangle being dragged in mode 8, device pixels of the
    // visible area; false when none is.
    bool RectanguloSeleccion(plat::Rect& r) const;

    // The commands of the view: enabling and check marks, and their effect.
    // Commands the view does not know are disabled and do nothing.
    Estado EstadoComando(int id) const;
    void Comando(int id);
    // The framework's refresh of the command states: the mode text of modes
    // 1 to 7 goes to pane 1.
    void RefrescaEstado();
    static const char* TextoModo(int modo);

    // Logical point of a device point, and the scroll position in logical
    // units.
    plat::Point Logico(plat::Point p);
    plat::Point ScrollLogico();

  private:
    void PonModo(int m);
    void FinSeleccion(bool arrastrado);

    CVebrinDoc& doc_;
    SuperficieVista& sup_;
    bool siguiendo_ = false;  // a selection rectangle is being dragged
    plat::Point rectDesde_;
    plat::Point rectHasta_;
};
