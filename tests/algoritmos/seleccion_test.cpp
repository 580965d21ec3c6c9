// Algorithm selection and processor assignment, through a scripted Ui.
#include "algoritmos/catalogo/seleccion.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "algoritmos/catalogo/dialogos_planificacion.h"
#include "algoritmos/catalogo/fabrica.h"
#include "algoritmos/planificadores/espacio_temporal_limite.h"
#include "base_comun.h"
#include "plataforma/ui.h"

namespace {

using Lineas = std::vector<std::string>;
using prueba::Tarea;

// An algorithm that says when it is released.
class Vigilado : public CAlgoritmo {
  public:
    // The base gets no graph here; a test that needs one sets it afterwards. The flag behind
    // `borrado` must outlive the object, because the destructor writes to it.
    Vigilado(const std::string& n, bool* borrado) : borrado_(borrado) { nombre = n; }
    ~Vigilado() override { *borrado_ = true; }

  private:
    bool* borrado_;
};

// Fixture that plays the user: handlers registered on the scripted Ui fill in each dialog, and the
// fields keep what the dialogs held when they opened. A dialog without a handler counts as
// cancelled, which some tests rely on.
class Seleccion : public ::testing::Test {
  protected:
    // One task of each kind, with its tmin and tmax, so that every processor type has exactly one
    // task.
    Seleccion() : g(prueba::Grafo({{"CPU", 1, 2}, {"TAPI", 2, 3}, {"CPU/TAPI", 1, 1}})) {}

    // Dialog 129 answers with `tipo`; the option dialogs with `opcion`; dialog
    // 130 with (cpus, tapis) when given, recording what it opened with.
    void Responde(int tipo, int opcion = 0, int cpus = 0, int tapis = 0) {
        // The handlers run later, inside Selecciona, so the answers are captured by value. What
        // the dialog proposes is saved before it is overwritten.
        ui.OnDialog("DialogoSeleccion", [this, tipo](plat::DialogModel& d) {
            auto& s = dynamic_cast<DialogoSeleccion&>(d);
            inicial = s.tipo;
            s.tipo = tipo;
            return plat::Answer::Ok;
        });
        // One handler serves both option dialogs, since each arrives as a DialogoTiempo. A model
        // of another class would make the reference cast throw and fail the test.
        auto op = [opcion](plat::DialogModel& d) {
            dynamic_cast<DialogoTiempo&>(d).eleccion = opcion;
            return plat::Answer::Ok;
        };
        ui.OnDialog("DialogoTiempo", op);
        ui.OnDialog("DialogoIntervalo", op);
        ui.OnDialog("DialogoProcesadores", [this, cpus, tapis](plat::DialogModel& d) {
            auto& p = dynamic_cast<DialogoProcesadores&>(d);
            abierto = {p.cpus, p.tapis};
            // Zero means no answer for that count, so the dialog keeps the value it opened with.
            if (cpus > 0) p.cpus = cpus;
            if (tapis > 0) p.tapis = tapis;
            return plat::Answer::Ok;
        });
    }
    Lineas Mensajes() const {
        Lineas m;
        for (const auto& s : ui.messages) m.push_back(s.text);
        return m;
    }

