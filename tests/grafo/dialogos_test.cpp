/*
 * Drives the dialogs for tasks, cost functions and edge times without a window, by setting their
 * fields and calling their handlers directly. The fixture installs a scripted Ui, which collects
 * message boxes in order and answers a nested dialog through the handler registered under its
 * name. Data goes from a record into the dialog, is edited there, and comes back through Datos or
 * an accepted OnOK; a refused edit leaves the dialog's list as it was.
 */
#include "grafo/dialogos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ayuda.h"
#include "plataforma/ui.h"

namespace {

using intervalo::Intervalo;

class Dialogos : public ::testing::Test {
  protected:
    std::vector<std::string> Mensajes() const { return prueba::Textos(ui); }
    plat::ScriptedUi ui;
    // Declared after ui because it is built from it: members are destroyed in reverse order, so it
    // is gone before ui is.
    plat::ScopedUi instalada{ui};
};

TEST_F(Dialogos, TareaNueva) {
    EntradaProceso e;
    EXPECT_EQ(e.DialogId(), "EntradaProceso");
    EXPECT_EQ(e.nombre, "Proceso");
    EXPECT_EQ(e.tipo, "CPU");
    EXPECT_EQ(e.tmax, 10);
    EXPECT_EQ(e.tmin, 10);
    EXPECT_EQ(e.escritura, 5);
    EXPECT_EQ(e.lectura, 5.0f);
    EXPECT_EQ(e.descripcion, "");
    EXPECT_EQ(e.eleccion, EntradaProceso::kEsInterrumpible);
    EXPECT_EQ(e.estadoFuncion, "(No Definida)");
    for (int id : {EntradaProceso::kInterrumpible, EntradaProceso::kEscritura,
                   EntradaProceso::kLectura, EntradaProceso::kFuncion})
        EXPECT_TRUE(e.Habilitado(id));
    TNodo::TData d;
    e.Datos(d);
    EXPECT_EQ(d.nombre, "Proceso");
    EXPECT_EQ(d.interrumpible, 1);
    EXPECT_EQ(d.tinterrupcion, 5);
    EXPECT_EQ(EntradaProceso::Procesadores(),
              (std::vector<std::string>{"CPU", "CPU/TAPI", "TAPI"}));
    EXPECT_EQ(EntradaProceso::Tooltips().size(), 10u);
}

// Picking "CPU/TAPI" forces the choice to No and disables the four interruption controls, while No
// itself stays enabled. Going back to "TAPI" must undo both effects, not just enable the controls.
TEST_F(Dialogos, CambioDeTipo) {
    EntradaProceso e;
    e.tipo = "CPU/TAPI";
    e.OnSelchangeProcesadores();
    EXPECT_EQ(e.eleccion, EntradaProceso::kNoEsInterrumpible);
    for (int id : {EntradaProceso::kInterrumpible, EntradaProceso::kEscritura,
                   EntradaProceso::kLectura, EntradaProceso::kFuncion})
        EXPECT_FALSE(e.Habilitado(id)) << id;
    EXPECT_TRUE(e.Habilitado(EntradaProceso::kNoInterrumpible));
    e.tipo = "TAPI";
    e.OnSelchangeProcesadores();
    EXPECT_EQ(e.eleccion, EntradaProceso::kEsInterrumpible);
    for (int id : {EntradaProceso::kInterrumpible, EntradaProceso::kEscritura,
                   EntradaProceso::kLectura, EntradaProceso::kFuncion})
        EXPECT_TRUE(e.Habilitado(id)) << id;
    e.eleccion = EntradaProceso::kNoEsInterrumpible;
    e.OnInterrumpible();
    EXPECT_FALSE(e.Habilitado(EntradaProceso::kEscritura));
    EXPECT_TRUE(e.Habilitado(EntradaProceso::kInterrumpible));
}

// Opening a stored record differs from changing the type: the flag 1 is kept as Yes although
// "CPU/TAPI" disables its controls. Forcing No in the constructor would break the round trip
// through Datos.
TEST_F(Dialogos, EditarTareaCpuTapiInterrumpible) {
    TNodo::TData d;
    d.tipo = "CPU/TAPI";
    d.interrumpible = 1;
    d.tmin = 2;
    d.tmax = 4;
    d.tinterrupcion = 8;
    d.lectura = 0.5f;
    d.descripcion = "desc";
    d.funcion = intervalo::Funcion({{0, 5, 1, 1}});
    EntradaProceso e(d);
    EXPECT_EQ(e.eleccion, EntradaProceso::kEsInterrumpible);
    EXPECT_FALSE(e.Habilitado(EntradaProceso::kInterrumpible));
    EXPECT_FALSE(e.Habilitado(EntradaProceso::kFuncion));
    EXPECT_EQ(e.estadoFuncion, "(Definida)");
    TNodo::TData vuelta;
    e.Datos(vuelta);
    EXPECT_EQ(vuelta, d);
    d.interrumpible = 0;
    EXPECT_EQ(EntradaProceso(d).eleccion, EntradaProceso::kNoEsInterrumpible);
}

struct CasoTiempos {
    int tmin, tmax;
    bool acepta;
};

class DialogosOk : public Dialogos, public ::testing::WithParamInterface<CasoTiempos> {};

// On refusal the box shows the same text Validacion returns, and its upper limit is the tmax held
// by the dialog, not a constant. On acceptance nothing may be shown.
TEST_P(DialogosOk, MinimoEntreUnoYMaximo) {
    EntradaProceso e;
    e.tmin = GetParam().tmin;
    e.tmax = GetParam().tmax;
    EXPECT_EQ(e.OnOK(), GetParam().acepta);
    if (GetParam().acepta) {
        EXPECT_TRUE(ui.messages.empty());
    } else {
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, MensajeRango(1, GetParam().tmax));
        EXPECT_EQ(e.Validacion(), MensajeRango(1, GetParam().tmax));
    }
}

