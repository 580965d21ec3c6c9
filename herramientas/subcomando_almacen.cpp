// vebrin-cli almacen: crear, guardar, listar, extraer.
#include "herramientas/subcomando_almacen.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <climits>

#include "grafo/grafo.h"
#include "herramientas/entrada.h"
#include "herramientas/subcomandos.h"
#include "plataforma/archive.h"
#include "union/almacen.h"
#include "union/cabecera.h"
#include "union/composicion.h"
#include "union/dialogo_almacena.h"
#include "union/lectura_grafo.h"
#include "union/textos.h"

namespace {

// Succeeds only if the whole text is one integer between minimo and INT_MAX; on failure valor
// keeps its old value. from_chars takes no leading blank or plus sign. Reading into a long long
// lets 2147483648 be parsed and then refused by the range test, while "12x" fails because fin
// stops before the end.
bool Entero(const std::string& texto, long long minimo, int& valor) {
    long long v = 0;
    auto [fin, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), v);
    if (ec != std::errc() || fin != texto.data() + texto.size() || texto.empty() || v < minimo ||
        v > INT_MAX)
        return false;
    valor = static_cast<int>(v);
    return true;
}

std::string Par(int tipo, int funcion) {
    return "tipo " + std::to_string(tipo) + ", función " + std::to_string(funcion);
}

int Crear(const OpcionesAlmacen& op) {
    const std::string error = CLecturaGrafo::Crea(op.bd);
    if (!error.empty()) {
        Error("no se puede crear la base de datos «" + op.bd + "»: " + error + ".");
        return kEntradaIncorrecta;
    }
    return kExito;
}

// Checks the numbers and the description before loading the document, so a usage error returns
// kUsoIncorrecto without touching a file.
int Guardar(const OpcionesAlmacen& op) {
    int tipo = 0, funcion = 0, tamano = 0;
    // numeros and nombres run in parallel: entry k of one must match entry k of the other, or the
    // error names the wrong option.
    const std::pair<const std::string*, int*> numeros[] = {
        {&op.tipo, &tipo}, {&op.funcion, &funcion}, {&op.tamano, &tamano}};
    const char* nombres[] = {"--tipo", "--funcion", "--tamano"};
    for (int k = 0; k < 3; ++k) {
        if (!Entero(*numeros[k].first, 0, *numeros[k].second)) {
            Error(std::string("uso incorrecto: ") + nombres[k] +
                  " espera un número entero de 0 a 2147483647.");
            return kUsoIncorrecto;
        }
    }
    if (DialogoAlmacena::Caracteres(op.descripcion) >
        static_cast<std::size_t>(DialogoAlmacena::kMaxDescripcion)) {
        Error("uso incorrecto: --descripcion: " + DialogoAlmacena::MensajeDescripcion());
        return kUsoIncorrecto;
    }
    auto doc = CargaDocumento(op.documento);
    if (!doc) return kEntradaIncorrecta;
    // Created after the document is loaded, so it collects just the messages raised while saving.
    MensajesUnion mensajes;
    if (GuardaGrafo(doc->grafo.get(), op.bd, "", tipo, funcion, tamano, op.divisible,
                    op.descripcion) != 1) {
        ErrorUnion(mensajes);
        return kEntradaIncorrecta;
    }
    mensajes.Avisos();
    return kExito;
}

// Opens for reading and reports a failure itself, so callers just return. Ultimo separates a
// database that did not open from other access failures.
bool Abre(CLecturaGrafo& bd) {
    if (bd.Abre(CLecturaGrafo::Modo::Lectura)) return true;
    const textos::Id id = bd.Ultimo() == CLecturaGrafo::Fallo::Apertura ? textos::kNoAbreBaseDatos
                                                                        : textos::kNoAccedeBD;
    Error(textos::Texto(id) + bd.Ruta() + "\nMotivo: " + bd.Motivo() + ".");
    return false;
}