    std::unique_ptr<TGrafo> g;
    plat::ScriptedUi ui;
    // Declared after `ui`, so it is built once `ui` exists and destroyed before it.
    plat::ScopedUi instalada{ui};
    // Stays -1 if the selection dialog never opens, which no expected type can be mistaken for.
    int inicial = -1;
    std::pair<int, int> abierto{-1, -1};
};

// Every type through its dialogs, without a previous algorithm and with one.
struct CasoTipo {
    int tipo;
    Lineas dialogos;  // after dialog 129
    Lineas mensajes;  // without a previous algorithm
};

class SeleccionTipo : public Seleccion, public ::testing::WithParamInterface<CasoTipo> {};

// The types built over the graph (the spatial ones need a previous one).
const std::set<int> kConstruidos = {kCaminoCritico,
                                    kPREC1,
                                    kPREC1Multiprocesador,
                                    kEspacioTemporal,
                                    kEspacioTemporalConLimite,
                                    kEspacioTemporalDinamico,
                                    kEspTempInterrupciones,
                                    kEspTempComunicaciones,
                                    kEspTempFuncionCoste};

// Runs each type twice, first without a previous algorithm and then with one. The same dialogs
// must open both times; the messages and the result may differ.
TEST_P(SeleccionTipo, DialogosYResultado) {
    const CasoTipo& c = GetParam();
    Responde(c.tipo);
    auto r = Selecciona(nullptr, g.get());
    EXPECT_EQ(inicial, 0);
    Lineas esperados{"DialogoSeleccion"};
    esperados.insert(esperados.end(), c.dialogos.begin(), c.dialogos.end());
    EXPECT_EQ(ui.dialogs, esperados);
    EXPECT_EQ(Mensajes(), c.mensajes);
    if (kConstruidos.count(c.tipo)) {
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(TipoDeNombre(r->Nombre()), c.tipo);
        EXPECT_EQ(r->Grafo(), g.get());
        // Selecting only builds the algorithm: no time and no distribution table exist until later
        // steps supply them.
        EXPECT_EQ(r->Tiempo(), -1);
        EXPECT_EQ(r->Tabla(), nullptr);
    } else if (r) {
        EXPECT_EQ(TipoDeNombre(r->Nombre()), c.tipo);
    }

    // With a previous algorithm, which is always released.
    ui.dialogs.clear();
    ui.messages.clear();
    bool borrado = false;
    auto previo = std::make_unique<Vigilado>("Cordalio (tmin)", &borrado);
    previo->Grafo(g.get());
    r = Selecciona(std::move(previo), g.get());
    // Holds for the invalid types as well: once the dialog is accepted, the previous algorithm
    // goes even though nothing replaces it.
    EXPECT_TRUE(borrado);
    Lineas conPrevio{"DialogoSeleccion"};
    conPrevio.insert(conPrevio.end(), c.dialogos.begin(), c.dialogos.end());
    EXPECT_EQ(ui.dialogs, conPrevio);
    const bool valido = c.tipo >= 0 && c.tipo <= kEspTempFuncionCoste;
    // Types 3 to 5 complained in the first run; here the previous algorithm satisfies them, so
    // only the types out of range may leave a message.
    EXPECT_EQ(ui.messages.empty(), valido);
    // Every valid type is built, the spatial ones from the previous one.
    ASSERT_EQ(r != nullptr, valido);
    if (r) {
        EXPECT_EQ(TipoDeNombre(r->Nombre()), c.tipo);
    }
}

const char* kPrevia = "Se requiere una planificación temporal previa";

// Types 12 and -1 sit just outside the valid range, 0 to 11. Type 5 expects both its dialog and
// the message about the missing schedule, so the dialog opens even when nothing can be built.
INSTANTIATE_TEST_SUITE_P(
    Seleccion, SeleccionTipo,
    ::testing::Values(CasoTipo{0, {"DialogoTiempo"}, {}}, CasoTipo{1, {}, {}}, CasoTipo{2, {}, {}},
                      CasoTipo{3, {}, {kPrevia}}, CasoTipo{4, {}, {kPrevia}},
                      CasoTipo{5, {"DialogoProcesadores"}, {kPrevia}},
                      CasoTipo{6, {"DialogoTiempo"}, {}},
                      CasoTipo{7, {"DialogoTiempo", "DialogoProcesadores"}, {}},
                      CasoTipo{8, {"DialogoIntervalo", "DialogoProcesadores"}, {}},
                      CasoTipo{9, {"DialogoTiempo", "DialogoProcesadores"}, {}},
                      CasoTipo{10, {"DialogoTiempo", "DialogoProcesadores"}, {}},
                      CasoTipo{11, {"DialogoTiempo", "DialogoProcesadores"}, {}},
                      CasoTipo{12, {}, {"Error al crear el nuevo algoritmo."}},
                      CasoTipo{-1, {}, {"Error al crear el nuevo algoritmo."}}));

TEST_F(Seleccion, SinPrevioCaminoCriticoConUnProcesadorDeCadaTipo) {
    Responde(kCaminoCritico);
    auto r = Selecciona(nullptr, g.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Nombre(), "Cordalio (tmax)");
    // A negative argument reads the count without changing it.
    EXPECT_EQ(r->CPU(-1), 1);
    EXPECT_EQ(r->TAPI(-1), 1);
}

TEST_F(Seleccion, TiemposMinimos) {
    // Option 1 is the second entry of the times dialog, the minimum times, which shows up as tmin
    // in the name.
    Responde(kEspacioTemporal, 1);
    auto r = Selecciona(nullptr, g.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Nombre(), "Cordalio Espacio-Temporal (tmin)");
}

// The previous algorithm's name decides which type the dialog opens on, and its counts, 3 and 2,
// pass to the new algorithm even though that is of another type.
TEST_F(Seleccion, ElPrevioDaSuTipoYSusProcesadores) {
    bool borrado = false;
    auto previo = std::make_unique<Vigilado>("Esp-Temp Interrupciones (tmin)", &borrado);
    previo->CPU(3);
    previo->TAPI(2);
    Responde(kCaminoCritico);
    auto r = Selecciona(std::move(previo), g.get());
    EXPECT_EQ(inicial, kEspTempInterrupciones);
    EXPECT_TRUE(borrado);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->CPU(-1), 3);
    EXPECT_EQ(r->TAPI(-1), 2);
}