// Both ends are valid, so 1 and 10 pass with tmax 10 while 0 and 11 fail. With tmax 0 the range 1
// to 0 is empty and even tmin 1 is refused.
INSTANTIATE_TEST_SUITE_P(Tabla, DialogosOk,
                         ::testing::Values(CasoTiempos{0, 10, false}, CasoTiempos{11, 10, false},
                                           CasoTiempos{1, 10, true}, CasoTiempos{10, 10, true},
                                           CasoTiempos{-5, 10, false}, CasoTiempos{1, 0, false}));

// Fixes the wording literally, because the other tests compare against MensajeRango itself and
// would not notice a changed text.
TEST_F(Dialogos, MensajeDeRango) {
    EXPECT_EQ(MensajeRango(1, 10), "Escriba un número entero entre 1 y 10.");
}

TEST_F(Dialogos, EditorAnadeModificaYQuita) {
    TMatrizInt f;
    EditorFuncion ed(&f);
    EXPECT_EQ(ed.seleccion, -1);
    EXPECT_EQ(ed.final, 10000);
    ed.comienzo = 0;
    ed.final = 10;
    ed.escritura = 3;
    ed.lectura = 2;
    EXPECT_TRUE(ed.OnAnadir());
    EXPECT_EQ(ed.Textos(), (std::vector<std::string>{"[0, 10)  3 2"}));
    EXPECT_EQ(ed.seleccion, 0);
    ed.comienzo = 5;
    ed.final = 20;
    EXPECT_FALSE(ed.OnAnadir());
    EXPECT_EQ(Mensajes(), (std::vector<std::string>{"El intervalo solapa con uno existente"}));
    EXPECT_EQ(ed.foco, EditorFuncion::kComienzo);
    EXPECT_EQ(ed.entradas.size(), 1u);
    // [0, 5) lies inside the selected [0, 10) and is accepted, because that entry is the one being
    // replaced and does not count as an overlap.
    ed.comienzo = 0;
    ed.final = 5;
    EXPECT_TRUE(ed.OnModificar());
    EXPECT_EQ(ed.Textos(), (std::vector<std::string>{"[0, 5)  3 2"}));
    ed.lectura = -1;
    EXPECT_FALSE(ed.OnModificar());
    EXPECT_EQ(ed.foco, EditorFuncion::kCLectura);
    EXPECT_EQ(ui.messages.back().text, "Los valores de coste no son válidos");
    EXPECT_TRUE(f.datos.empty());  // nothing before OK
    ed.OnQuitar();
    EXPECT_TRUE(ed.entradas.empty());
    EXPECT_EQ(ed.seleccion, -1);
    EXPECT_EQ(ed.comienzo, 0);
    EXPECT_EQ(ed.final, 10000);
    EXPECT_EQ(ed.escritura, 0);
    EXPECT_EQ(ed.lectura, 0);
    // An empty list is a valid result: OK writes a matrix with no rows that still has its four
    // columns.
    EXPECT_TRUE(ed.OnOK());
    EXPECT_EQ(f.DimX(), 0);
    EXPECT_EQ(f.DimY(), 4);
}

