// The Qt view of the store dialog, offscreen.
#include "union/qt/vista_almacena.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "plataforma/ui.h"
#include "union/dialogo_almacena.h"

// Qt Test runs initTestCase once before the other slots and calls ok once for each row of ok_data.
// Each run builds its own model and view; only the folder is shared.
class PruebaVistaAlmacena : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QFile f(dir_.filePath("a.db"));
        // Opening for writing creates an empty a.db, and the destructor closes it when the slot
        // ends.
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(QDir(dir_.path()).mkdir("t"));
    }

    // The column types must match those fetched in ok. Literals are stored as QString, and
    // int(...) gives the focus constants the type of their column.
    void ok_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("directorio");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("foco");
        QTest::newRow("aceptado") << "12"
                                  << "a.db"
                                  << "t/"
                                  << "" << 0;
        QTest::newRow("tipo_vacio") << ""
                                    << "a.db"
                                    << "t/"
                                    << "Escriba un número entero." << int(DialogoAlmacena::kTipo);
        QTest::newRow("base_mayusculas") << "1"
                                         << "a.DB"
                                         << "t/"
                                         << "No se ha podido abrir la base de datos seleccionada\n"
                                         << int(DialogoAlmacena::kBaseDatos);
        QTest::newRow("directorio_sin_barra") << "1"
                                              << "a.db"
                                              << "t"
                                              << "El directorio temporal seleccionado no es válido"
                                              << int(DialogoAlmacena::kDirectorio);
    }
    void ok() {
        QFETCH(QString, tipo);
        QFETCH(QString, base);
        QFETCH(QString, directorio);
        QFETCH(QString, mensaje);
        QFETCH(int, foco);
        plat::ScriptedUi ui;
        plat::ScopedUi instalada(ui);
        DialogoAlmacena modelo;
        VistaAlmacena vista(modelo);
        vista.show();
        // The visibility and focus checks below need a window that has really been shown.
        QVERIFY(QTest::qWaitForWindowExposed(&vista));
        vista.Campo(DialogoAlmacena::kTipo)->setText(tipo);
        vista.Campo(DialogoAlmacena::kBaseDatos)->setText(dir_.filePath(base));
        // Joined by hand so that the row decides the ending: "t/" is accepted and "t" is refused
        // for the same folder.
        vista.Campo(DialogoAlmacena::kDirectorio)->setText(dir_.path() + "/" + directorio);
        vista.Divisible()->setChecked(true);
        vista.accept();
        if (mensaje.isEmpty()) {
            QCOMPARE(vista.result(), int(QDialog::Accepted));
            // The 12 is fixed here because "aceptado" is the only row without a message; another
            // accepted row would need its own expected number.
            QCOMPARE(modelo.tipo, 12);
            QVERIFY(modelo.divisible);
            QVERIFY(ui.messages.empty());
        } else {
            QVERIFY(vista.isVisible());
            // A failed QCOMPARE leaves the slot, so messages[0] is not read from an empty list.
            QCOMPARE(ui.messages.size(), size_t(1));
            QCOMPARE(QString::fromStdString(ui.messages[0].text), mensaje);
            QCOMPARE(QApplication::focusWidget(), vista.Campo(foco));
        }
    }

    void soloDigitos() {
        DialogoAlmacena modelo;
        VistaAlmacena vista(modelo);
        QLineEdit* tipo = vista.Campo(DialogoAlmacena::kTipo);
        tipo->clear();
        // Real key events pass through the field's input filtering: "a" and "-" are dropped from
        // "4a-2", leaving "42".
        QTest::keyClicks(tipo, "4a-2");
        QCOMPARE(tipo->text(), QString("42"));
        QCOMPARE(vista.Campo(DialogoAlmacena::kDescripcion)->maxLength(),
                 DialogoAlmacena::kMaxDescripcion);
    }

    void buscarDirectorio() {
        DialogoAlmacena modelo;
        modelo.directorioTemporal = "/tmp/previo/";
        VistaAlmacena vista(modelo);
        std::string inicial;
        // The lambda stands in for the file chooser, so the click below returns at once. The
        // folder part of its answer must reach the text field, not just the model.
        vista.PonElector([&](const std::string&, const std::string& i) {
            inicial = i;
            return std::optional<std::string>("/srv/datos/x.txt");
        });
        QTest::mouseClick(vista.Boton(DialogoAlmacena::kBuscarDirectorio), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(inicial), QString("/tmp/previo"));
        QCOMPARE(vista.Campo(DialogoAlmacena::kDirectorio)->text(), QString("/srv/datos/"));
    }

  private:
    // Deletes the folder and its contents when the test object is destroyed.
    QTemporaryDir dir_;
};

// Supplies main with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(PruebaVistaAlmacena)
#include "vista_almacena_test.moc"
