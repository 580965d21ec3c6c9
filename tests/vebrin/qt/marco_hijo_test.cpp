/*
 * Drives real main windows through their commands and checks what is left in the titles, in the
 * messages and on disk. A scripted Ui takes the place of message boxes and dialogs: a test first
 * queues an answer or sets a handler, then runs the command, because the question is answered
 * while the command is still running. Changes go straight into the document through Modifica,
 * commands go through the main window's actions by way of Orden, and NodosEn reads the saved file
 * back with a second document. Windows that have closed go away for good in Borra, so a test calls
 * it before it looks at a QPointer.
 */
#include "vebrin/qt/marco_hijo.h"

#include <QAction>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include "plataforma/qt/qt_ui.h"
#include "plataforma/ui.h"
#include "vebrin/comandos.h"
#include "vebrin/qt/aplicacion.h"
#include "vebrin/qt/dialogo_guardar_como.h"
#include "vebrin/qt/ventana.h"

// The data tables keep plat::Answer values in a QVariant, which needs the type declared to Qt's
// meta-type system, outside any class.
Q_DECLARE_METATYPE(plat::Answer)

// The child window of a document: its title and modified mark, saving, "save
// as" and the question about unsaved changes when it closes.
class PruebaMarcoHijo : public QObject {
    Q_OBJECT

  private:
    // Declared before instalada_, so that it is destroyed after the ScopedUi that refers to it.
    plat::ScriptedUi ui_;
    // A pointer, because the scripted Ui may only be installed once initTestCase has run Prepara
    // with the Qt one.
    std::unique_ptr<plat::ScopedUi> instalada_;
    QString propuesta_;  // the name the last "Guardar como" proposed

    // Runs command `id` on the active child, by the same action a menu choice uses. The action
    // states are brought up to date first, so the trigger meets the state of the current document.
    static void Orden(VentanaPrincipal& v, int id) {
        v.ActualizaAcciones();
        v.Accion(id)->trigger();
    }
    // "Guardar como" answers `ruta` under `filtro`.
    void EligeAlGuardar(const QString& ruta, const QString& filtro = "Vebrin Files (*.vbn)") {
        // The handler runs later, when the dialog opens, so it holds copies of the path and the
        // filter. It stays set until init() clears it or another call replaces it.
        ui_.OnDialog("DialogoGuardarComo", [this, ruta, filtro](plat::DialogModel& m) {
            auto& d = static_cast<DialogoGuardarComo&>(m);
            // Read before Elige() puts the chosen path into the dialog; afterwards the proposal
            // would be lost.
            propuesta_ = d.ruta;
            d.Elige(ruta, filtro);
            return plat::Answer::Ok;
        });
    }
    // Makes the document modified by adding one node, without a click. No task dialog opens this
    // way, so ui_.dialogs holds just what saving and closing opened. At scale 0.5 the node ends up
    // at (3000, -3000) in graph units.
    static void Modifica(MarcoHijo& h) {
        TNodo::TData d;
        d.tipo = "CPU";
        TNodo n(d);
        n.Punto(plat::Point(1500, -1500));
        h.Documento()->AnadirNodo(n, 0.5, 750);
    }
    // An empty graph document written to `ruta`.
    static bool Vacio(const QString& ruta) {
        // The file holds 0 nodes, so after a test a count of 1 means that a change was saved and 0
        // that it was dropped.
        CVebrinDoc d;
        d.OnNewDocument();
        std::string mensaje;
        return d.Guardar(ruta.toStdString(), mensaje);
    }
    // The nodes of the document in `ruta`; -1 when it does not open.
    static int NodosEn(const QString& ruta) {
        // A separate document does the reading, so the count comes from the disk and not from the
        // window under test. The -1 keeps a file that is not there apart from a saved empty graph,
        // which gives 0.
        CVebrinDoc d;
        std::string mensaje;
        return d.Abrir(ruta.toStdString(), mensaje) ? d.Nodos() : -1;
    }
    // The windows closed are deleted later: delete them now.
    static void Borra() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  private slots:
    // Runs once, before the first test. Prepara gets a Qt Ui that lives just as long as this
    // function; the scripted one then stays in place for the tests.
    void initTestCase() {
        plat::QtUi qt;
        aplicacion::Prepara(qt);
        // Sends QStandardPaths to its test folders, away from the user's own.
        QStandardPaths::setTestModeEnabled(true);
        instalada_ = std::make_unique<plat::ScopedUi>(ui_);
    }
    // Runs before every test and every data row. A leftover answer would be taken by the next
    // test's question, and old messages would spoil the counts.
    void init() {
        ui_.messages.clear();
        ui_.answers.clear();
        ui_.handlers.clear();
        ui_.dialogs.clear();
        propuesta_.clear();
    }

