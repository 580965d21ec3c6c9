#pragma once

#include <cstddef>

#include "plataforma/archive.h"
#include "plataforma/canvas.h"
#include "plataforma/objeto.h"

// One busy stretch of a processor: which task ran, from when to when (end
// exclusive) and in which way.
class CIntervalo : public plat::Object {
    PLAT_DECLARE_SERIAL(CIntervalo)

  public:
    // Kinds of interval.
    enum Tipo {
        kCpu = 0,               // task on a CPU
        kCpuTapi = 1,           // "CPU/TAPI" task, recorded on its CPU and on its TAPI
        kTapi = 2,              // task on a TAPI
        kComunicacionCpu = 3,   // task spread over two CPUs
        kComunicacionTapi = 4,  // task spread over two TAPIs
    };

    int tipo = 0;
    int inicio = 0;
    int fin = 0;
    int proceso = 0;

    CIntervalo() = default;
    CIntervalo(const CIntervalo&) = default;
    CIntervalo& operator=(const CIntervalo&) = default;
    ~CIntervalo() override = default;

    // A schedule makes and drops one interval per piece placed: each thread
    // keeps the intervals it frees for the next ones it makes, instead of
    // going to the general heap every time.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* p, std::size_t bytes) noexcept;

    // Draws the bar of the interval with the pen of its kind (plumas holds one
    // per kind; an unknown kind takes pen 0); nothing without a canvas.
    virtual void Dibujar(plat::Canvas* dc, int x0, int y, float escala, const plat::Pen* plumas);

    // x0 + v * escala, truncated toward zero and kept in the int range.
    static int Abscisa(int x0, int v, float escala);

    // Binary: four ints; text (".txt"): "\t%d %d %d %d\r\n" (inicio, fin, proceso, tipo).
    void Serialize(plat::Archive& ar) override;
};
