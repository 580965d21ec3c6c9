#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// Statistical plots (Qt Charts) written to files: box plots and scatter
// plots. The interface holds no Qt type, so the command line can use it.

// One box: the five figures of the values of one category.
struct Caja {
    std::string nombre;
    double minimo = 0, primerCuartil = 0, mediana = 0, tercerCuartil = 0, maximo = 0;
    std::size_t color = 0;  // ColorDeSerie(color)
};

struct DiagramaCajas {
    std::string titulo, ejeX, ejeY;
    std::vector<Caja> cajas;
    bool inclinadas = false;  // the category labels at 45 degrees, for many boxes
};

struct SerieDePuntos {
    std::string nombre;
    std::vector<std::pair<double, double>> puntos;  // (x, y)
    std::size_t color = 0;                          // ColorDeSerie(color), and a marker
};

struct DiagramaDispersion {
    std::string titulo, ejeX, ejeY;
    std::vector<SerieDePuntos> series;  // one colour and marker each, in the legend
};

// The colour of series or box `k` (0x00RRGGBB), the same in both kinds of
// plot so that an algorithm keeps its colour.
unsigned ColorDeSerie(std::size_t k);

// Writes the plot into `ruta` as ".png" or ".svg" (by its extension,
// case-insensitive), `ancho` x `alto` pixels at 96 dpi, white background.
// Numbers on the axes are written without the locale (decimal point). The
// file is written beside the target and renamed, so a failure keeps an
// earlier file. False with a Spanish message in `error` on failure.
// Needs a QApplication: makes one for the call when the process has none
// (offscreen when QT_QPA_PLATFORM is not set).
bool EscribeDiagrama(const std::string& ruta, const DiagramaCajas& d, int ancho, int alto,
                     std::string& error);
bool EscribeDiagrama(const std::string& ruta, const DiagramaDispersion& d, int ancho, int alto,
                     std::string& error);

// Keeps one QApplication while it lives, when the process has none, so that
// many plots and pictures (DibujaEnArchivo) share it instead of making one
// each. The process's C locale is kept.
class AplicacionDeDiagramas {
  public:
    AplicacionDeDiagramas();
    ~AplicacionDeDiagramas();
    AplicacionDeDiagramas(const AplicacionDeDiagramas&) = delete;
    AplicacionDeDiagramas& operator=(const AplicacionDeDiagramas&) = delete;

    struct Datos;

  private:
    std::unique_ptr<Datos> d_;
};

}  // namespace plat
