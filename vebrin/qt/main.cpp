/*
 * Starts the editor in one of three modes: printing to a PDF, the interactive window, or a picture
 * of the window. Each mode installs the user interface that messages go to and removes it before
 * returning. The exit code is 2 for a bad command line and 1 for a failed print or picture run.
 */
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "plataforma/qt/qt_ui.h"
#include "vebrin/qt/aplicacion.h"
#include "vebrin/qt/impresion.h"
#include "vebrin/qt/ventana.h"
#include "vebrin/qt/vista_grafo.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    plat::QtUi ui;
    aplicacion::Prepara(ui);
    const aplicacion::Opciones op = aplicacion::LeeOpciones(QApplication::arguments());
    if (!op.error.isEmpty()) {
        std::fprintf(stderr,
                     "vebrin: %s\nUso: vebrin [--captura SALIDA.png [--tamano ANCHOxALTO]] "
                     "[FICHERO...]\n     vebrin --imprimir FICHERO SALIDA.pdf\n",
                     op.error.toUtf8().constData());
        return 2;
    }

    VentanaPrincipal ventana;
    if (!op.imprimir.isEmpty()) {
        // The document printed into a PDF, as the print command does; nothing
        // is shown and nothing waits for the user.
        plat::ConsoleUi consola;
        plat::InstallUi(&consola);
        ventana.resize(1024, 720);
        int r = 1;
        // The window is never shown here, so VistaActiva may find no active child and falls back
        // on the last one, the view just added.
        if (ventana.Abre(op.imprimir)) {
            QString error;
            if (ImprimePdf(*ventana.VistaActiva(), op.pdf, error))
                r = 0;
            else
                std::fprintf(stderr, "vebrin: %s\n", error.toUtf8().constData());
        }
        // `consola` is destroyed before `ventana`, so it must be uninstalled before both go.
        plat::InstallUi(nullptr);
        return r;
    }
    if (op.captura.isEmpty()) {
        ui.PonPadre(&ventana);
        plat::InstallUi(&ui);
        ventana.resize(1024, 720);
        ventana.show();
        aplicacion::AbreFicheros(ventana, op.ficheros);
        const int r = QApplication::exec();
        plat::InstallUi(nullptr);
        return r;
    }

    // A picture of the window: messages go to standard error, dialogs are
    // cancelled, nothing waits for the user.
    plat::ConsoleUi consola;
    plat::InstallUi(&consola);
    ventana.resize(op.ancho, op.alto);
    ventana.show();
    const bool abiertos = aplicacion::AbreFicheros(ventana, op.ficheros);
    // No event loop runs in this mode; these rounds let pending layout and paint events finish
    // before the grab.
    for (int k = 0; k < 5; ++k) QApplication::processEvents();
    const bool escrito = ventana.grab().save(op.captura, "PNG");
    plat::InstallUi(nullptr);
    if (!escrito) {
        std::fprintf(stderr, "vebrin: no se pudo escribir «%s».\n",
                     op.captura.toUtf8().constData());
        return 1;
    }
    // The picture is written even when a file did not open, but the exit code still tells.
    return abiertos ? 0 : 1;
}