TEST_F(Seleccion, ElDialogoDeProcesadoresFijaLosLimites) {
    auto previo = std::make_unique<CAlgoritmo>(g.get());
    previo->nombre = "Cordalio (tmax)";
    previo->CPU(3);
    previo->TAPI(2);
    Responde(kEspacioTemporalConLimite, 0, 4, 5);
    auto r = Selecciona(std::move(previo), g.get());
    // The processor dialog opens with the counts of the previous algorithm; the 4 and 5 typed over
    // them become the limits checked below.
    EXPECT_EQ(abierto, (std::pair{3, 2}));
    auto* limite = dynamic_cast<CAlgoritmoEspacioTemporalLimite*>(r.get());
    ASSERT_NE(limite, nullptr);
    EXPECT_EQ(limite->limiteCPU, 4);
    EXPECT_EQ(limite->limiteTAPI, 5);
}

TEST_F(Seleccion, CancelarDevuelveElMismoPrevio) {
    bool borrado = false;
    auto previo = std::make_unique<Vigilado>("Cordalio (tmax)", &borrado);
    // Taken before the move, which empties `previo`; the pointer is the only way left to tell that
    // the same object came back.
    CAlgoritmo* antes = previo.get();
    auto r = Selecciona(std::move(previo), g.get());  // no handler: cancelled
    EXPECT_EQ(r.get(), antes);
    EXPECT_FALSE(borrado);
    EXPECT_EQ(ui.dialogs, Lineas{"DialogoSeleccion"});
    // Cancelling hands back whatever was passed in, so null gives null.
    EXPECT_EQ(Selecciona(nullptr, g.get()), nullptr);
}

// An unknown name is reported but does not stop the selection: the dialog still opens, on type 0.
// The second call accepts a type and so releases the object that the first one returned.
TEST_F(Seleccion, NombreDesconocido) {
    bool borrado = false;
    auto previo = std::make_unique<Vigilado>("Otro", &borrado);
    auto r = Selecciona(std::move(previo), g.get());
    EXPECT_EQ(Mensajes(), Lineas{"El algoritmo es incorrecto."});
    ASSERT_NE(r, nullptr);  // cancelled: the same one back
    Responde(kCaminoCritico);
    Selecciona(std::move(r), g.get());
    EXPECT_EQ(inicial, 0);
    EXPECT_TRUE(borrado);
}