TEST_F(Dialogos, EditorOrdenaYSeleccionaAlAbrir) {
    TMatrizInt f = intervalo::Funcion({{20, 30, 1, 1}, {0, 10, 2, 2}});
    EditorFuncion ed(&f);
    EXPECT_EQ(ed.Textos(), (std::vector<std::string>{"[0, 10)  2 2", "[20, 30)  1 1"}));
    EXPECT_EQ(ed.seleccion, 0);
    EXPECT_EQ(ed.comienzo, 0);
    EXPECT_EQ(ed.escritura, 2);
    // Only the interval is typed; both costs still hold the 2 loaded from entry 0. [10, 20)
    // touches both neighbours without overlapping, since the end is exclusive, and lands between
    // them at index 1.
    ed.comienzo = 10;
    ed.final = 20;
    EXPECT_TRUE(ed.OnAnadir());
    EXPECT_EQ(ed.seleccion, 1);
    ed.OnSelchange(2);
    EXPECT_EQ(ed.comienzo, 20);
    ed.OnQuitar();  // selects the entry before
    EXPECT_EQ(ed.seleccion, 1);
    EXPECT_EQ(ed.comienzo, 10);
    ed.OnSelchange(0);
    ed.OnQuitar();  // the first: selects the new first
    EXPECT_EQ(ed.seleccion, 0);
    EXPECT_EQ(ed.comienzo, 10);
    EXPECT_TRUE(ed.OnOK());
    EXPECT_EQ(f, intervalo::Funcion({{10, 20, 2, 2}}));  // costs kept from entry 0
}

// With nothing selected a valid [20, 30) is refused silently, but the empty [30, 30) still raises
// a message, so the interval is checked before the selection.
TEST_F(Dialogos, EditorSinSeleccionNoModifica) {
    TMatrizInt f = intervalo::Funcion({{0, 10, 1, 1}});
    EditorFuncion ed(&f);
    ed.OnSelchange(-1);
    ed.comienzo = 20;
    ed.final = 30;
    EXPECT_FALSE(ed.OnModificar());
    EXPECT_TRUE(ui.messages.empty());
    ed.comienzo = 30;
    EXPECT_FALSE(ed.OnModificar());
    EXPECT_EQ(Mensajes(), (std::vector<std::string>{"El intervalo no es correcto"}));
    EXPECT_EQ(ed.entradas.size(), 1u);
}

TEST_F(Dialogos, FuncionDesdeLaTarea) {
    // Cancel in the editor keeps the function; OK writes it into the dialog's
    // copy, and the record changes only through Datos.
    TNodo::TData d;
    d.funcion = intervalo::Funcion({{0, 10, 1, 1}});
    EntradaProceso e(d);
    // The cast to a reference throws if another kind of dialog opens. This handler empties the
    // editor's list and cancels without OnOK, so the function must keep its row.
    ui.OnDialog("EditorFuncion", [](plat::DialogModel& m) {
        auto& ed = dynamic_cast<EditorFuncion&>(m);
        ed.OnQuitar();
        return plat::Answer::Cancel;
    });
    e.OnBtFuncInter();
    EXPECT_EQ(e.funcion.DimX(), 1);
    EXPECT_EQ(e.estadoFuncion, "(Definida)");
    ui.OnDialog("EditorFuncion", [](plat::DialogModel& m) {
        auto& ed = dynamic_cast<EditorFuncion&>(m);
        ed.OnQuitar();
        ed.OnOK();
        return plat::Answer::Ok;
    });
    e.OnBtFuncInter();
    EXPECT_EQ(e.funcion.DimX(), 0);
    EXPECT_EQ(e.estadoFuncion, "(No Definida)");
    EXPECT_EQ(d.funcion.DimX(), 1);
}

// Cancel gives -1, which lies outside the accepted 0 to 10000 and cannot be mistaken for a time.
// The handler tries one value past each end, giving two equal messages, before 10000 is accepted.
TEST_F(Dialogos, PideTiemposArista) {
    EXPECT_EQ(PideTiemposArista(), -1);  // no handler: Cancel
    ui.OnDialog("DialogoTiempos", [](plat::DialogModel& m) {
        auto& t = dynamic_cast<DialogoTiempos&>(m);
        EXPECT_EQ(t.tiempo, 0);
        t.tiempo = 10001;
        EXPECT_FALSE(t.OnOK());
        t.tiempo = -1;
        EXPECT_FALSE(t.OnOK());
        t.tiempo = 10000;
        EXPECT_TRUE(t.OnOK());
        return plat::Answer::Ok;
    });
    EXPECT_EQ(PideTiemposArista(), 10000);
    EXPECT_EQ(Mensajes(),
              (std::vector<std::string>{MensajeRango(0, 10000), MensajeRango(0, 10000)}));
}

}  // namespace
