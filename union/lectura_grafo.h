#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One row of the table Vebrin.
struct FilaGrafo {
    std::int64_t rowid = 0;
    int tipoOPI = 0;
    int funcion = 0;
    bool divisible = false;
    int tamano = 0;
    std::string grafo;  // the text of a text-form document, UTF-8
    std::string descripcion;
};

// The subgraph table "Vebrin" of an SQLite database file. Every statement binds
// its values; a reader takes, for a pair, the row with the lowest rowid. Waits
// up to kEspera milliseconds for a database that another process holds locked.
class CLecturaGrafo {
  public:
    static constexpr int kEspera = 30000;

    enum class Modo { Lectura, Escritura };
    enum class Fallo {
        Ninguno,
        Apertura,  // the file cannot be opened as a database
        Tabla,     // no table Vebrin with its six columns, or the file is no database
        Fila,      // a row whose values do not fit its columns
        Acceso,    // any other database error (locked for too long, disk, ...)
    };
    enum class Alta { Anadida, Repetida, Error };

    explicit CLecturaGrafo(std::string ruta);
    ~CLecturaGrafo();
    CLecturaGrafo(const CLecturaGrafo&) = delete;
    CLecturaGrafo& operator=(const CLecturaGrafo&) = delete;

    const std::string& Ruta() const { return ruta_; }

    // Opens the existing file (never creates it) and checks the table.
    bool Abre(Modo modo);
    void Cierra();
    bool Abierta() const { return db_ != nullptr; }

    // The first row for the pair. Nothing when there is none (Ultimo() is then
    // Ninguno) or on a failure.
    std::optional<FilaGrafo> Busca(int tipoOPI, int funcion);
    // Adds the row unless the pair is present, in one exclusive transaction, so
    // that processes storing at once never add a pair twice.
    Alta Anade(const FilaGrafo& fila);

    // Every row in rowid order; a row whose values do not fit is returned with
    // its reason in `motivo` (and default values).
    struct Leida {
        FilaGrafo fila;
        std::string motivo;
    };
    bool Filas(std::vector<Leida>& filas);

    // The last failure and its reason in Spanish (one line, no path).
    Fallo Ultimo() const { return fallo_; }
    const std::string& Motivo() const { return motivo_; }

    // Creates a new database file holding the empty table, through a temporary
    // file beside it; an existing file is never replaced. Empty on success,
    // else the reason.
    static std::string Crea(const std::string& ruta);

    // The statement that makes the table.
    static const char* kCreaTabla;

  private:
    bool Falla(Fallo f, const std::string& motivo);
    bool FallaSqlite(Fallo f, int codigo);
    bool LeeFila(sqlite3_stmt* st, FilaGrafo& fila, std::string& motivo) const;

    std::string ruta_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* busca_ = nullptr;
    Fallo fallo_ = Fallo::Ninguno;
    std::string motivo_;
};