TEST_F(Seleccion, EscapeEnLosDialogosDeOpcionesConservaSusValores) {
    ui.OnDialog("DialogoSeleccion", [](plat::DialogModel& d) {
        dynamic_cast<DialogoSeleccion&>(d).tipo = kEspacioTemporalConLimite;
        return plat::Answer::Ok;
    });
    ui.OnDialog("DialogoProcesadores", [](plat::DialogModel& d) {
        // The value is written into the model before Cancel is returned, and the limit of 7 below
        // shows that it is used all the same. Only cancelling the type dialog abandons the
        // selection.
        dynamic_cast<DialogoProcesadores&>(d).cpus = 7;  // typed, then Escape
        return plat::Answer::Cancel;
    });
    auto r = Selecciona(nullptr, g.get());  // dialog 131 cancelled: maximum times
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Nombre(), "Cordalio Espacio-Temporal (límite, tmax)");
    EXPECT_EQ(dynamic_cast<CAlgoritmoEspacioTemporalLimite&>(*r).limiteCPU, 7);
}

TEST_F(Seleccion, TextosDeLosDialogos) {
    EXPECT_EQ(DialogoSeleccion::Algoritmos().size(), 12u);
    EXPECT_EQ(DialogoSeleccion::Algoritmos()[8],
              "Espacio-temporal dinámico con límite de procesadores");
    EXPECT_EQ(DialogoSeleccion::Grupos()[3].titulo,
              std::string(" Espacio/Temporales (Con Coste) "));
    // The parentheses keep the commas inside the braces from being read as separators of macro
    // arguments.
    EXPECT_EQ(DialogoTiempo(DialogoTiempo::kTiempos).Opciones(),
              (Lineas{"Utilizar valorer máximos", "Utilizar valorer mínimos"}));
    EXPECT_EQ(DialogoTiempo(DialogoTiempo::kIntervalo).Opciones(),
              (Lineas{"Utilizar intervalo [MIN, MAX]", "Utilizar MAX +/- DIF"}));
}

// Processor assignment.

class Asignacion : public Seleccion {
  protected:
    // Gives the three tasks a table that fits their kinds: numbers start at 1 and -1 marks a kind
    // the task does not use. Task "b" alone gets the extra data, so its fields can be told from
    // the defaults.
    Asignacion() {
        g->Datos(0).nombre = "a";
        g->Datos(1).nombre = "b";
        g->Datos(2).nombre = "c";
        g->Datos(1).interrumpible = 1;
        g->Datos(1).lectura = 2.5f;
        g->Datos(1).tinterrupcion = 4;
        g->Datos(1).descripcion = "lee";
        g->Datos(1).funcion(0, 3) = 1;
        tabla = TMatrizInt(3, 2);
        tabla(0, 0) = 1;
        tabla(0, 1) = -1;
        tabla(1, 0) = -1;
        tabla(1, 1) = 2;
        tabla(2, 0) = 1;
        tabla(2, 1) = 1;
    }
    TMatrizInt tabla;
};

// The dialog starts on type 0 and its first task. Lists count from 0 while the table counts from
// 1, so CPU 1 in the table is entry 0, and -1 means no entry is chosen.
TEST_F(Asignacion, AlAbrir) {
    DialogoAsignacion d(2, 3, tabla, g.get());
    EXPECT_EQ(d.listaCPU, (Lineas{"1", "2"}));
    EXPECT_EQ(d.listaTAPI, (Lineas{"1", "2", "3"}));
    EXPECT_EQ(d.tipo, 0);
    EXPECT_EQ(d.tareas, Lineas{"a"});
    EXPECT_EQ(d.tarea, 0);
    EXPECT_TRUE(d.cpuHabilitado);
    EXPECT_FALSE(d.tapiHabilitado);
    EXPECT_EQ(d.numero, "1");
    EXPECT_EQ(d.funcion, "NO");
    EXPECT_EQ(d.interrumpible, "Ininterrumpible");
    EXPECT_EQ(d.cpu, 0);
    EXPECT_EQ(d.tapi, -1);
}

struct CasoTipoAsignacion {
    int tipo;
    bool cpu, tapi;
    Lineas tareas;
};

class AsignacionTipo : public Asignacion,
                       public ::testing::WithParamInterface<CasoTipoAsignacion> {};

TEST_P(AsignacionTipo, CambioDeTipo) {
    DialogoAsignacion d(2, 3, tabla, g.get());
    d.OnSelchangeTipo(GetParam().tipo);
    EXPECT_EQ(d.cpuHabilitado, GetParam().cpu);
    EXPECT_EQ(d.tapiHabilitado, GetParam().tapi);
    EXPECT_EQ(d.tareas, GetParam().tareas);
}

