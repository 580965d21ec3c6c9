/*
 * Checks the main window as a user meets it: the menus, which commands are enabled, mouse clicks,
 * shortcuts and opening files, and then the dialog views on their own models. Mouse events go to
 * the viewport of the active view, which passes them to the document, and the test reads the
 * result from the document, the actions and the panes. Dialogs are answered by a scripted Ui
 * installed once in initTestCase, so a test that clicks to add nodes calls Tarea first. The dialog
 * views need no window: the test fills in their fields and calls accept().
 */
#include "vebrin/qt/ventana.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>

#include "grafo/qt/vistas_dialogos.h"
#include "plataforma/qt/qt_ui.h"
#include "plataforma/ui.h"
#include "vebrin/comandos.h"
#include "vebrin/qt/aplicacion.h"
#include "vebrin/qt/vista_grafo.h"
#include "vebrin/qt/vista_zoom.h"

namespace {

// The titles keep their & mnemonics and come in the order of the bar, so the expected lists must
// match in both.
QStringList Titulos(QMenuBar* barra) {
    QStringList t;
    for (QAction* a : barra->actions()) t << a->text();
    return t;
}

}  // namespace

class PruebaVentana : public QObject {
    Q_OBJECT

  private:
    plat::ScriptedUi ui_;
    // Follows ui_ so that it is taken down first, while the Ui it installed still exists.
    std::unique_ptr<plat::ScopedUi> instalada_;

    // Accepts the task and time dialogs with the values they open with. init() removes these
    // handlers, so each test that adds nodes by clicking has to set them again.
    void Tarea() {
        ui_.OnDialog("EntradaProceso", [](plat::DialogModel&) { return plat::Answer::Ok; });
        ui_.OnDialog("DialogoTiempos", [](plat::DialogModel&) { return plat::Answer::Ok; });
    }

  private slots:
    void initTestCase() {
        plat::QtUi qt;
        aplicacion::Prepara(qt);
        // Qt may take the numeric locale from the environment, and in some locales the C functions
        // then expect a decimal comma. Prepara has to leave it at "C".
        QCOMPARE(std::string(std::setlocale(LC_NUMERIC, nullptr)), std::string("C"));
        QStandardPaths::setTestModeEnabled(true);
        instalada_ = std::make_unique<plat::ScopedUi>(ui_);
    }
    void init() {
        ui_.messages.clear();
        ui_.handlers.clear();
    }

    // The edit, graph and window menus are there only while a document is open.
    void menusConYSinDocumento() {
        VentanaPrincipal v;
        QCOMPARE(Titulos(v.menuBar()), QStringList({"&Archivo", "&Ver", "Ay&uda"}));
        v.Nuevo();
        QCOMPARE(Titulos(v.menuBar()),
                 QStringList({"&Archivo", "&Editar", "&Ver", "&Grafo", "Ven&tana", "Ay&uda"}));
        // What follows the tab is text shown in the menu. The keys that work come from the
        // action's shortcuts, of which the first is Ctrl+E here.
        QCOMPARE(v.Accion(cmd::kEditarNodo)->text(), QString("&Editar Nodo\tAlt+E"));
        QCOMPARE(v.Accion(cmd::kEditarNodo)->shortcut(), QKeySequence("Ctrl+E"));
        QCOMPARE(v.Accion(cmd::kImprimir)->shortcut(), QKeySequence("Ctrl+P"));
        QCOMPARE(v.Accion(cmd::kCopiar)->shortcuts().size(), 2);
    }

