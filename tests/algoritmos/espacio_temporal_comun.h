#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "algoritmos/base/verificador.h"
#include "algoritmos/planificadores/comunicaciones.h"
#include "algoritmos/planificadores/espacio_temporal.h"
#include "grafo/grafo.h"

namespace prueba {

// One task of a space-time test graph.
struct TareaET {
    TareaET() = default;
    TareaET(std::string tipo_, int tmax_, int interrumpible_ = 0, int tmin_ = -1,
            int escritura_ = 0, float lectura_ = 0, std::vector<std::array<int, 4>> funcion_ = {})
        : tipo(std::move(tipo_)),
          tmax(tmax_),
          interrumpible(interrumpible_),
          tmin(tmin_),
          escritura(escritura_),
          lectura(lectura_),
          funcion(std::move(funcion_)) {}

    std::string tipo;  // "CPU", "TAPI" or "CPU/TAPI"
    int tmax = 0;
    int interrumpible = 0;
    int tmin = -1;                            // -1: as tmax
    int escritura = 0;                        // tinterrupcion
    float lectura = 0;                        // read cost
    std::vector<std::array<int, 4>> funcion;  // start, end, write, read
};

struct CasoET {
    std::vector<TareaET> tareas;
    std::vector<std::pair<int, int>> aristas;  // origin, destination
};

std::unique_ptr<TGrafo> CreaGrafo(const CasoET& c);

// A random graph of 1 to `maxTareas` tasks of the three types, both flags,
// times from `minimo` to 6 (tmin <= tmax), write and read costs 0 to 2, a
// cost function of one to three rows for some tasks; edges from lower to
// higher numbers unless `topologico` is false.
CasoET CasoAleatorioET(unsigned semilla, int maxTareas, int minimo, bool topologico);

// The five classes of the family.
enum class Clase { kEspacioTemporal, kLimite, kDinamico, kInterrupciones, kFuncionCoste };
inline constexpr Clase kClases[] = {Clase::kEspacioTemporal, Clase::kLimite, Clase::kDinamico,
                                    Clase::kInterrupciones, Clase::kFuncionCoste};
const char* NombreClase(Clase c);

// Stops a run that does not end: more than `limite` choices throw SinFin.
struct SinFin {};

// A communications scheduler that sees every choice: the former one always
// does, the present one when told.
template <class Base>
class CadaEleccion : public Base {
  public:
    using Base::Base;
};
template <>
class CadaEleccion<CAlgoritmoComunicaciones> : public CAlgoritmoComunicaciones {
  public:
    using CAlgoritmoComunicaciones::CAlgoritmoComunicaciones;

  protected:
    bool VeCadaEleccion() const override { return true; }
};

// A communications scheduler, the present one or its former one, stopped
// after `kTopeElecciones` choices: some runs end in neither, and both must
// have got as far.
inline constexpr long kTopeElecciones = 2000;
template <class Base>
class ComunicacionesConTope : public CadaEleccion<Base> {
  public:
    using CadaEleccion<Base>::CadaEleccion;
    void EligeTareaYProcesadores(int* t, int* c, int* tp, int* c2, int* t2) override {
        if (++elecciones_ > kTopeElecciones) throw SinFin{};
        Base::EligeTareaYProcesadores(t, c, tp, c2, t2);
    }

  private:
    long elecciones_ = 0;
};

// Builds an algorithm of class `c` over `g` with option `opcion` (tmax for
// all but the dynamic test, usaIntervalo for it), limits `cpus` / `tapis`
// through CPU(n) / TAPI(n), the table of CrearTabla, and a choice limit.
// The dynamic test is given `semilla`.
std::unique_ptr<CAlgoritmoEspacioTemporal> Crea(Clase c, int opcion, TGrafo* g, int cpus, int tapis,
                                                unsigned semilla = 1, long limite = 200000);

// The checker's options for a run of class `c` (the drawn times of a dynamic
// run included).
OpcionesVerificacion Opciones(Clase c, int opcion, const CAlgoritmoEspacioTemporal& alg);

}  // namespace prueba