    // The [*] is the place where Qt shows the modified mark, and windowTitle() returns it as
    // written. Only the new document changes its title on saving: it was named without an
    // extension and takes the name of its file.
    void tituloYMarca_data() {
        QTest::addColumn<bool>("conFichero");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("nuevo") << false << "Vebrin1[*]"
                               << "Vebrin1.vbn[*]";
        QTest::newRow("guardado") << true << "g.vbn[*]"
                                  << "g.vbn[*]";
    }
    void tituloYMarca() {
        QFETCH(bool, conFichero);
        QFETCH(QString, titulo);
        QFETCH(QString, guardado);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("g.vbn");
        VentanaPrincipal v;
        if (conFichero) {
            QVERIFY(Vacio(ruta));
            QVERIFY(v.Abre(ruta));
        } else {
            v.Nuevo();
        }
        MarcoHijo* h = v.HijoActivo();
        QVERIFY(h);
        QCOMPARE(h->Vista(), v.VistaActiva());
        QCOMPARE(h->Ruta(), conFichero ? ruta : QString());
        QCOMPARE(h->windowTitle(), titulo);
        QVERIFY(!h->isWindowModified());
        // The main window shows the name of the active child without the mark's placeholder.
        const QString marco = "Diseño de Vebrin - " + QString(titulo).remove("[*]");
        QCOMPARE(v.windowTitle(), marco);
        QVERIFY(!v.Accion(cmd::kGuardar)->isEnabled());

        // A change turns the mark on and enables saving, but leaves both title texts as they were.
        Modifica(*h);
        QVERIFY(h->isWindowModified());
        QCOMPARE(h->windowTitle(), titulo);
        QCOMPARE(v.windowTitle(), marco);
        QVERIFY(v.Accion(cmd::kGuardar)->isEnabled());

        // A document without a file asks for one, proposing its name.
        EligeAlGuardar(dir.filePath("Vebrin1"));
        Orden(v, cmd::kGuardar);
        // In the row with a file, propuesta_ is still as init() left it: the handler was set but
        // never ran, since saving wrote to the known path. The new document chose "Vebrin1" and is
        // stored as "Vebrin1.vbn".
        QCOMPARE(propuesta_, conFichero ? QString() : QString("Vebrin1.vbn"));
        QVERIFY(ui_.messages.empty());
        QCOMPARE(h->windowTitle(), guardado);
        QVERIFY(!h->isWindowModified());
        QVERIFY(!v.Accion(cmd::kGuardar)->isEnabled());
        QCOMPARE(NodosEn(h->Ruta()), 1);
        QCOMPARE(v.Recientes().first(), h->Ruta());
    }

