/*
 * Checks the Qt side of the editor with real windows and the system clipboard, and the printing
 * program as a child process. Messages go to the scripted ui_, installed once at the start; init
 * empties it and the clipboard before each test, so counts begin at zero. The window tests send
 * commands through Orden and read the result from the active view's document, the clipboard or the
 * widgets. The printing tests judge programs by their exit codes and files.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include "plataforma/qt/qt_ui.h"
#include "plataforma/ui.h"
#include "vebrin/acerca.h"
#include "vebrin/comandos.h"
#include "vebrin/portapapeles.h"
#include "vebrin/qt/acerca_qt.h"
#include "vebrin/qt/aplicacion.h"
#include "vebrin/qt/barra_colores_qt.h"
#include "vebrin/qt/ventana.h"
#include "vebrin/qt/vista_grafo.h"

// The main frame: bars, clipboard through QClipboard, picture copy, about
// box, and vebrin --imprimir into a PDF.
class PruebaMarco : public QObject {
    Q_OBJECT

  private:
    // Declared before instalada_, so it is destroyed after the object that refers to it.
    plat::ScriptedUi ui_;
    std::unique_ptr<plat::ScopedUi> instalada_;

    static QString Ejemplo() { return QString(VEBRIN_EJEMPLOS) + "/ejemplo.txt"; }
    // Runs a command as a user would. The actions are refreshed first because a disabled QAction
    // ignores trigger, so a stale state after a selection or a copy would silently drop the
    // command.
    static void Orden(VentanaPrincipal& v, int id) {
        v.ActualizaAcciones();
        v.Accion(id)->trigger();
    }

  private slots:
    void initTestCase() {
        plat::QtUi qt;
        aplicacion::Prepara(qt);
        // Sends Qt's standard paths to test locations, away from the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        // Kept for the whole run, so messages land in ui_ and no real box waits for a click.
        instalada_ = std::make_unique<plat::ScopedUi>(ui_);
    }
    void init() {
        ui_.messages.clear();
        QGuiApplication::clipboard()->clear();
    }

    void barraDeHerramientasEnOrden() {
        VentanaPrincipal v;
        const QList<QAction*> acciones = v.Herramientas()->actions();
        const std::vector<int>& botones = cmd::BarraHerramientas();
        QCOMPARE(acciones.size(), static_cast<qsizetype>(botones.size()));
        for (int k = 0; k < acciones.size(); ++k) {
            if (botones[k] == 0) {
                QVERIFY(acciones[k]->isSeparator());
                continue;
            }
            // The toolbar holds the same QAction that Accion returns, so a change of its state
            // shows on the button too.
            QCOMPARE(acciones[k], v.Accion(botones[k]));
            QVERIFY2(!acciones[k]->icon().isNull(), qPrintable(acciones[k]->text()));
        }
        QCOMPARE(v.Accion(cmd::kAnadirNodo)->toolTip(), QString("Añadir nodo"));
        QCOMPARE(v.Accion(cmd::kAnadirNodo)->statusTip(), QString("Añadir nodos al grafo."));
        QCOMPARE(v.Accion(cmd::kSeleccionar)->toolTip(), QString("Selecionar(CTRL+S)"));
    }

    void barraDeColoresConSusBotones() {
        VentanaPrincipal v;
        VentanaBarraColores* b = v.BarraDeColores();
        QCOMPARE(b->Boton(0)->text(), QString("CPU"));
        QCOMPARE(b->Boton(1)->text(), QString("IAPB"));
        QCOMPARE(b->Boton(2)->text(), QString("C/I"));
        QVERIFY(!b->Boton(0)->isEnabled());  // no view
        v.Nuevo();
        QVERIFY(b->Boton(0)->isEnabled());
        QCOMPARE(b->Boton(1)->toolTip(), QString("Color nodos TAPI."));
        QCOMPARE(BarraColores::Actual(), &b->Modelo());

        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QVERIFY(v.Accion(cmd::kBarraColores)->isChecked());
        // Set before the bar is hidden, to show further down that hiding and showing it again
        // keeps the model's colours.
        b->Modelo().PonColor(cmd::kColorTAPI, 0x00123456);
        Orden(v, cmd::kBarraColores);
        QVERIFY(v.Colores()->isHidden());
        QVERIFY(!v.Accion(cmd::kBarraColores)->isChecked());
        Orden(v, cmd::kBarraColores);
        QVERIFY(!v.Colores()->isHidden());
        QVERIFY(v.Accion(cmd::kBarraColores)->isChecked());
        QCOMPARE(b->Modelo().colorTAPI, 0x00123456u);
        Orden(v, cmd::kBarraHerramientas);
        QVERIFY(v.Herramientas()->isHidden());
        QVERIFY(!v.Accion(cmd::kBarraHerramientas)->isChecked());
    }

    void tituloConElDocumentoActivo() {
        VentanaPrincipal v;
        QCOMPARE(v.windowTitle(), QString("Diseño de Vebrin"));
        v.Nuevo();
        // Earlier tests have also called Nuevo, so Vebrin1 here means that numbering starts afresh
        // in a new window.
        QCOMPARE(v.windowTitle(), QString("Diseño de Vebrin - Vebrin1"));
    }

    void copiarYPegarEntreDocumentos() {
        VentanaPrincipal v;
        QVERIFY(v.Abre(Ejemplo()));
        VistaGrafo* origen = v.VistaActiva();
        const int nodos = origen->Documento()->Nodos();
        // With an empty example the comparisons below would pass without proving anything.
        QVERIFY(nodos > 0);
        Orden(v, cmd::kSeleccionarTodo);
        Orden(v, cmd::kCopiar);
        const QMimeData* m = QGuiApplication::clipboard()->mimeData();
        QVERIFY(m && m->hasFormat(portapapeles::kMime));
        // The bytes are the binary graph form of the selection.
        std::vector<std::uint8_t> esperado;
        {
            plat::Archive ar(esperado, plat::Archive::Mode::Store);
            origen->Documento()->Copiar()->Serialize(ar);
        }
        // Copied out now, because the clipboard owns the mime data and the pointer is not to be
        // relied on after its next change.
        const QByteArray datos = m->data(portapapeles::kMime);
        QCOMPARE(std::vector<std::uint8_t>(datos.begin(), datos.end()), esperado);

        v.Nuevo();
        VistaGrafo* destino = v.VistaActiva();
        QVERIFY(destino != origen);
        v.ActualizaAcciones();
        QVERIFY(v.Accion(cmd::kPegar)->isEnabled());
        Orden(v, cmd::kPegar);
        QCOMPARE(destino->Documento()->Nodos(), nodos);
        QVERIFY(destino->Documento()->IsModified());
        QVERIFY(ui_.messages.empty());
    }

    void cortarYDeshacer() {
        VentanaPrincipal v;
        QVERIFY(v.Abre(Ejemplo()));
        auto doc = v.VistaActiva()->Documento();
        const int nodos = doc->Nodos();
        Orden(v, cmd::kSeleccionarTodo);
        Orden(v, cmd::kCortar);
        QCOMPARE(doc->Nodos(), 0);
        Orden(v, cmd::kDeshacer);
        QCOMPARE(doc->Nodos(), nodos);
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(portapapeles::kMime));
    }

    void pegarSoloConElFormato() {
        VentanaPrincipal v;
        v.Nuevo();
        QGuiApplication::clipboard()->setText("hola");
        v.ActualizaAcciones();
        QVERIFY(!v.Accion(cmd::kPegar)->isEnabled());
        // Another program's bytes under the editor's type: refused, nothing
        // changes.
        auto* m = new QMimeData;
        QByteArray basura(4, '\0');
        basura[0] = 5;
        basura += "basura";
        m->setData(portapapeles::kMime, basura);
        // The clipboard takes ownership of m, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(m);
        v.ActualizaAcciones();
        // The enabled state looks at the format alone; the bytes are judged when pasting, and that
        // is where they are refused.
        QVERIFY(v.Accion(cmd::kPegar)->isEnabled());
        Orden(v, cmd::kPegar);
        QCOMPARE(v.VistaActiva()->Documento()->Nodos(), 0);
        QVERIFY(!v.VistaActiva()->Documento()->IsModified());
        QCOMPARE(ui_.messages.size(), static_cast<std::size_t>(1));
        QVERIFY(QString::fromStdString(ui_.messages[0].text)
                    .startsWith("Los datos del Portapapeles no son un grafo: "));
    }

    void imagenDelGrafoEntero() {
        VentanaPrincipal v;
        v.Nuevo();
        for (int k = 0; k < 3; ++k) {
            TNodo::TData d;
            d.tipo = "CPU";
            TNodo n(d);
            n.Punto(plat::Point(1500 + 2500 * k, -1500));
            v.VistaActiva()->Documento()->AnadirNodo(n, 0.5, 750);
        }
        Orden(v, cmd::kCopiarImagen);
        const QMimeData* m = QGuiApplication::clipboard()->mimeData();
        QVERIFY(m && m->hasImage());
        const plat::Size s = v.VistaActiva()->TamanoScroll();
        const QImage imagen = qvariant_cast<QImage>(m->imageData());
        QCOMPARE(imagen.size(), QSize(s.cx, s.cy));
        const QByteArray bmp = m->data("image/bmp");
        // 14 bytes of file header, 40 of bitmap header, then rows padded to 4 bytes: a width of
        // 302 gives 906 + 2 = 908 bytes a row.
        QCOMPARE(bmp.size(), 14 + 40 + s.cy * (3 * s.cx + s.cx % 4));
        // One copy offers the picture as an image, a bitmap file and SVG, but not as a graph, so
        // it cannot be pasted back as tasks.
        QVERIFY(m->data("image/svg+xml").startsWith("<?xml"));
        QVERIFY(!m->hasFormat(portapapeles::kMime));
        // Red of the CPU tasks' hatch is in the picture.
        bool rojo = false;
        // Stops at the first pixel that counts as red; thresholds instead of an exact colour leave
        // room for smoothed edges.
        for (int y = 0; y < imagen.height() && !rojo; ++y)
            for (int x = 0; x < imagen.width() && !rojo; ++x)
                rojo = qRed(imagen.pixel(x, y)) > 200 && qGreen(imagen.pixel(x, y)) < 90 &&
                       qBlue(imagen.pixel(x, y)) < 90;
        QVERIFY(rojo);
    }

    void acercaDeConSusTextos() {
        DialogoAcerca d;
        QCOMPARE(d.windowTitle(), QString("Acerca de vebrin..."));
        QStringList textos;
        for (QLabel* l : d.findChildren<QLabel*>()) textos << l->text();
        for (const char* t : {acerca::kVersion, acerca::kMemoria, acerca::kDisco})
            QVERIFY2(textos.contains(t), t);
        // Memory and free disk differ between machines, so only the fixed part of each text is
        // compared, or the text for an unavailable disk.
        QVERIFY(d.Memoria()->text().endsWith(" KB"));
        QVERIFY(d.Disco()->text().contains(" KB Libre en ") ||
                d.Disco()->text() == acerca::kNoDisponible);
        QVERIFY(d.findChild<QPushButton*>()->text() == acerca::kAceptar);
    }

    // A wide graph printed into a PDF: several pages, and the hatch of its
    // tasks at 8 pixels at 96 dpi on the page raster.
    void imprimirEnPdf() {
        const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
        const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
        // The page count and the raster come from outside tools, so without them the test is
        // skipped and not failed.
        if (pdftoppm.isEmpty() || pdfinfo.isEmpty()) QSKIP("poppler-utils no está instalado");
        QTemporaryDir dir;
        const QString grafo = dir.filePath("ancho.vbn"), pdf = dir.filePath("ancho.pdf");
        QProcess p;
        // The fixed seed keeps the graph of 30 + 30 + 10 = 70 tasks the same from run to run; the
        // horizontal layout then spreads it over several pages.
        p.start(VEBRIN_CLI, {"aleatorio", dir.filePath("azar.vbn"), "--semilla", "3", "--cpu", "30",
                             "--tapi", "30", "--cputapi", "10", "--aristas", "90"});
        QVERIFY(p.waitForFinished(60000) && p.exitCode() == 0);
        p.start(VEBRIN_CLI, {"reordenar", "--horizontal", dir.filePath("azar.vbn"), grafo});
        QVERIFY(p.waitForFinished(60000) && p.exitCode() == 0);
        p.start(VEBRIN_PROGRAMA, {"--imprimir", grafo, pdf});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        p.start(pdfinfo, {pdf});
        QVERIFY(p.waitForFinished(60000));
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        const QRegularExpression paginas("Pages:\\s+(\\d+)");
        // If the pattern finds nothing, toInt gives 0, so the next check fails and prints the
        // output.
        const int n = paginas.match(info).captured(1).toInt();
        QVERIFY2(n >= 2, qPrintable(info));
        p.start(pdftoppm, {"-r", "96", "-f", "1", "-l", "1", "-png", pdf, dir.filePath("pagina")});
        QVERIFY(p.waitForFinished(60000) && p.exitCode() == 0);
        const QDir d(dir.path());
        // pdftoppm adds a page number to the name, so the file is found by pattern.
        const QStringList png = d.entryList({"pagina*.png"});
        QCOMPARE(png.size(), 1);
        const QImage pagina(d.filePath(png[0]));
        QVERIFY(!pagina.isNull());
        // Strong red pixels every 8 pixels along a row, none between: the
        // back diagonals of a CPU task.
        auto rojo = [&](int x, int y) {
            const QRgb c = pagina.pixel(x, y);
            return qRed(c) > 200 && qGreen(c) < 90 && qBlue(c) < 90;
        };
        bool trama = false;
        for (int y = 0; y < pagina.height() && !trama; ++y)
            for (int x = 0; x + 16 < pagina.width() && !trama; ++x) {
                // For x = 40 the pixels at 40, 48 and 56 must be red and those at 43 to 45 and 51
                // to 53 must not. The gaps rule out solid red or a horizontal red line. The loop
                // bound on x + 16 keeps the farthest probe inside the page.
                if (!rojo(x, y) || !rojo(x + 8, y) || !rojo(x + 16, y)) continue;
                bool hueco = true;
                for (int dx : {3, 4, 5, 11, 12, 13}) hueco = hueco && !rojo(x + dx, y);
                trama = hueco;
            }
        QVERIFY(trama);
    }

    void imprimirRechazaUnFicheroQueNoExiste() {
        QTemporaryDir dir;
        QProcess p;
        p.start(VEBRIN_PROGRAMA,
                {"--imprimir", dir.filePath("no_existe.vbn"), dir.filePath("x.pdf")});
        QVERIFY(p.waitForFinished(60000));
        // 1 is the code for a graph that does not exist, and no PDF may be left behind; 2, further
        // down, is for a missing argument.
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(!QFileInfo::exists(dir.filePath("x.pdf")));
        p.start(VEBRIN_PROGRAMA, {"--imprimir", dir.filePath("solo.vbn")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
    }
};

// Supplies main with an application object and runs the test slots in order of declaration. The
// moc output is included after the class because Q_OBJECT stands in a source file and not in a
// header.
QTEST_MAIN(PruebaMarco)
#include "marco_test.moc"
