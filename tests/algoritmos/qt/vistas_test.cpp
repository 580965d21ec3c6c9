// The Qt views of the selection and assignment dialogs, offscreen.
#include "algoritmos/qt/vistas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include "grafo/grafo.h"
#include "grafo/nodo.h"

namespace {

// The texts keep the order of the vector, so comparing the result with a list checks the order of
// the buttons as well as their labels.
QStringList Textos(const std::vector<QRadioButton*>& radios) {
    QStringList l;
    for (auto* r : radios) l << r->text();
    return l;
}

// The four tasks cover the three types: a and d are CPU, b is TAPI and c is CPU/TAPI. The rows of
// asignacion_data() depend on this mix, so changing a type or a name here changes the task lists
// expected there.
TGrafo Grafo() {
    TGrafo g;
    const char* tipos[] = {"CPU", "TAPI", "CPU/TAPI", "CPU"};
    const char* nombres[] = {"a", "b", "c", "d"};
    for (int k = 0; k < 4; ++k) {
        TNodo n;
        n.valor.tipo = tipos[k];
        n.valor.nombre = nombres[k];
        n.valor.descripcion = "tarea " + std::string(nombres[k]);
        g.Add(n, 1.0, 30);
    }
    return g;
}

// Presses Escape on the active modal dialog as soon as it shows.
void EscapeAlAbrir() {
    // A zero timer fires only once an event loop runs. It therefore has to be armed before the
    // blocking call that opens the dialog, whose own loop then delivers the key. Without an active
    // modal widget nothing is pressed.
    QTimer::singleShot(0, [] {
        QWidget* w = QApplication::activeModalWidget();
        if (w) QTest::keyClick(w, Qt::Key_Escape);
    });
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without the suffix. Each test builds its own model and view, so no state
// passes from one row to the next.
class PruebaVistas : public QObject {
    Q_OBJECT

  private slots:
    // Both columns are 0-based positions in Radios(). Two rows accept the initial choice again, at
    // the first and last positions, and the row 3 to 8 really changes it.
    void seleccion_data() {
        QTest::addColumn<int>("inicial");
        QTest::addColumn<int>("elegido");
        QTest::newRow("camino_critico") << 0 << 0;
        QTest::newRow("a_dinamico") << 3 << 8;
        QTest::newRow("a_funcion_coste") << 11 << 11;
    }
    void seleccion() {
        QFETCH(int, inicial);
        QFETCH(int, elegido);
        DialogoSeleccion modelo(inicial);
        VistaSeleccion vista(modelo);
        QCOMPARE(vista.windowTitle(), QString("Selección del Algoritmo"));
        // A failed QCOMPARE leaves the test function, so this size check also protects the fixed
        // indexes used below.
        QCOMPARE(Textos(vista.Radios()).size(), 12);
        QCOMPARE(vista.Radios()[1]->text(), QString("PREC1"));
        QCOMPARE(vista.Radios()[10]->text(), QString("Esp-Temp con comunicaciones"));
        QVERIFY(vista.Radios()[static_cast<std::size_t>(inicial)]->isChecked());
        const auto marcos = vista.findChildren<QGroupBox*>();
        QCOMPARE(marcos.size(), 4);
        QCOMPARE(marcos[1]->title(), QString(" Espaciales (Sin Coste) "));
        QCOMPARE(vista.Radios()[4]->parentWidget(), marcos[1]);
        QVERIFY(vista.Aceptar()->isDefault());
        QCOMPARE(vista.Aceptar()->text(), QString("&Aceptar"));
        QCOMPARE(vista.findChildren<QPushButton*>().size(), 1);  // no cancel button
        vista.Radios()[static_cast<std::size_t>(elegido)]->click();
        // Qt by itself unchecks only radio buttons that share a parent, so a button in one group
        // box would not clear one in another. In the row 3 to 8 the initial button must end up
        // unchecked; in the other rows, clicking the checked button must leave it checked.
        QCOMPARE(vista.Radios()[static_cast<std::size_t>(inicial)]->isChecked(),
                 inicial == elegido);
        QTest::mouseClick(vista.Aceptar(), Qt::LeftButton);
        // QCOMPARE wants both sides of one type, hence the cast of the enum to the int that
        // result() returns.
        QCOMPARE(vista.result(), int(QDialog::Accepted));
        QCOMPARE(modelo.tipo, elegido);
    }

    void escapeCancela() {
        DialogoSeleccion modelo(2);
        // This has to come first, because the next call does not return until the dialog closes.
        EscapeAlAbrir();
        QCOMPARE(EjecutaDialogoAlgoritmos(modelo), plat::Answer::Cancel);
        QCOMPARE(modelo.tipo, 2);
    }

    void tiempo_data() {
        QTest::addColumn<int>("recurso");
        QTest::addColumn<QString>("primero");
        QTest::addColumn<QString>("segundo");
        QTest::newRow("131") << 131 << "Utilizar valorer máximos"
                             << "Utilizar valorer mínimos";
        QTest::newRow("133") << 133 << "Utilizar intervalo [MIN, MAX]"
                             << "Utilizar MAX +/- DIF";
    }
    void tiempo() {
        QFETCH(int, recurso);
        QFETCH(QString, primero);
        QFETCH(QString, segundo);
        DialogoTiempo modelo(recurso);
        VistaTiempo vista(modelo);
        QCOMPARE(vista.windowTitle(), QString("Selección del Tiempo de Cómputo"));
        QCOMPARE(Textos(vista.Radios()), (QStringList{primero, segundo}));
        QVERIFY(vista.Radios()[0]->isChecked());
        QVERIFY(vista.Aceptar()->isDefault());
        // The second button has index 1 but stands for the value 0, so eleccion and Valor() are
        // checked separately.
        vista.Radios()[1]->click();
        vista.accept();
        QCOMPARE(modelo.eleccion, 1);
        QCOMPARE(modelo.Valor(), 0);
    }

    void procesadores() {
        DialogoProcesadores modelo(3, 2);
        VistaProcesadores vista(modelo);
        QCOMPARE(vista.windowTitle(), QString("Número de procesadores."));
        QCOMPARE(vista.CPU()->value(), 3);
        QCOMPARE(vista.TAPI()->value(), 2);
        // One key press moves the spin box a single step, from 3 to 4. A spin box clamps what
        // setValue() gets, so reading 0 back from the model also shows that zero TAPIs lies within
        // the range.
        QTest::keyClick(vista.CPU(), Qt::Key_Up);
        vista.TAPI()->setValue(0);
        QStringList etiquetas;
        for (auto* l : vista.findChildren<QLabel*>()) etiquetas << l->text();
        QCOMPARE(etiquetas, (QStringList{"Número de CPUs:", "Número de TAPIs:"}));
        vista.accept();
        QCOMPARE(modelo.cpus, 4);
        QCOMPARE(modelo.tapis, 0);
    }

    void asignacion_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("tareas");
        QTest::addColumn<bool>("cpu");
        QTest::addColumn<bool>("tapi");
        QTest::newRow("cpu") << 0 << QStringList{"a", "d"} << true << false;
        QTest::newRow("cputapi") << 1 << QStringList{"c"} << true << true;
        QTest::newRow("tapi") << 2 << QStringList{"b"} << false << true;
    }
    void asignacion() {
        QFETCH(int, tipo);
        QFETCH(QStringList, tareas);
        QFETCH(bool, cpu);
        QFETCH(bool, tapi);
        using D = DialogoAsignacion;
        TGrafo g = Grafo();
        // One row per task of Grafo(), with column 0 for the CPU and column 1 for the TAPI.
        TMatrizInt tabla(4, 2);
        DialogoAsignacion modelo(2, 3, tabla, &g);
        VistaAsignacion vista(modelo);
        QCOMPARE(vista.windowTitle(), QString("Asignación de Procesadores"));
        QCOMPARE(vista.Lista(D::kTipo)->count(), 3);
        QCOMPARE(vista.Lista(D::kTipo)->currentText(), QString("CPU"));
        QCOMPARE(vista.Lista(D::kCPU)->count(), 2);
        QCOMPARE(vista.Lista(D::kTAPI)->count(), 3);
        QCOMPARE(vista.Etiqueta(D::kLectura)->text(), QString("% Lectura:"));
        QVERIFY(vista.Campo(D::kNumero)->isReadOnly());
        QVERIFY(vista.Aceptar()->isDefault());
        QCOMPARE(vista.Cancelar()->text(), QString("&Cancelar"));
        // Qt emits no index change when the index is already current. In such a row the checks
        // below rest on the filtering done while the view was built.
        vista.Lista(D::kTipo)->setCurrentIndex(tipo);
        QStringList vistas;
        for (int k = 0; k < vista.Lista(D::kTarea)->count(); ++k)
            vistas << vista.Lista(D::kTarea)->itemText(k);
        QCOMPARE(vistas, tareas);
        QCOMPARE(vista.Lista(D::kCPU)->isEnabled(), cpu);
        QCOMPARE(vista.Etiqueta(D::kTAPI)->isEnabled(), tapi);
        // The last task of the filtered list is used: in the cpu row that is index 1, task d,
        // while the other rows have a single task at index 0.
        const int ultima = static_cast<int>(tareas.size()) - 1;
        vista.Lista(D::kTarea)->setCurrentIndex(ultima);
        const int numero = vista.Campo(D::kNumero)->text().toInt();
        QCOMPARE(vista.Descripcion()->toPlainText(), QString("tarea ") + tareas[ultima]);
        QCOMPARE(vista.Campo(D::kFuncion)->text(), QString("NO"));
        // List indexes start at 0 and stored processors at 1, so index 1 must be stored as 2. The
        // task number shown also starts at 1, hence numero - 1 for the row. The CPU/TAPI task is
        // tried through its CPU list, and the value must reach the model's copy before any button
        // is pressed.
        vista.Lista(cpu ? D::kCPU : D::kTAPI)->setCurrentIndex(1);
        QCOMPARE(modelo.copia(numero - 1, cpu ? 0 : 1), 2);
        QTest::mouseClick(vista.Cancelar(), Qt::LeftButton);
        QCOMPARE(vista.result(), int(QDialog::Rejected));
    }
};

// Creates the QApplication that the widgets need before running the slots.
QTEST_MAIN(PruebaVistas)
#include "vistas_test.moc"