    // The file starts with 0 nodes and the open document has 1, so the last column tells whether
    // the answer led to a save.
    void preguntaAlCerrar_data() {
        QTest::addColumn<plat::Answer>("respuesta");
        QTest::addColumn<bool>("cerrada");
        QTest::addColumn<int>("nodosEnDisco");
        QTest::newRow("guardar") << plat::Answer::Yes << true << 1;
        QTest::newRow("descartar") << plat::Answer::No << true << 0;
        QTest::newRow("cancelar") << plat::Answer::Cancel << false << 0;
    }
    void preguntaAlCerrar() {
        QFETCH(plat::Answer, respuesta);
        QFETCH(bool, cerrada);
        QFETCH(int, nodosEnDisco);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("g.vbn");
        QVERIFY(Vacio(ruta));
        VentanaPrincipal v;
        QVERIFY(v.Abre(ruta));
        // A QPointer turns null when its window is deleted, so it can be tested after the close
        // where a plain pointer would dangle.
        QPointer<MarcoHijo> h = v.HijoActivo();
        // A share of the document, which keeps it alive whatever happens to the window.
        const std::shared_ptr<CVebrinDoc> doc = h->Documento();
        Modifica(*h);
        ui_.QueueAnswer(respuesta);
        Orden(v, cmd::kCerrar);
        QCOMPARE(ui_.messages.size(), std::size_t(1));
        const plat::ShownMessage& m = ui_.messages[0];
        QCOMPARE(QString::fromStdString(m.text),
                 QString("¿Desea guardar los cambios efectuados en g.vbn?"));
        QCOMPARE(m.caption, std::string());
        QVERIFY(m.buttons == plat::Buttons::YesNoCancel);
        QVERIFY(m.icon == plat::Icon::Warning);
        // The document already has a file, so even Yes saves without asking for a name.
        QVERIFY(ui_.dialogs.empty());
        Borra();
        QCOMPARE(h.isNull(), cerrada);
        QCOMPARE(v.Hijos().size(), std::size_t(cerrada ? 0 : 1));
        QCOMPARE(NodosEn(ruta), nodosEnDisco);
        // After a cancel, the window, the change and the mark must all still be there.
        if (!cerrada) {
            QCOMPARE(doc->Nodos(), 1);
            QVERIFY(doc->IsModified());
            QCOMPARE(h->windowTitle(), QString("g.vbn[*]"));
            QVERIFY(h->isWindowModified());
        }
    }

    // Saving from the question, for a document that has no file yet.
    void preguntaAlCerrarUnNuevo_data() {
        QTest::addColumn<bool>("eligeFichero");
        QTest::newRow("con fichero elegido") << true;
        QTest::newRow("sin fichero") << false;
    }
    // Yes on a document without a file leads on to the "save as" dialog. When no handler is set
    // the scripted dialog is not accepted, nothing is saved, and close() returns false: giving up
    // on the name also gives up the closing.
    void preguntaAlCerrarUnNuevo() {
        QFETCH(bool, eligeFichero);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("nuevo.vbn");
        if (eligeFichero) EligeAlGuardar(ruta);
        VentanaPrincipal v;
        v.Nuevo();
        QPointer<MarcoHijo> h = v.HijoActivo();
        Modifica(*h);
        ui_.QueueAnswer(plat::Answer::Yes);
        QCOMPARE(h->close(), eligeFichero);
        QCOMPARE(QString::fromStdString(ui_.messages.at(0).text),
                 QString("¿Desea guardar los cambios efectuados en Vebrin1?"));
        QCOMPARE(ui_.dialogs, std::vector<std::string>({"DialogoGuardarComo"}));
        Borra();
        QCOMPARE(h.isNull(), eligeFichero);
        // Without a chosen file nothing was written, hence -1 and not 0.
        QCOMPARE(NodosEn(ruta), eligeFichero ? 1 : -1);
        if (!eligeFichero) {
            QVERIFY(h->Documento()->IsModified());
            QCOMPARE(h->windowTitle(), QString("Vebrin1[*]"));
        }
    }

    // A new document that nobody touched closes without a question, although it was never saved.
    void sinCambiosNoPregunta() {
        VentanaPrincipal v;
        v.Nuevo();
        QPointer<MarcoHijo> h = v.HijoActivo();
        QVERIFY(h->close());
        Borra();
        QVERIFY(h.isNull());
        QVERIFY(ui_.messages.empty());
    }

