#pragma once

#include <string>
#include <string_view>

#include "grafo/intervalos_coste.h"
#include "grafo/matriz.h"
#include "plataforma/archive.h"
#include "plataforma/canvas.h"
#include "plataforma/geometria.h"
#include "plataforma/objeto.h"

// The kind of a task, read from the text of its record ("CPU", "TAPI",
// "CPU/TAPI", compared byte by byte; any other text is kOtra). The record
// keeps the text, which is what the files hold.
enum class ClaseTarea : unsigned char { kCPU, kTAPI, kCPUTAPI, kOtra };
inline ClaseTarea ClaseDe(std::string_view tipo) {
    // By length first: one comparison of bytes at most.
    switch (tipo.size()) {
        case 3:
            return tipo == "CPU" ? ClaseTarea::kCPU : ClaseTarea::kOtra;
        case 4:
            return tipo == "TAPI" ? ClaseTarea::kTAPI : ClaseTarea::kOtra;
        case 8:
            return tipo == "CPU/TAPI" ? ClaseTarea::kCPUTAPI : ClaseTarea::kOtra;
        default:
            return ClaseTarea::kOtra;
    }
}
// The text of a kind ("" for kOtra).
std::string_view TextoDe(ClaseTarea clase);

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

        // The kind that `tipo` names.
        ClaseTarea Clase() const { return ClaseDe(tipo); }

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