int Listar(const OpcionesAlmacen& op) {
    CLecturaGrafo bd(op.bd);
    if (!Abre(bd)) return kEntradaIncorrecta;
    std::vector<CLecturaGrafo::Leida> filas;
    if (!bd.Filas(filas)) {
        Error(textos::Texto(textos::kNoAccedeBD) + op.bd + "\nMotivo: " + bd.Motivo() + ".");
        return kEntradaIncorrecta;
    }
    int resultado = kExito;
    MensajesUnion mensajes;
    fmt::print("# Tipo, función, divisible, tamaño, tareas, aristas, descripción\n");
    for (const auto& l : filas) {
        // A row with a motivo is reported and skipped, yet the listing goes on; the exit code
        // remembers the failure.
        if (!l.motivo.empty()) {
            Error("la fila " + std::to_string(l.fila.rowid) + " no se puede usar: " + l.motivo +
                  ".");
            resultado = kEntradaIncorrecta;
            continue;
        }
        const FilaGrafo& f = l.fila;
        GrafoGuardado g = LeeGrafoGuardado(f.grafo);
        // Takes the place of the node and edge counts, so a row whose graph cannot be read still
        // prints the same number of columns.
        std::string cuentas = "- -";
        if (g.grafo) {
            cuentas = fmt::format("{} {}", g.grafo->Nodos(), g.grafo->Aristas());
        } else {
            Error("el grafo del OPI " + Par(f.tipoOPI, f.funcion) + " no se puede usar:\n" +
                  g.motivo);
            resultado = kEntradaIncorrecta;
        }
        fmt::print("{} {} {} {} {} \"{}\"\n", f.tipoOPI, f.funcion, f.divisible ? "sí" : "no",
                   f.tamano, cuentas, f.descripcion);
    }
    mensajes.Avisos();
    return resultado;
}

int Extraer(const OpcionesAlmacen& op) {
    int tipo = 0, funcion = 0;
    // Negative values are accepted here, unlike in Guardar, so the lookup covers the full range of
    // int.
    if (!Entero(op.tipo, INT_MIN, tipo) || !Entero(op.funcion, INT_MIN, funcion)) {
        Error("uso incorrecto: TIPO y FUNCION son números enteros de 32 bits.");
        return kUsoIncorrecto;
    }
    CLecturaGrafo bd(op.bd);
    if (!Abre(bd)) return kEntradaIncorrecta;
    auto fila = bd.Busca(tipo, funcion);
    if (!fila) {
        // A missing fila has two meanings: with Ninguno no row matched, otherwise the row could
        // not be used and Motivo says why.
        if (bd.Ultimo() == CLecturaGrafo::Fallo::Ninguno)
            Error(textos::Texto(textos::kNoEncuentraOPI) + Par(tipo, funcion));
        else
            Error("la fila del OPI " + Par(tipo, funcion) + " no se puede usar: " + bd.Motivo() +
                  ".");
        return kEntradaIncorrecta;
    }
    MensajesUnion mensajes;
    GrafoGuardado g = LeeGrafoGuardado(fila->grafo);
    // Written before the check on the graph, so the notes come out ahead of the error.
    mensajes.Avisos();
    if (!g.grafo) {
        Error("el grafo del OPI " + Par(tipo, funcion) + " no se puede usar:\n" + g.motivo);
        return kEntradaIncorrecta;
    }
    // WriteFileAtomically reports failure by throwing ArchiveError, turned here into a message and
    // an exit code. Other destinations, or a graph without g.titulo, are written anew from the
    // parsed graph with a default header.
    try {
        // A text destination gets the stored text itself, byte for byte.
        if (EsTexto(op.destino) && g.titulo)
            plat::WriteFileAtomically(op.destino, g.documento);
        else
            EscribeDocumento(op.destino, CabeceraGrafo{}, *g.grafo);
    } catch (const plat::ArchiveError& e) {
        Error(e.what());
        return kEntradaIncorrecta;
    }
    return kExito;
}

}  // namespace