    // The windows of one document share its name, numbered; only the last
    // one to close asks.
    void variasVentanasDeUnDocumento() {
        VentanaPrincipal v;
        v.Nuevo();
        QPointer<MarcoHijo> primera = v.HijoActivo();
        Orden(v, cmd::kNuevaVentana);
        QPointer<MarcoHijo> segunda = v.HijoActivo();
        QVERIFY(segunda != primera);
        // The second window shows the same document object, not a copy, so the change made below
        // through the first marks both.
        QCOMPARE(segunda->Documento(), primera->Documento());
        QCOMPARE(primera->windowTitle(), QString("Vebrin1:1[*]"));
        QCOMPARE(segunda->windowTitle(), QString("Vebrin1:2[*]"));
        QCOMPARE(v.windowTitle(), QString("Diseño de Vebrin - Vebrin1:2"));
        Modifica(*primera);
        QVERIFY(primera->isWindowModified() && segunda->isWindowModified());
        // The document is modified, but another window still holds it, so nothing would be lost
        // and nothing is asked.
        QVERIFY(segunda->close());
        Borra();
        QVERIFY(segunda.isNull());
        QVERIFY(ui_.messages.empty());
        // With one window left the number disappears from the title.
        QCOMPARE(primera->windowTitle(), QString("Vebrin1[*]"));
        ui_.QueueAnswer(plat::Answer::Cancel);
        QVERIFY(!primera->close());
        QCOMPARE(ui_.messages.size(), std::size_t(1));
    }

    // The .vbn extension is added when the name has none and the Vebrin filter is chosen. A name
    // with an extension is kept, and so is a bare name under the filter for all files.
    void guardarComoCambiaElTitulo_data() {
        QTest::addColumn<QString>("elegido");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("sin extension, filtro de vebrin") << "otro"
                                                         << "Vebrin Files (*.vbn)"
                                                         << "otro.vbn";
        QTest::newRow("con extension") << "otro.vbn"
                                       << "Vebrin Files (*.vbn)"
                                       << "otro.vbn";
        QTest::newRow("texto") << "otro.txt"
                               << "Documentos de texto (*.txt)"
                               << "otro.txt";
        QTest::newRow("sin extension, todos los ficheros") << "otro"
                                                           << "Todos los ficheros (*)"
                                                           << "otro";
    }
    void guardarComoCambiaElTitulo() {
        QFETCH(QString, elegido);
        QFETCH(QString, filtro);
        QFETCH(QString, nombre);
        QTemporaryDir dir;
        VentanaPrincipal v;
        v.Nuevo();
        // Plain pointers will do here, since no window closes during this test.
        MarcoHijo* primera = v.HijoActivo();
        Orden(v, cmd::kNuevaVentana);
        MarcoHijo* segunda = v.HijoActivo();
        EligeAlGuardar(dir.filePath(elegido), filtro);
        // The command acts on the active child, the second window, yet the new name must reach the
        // first one too, because it belongs to the document.
        Orden(v, cmd::kGuardarComo);
        QCOMPARE(propuesta_, QString("Vebrin1.vbn"));
        QVERIFY(ui_.messages.empty());
        const QString ruta = dir.filePath(nombre);
        QCOMPARE(segunda->Ruta(), ruta);
        QCOMPARE(segunda->Nombre(), nombre);
        QCOMPARE(primera->windowTitle(), nombre + ":1[*]");
        QCOMPARE(segunda->windowTitle(), nombre + ":2[*]");
        QCOMPARE(v.windowTitle(), "Diseño de Vebrin - " + nombre + ":2");
        QCOMPARE(v.Recientes().first(), ruta);
        // 0 and not -1: the file exists and opens as a graph, also under .txt or with no
        // extension.
        QCOMPARE(NodosEn(ruta), 0);

        // Again: the dialog proposes the document's file.
        EligeAlGuardar(dir.filePath("tercero.vbn"));
        QVERIFY(primera->GuardaComo());
        // Once the document has a file the proposal is its full path, no longer a bare name.
        QCOMPARE(propuesta_, ruta);
        QCOMPARE(primera->windowTitle(), QString("tercero.vbn:1[*]"));
        QCOMPARE(segunda->windowTitle(), QString("tercero.vbn:2[*]"));
    }

