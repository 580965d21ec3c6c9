#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plataforma/archive.h"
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

    // The system clipboard. PonDatos places the editor's bytes beside what
    // the clipboard holds; false when the clipboard cannot be opened.
    // TomaDatos: -1 the clipboard cannot be opened, 0 it holds no data of the
    // editor's format, 1 the bytes were taken. PonImagen empties the
    // clipboard and places a picture of w x h pixels that `dibuja` paints on
    // a white canvas (pixel units, origin at the top left); false when no
    // picture could be made.
    virtual bool PonDatos(const std::vector<std::uint8_t>& datos) = 0;
    virtual int TomaDatos(std::vector<std::uint8_t>& datos) = 0;
    virtual bool HayDatos() const = 0;
    virtual bool PonImagen(plat::Size pixeles,
                           const std::function<void(plat::Canvas&)>& dibuja) = 0;
};

// The platform's colour dialog, opened on `color`.
class DialogoColor : public plat::DialogModel {
  public:
    plat::ColorRef color = 0;
    std::string DialogId() const override { return "DialogoColor"; }
};

// The platform's font dialog (screen and scalable fonts, with effects),
// opened on `fuente` and `color`. `fuente.height` is in the 0.01 mm units of
// the graph's font.
class DialogoFuente : public plat::DialogModel {
  public:
    plat::FontDesc fuente;
    plat::ColorRef color = 0;
    std::string DialogId() const override { return "DialogoFuente"; }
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
    // Printing: the zoom kept during a job, the page in 0.01 mm, the pages
    // across and down and the size of the printed graph.
    double zoomImpresion = 1.0;
    int anchoPagina = 0;
    int altoPagina = 0;
    int paginasX = 1;
    int paginasY = 1;
    plat::Size tamanoImpresion;

    static constexpr const char* kFormatoPortapapeles = "Vebrin K.R.V.N. Versión 1.0.";
    static constexpr const char* kErrorAbrirPortapapeles = "Error al abrir el Portapapeles";
    static constexpr const char* kErrorDatosPortapapeles = "Error al coger datos del Portapapeles.";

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

    // Clipboard. The transfer stores the selected part in `ar`, or loads a
    // graph from it and pastes it; with `cortar` the selection is removed.
    // Loading data that is no sound graph shows why and changes nothing.
    void TransferenciaPortapapeles(plat::Archive& ar, int cortar);
    void CopiarPortapapeles(int cortar);
    void PegarPortapapeles();
    void CopiarImagen();
    // The picture of the image copy: the whole graph with all its edges and
    // the legend, on a canvas in pixels of the whole scrollable area.
    void DibujaImagen(plat::Canvas& dc);

    // Printing, in the order of a job. OnBeginPrinting takes the printable
    // page in millimetres and returns the last page number; pages are
    // numbered from 1, in rows from the top left.
    int OnBeginPrinting(plat::Canvas* dc, int anchoMm, int altoMm);
    void OnPrepareDC(plat::Canvas* dc, int pagina);
    void OnPrint(plat::Canvas* dc);
    void OnEndPrinting();
    // Window origin, in 0.01 mm, of page n (from 1).
    plat::Point OrigenPagina(int pagina) const;

    // Logical point of a device point, and the scroll position in logical
    // units.
    plat::Point Logico(plat::Point p);
    plat::Point ScrollLogico();

  private:
    void PonModo(int m);
    void FinSeleccion(bool arrastrado);
    void ElegirColor(int id);
    void ElegirFuente();

    CVebrinDoc& doc_;
    SuperficieVista& sup_;
    bool siguiendo_ = false;  // a selection rectangle is being dragged
    plat::Point rectDesde_;
    plat::Point rectHasta_;
};
