#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "grafo/matriz.h"
#include "plataforma/archive.h"
#include "plataforma/canvas.h"
#include "plataforma/geometria.h"
#include "plataforma/objeto.h"

// Interrupt-cost function: rows of (start, end, write cost, read cost).
inline constexpr int FIN_INFINITO = 10000;  // an end of this or more has no end

// A task placed on the drawing plane: its record, centre (unzoomed logical
// units), radius, level, number, colour and selection.
class TNodo : public plat::Object {
    PLAT_DECLARE_SERIAL(TNodo)
public:
    // The task record. Not creatable by name.
    class TData : public plat::Object {
    public:
        float lectura = 0;  // read cost of an interruption, percent
        int tmin = 0;
        int tmax = 0;
        int tinterrupcion = 0;  // write cost of an interruption
        std::string nombre;
        std::string descripcion;
        std::string tipo;  // "CPU", "TAPI" or "CPU/TAPI", compared byte by byte
        int interrumpible = 0;
        TMatrizInt funcion;  // n x 4 intervals

        // Member by member (the function element by element).
        bool operator==(const TData& o) const;
        bool operator!=(const TData& o) const { return !(*this == o); }

        // Binary record (version -3 and older) or text lines in ".txt" archives.
        void Serialize(plat::Archive& ar) override;
    };

    plat::ColorRef color = 0;
    int nivel = 0;
    int radio = 30;
    int numero = 0;
    plat::Rect rect;  // zoomed box of the last hit test or drawing
    int seleccion = 0;
    TData valor;
    plat::Point punto{-1, -1};

    TNodo() = default;
    explicit TNodo(const TData& d) : valor(d) {}

    // Box of the node at `zoom`: each side zoom * (centre -/+ radius),
    // truncated toward zero (clamped to the int range).
    plat::Rect Caja(double zoom) const;
    // A zoomed coordinate truncated toward zero, clamped to the int range
    // (NaN gives 0).
    static int Trunca(double v);

    virtual int& Seleccion() { return seleccion; }
    // Selects the node when its zoomed box lies wholly inside r (edges
    // included); never deselects. Returns the selection.
    virtual int Seleccion(const plat::Rect& r, double zoom);
    // Opens the task dialog on a copy of the record when p hits the node and
    // writes the values back on OK.
    virtual void Editar(const plat::Point& p, double zoom);
    virtual int& Nivel() { return nivel; }
    // 1 when left <= p.x < right and top <= p.y < bottom of the zoomed box
    // (stored in rect).
    virtual int Dentro(const plat::Point& p, double zoom);
    virtual void Dibujar(plat::Canvas* canvas, double zoom);
    virtual int& Numero() { return numero; }
    virtual int& Radio() { return radio; }
    virtual void Valor(const TData& d) { valor = d; }
    virtual TData& Valor() { return valor; }
    virtual void Punto(const plat::Point& p) { punto = p; }
    virtual plat::Point& Punto() { return punto; }

    const TData& Valor() const { return valor; }
    const plat::Point& Punto() const { return punto; }

    // Node record then task record.
    void Serialize(plat::Archive& ar) override;
};

// Rules of the interval editor over the rows of an interrupt-cost function.
namespace intervalo {

// Result of the validation: empty when accepted, else the message to show.
inline constexpr const char* kIncorrecto = "El intervalo no es correcto";
inline constexpr const char* kCostes = "Los valores de coste no son válidos";
inline constexpr const char* kSolapa = "El intervalo solapa con uno existente";

struct Intervalo {
    int comienzo = 0;
    int final = 0;
    int escritura = 0;
    int lectura = 0;
    friend bool operator==(const Intervalo&, const Intervalo&) = default;
};

// [s, e) against [S, E), all four taken as 16-bit unsigned numbers.
bool Solapan(int s, int e, int S, int E);
// A = [S, E) sorts before B = [s, e) when S < s, or S == s and E < e.
bool Antes(const Intervalo& a, const Intervalo& b);
// Index at which `nuevo` is inserted: before the first that sorts after it.
std::size_t PosicionOrdenada(const std::vector<Intervalo>& lista, const Intervalo& nuevo);
// The first failing rule's message, or "" when accepted. `excluido` is the
// index left out of the overlap test (Modificar), -1 for none.
std::string Valida(const Intervalo& nuevo, const std::vector<Intervalo>& lista, int excluido = -1);
// "[%d, %d)  %d %d", or "[%d, inf)  %d %d" when the end is FIN_INFINITO or more.
std::string Formato(const Intervalo& v);
// Rows of a function (4 columns read; missing ones 0).
std::vector<Intervalo> Filas(const TMatrizInt& funcion);
// n x 4 function of the list, in list order.
TMatrizInt Funcion(const std::vector<Intervalo>& lista);

}  // namespace intervalo
