#pragma once

#include <QString>
#include <QStringList>

class VentanaPrincipal;
namespace plat {
class QtUi;
}

// The start of the editor, shared by the program and its tests.
namespace aplicacion {

// The application's names, the numbers of the C locale and the dialog views
// registered with `ui`.
void Prepara(plat::QtUi& ui);

// Options of the command line.
struct Opciones {
    QStringList ficheros;
    QString captura;   // --captura SALIDA.png
    QString imprimir;  // --imprimir FICHERO SALIDA.pdf: the document ...
    QString pdf;       // ... and the PDF it is printed into
    int ancho = 1024;  // --tamano ANCHOxALTO
    int alto = 720;
    QString error;  // a bad command line, in Spanish
};
Opciones LeeOpciones(const QStringList& argumentos);

// Opens the files as the command line does: a new empty document without
// any. False when a file could not be opened.
bool AbreFicheros(VentanaPrincipal& ventana, const QStringList& ficheros);

}  // namespace aplicacion