    // No handler is set, so the dialog opens and is not accepted. GuardaComo() then returns false
    // and leaves the path, the title and the mark alone, with no message.
    void guardarComoCancelado() {
        VentanaPrincipal v;
        v.Nuevo();
        MarcoHijo* h = v.HijoActivo();
        Modifica(*h);
        QVERIFY(!h->GuardaComo());
        QCOMPARE(ui_.dialogs, std::vector<std::string>({"DialogoGuardarComo"}));
        QVERIFY(ui_.messages.empty());
        QCOMPARE(h->Ruta(), QString());
        QCOMPARE(h->windowTitle(), QString("Vebrin1[*]"));
        QVERIFY(h->isWindowModified());
    }

    void errorAlGuardar() {
        QTemporaryDir dir;
        VentanaPrincipal v;
        v.Nuevo();
        MarcoHijo* h = v.HijoActivo();
        Modifica(*h);
        // The folder does not exist, so the file cannot be created although the dialog was
        // accepted.
        EligeAlGuardar(dir.filePath("no_existe/g.vbn"));
        QVERIFY(!h->Guarda());
        QCOMPARE(ui_.messages.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(ui_.messages[0].text).startsWith("No se pudo guardar «"));
        QVERIFY(ui_.messages[0].icon == plat::Icon::Error);
        // A failed save must not adopt the chosen path or clear the mark; otherwise the next save
        // would take the document for stored.
        QCOMPARE(h->Ruta(), QString());
        QCOMPARE(h->windowTitle(), QString("Vebrin1[*]"));
        QVERIFY(h->isWindowModified());
    }

    // Closing the frame asks once per document, all before any window
    // closes: a cancel keeps every window.
    void cerrarElMarcoPreguntaPorDocumento() {
        VentanaPrincipal v;
        v.Nuevo();
        Modifica(*v.HijoActivo());
        Orden(v, cmd::kNuevaVentana);
        v.Nuevo();
        Modifica(*v.HijoActivo());
        // Vebrin1 has two windows and Vebrin2 one, so two answers serve three windows. The No
        // given for Vebrin1 has no effect, because the Cancel for Vebrin2 stops the whole closing.
        ui_.QueueAnswer(plat::Answer::No);
        ui_.QueueAnswer(plat::Answer::Cancel);
        QVERIFY(!v.close());
        Borra();
        QCOMPARE(ui_.messages.size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(ui_.messages[0].text),
                 QString("¿Desea guardar los cambios efectuados en Vebrin1?"));
        QCOMPARE(QString::fromStdString(ui_.messages[1].text),
                 QString("¿Desea guardar los cambios efectuados en Vebrin2?"));
        QCOMPARE(v.Hijos().size(), std::size_t(3));

        // Both documents are still modified, so the second attempt asks both questions again;
        // clearing the list lets the count start from zero.
        ui_.messages.clear();
        ui_.QueueAnswer(plat::Answer::No);
        ui_.QueueAnswer(plat::Answer::No);
        QVERIFY(v.close());
        Borra();
        QCOMPARE(ui_.messages.size(), std::size_t(2));
        QVERIFY(v.Hijos().empty());
    }
};

// Expands to the main() that creates the application object and runs the private slots. The
// include below brings in the meta-object code, which a Q_OBJECT class in a .cpp file needs.
QTEST_MAIN(PruebaMarcoHijo)
#include "marco_hijo_test.moc"