// The current Ui is saved before this object replaces it. Nested objects must end in reverse order
// of creation, or a destructor would put back a Ui that is already gone.
MensajesUnion::MensajesUnion() : anterior_(&plat::CurrentUi()) {
    plat::InstallUi(this);
}

MensajesUnion::~MensajesUnion() {
    plat::InstallUi(anterior_);
}

// A box with just an Ok button is acknowledged; other boxes are answered Cancel, since nobody is
// asked to choose.
plat::Answer MensajesUnion::MessageBox(const std::string& text, const std::string&,
                                       plat::Buttons buttons, plat::Icon) {
    textos_.push_back(text);
    return buttons == plat::Buttons::Ok ? plat::Answer::Ok : plat::Answer::Cancel;
}

plat::Answer MensajesUnion::RunDialog(plat::DialogModel&) {
    return plat::Answer::Cancel;
}

// Clearing the list keeps a second call from repeating notes. Texts still held when the object
// dies are not written.
void MensajesUnion::Avisos(const std::string& error) {
    for (const auto& t : textos_)
        if (t != error) Error("aviso: " + t);
    textos_.clear();
}

// The error may also have been collected as a message box; passing it to Avisos drops that copy,
// so it is printed once, after the notes.
void ErrorUnion(MensajesUnion& mensajes) {
    std::string texto;
    ObtenerError(texto);
    mensajes.Avisos(texto);
    if (!texto.empty()) Error(texto);
}

// CLI11 keeps references to the fields of op and fills them during parsing, so op must still be
// alive then. The orders share bd, and guardar and extraer share tipo and funcion. Almacen later
// tests the pointers stored here.
CLI::App* DefineAlmacen(CLI::App& app, OpcionesAlmacen& op) {
    auto* almacen = app.add_subcommand(
        "almacen", "Base de datos de subgrafos: crear, guardar, listar, extraer.");
    op.crear =
        almacen->add_subcommand("crear", "Crea una base de datos vacía con la tabla Vebrin.");
    op.crear->add_option("BD", op.bd, "Fichero de la base de datos (no debe existir)")->required();

    op.guardar = almacen->add_subcommand(
        "guardar", "Guarda un documento como el subgrafo de un tipo y una función.");
    op.guardar->add_option("BD", op.bd, "Base de datos")->required();
    op.guardar->add_option("DOCUMENTO", op.documento, "Documento (.vbn o .txt)")->required();
    op.guardar->add_option("--tipo", op.tipo, "Tipo del operador")->type_name("T")->required();
    op.guardar->add_option("--funcion", op.funcion, "Función del operador")
        ->type_name("F")
        ->required();
    op.guardar->add_option("--tamano", op.tamano, "Tamaño máximo que trata una copia (0)")
        ->type_name("S");
    op.guardar->add_flag("--divisible", op.divisible, "El grafo se puede dividir en partes");
    op.guardar->add_option("--descripcion", op.descripcion, "Descripción (hasta 50 caracteres)");

    op.listar = almacen->add_subcommand("listar", "Muestra una línea por cada fila de la tabla.");
    op.listar->add_option("BD", op.bd, "Base de datos")->required();

    op.extraer = almacen->add_subcommand(
        "extraer", "Escribe el documento guardado de un tipo y una función (.txt: texto).");
    op.extraer->add_option("BD", op.bd, "Base de datos")->required();
    op.extraer->add_option("TIPO", op.tipo, "Tipo del operador")->required();
    op.extraer->add_option("FUNCION", op.funcion, "Función del operador")->required();
    op.extraer->add_option("DESTINO", op.destino, "Documento de salida")->required();
    return almacen;
}

// An App converts to true when it was parsed on the command line. DefineAlmacen must have run
// first, since the pointers start null.
int Almacen(const OpcionesAlmacen& op) {
    if (*op.crear) return Crear(op);
    if (*op.guardar) return Guardar(op);
    if (*op.listar) return Listar(op);
    if (*op.extraer) return Extraer(op);
    Error("uso incorrecto: falta la orden de almacen: crear, guardar, listar o extraer.");
    return kUsoIncorrecto;
}
