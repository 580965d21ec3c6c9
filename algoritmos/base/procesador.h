#pragma once

#include <memory>
#include <string>
#include <vector>

#include "algoritmos/base/intervalo.h"
#include "plataforma/archive.h"
#include "plataforma/canvas.h"
#include "plataforma/objeto.h"

// Timeline of one processor: its closed busy intervals and at most one open one.
class CProcesador : public plat::Object {
    PLAT_DECLARE_SERIAL(CProcesador)

  public:
    int interrumpible = -1;  // flag of the open interval, -1 when none is open
    int maxTiempo = 0;       // latest end of a closed interval (not lowered by Limpiar)
    std::string nombre;
    std::unique_ptr<CIntervalo> actual;                   // the open interval, if any
    std::vector<std::unique_ptr<CIntervalo>> intervalos;  // closed intervals

    CProcesador() = default;
    CProcesador(const CProcesador& otro);
    CProcesador(CProcesador&&) noexcept = default;
    CProcesador& operator=(const CProcesador& otro);
    CProcesador& operator=(CProcesador&&) noexcept = default;
    ~CProcesador() override = default;

    // Reorders the closed intervals by start (stable on equal starts).
    virtual void Ordena();
    virtual int NIntervalos() const;
    virtual int ProcesoActual() const;
    // The i-th closed interval; null out of range.
    virtual CIntervalo* Intervalo(int i) const;
    // Accumulates the earliest start, latest end and total time of `tarea`.
    virtual void DatosProceso(int tarea, int* inicioMin, int* finMax, int* computo) const;
    virtual void Limpiar();
    // Merges contiguous intervals of one task.
    virtual void Compacta();
    virtual int Ocupacion() const;
    virtual int InicioActual() const;
    // Draws the timeline; nothing without a canvas.
    virtual void Dibujar(plat::Canvas* dc, int x0, int y, int x1, const plat::Pen* plumas,
                         int marcaInicio, int marcaFin, int yArriba, int yAbajo);
    // Opens an interval; returns the task of the one it closed, -1 when none.
    virtual int Comienza(int tarea, int inicio, int interrumpible, int tipo);
    // Closes the open interval; returns its length (0 when none was open).
    virtual int Termina(int fin);
    virtual std::string Nombre() const;
    // Back to the state of a new processor.
    virtual void Reinicia();

    void Serialize(plat::Archive& ar) override;
};