// The types of this dialog are CPU, CPU/TAPI and TAPI in that order, which is not the order of the
// tasks in the graph: type 1 lists "c" and type 2 lists "b".
INSTANTIATE_TEST_SUITE_P(Asignacion, AsignacionTipo,
                         ::testing::Values(CasoTipoAsignacion{0, true, false, {"a"}},
                                           CasoTipoAsignacion{1, true, true, {"c"}},
                                           CasoTipoAsignacion{2, false, true, {"b"}}));

TEST_F(Asignacion, DatosDeLaTarea) {
    DialogoAsignacion d(2, 3, tabla, g.get());
    d.OnSelchangeTipo(2);
    // The number shown is the task's place in the graph plus one, not its place in the filtered
    // list, where "b" comes first.
    EXPECT_EQ(d.numero, "2");
    EXPECT_EQ(d.tmin, "2");
    EXPECT_EQ(d.tmax, "3");
    EXPECT_EQ(d.interrumpible, "Interrumpible");
    EXPECT_EQ(d.lectura, "2.5");
    EXPECT_EQ(d.interrupcion, "4");
    EXPECT_EQ(d.funcion, "SI");
    EXPECT_EQ(d.descripcion, "lee");
    EXPECT_EQ(d.cpu, -1);
    EXPECT_EQ(d.tapi, 1);
}

TEST_F(Asignacion, LosCambiosSobrevivenAlCambioDeTarea) {
    DialogoAsignacion d(2, 3, tabla, g.get());
    d.OnSelchangeCPU(1);
    d.OnSelchangeTipo(2);
    d.OnSelchangeTAPI(2);
    d.OnSelchangeTipo(0);
    // Entry 1 is stored as CPU 2 in the dialog's own copy. Coming back to the task shows the new
    // choice, so the dialog reads that copy and not the table it was opened with.
    EXPECT_EQ(d.cpu, 1);
    EXPECT_EQ(d.copia(0, 0), 2);
    EXPECT_EQ(d.copia(1, 1), 3);
}

TEST_F(Asignacion, TipoSinTareas) {
    auto solo = prueba::Grafo({{"CPU/TAPI", 1, 1}});
    TMatrizInt t(1, 2);
    DialogoAsignacion d(2, 2, t, solo.get());
    d.OnSelchangeTipo(0);
    EXPECT_TRUE(d.tareas.empty());
    EXPECT_EQ(d.tarea, -1);
    EXPECT_EQ(d.numero, "");
    // With no task chosen, `tarea` is -1 and there is no row to write to, so the change has to be
    // ignored.
    d.OnSelchangeCPU(1);  // no task: no row is added
    EXPECT_EQ(d.copia.DimX(), 1);
    EXPECT_EQ(d.copia(0, 0), 0);
}

struct CasoBoton {
    plat::Answer respuesta;
    int resultado;
    int valor;  // row 0, column 0 afterwards
};

class AsignacionBoton : public Asignacion, public ::testing::WithParamInterface<CasoBoton> {};

// The handler changes the CPU before answering in both cases, so only the answer decides whether
// the caller's table changes: Ok returns 1 and turns CPU 1 into 2, Cancel returns 2 and leaves 1.
TEST_P(AsignacionBoton, AceptarYCancelar) {
    ui.OnDialog("DialogoAsignacion", [](plat::DialogModel& d) {
        dynamic_cast<DialogoAsignacion&>(d).OnSelchangeCPU(1);  // the second entry
        return GetParam().respuesta;
    });
    EXPECT_EQ(AsignaProcesadores(2, 3, &tabla, g.get()), GetParam().resultado);
    EXPECT_EQ(tabla(0, 0), GetParam().valor);
    // The row of a task that was not edited must come through either answer unchanged.
    EXPECT_EQ(tabla(1, 1), 2);
}

INSTANTIATE_TEST_SUITE_P(Asignacion, AsignacionBoton,
                         ::testing::Values(CasoBoton{plat::Answer::Ok, 1, 2},
                                           CasoBoton{plat::Answer::Cancel, 2, 1}));

}  // namespace