    // `vacio` is the state expected in a new document, `dosNodos` the one after two clicks. Moving
    // stays disabled in both because nothing is selected. The ids are cast to int to match the
    // type of their column.
    void habilitacionSegunLasReglas_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("vacio");
        QTest::addColumn<bool>("dosNodos");
        QTest::newRow("anadir nodo") << int(cmd::kAnadirNodo) << true << true;
        QTest::newRow("anadir arista") << int(cmd::kAnadirArista) << false << true;
        QTest::newRow("editar nodo") << int(cmd::kEditarNodo) << false << true;
        QTest::newRow("deshacer") << int(cmd::kDeshacer) << false << true;
        QTest::newRow("guardar") << int(cmd::kGuardar) << false << true;
        QTest::newRow("mover") << int(cmd::kMoverLibre) << false << false;
        QTest::newRow("zoom") << int(cmd::kZoom50) << true << true;
        QTest::newRow("cortar, pendiente") << int(cmd::kCortar) << false << false;
    }
    void habilitacionSegunLasReglas() {
        QFETCH(int, id);
        QFETCH(bool, vacio);
        QFETCH(bool, dosNodos);
        Tarea();
        VentanaPrincipal v;
        v.Nuevo();
        QCOMPARE(v.Accion(id)->isEnabled(), vacio);
        VistaGrafo* vista = v.VistaActiva();
        // A scroll area receives its mouse events on the viewport, not on the view itself.
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, QPoint(60, 60));
        QCOMPARE(vista->Documento()->Nodos(), 2);
        // Nothing refreshes the actions here, so the window must have done it in response to the
        // clicks.
        QCOMPARE(v.Accion(id)->isEnabled(), dosNodos);
    }

    void unClicAnadeUnNodoYLoMarcaModificado() {
        Tarea();
        VentanaPrincipal v;
        v.Nuevo();
        VistaGrafo* vista = v.VistaActiva();
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(vista->Documento()->Nodos(), 1);
        QVERIFY(vista->parentWidget()->isWindowModified());
        QVERIFY(vista->parentWidget()->windowTitle().endsWith("[*]"));
        QCOMPARE(v.Panel(1)->text(), QString("Añadiendo Nodos."));
        // Built by hand so that the pointer is at exactly (0, 0) with no button down, and
        // delivered at once by sendEvent.
        QMouseEvent mueve(QEvent::MouseMove, QPointF(0, 0), QPointF(0, 0), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vista->viewport(), &mueve);
        QCOMPARE(v.Panel(2)->text(), QString("(0.00,0.00"));
    }

    void unAtajoLlegaASuOrden() {
        Tarea();
        VentanaPrincipal v;
        v.show();
        // Shortcuts are matched in the active window, so the window has to be shown and activated
        // before any key is sent.
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        v.activateWindow();
        v.Nuevo();
        VistaGrafo* vista = v.VistaActiva();
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::keyClick(vista, Qt::Key_E, Qt::ControlModifier);
        // Ctrl+E puts the view in mode 7, editing nodes, and Alt+N returns it to mode 1, adding
        // them. Ctrl+Z then takes back the one node that was added.
        QCOMPARE(vista->Controlador().modo, 7);
        QTest::keyClick(vista, Qt::Key_N, Qt::AltModifier);
        QCOMPARE(vista->Controlador().modo, 1);
        QTest::keyClick(vista, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(vista->Documento()->Nodos(), 0);
    }

    void ficheroYaAbiertoSeTraeAlFrente() {
        Tarea();
        QTemporaryDir dir;
        const QString ruta = dir.filePath("g.vbn");
        VentanaPrincipal v;
        v.Nuevo();
        QTest::mouseClick(v.VistaActiva()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        std::string mensaje;
        // Saved through the document itself, so the "save as" dialog is not involved.
        QVERIFY(v.VistaActiva()->Documento()->Guardar(ruta.toStdString(), mensaje));
        v.VistaActiva()->parentWidget()->close();
        QCoreApplication::processEvents();
        QVERIFY(v.Abre(ruta));
        // The second call also succeeds, but brings the open window forward instead of adding one,
        // so there is still a single view.
        QVERIFY(v.Abre(ruta));
        QCOMPARE(v.Vistas().size(), std::size_t(1));
        QCOMPARE(v.Recientes().first(), ruta);
    }

    void ficheroDanadoNoAbreNada() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("roto.vbn");
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Grafo de procesos. K.R.V.N.\x1A\r\n\x01");
        // Closed first, so that the bytes are on disk when Abre reads them. The file ends after
        // this short start, which is too little for a graph: Abre returns false, shows one message
        // and leaves no view behind.
        f.close();
        VentanaPrincipal v;
        QVERIFY(!v.Abre(ruta));
        QVERIFY(v.Vistas().empty());
        QCOMPARE(ui_.messages.size(), std::size_t(1));
    }

    void vistaDeTiemposDevuelveElValor() {
        DialogoTiempos m;
        VistaTiempos v(m);
        v.Tiempo()->setText("25");
        // accept() does what the OK button would: it checks the text and copies it to the model. A
        // time of 25 passes; 10001 is refused with a message, and result() keeps its initial
        // value, Rejected.
        v.accept();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(m.tiempo, 25);
        DialogoTiempos fuera;
        VistaTiempos v2(fuera);
        v2.Tiempo()->setText("10001");
        v2.accept();
        QCOMPARE(v2.result(), int(QDialog::Rejected));
        QCOMPARE(ui_.messages.size(), std::size_t(1));
    }

    void vistaDeTareaSigueLasReglas() {
        EntradaProceso m;
        VistaEntradaProceso v(m);
        QCOMPARE(static_cast<QLineEdit*>(v.Control(EntradaProceso::kNombre))->text(),
                 QString("Proceso"));
        QCOMPARE(static_cast<QLabel*>(v.Control(EntradaProceso::kEstadoFuncion))->text(),
                 QString("(No Definida)"));
        auto* combo = static_cast<QComboBox*>(v.Control(EntradaProceso::kProcesador));
        combo->setCurrentIndex(combo->findText("CPU/TAPI"));
        // setCurrentIndex() does not emit activated(), which Qt sends when the user picks an
        // entry, so the test emits it to make the rules run.
        emit combo->activated(combo->currentIndex());
        QVERIFY(!v.Control(EntradaProceso::kInterrumpible)->isEnabled());
        QVERIFY(
            static_cast<QRadioButton*>(v.Control(EntradaProceso::kNoInterrumpible))->isChecked());
        QVERIFY(!v.Control(EntradaProceso::kFuncion)->isEnabled());
        static_cast<QLineEdit*>(v.Control(EntradaProceso::kNombre))->setText("Filtro");
        v.accept();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        // Datos() fills the node's data from the model. The 0 in `interrumpible` agrees with the
        // radio button that the type forced above.
        TNodo::TData d;
        m.Datos(d);
        QCOMPARE(d.nombre, std::string("Filtro"));
        QCOMPARE(d.tipo, std::string("CPU/TAPI"));
        QCOMPARE(d.interrumpible, 0);
    }

    void vistaAleatoriaYZoomRechazanFueraDeRango() {
        DialogoAleatorio m;
        VistaAleatorio v(m);
        QCOMPARE(v.Campo(DialogoAleatorio::kAristasMin)->text(), QString("10"));
        // A refused accept() leaves the view usable: the same one goes through once the 0 is
        // replaced by 3.
        v.Campo(DialogoAleatorio::kCpuMin)->setText("0");
        v.accept();
        QCOMPARE(v.result(), int(QDialog::Rejected));
        v.Campo(DialogoAleatorio::kCpuMin)->setText("3");
        v.accept();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(m.cpuMin, 3);

        DialogoZoom z;
        VistaZoom vz(z);
        // 201 is just above the highest zoom allowed, 200.
        vz.Valor()->setText("201");
        vz.accept();
        QCOMPARE(vz.result(), int(QDialog::Rejected));
        vz.Valor()->setText("30");
        vz.accept();
        QCOMPARE(z.valor, 30);
    }
};

// The .moc include must stay below the class, whose full definition it needs.
QTEST_MAIN(PruebaVentana)
#include "ventana_test.moc"
