/*
 * Sets up the application's names, number format and dialog runners, turns the command line into
 * options, and opens a list of files in the main window. Parsing opens nothing: a bad command line
 * comes back as text in the error field, which has to be checked before the other options are
 * used.
 */
#include "vebrin/qt/aplicacion.h"

#include <QApplication>
#include <clocale>

#include "grafo/qt/vistas_dialogos.h"
#include "plataforma/qt/qt_ui.h"
#include "union/qt/vista_almacena.h"
#include "vebrin/qt/dialogo_guardar_como.h"
#include "vebrin/qt/ventana.h"
#include "vebrin/qt/vista_zoom.h"

namespace aplicacion {

void Prepara(plat::QtUi& ui) {
    QApplication::setApplicationName("vebrin");
    // QApplication can adopt the environment's locale when it is constructed on Unix, so this call
    // has to come after that.
    QApplication::setOrganizationName("vebrin");
    // Numbers in files never follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    RegistraVistasGrafo(ui);
    ui.Registra("DialogoZoom", EjecutaZoom);
    ui.Registra("DialogoColor", EjecutaColor);
    ui.Registra("DialogoFuente", EjecutaFuente);
    ui.Registra("DialogoGuardarComo", EjecutaGuardarComo);
    // The cast is unchecked, so this id must only ever belong to a DialogoAlmacena model.
    ui.Registra("DialogoAlmacena", [](plat::DialogModel& m, QWidget* padre) {
        return EjecutaAlmacena(static_cast<DialogoAlmacena&>(m), padre);
    });
}

Opciones LeeOpciones(const QStringList& argumentos) {
    Opciones o;
    for (int k = 1; k < argumentos.size(); ++k) {
        const QString& a = argumentos[k];
        if (a == "--imprimir") {
            // Both values must exist: with four arguments and k = 1, 1 + 2 = 3 is still a valid
            // index.
            if (k + 2 >= argumentos.size()) {
                o.error = "--imprimir necesita FICHERO y SALIDA.pdf.";
                return o;
            }
            o.imprimir = argumentos[++k];
            o.pdf = argumentos[++k];
            continue;
        }
        if (a == "--captura" || a == "--tamano") {
            if (k + 1 >= argumentos.size()) {
                o.error = "falta el valor de " + a + ".";
                return o;
            }
            const QString valor = argumentos[++k];
            if (a == "--captura") {
                o.captura = valor;
                continue;
            }
            const QStringList partes = valor.split('x');
            // Both flags stay false unless there are exactly two parts, so "800" and "800x" are
            // rejected, while "800x600" gives 800 and 600.
            bool okA = false, okB = false;
            if (partes.size() == 2) {
                o.ancho = partes[0].toInt(&okA);
                o.alto = partes[1].toInt(&okB);
            }
            if (!okA || !okB || o.ancho < 100 || o.alto < 100 || o.ancho > 10000 ||
                o.alto > 10000) {
                o.error = "el tamaño «" + valor + "» no es ANCHOxALTO (de 100 a 10000).";
                return o;
            }
        } else {
            o.ficheros << a;
        }
    }
    // Tested after the loop because the options may come in either order; ancho and alto have
    // defaults, so only the argument list shows that --tamano was given.
    if (o.captura.isEmpty() && argumentos.contains("--tamano"))
        o.error = "--tamano sólo vale con --captura.";
    else if (!o.imprimir.isEmpty() && (!o.captura.isEmpty() || !o.ficheros.isEmpty()))
        o.error = "--imprimir no admite más ficheros ni --captura.";
    return o;
}

bool AbreFicheros(VentanaPrincipal& ventana, const QStringList& ficheros) {
    if (ficheros.isEmpty()) {
        ventana.Nuevo();
        return true;
    }
    bool todos = true;
    // Abre stands first in the && so that a failure does not keep the remaining files from being
    // opened.
    for (const QString& f : ficheros) todos = ventana.Abre(f) && todos;
    return todos;
}

}  // namespace aplicacion
