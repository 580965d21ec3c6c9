/*
 * Implements a graph node: its circle on the canvas, hit testing and selection, editing of its
 * task data through a dialog, and its archive records. Dentro and Seleccion both refresh the
 * cached rect from Caja for the zoom given, so rect reflects the latest test. Serialize writes the
 * node's own fields and then lets TData write the task, whose last part is the cost matrix;
 * reading must follow the same order. Markers in the records tell the older binary layouts apart.
 */
#include "grafo/nodo.h"

#include <climits>
#include <cmath>
#include <memory>

#include "grafo/dialogos.h"
#include "grafo/lectura_texto.h"
#include "plataforma/texto.h"

PLAT_IMPLEMENT_SERIAL(TNodo, plat::Object, 1)

namespace {

bool MismoFloat(float a, float b) {
    // NaN differs from itself, so without the second test a task holding one would never equal its
    // own copy.
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The name as one word of the text form: blanks (and any other white space,
// which would break the line) become '*'; an empty name is "*".
std::string PalabraNombre(const std::string& nombre) {
    if (nombre.empty()) return "*";
    std::string s = nombre;
    for (char& c : s)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') c = '*';
    return s;
}

}  // namespace

std::string_view TextoDe(ClaseTarea clase) {
    switch (clase) {
        case ClaseTarea::kCPU:
            return "CPU";
        case ClaseTarea::kTAPI:
            return "TAPI";
        case ClaseTarea::kCPUTAPI:
            return "CPU/TAPI";
        case ClaseTarea::kOtra:
            // Shares the empty text with any value outside the enumeration.
            break;
    }
    return "";
}

bool TNodo::TData::operator==(const TData& o) const {
    return MismoFloat(lectura, o.lectura) && tmin == o.tmin && tmax == o.tmax &&
           tinterrupcion == o.tinterrupcion && nombre == o.nombre && descripcion == o.descripcion &&
           tipo == o.tipo && interrumpible == o.interrumpible && funcion == o.funcion;
}

void TNodo::TData::Serialize(plat::Archive& ar) {
    if (!ar.IsTextForm()) {
        if (ar.IsStoring()) {
            ar << nombre << descripcion;
            ar.WriteInt(-3);
            ar.WriteInt(tmin);
            ar.WriteInt(tmax);
            ar.WriteInt(tinterrupcion);
            ar.WriteFloat(lectura);
            ar << tipo;
            ar.WriteInt(interrumpible);
            funcion.Serialize(ar);
            return;
        }
        nombre = ar.ReadCString();
        descripcion = ar.ReadCString();
        std::int32_t v = ar.ReadInt();
        // A negative marker says which fields follow: -1 adds tinterrupcion, -2 also lectura, and
        // -3 also the cost matrix at the end. Fields absent from an older record keep the values
        // the object had. The writer always uses -3.
        if (v >= 0) {  // oldest records: no marker, v is tmin
            tmin = v;
            tmax = ar.ReadInt();
        } else {
            tmin = ar.ReadInt();
            tmax = ar.ReadInt();
            tinterrupcion = ar.ReadInt();
            if (v <= -2) lectura = ar.ReadFloat();
        }
        tipo = ar.ReadCString();
        interrumpible = ar.ReadInt();
        if (v == -3) funcion.Serialize(ar);
        return;
    }

    if (ar.IsStoring()) {
        ar.WriteString(PalabraNombre(nombre) + " -3 " + plat::FormatInt(tmin) + " " +
                       plat::FormatInt(tmax) + " " + plat::FormatInt(tinterrupcion) + " " +
                       plat::FormatFixed(lectura, 6) + " " + tipo + " " +
                       plat::FormatInt(interrumpible) + "\r\n");
        ar.WriteString("# Función de costes de interupción:\r\n");
        funcion.Serialize(ar);
        return;
    }
    // The text form does not carry the description, so an old one must not survive the load.
    descripcion.clear();
    std::string linea;
    std::string palabra;
    std::string tipoLeido;
    std::int32_t v = 0;
    int campos = lectura_texto::Linea(
        ar, linea, "%s %d %d %d %d %f %s %d",
        {&palabra, &v, &tmin, &tmax, &tinterrupcion, &lectura, &tipoLeido, &interrumpible}, 8,
        "tarea (nombre, versión, Tmín, Tmáx, Tinterrupción, TLectura %, tipo, interrumpible)");
    // The count tells which words were really read; on a short line the name and type stay as they
    // were. "A*B" in the file becomes "A B".
    if (campos >= 1) nombre = plat::Replace(palabra, '*', ' ');
    if (campos >= 7) tipo = tipoLeido;
    // If the line ends before the version, v is still 0 and no matrix is expected.
    if (v == -3) {
        ar.ReadString(linea);
        funcion.Serialize(ar);
    }
}

// Converting a double outside the range of int is undefined in C++, so NaN gives 0 and large
// values stop at the limits. The rest truncate toward zero: -7.5 gives -7.
int TNodo::Trunca(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

plat::Rect TNodo::Caja(double zoom) const {
    // Working in double keeps the sums from overflowing int. With centre (10, 20), radius 5 and
    // zoom 1.5 the box is (7, 22, 22, 37), after dropping the halves.
    double x = punto.x;
    double y = punto.y;
    double r = radio;
    return plat::Rect(Trunca(zoom * (x - r)), Trunca(zoom * (y - r)), Trunca(zoom * (x + r)),
                      Trunca(zoom * (y + r)));
}

int TNodo::Dentro(const plat::Point& p, double zoom) {
    rect = Caja(zoom);
    // The right and bottom edges are outside, so a box from 7 to 22 contains x = 21 but not x =
    // 22.
    return rect.left <= p.x && p.x < rect.right && rect.top <= p.y && p.y < rect.bottom ? 1 : 0;
}

int TNodo::Seleccion(const plat::Rect& r, double zoom) {
    rect = Caja(zoom);
    // The whole box must lie within r, edges included. The flag is only ever set here, so a node
    // selected earlier stays selected, and is returned as such, until other code clears it.
    if (r.left <= rect.left && r.right >= rect.right && r.bottom >= rect.bottom &&
        r.top <= rect.top)
        seleccion = 1;
    return seleccion;
}

void TNodo::Editar(const plat::Point& p, double zoom) {
    if (!Dentro(p, zoom)) return;
    auto dialogo = std::make_unique<EntradaProceso>(valor);
    if (dialogo->DoModal() == plat::Answer::Ok) dialogo->Datos(valor);
}

void TNodo::Serialize(plat::Archive& ar) {
    if (!ar.IsTextForm()) {
        if (ar.IsStoring()) {
            ar.WriteInt(punto.x);
            ar.WriteInt(punto.y);
            ar.WriteInt(-1);
            ar.WriteInt(numero);
            ar.WriteInt(radio);
        } else {
            punto.x = ar.ReadInt();
            punto.y = ar.ReadInt();
            std::int32_t r = ar.ReadInt();
            // A radius takes the marker's place in older records, which works as long as no radius
            // is -1. Those records leave numero unchanged.
            if (r == -1) {
                numero = ar.ReadInt();
                radio = ar.ReadInt();
            } else {  // older records: no marker, r is the radius
                radio = r;
            }
        }
        valor.Serialize(ar);
        return;
    }
    if (ar.IsStoring()) {
        ar.WriteString(std::string("(") + plat::FormatInt(punto.x) + ", " +
                       plat::FormatInt(punto.y) + ") -1 " + plat::FormatInt(numero) + " " +
                       plat::FormatInt(radio) + "\r\n");
    } else {
        std::string linea;
        // Parsed only to step over its field; the text layout does not depend on it.
        std::int32_t version = 0;
        lectura_texto::Linea(ar, linea, "(%d, %d) %d %d %d",
                             {&punto.x, &punto.y, &version, &numero, &radio}, 5,
                             "nodo (posición (x,y), versión, orden, radio)");
    }
    valor.Serialize(ar);
}
