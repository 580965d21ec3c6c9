/*
 * Reads and extends the subgraph table of an SQLite file, and creates such files. Abre opens the
 * connection and prepares the one lookup statement that Busca then reuses, while Filas and Anade
 * prepare their own statements on the same connection. Both ways of reading go through LeeFila,
 * which checks the stored types, because SQLite lets a column hold values of another type. Abre,
 * Busca, Anade and Filas clear the stored failure on entry and leave a new one through Falla or
 * FallaSqlite, so the reason must be read before the next of these calls. Crea is static and
 * returns its error text directly.
 */
#include "union/lectura_grafo.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "plataforma/texto.h"

// The table has no unique constraint on the pair (TipoOPI, Funcion), so only the check inside
// Anade keeps pairs from repeating. The rowid that the queries select is SQLite's implicit one.
const char* CLecturaGrafo::kCreaTabla =
    "CREATE TABLE Vebrin (TipoOPI INTEGER, Funcion INTEGER, Divisible BOOLEAN, Tamano INTEGER, "
    "Grafo TEXT, [Descripción] TEXT)";

namespace {

// Names in brackets are always column names; a name in double quotes that
// names no column would be taken as a text.

constexpr const char* kColumnas =
    "SELECT rowid, TipoOPI, Funcion, Divisible, Tamano, Grafo, [Descripción] FROM Vebrin";

// Runs one statement that returns no rows.
int Ejecuta(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Turns a result code into the reason shown to the user. The low byte is the primary code and the
// higher bits are the detail: 266 (a read error) & 0xFF = 10, SQLITE_IOERR. The default text
// prints the whole code, so the detail is kept.
std::string Explica(int codigo) {
    switch (codigo & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "la base de datos sigue bloqueada por otro proceso";
        case SQLITE_NOTADB:
            return "el fichero no es una base de datos SQLite";
        case SQLITE_CORRUPT:
            return "la base de datos está dañada";
        case SQLITE_CANTOPEN:
            return "no se puede abrir el fichero";
        case SQLITE_READONLY:
            return "la base de datos es de solo lectura";
        case SQLITE_FULL:
            return "el disco está lleno";
        case SQLITE_IOERR:
            return "error de entrada o salida";
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "permiso denegado";
        case SQLITE_NOMEM:
            return "no hay memoria suficiente";
        case SQLITE_TOOBIG:
            return "un valor es demasiado grande";
        default:
            return "error de SQLite " + plat::FormatInt(codigo);
    }
}

// A 32-bit integer column, or the reason it is not one.
bool Entero(sqlite3_stmt* st, int col, const char* nombre, std::int64_t rowid, int& valor,
            std::string& motivo) {
    // The type has to be tested before the value is fetched, because SQLite would silently convert
    // a text or a NULL into a number, often 0.
    if (sqlite3_column_type(st, col) != SQLITE_INTEGER) {
        motivo = std::string("la columna ") + nombre + " de la fila " + plat::FormatInt(rowid) +
                 " no es un número entero";
        return false;
    }
    // Fetched as 64 bits so that the range can be tested: 2147483648 is refused here, whereas the
    // 32-bit getter would cut it down to a wrong value.
    const sqlite3_int64 v = sqlite3_column_int64(st, col);
    if (v < INT32_MIN || v > INT32_MAX) {
        motivo = std::string("la columna ") + nombre + " de la fila " + plat::FormatInt(rowid) +
                 " vale " + plat::FormatInt(v) + ", fuera del rango de 32 bits";
        return false;
    }
    valor = static_cast<int>(v);
    return true;
}

// A text column; NULL reads as empty.
std::string Texto(sqlite3_stmt* st, int col) {
    // The text is asked for before its length, so that the byte count belongs to the UTF-8 form.
    // Building the string from both keeps embedded zero bytes and copies the data, which SQLite
    // drops on the next step or reset.
    const auto* p = sqlite3_column_text(st, col);
    const int n = sqlite3_column_bytes(st, col);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n))
             : std::string();
}

// Finalises a statement when leaving a scope.
struct Sentencia {
    // Stays null when the prepare fails; finalising a null statement does nothing.
    sqlite3_stmt* st = nullptr;
    ~Sentencia() { sqlite3_finalize(st); }
};

}  // namespace

CLecturaGrafo::CLecturaGrafo(std::string ruta) : ruta_(std::move(ruta)) {}

