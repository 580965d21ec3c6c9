#pragma once

#include <functional>

#include "plataforma/canvas.h"
#include "plataforma/geometria.h"

// The colour bar of the main frame without its window: the three swatches
// beside the buttons "CPU", "IAPB" and "C/I", each hatched as the nodes of
// its type. One bar serves every document of the process.
class BarraColores {
  public:
    plat::ColorRef colorCPUTAPI = 0x0000FF00;
    plat::ColorRef colorTAPI = 0x00FF0000;
    plat::ColorRef colorCPU = 0x000000FF;
    plat::Rect rectCPUTAPI{50, 65, 70, 77};
    plat::Rect rectTAPI{50, 40, 70, 52};
    plat::Rect rectCPU{50, 15, 70, 27};
    int medir = 1;

    // Called after a colour changed, to repaint the bar's window.
    std::function<void()> alCambiar;

    // The colour of the swatch of a colour command (cmd::kColorCPU, ...).
    void PonColor(int id, plat::ColorRef c);
    void PonColores(plat::ColorRef cpu, plat::ColorRef cputapi, plat::ColorRef tapi);

    // Paints the swatches on a canvas in the bar's pixels. The first time,
    // the swatches take the rectangles of the bar's hidden frames (CPU, TAPI,
    // CPU/TAPI, in the bar's client pixels).
    void OnPaint(plat::Canvas& dc, const plat::Rect& marcoCPU, const plat::Rect& marcoTAPI,
                 const plat::Rect& marcoCPUTAPI);

    // The bar of the main frame, null while there is none.
    static BarraColores* Actual();
    static void PonActual(BarraColores* barra);
};
