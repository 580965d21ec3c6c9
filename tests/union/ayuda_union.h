/*
 * Gives the union tests a temporary directory, graphs built from short lists, and direct access to
 * SQLite that does not pass through the program's own store code. Sql and Fila write what a test
 * asks for, including values of unexpected types, and CuentaFilas counts the rows. Each of these
 * calls opens and closes its own connection, so none stays open between calls.
 */
#pragma once

#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "grafo/grafo.h"
#include "plataforma/ui.h"
#include "union/lectura_grafo.h"

namespace prueba {

// A fresh directory of its own, removed with the object.
class Carpeta {
  public:
    Carpeta() {
        std::string plantilla =
            (std::filesystem::temp_directory_path() / "vebrin_union_XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs a writable buffer. The pointer it
        // returns is that same buffer, copied here before plantilla is destroyed.
        ruta_ = mkdtemp(plantilla.data());
    }
    ~Carpeta() { std::filesystem::remove_all(ruta_); }
    std::string operator/(const std::string& nombre) const { return ruta_ + "/" + nombre; }
    const std::string& Ruta() const { return ruta_; }

  private:
    std::string ruta_;
};

// A task of a hand-made graph.
struct Tarea {
    const char* tipo;
    int tmin = 1;
    int tmax = 1;
};

// Tasks in order, edges (origin, destination, cost) between them.
inline TGrafo Grafo(std::initializer_list<Tarea> tareas,
                    std::initializer_list<std::tuple<int, int, int>> aristas = {}) {
    TGrafo g;
    int i = 0;
    for (const Tarea& t : tareas) {
        TNodo n;
        n.valor.tipo = t.tipo;
        // Node indexes start at 0 but names at 1: node 0 is "T1" with description "d1".
        n.valor.nombre = "T" + std::to_string(++i);
        n.valor.descripcion = "d" + std::to_string(i);
        n.valor.tmin = t.tmin;
        n.valor.tmax = t.tmax;
        // i has already been increased, so the first task lands at (1000, -1000) and the third at
        // (3000, -1000).
        n.punto = {1000 * i, -1000};
        g.Add(n, 1.0, 300);
    }
    // Edges name their ends by node index, so they are added once the tasks are in place.
    for (auto [o, d, c] : aristas) {
        TArista a(o, d);
        g.Add(a, 1.0, c);
    }
    return g;
}

// Runs SQL with bound values on an existing database file.
struct Valor {
    enum { Entero, Texto, Nulo } clase;
    long long entero = 0;
    std::string texto;
    Valor(long long v) : clase(Entero), entero(v) {}
    // Without this overload the literal 0 would be ambiguous, as it converts equally well to long
    // long and to const char*.
    Valor(int v) : clase(Entero), entero(v) {}
    Valor(const char* t) : clase(Texto), texto(t) {}
    Valor(std::string t) : clase(Texto), texto(std::move(t)) {}
    static Valor Null() {
        Valor v(0);
        v.clase = Nulo;
        return v;
    }
};
// Each step runs only if those before it succeeded. The result is true when the statement finishes
// without giving a row, so a SELECT that finds something returns false. Only the first statement
// in sql is compiled.
inline bool Sql(const std::string& bd, const std::string& sql, const std::vector<Valor>& v = {}) {
    sqlite3* db = nullptr;
    bool bien = sqlite3_open_v2(bd.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                nullptr) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    bien = bien && sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK;
    for (std::size_t k = 0; bien && k < v.size(); ++k) {
        // SQLite numbers its parameters from 1, so v[0] is bound to ?1.
        const int i = static_cast<int>(k) + 1;
        if (v[k].clase == Valor::Entero)
            sqlite3_bind_int64(st, i, v[k].entero);
        else if (v[k].clase == Valor::Texto)
            sqlite3_bind_text(st, i, v[k].texto.c_str(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(st, i);
    }
    bien = bien && sqlite3_step(st) == SQLITE_DONE;
    // The statement goes first, because sqlite3_close refuses to close a connection with a
    // statement pending. Both calls accept null, which covers a failed open or prepare.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return bien;
}

// Adds a row with any values, as another program could.
inline bool Fila(const std::string& bd, Valor tipo, Valor funcion, Valor divisible, Valor tamano,
                 Valor grafo, Valor descripcion = "") {
    return Sql(bd,
               "INSERT INTO Vebrin (TipoOPI, Funcion, Divisible, Tamano, Grafo, \"Descripción\") "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
               {tipo, funcion, divisible, tamano, grafo, descripcion});
}

// Returns -1 when the database or the query fails, so a failure cannot pass for zero rows. donde
// is pasted into the SQL as it stands, and the default "1" holds for every row.
inline long long CuentaFilas(const std::string& bd, const std::string& donde = "1") {
    sqlite3* db = nullptr;
    sqlite3_open_v2(bd.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    long long n = -1;
    if (sqlite3_prepare_v2(db, ("SELECT count(*) FROM Vebrin WHERE " + donde).c_str(), -1, &st,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

// Texts of the messages shown.
inline std::vector<std::string> Textos(const plat::ScriptedUi& ui) {
    std::vector<std::string> t;
    for (const auto& m : ui.messages) t.push_back(m.text);
    return t;
}

}  // namespace prueba