CLecturaGrafo::~CLecturaGrafo() {
    Cierra();
}

// The statement goes first: sqlite3_close refuses to close a connection that still has unfinalised
// statements. Both calls accept null, so closing twice or before opening is harmless. The stored
// failure is left untouched, which lets Abre close first and report afterwards.
void CLecturaGrafo::Cierra() {
    sqlite3_finalize(busca_);
    busca_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

// Returns false so that a bool method can record the failure and leave in one statement.
bool CLecturaGrafo::Falla(Fallo f, const std::string& motivo) {
    fallo_ = f;
    motivo_ = motivo;
    return false;
}

// The caller's category f holds only if the code does not point to a problem of access. For
// example, the prepare in Abre passes Tabla: a busy database (5) ends as Acceso, while a file that
// is no database (26) stays Tabla.
bool CLecturaGrafo::FallaSqlite(Fallo f, int codigo) {
    const int base = codigo & 0xFF;
    if (base == SQLITE_BUSY || base == SQLITE_LOCKED || base == SQLITE_IOERR ||
        base == SQLITE_FULL || base == SQLITE_NOMEM || base == SQLITE_READONLY)
        f = Fallo::Acceso;
    return Falla(f, Explica(codigo));
}

// Reopening is allowed, since any earlier connection is closed first. On failure both handles are
// null again, so Abierta() is true only after a full success.
bool CLecturaGrafo::Abre(Modo modo) {
    Cierra();
    fallo_ = Fallo::Ninguno;
    motivo_.clear();
    // SQLite opens a folder or a missing file without complaint until it reads.
    struct stat st;
    if (stat(ruta_.c_str(), &st) != 0) return Falla(Fallo::Apertura, "el fichero no existe");
    if (!S_ISREG(st.st_mode)) return Falla(Fallo::Apertura, "no es un fichero");
    // Without the CREATE flag, a file that vanishes after the stat above gives an error instead of
    // a new empty database. NOMUTEX leaves out SQLite's own locking, so one object must not be
    // used by two threads at once.
    const int flags = (modo == Modo::Lectura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(ruta_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The detailed code lives in the connection, so it is read before Cierra frees it. SQLite
        // usually hands back a handle even when opening fails, and that handle must be closed too.
        const int extendido = db_ ? sqlite3_extended_errcode(db_) : rc;
        Cierra();
        return FallaSqlite(Fallo::Apertura, extendido);
    }
    // From here on the result codes carry their detail in the upper bits, which is why later
    // comparisons with primary codes mask with 0xFF.
    sqlite3_extended_result_codes(db_, 1);
    // Set before the prepare below, which already reads the schema and can meet another process's
    // lock.
    sqlite3_busy_timeout(db_, kEspera);
    const std::string sql =
        std::string(kColumnas) + " WHERE TipoOPI = ?1 AND Funcion = ?2 ORDER BY rowid LIMIT 1";
    // This is also the check of the table: preparing reads the file and resolves the table and
    // column names, so a missing one shows up here as the generic SQLITE_ERROR.
    rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &busca_, nullptr);
    if (rc != SQLITE_OK) {
        const int base = rc & 0xFF;
        Cierra();
        if (base == SQLITE_ERROR)
            return Falla(Fallo::Tabla, "no tiene la tabla Vebrin con sus seis columnas");
        return FallaSqlite(Fallo::Tabla, rc);
    }
    return true;
}

// Converts the current row, whose columns must come in the order of kColumnas. It stops at the
// first bad value with `motivo` set, and the fields read before it stay filled in. The rowid is
// stored first so that the message and Filas can name the row.
bool CLecturaGrafo::LeeFila(sqlite3_stmt* st, FilaGrafo& fila, std::string& motivo) const {
    fila.rowid = sqlite3_column_int64(st, 0);
    int divisible = 0;
    if (!Entero(st, 1, "TipoOPI", fila.rowid, fila.tipoOPI, motivo) ||
        !Entero(st, 2, "Funcion", fila.rowid, fila.funcion, motivo))
        return false;
    // A boolean column of another program may hold any integer: non-zero is true.
    if (sqlite3_column_type(st, 3) != SQLITE_INTEGER) {
        motivo = "la columna Divisible de la fila " + plat::FormatInt(fila.rowid) + " no es 0 ni 1";
        return false;
    }
    divisible = sqlite3_column_int64(st, 3) != 0 ? 1 : 0;
    fila.divisible = divisible != 0;
    if (!Entero(st, 4, "Tamano", fila.rowid, fila.tamano, motivo)) return false;
    fila.grafo = Texto(st, 5);
    fila.descripcion = Texto(st, 6);
    return true;
}

std::optional<FilaGrafo> CLecturaGrafo::Busca(int tipoOPI, int funcion) {
    fallo_ = Fallo::Ninguno;
    motivo_.clear();
    if (!busca_) {
        Falla(Fallo::Acceso, "la base de datos no está abierta");
        return std::nullopt;
    }
    // Values can only be bound to a statement that is not in the middle of a run.
    sqlite3_reset(busca_);
    sqlite3_bind_int(busca_, 1, tipoOPI);
    sqlite3_bind_int(busca_, 2, funcion);
    const int rc = sqlite3_step(busca_);
    std::optional<FilaGrafo> resultado;
    // Three outcomes: a row, which may still fail the checks of LeeFila; SQLITE_DONE, meaning no
    // such pair, which leaves the failure at Ninguno; any other code is an error.
    if (rc == SQLITE_ROW) {
        FilaGrafo fila;
        std::string motivo;
        if (LeeFila(busca_, fila, motivo))
            resultado = std::move(fila);
        else
            Falla(Fallo::Fila, motivo);
    } else if (rc != SQLITE_DONE) {
        FallaSqlite(Fallo::Acceso, rc);
    }
    // After a row the statement is still active and holds a read lock; the reset ends it, so that
    // other processes can write. The row's texts were already copied out.
    sqlite3_reset(busca_);
    sqlite3_clear_bindings(busca_);
    return resultado;
}

CLecturaGrafo::Alta CLecturaGrafo::Anade(const FilaGrafo& fila) {
    fallo_ = Fallo::Ninguno;
    motivo_.clear();
    if (!db_) {
        Falla(Fallo::Acceso, "la base de datos no está abierta");
        return Alta::Error;
    }
    // The write lock first: the test for the pair and the insertion are one step.
    int rc = Ejecuta(db_, "BEGIN IMMEDIATE");
    // No transaction was started here, so there is nothing to roll back.
    if (rc != SQLITE_OK) {
        FallaSqlite(Fallo::Acceso, sqlite3_extended_errcode(db_));
        return Alta::Error;
    }
    // Error is the starting value, so a failure at any step below needs no assignment of its own.
    Alta alta = Alta::Error;
    {
        // The inner block finalises both statements before the COMMIT or ROLLBACK, so neither is
        // still running when the transaction ends.
        Sentencia existe, inserta;
        rc = sqlite3_prepare_v2(db_,
                                "SELECT 1 FROM Vebrin WHERE TipoOPI = ?1 AND Funcion = ?2 LIMIT 1",
                                -1, &existe.st, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_int(existe.st, 1, fila.tipoOPI);
            sqlite3_bind_int(existe.st, 2, fila.funcion);
            rc = sqlite3_step(existe.st);
        }
        // A row means the pair exists and SQLITE_DONE that it is free; a failed prepare or step
        // matches neither and falls through as Error.
        if (rc == SQLITE_ROW) {
            alta = Alta::Repetida;
        } else if (rc == SQLITE_DONE) {
            rc = sqlite3_prepare_v2(db_,
                                    "INSERT INTO Vebrin (Divisible, TipoOPI, Funcion, Tamano, "
                                    "Grafo, [Descripción]) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                                    -1, &inserta.st, nullptr);
            if (rc == SQLITE_OK) {
                sqlite3_bind_int(inserta.st, 1, fila.divisible ? 1 : 0);
                sqlite3_bind_int(inserta.st, 2, fila.tipoOPI);
                sqlite3_bind_int(inserta.st, 3, fila.funcion);
                sqlite3_bind_int(inserta.st, 4, fila.tamano);
                // SQLITE_TRANSIENT makes SQLite take its own copy of the text. The length is
                // passed explicitly, so no terminator is needed.
                sqlite3_bind_text(inserta.st, 5, fila.grafo.data(),
                                  static_cast<int>(fila.grafo.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(inserta.st, 6, fila.descripcion.data(),
                                  static_cast<int>(fila.descripcion.size()), SQLITE_TRANSIENT);
                rc = sqlite3_step(inserta.st);
                if (rc == SQLITE_DONE) alta = Alta::Anadida;
            }
        }
        // The error code is read while it still belongs to the failed call, before the ROLLBACK
        // replaces it.
        if (alta == Alta::Error) FallaSqlite(Fallo::Acceso, sqlite3_extended_errcode(db_));
    }
    if (alta == Alta::Anadida) {
        rc = Ejecuta(db_, "COMMIT");
        if (rc != SQLITE_OK) {
            FallaSqlite(Fallo::Acceso, sqlite3_extended_errcode(db_));
            alta = Alta::Error;
        }
    }
    // Also runs for Repetida, where nothing was written but the write lock has to be released, and
    // after a failed COMMIT, which can leave the transaction open. Its own result is ignored, so
    // the first failure stays recorded.
    if (alta != Alta::Anadida) Ejecuta(db_, "ROLLBACK");
    return alta;
}

// A row with bad values does not make the call fail; it is listed with its reason. If the reading
// breaks off, the result is false and `filas` keeps the rows read so far.
bool CLecturaGrafo::Filas(std::vector<Leida>& filas) {
    filas.clear();
    fallo_ = Fallo::Ninguno;
    motivo_.clear();
    if (!db_) return Falla(Fallo::Acceso, "la base de datos no está abierta");
    Sentencia todas;
    int rc = sqlite3_prepare_v2(db_, (std::string(kColumnas) + " ORDER BY rowid").c_str(), -1,
                                &todas.st, nullptr);
    if (rc != SQLITE_OK) return FallaSqlite(Fallo::Tabla, rc);
    while ((rc = sqlite3_step(todas.st)) == SQLITE_ROW) {
        Leida l;
        if (!LeeFila(todas.st, l.fila, l.motivo)) {
            // LeeFila may have filled some fields before it failed; they are reset to defaults and
            // only the rowid survives.
            const std::int64_t rowid = l.fila.rowid;
            l.fila = FilaGrafo();
            l.fila.rowid = rowid;
        }
        filas.push_back(std::move(l));
    }
    if (rc != SQLITE_DONE) return FallaSqlite(Fallo::Acceso, rc);
    return true;
}

std::string CLecturaGrafo::Crea(const std::string& ruta) {
    // "/tmp/a.db" splits into "/tmp/" and "a.db", giving the template "/tmp/.a.db.XXXXXX"; a bare
    // "a.db" has an empty folder part. The temporary file has to be in the target's folder because
    // link() works only within one file system.
    const auto barra = ruta.find_last_of('/');
    const std::string dir = barra == std::string::npos ? std::string() : ruta.substr(0, barra + 1);
    const std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
    if (nombre.empty()) return "falta el nombre del fichero";
    std::string plantilla = dir + "." + nombre + ".XXXXXX";
    const int fd = mkstemp(plantilla.data());
    if (fd < 0)
        return std::string("no se puede crear un fichero en su carpeta: ") + std::strerror(errno);
    // mkstemp gives 0600; a database gets the permissions of any new file.
    const mode_t mascara = umask(0);
    // The mask can only be read by setting it, so this puts it back. With a mask of 022 the file
    // gets 0666 & ~022 = 0644.
    umask(mascara);
    fchmod(fd, 0666 & ~mascara);
    close(fd);
    std::string error;
    sqlite3* db = nullptr;
    // The file exists with zero bytes, which SQLite takes as an empty database, so no CREATE flag
    // is needed.
    int rc = sqlite3_open_v2(plantilla.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) rc = Ejecuta(db, kCreaTabla);
    if (rc != SQLITE_OK) error = Explica(db ? sqlite3_extended_errcode(db) : rc);
    // Closed before the link, so that the final name appears only once the database is complete.
    // An earlier error is not overwritten.
    if (sqlite3_close(db) != SQLITE_OK && error.empty()) error = "no se puede cerrar la base";
    // link() refuses an existing name: the new file never replaces another.
    if (error.empty() && link(plantilla.c_str(), ruta.c_str()) != 0)
        error = errno == EEXIST ? std::string("ya existe")
                                : std::string("no se puede crear: ") + std::strerror(errno);
    // Removes only the temporary name. After a successful link the data lives on under `ruta`;
    // after a failure nothing is left behind.
    unlink(plantilla.c_str());
    return error;
}
