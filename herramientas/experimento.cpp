// vebrin-cli experimento: the options, the files, the threads and the
// progress on a terminal; the program, its runs, rows and join are the
// experiment library's.
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "experimentos/ejecutor.h"
#include "experimentos/fila.h"
#include "experimentos/partes.h"
#include "experimentos/programa.h"
#include "grafo/grafo.h"
#include "herramientas/entrada.h"
#include "herramientas/graficas_experimento.h"
#include "herramientas/subcomandos.h"
#include "plataforma/texto.h"
#include "plataforma/ui.h"

namespace fs = std::filesystem;

namespace {

// A graph file read as planificar reads it; the reason as it would print it.
std::unique_ptr<TGrafo> Lector(const std::string& ruta, std::string& error) {
    // Redirects this thread's Error calls into a string while `captura` lives, so a failed load
    // returns its reason instead of printing it.
    CapturaErrores captura;
    std::unique_ptr<TGrafo> g = CargaGrafo(ruta);
    error = captura.texto;
    return g;
}

std::string Int(long long v) {
    return plat::FormatInt(v);
}

void Escribe(const std::string& ruta, const std::string& texto) {
    plat::WriteFileAtomically(ruta, std::vector<std::uint8_t>(texto.begin(), texto.end()));
}

// Messages outside the runs (a run's come back with its row): through Error,
// one at a time, answered as the console answers them; safe from any thread.
class UiDeEjecuciones : public plat::Ui {
  public:
    plat::Answer MessageBox(const std::string& text, const std::string&, plat::Buttons buttons,
                            plat::Icon) override {
        {
            // The lock covers only the printing, which keeps messages from different threads from
            // mixing; the title and the icon are dropped.
            std::lock_guard<std::mutex> g(m_);
            Error(text);
        }
        return plat::ConsoleAnswer(buttons);
    }
    plat::Answer RunDialog(plat::DialogModel&) override { return plat::Answer::Cancel; }

  private:
    std::mutex m_;  // for the messages outside a run, printed
};

// Progress on a terminal only.
class Progreso {
  public:
    explicit Progreso(std::size_t total) : total_(total), activo_(isatty(STDERR_FILENO) == 1) {}
    // Takes no lock itself: it is called once per finished run by a worker that already holds the
    // mutex of Ejecuta.
    void Uno() {
        if (!activo_) return;
        ++hechas_;
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio_).count();
        // A few lines a second at most.
        if (hechas_ != total_ && s < ultima_ + 0.2) return;
        ultima_ = s;
        // Assumes the remaining runs take the average so far: 3 of 12 done in 6 s gives 6 / 3 * 9
        // = 18 s.
        const double resto =
            hechas_ ? s / static_cast<double>(hechas_) * static_cast<double>(total_ - hechas_) : 0;
        fmt::print(stderr, "\r{} de {} ejecuciones, {} s, quedan unos {} s   ", hechas_, total_,
                   plat::FormatFixed(s, 0), plat::FormatFixed(resto, 0));
        if (hechas_ == total_) fmt::print(stderr, "\n");
    }

  private:
    std::size_t total_, hechas_ = 0;
    bool activo_;
    double ultima_ = -1;
    std::chrono::steady_clock::time_point inicio_ = std::chrono::steady_clock::now();
};

// The plots of a table's rows; the graphs of the runs drawn again are read
// when needed.
int Graficas(const std::string& tabla, Programa& p, const std::vector<Ejecucion1>& todas,
             const std::string& carpeta) {
    std::vector<FilaExperimento> filas;
    for (const std::string& f : FilasDeTabla(tabla)) {
        // Run numbers start at 1, so 0 and anything past todas.size() are refused here; the
        // callback below indexes with n - 1 and depends on that.
        std::optional<FilaExperimento> x = LeeFilaExperimento(f);
        if (!x || x->ejecucion == 0 || x->ejecucion > todas.size())
            throw ErrorExperimento{"«" + tabla + "» tiene una fila que no es de este programa: «" +
                                   f.substr(0, 60) + "»."};
        filas.push_back(std::move(*x));
    }
    return EscribeGraficas(filas, carpeta, [&](std::size_t n, Planificacion& e) {
        const Ejecucion1& x = todas[n - 1];
        // `x.grafo` points into `p.grafos`, and the subtraction recovers its index. This holds
        // only while the vector is not reallocated after Ejecuciones.
        CargaGrafo(p.grafos[static_cast<std::size_t>(x.grafo - p.grafos.data())], Lector);
        ResultadoEjecucion r = Repite(p, x);
        for (const std::string& m : r.mensajes) plat::Message(m);
        if (r.error) {
            Error(r.error->mensaje);
            return r.error->clase == ClaseFallo::kUso ? kUsoIncorrecto : kEntradaIncorrecta;
        }
        e = std::move(r.plan);
        return kExito;
    });
}

int Unir(const OpcionesExperimento& op) {
    std::optional<Programa> p;
    std::vector<Ejecucion1> todas;
    if (!op.programa.empty()) {
        p = LeePrograma(op.programa);
        todas = Ejecuciones(*p);
    } else {
        Error(
            "aviso: sin el PROGRAMA no se sabe si a una parte le faltan sus últimas ejecuciones; "
            "para comprobarlo, dé también el programa: «vebrin-cli experimento PROGRAMA.json "
            "--unir PARTES... --salida TABLA.csv».");
    }
    // A null second argument stands for runs that are not known. The table is written first
    // because Graficas reads it back from disk.
    Escribe(op.salida, UneTablas(op.unir, p ? &todas : nullptr, op.salida));
    if (!op.graficas.empty()) return Graficas(op.salida, *p, todas, op.graficas);
    return kExito;
}

int Ejecuta(const OpcionesExperimento& op) {
    Programa p = LeePrograma(op.programa);
    // The folder of the plots before the runs, not after hours of them.
    if (!op.graficas.empty()) {
        std::error_code ec;
        fs::create_directories(op.graficas, ec);
        if (ec || !fs::is_directory(op.graficas, ec))
            throw ErrorExperimento{"no se puede crear la carpeta de las gráficas «" + op.graficas +
                                   "»."};
    }
    // The graphs are read first, in order, on this thread.
    for (GrafoPrograma& g : p.grafos) CargaGrafo(g, Lector);
    const std::vector<Ejecucion1> todas = Ejecuciones(p);
    // `mias` holds pointers to the runs in `todas`, which therefore has to stay unchanged and
    // alive until the threads are done.
    const std::vector<const Ejecucion1*> mias = Parte(todas, op.parte, op.partes);
    // Rows are kept in a partial file beside the result, renamed at the end.
    const std::string parcial = op.salida + ".parcial";
    std::vector<std::string> previas;
    if (op.continuar) {
        for (const std::string& f : {parcial, op.salida}) {
            std::error_code ec;
            if (fs::exists(f, ec)) {
                previas = FilasDeTabla(f);
                break;
            }
        }
        // Keeps `mias[k]` in range below. Resuming needs the earlier rows to be an exact prefix of
        // this part: if it holds runs 2, 5 and 8 and the file has 2 and 5, work restarts at index
        // 2, run 8; a file starting with 5 is refused.
        if (previas.size() > mias.size())
            throw ErrorExperimento{"«" + op.salida +
                                   "» tiene más filas que el programa ejecuciones."};
        for (std::size_t k = 0; k < previas.size(); ++k)
            if (NumeroDeFila(previas[k]) != mias[k]->numero)
                throw ErrorExperimento{"«" + op.salida + "» no es de este programa: su fila " +
                                       Int(static_cast<long long>(k + 1)) + " no es la ejecución " +
                                       Int(static_cast<long long>(mias[k]->numero)) + "."};
    }
    // Opening truncates the partial file, so `previas` has to be in memory by now; the header and
    // those rows are written again ahead of the new ones.
    std::FILE* f = std::fopen(parcial.c_str(), "wb");
    if (f == nullptr) throw ErrorExperimento{"no se puede escribir «" + parcial + "»."};
    std::string cabeza = std::string(kCabeceraExperimento) + "\n";
    for (const auto& r : previas) cabeza += r + "\n";
    std::fwrite(cabeza.data(), 1, cabeza.size(), f);
    std::fflush(f);

    const std::size_t desde = previas.size(), total = mias.size();
    std::vector<std::optional<std::string>> filas(total);
    std::mutex m;
    std::condition_variable listo;
    std::atomic<std::size_t> siguiente{desde};
    Progreso progreso(total - desde);
    // No more threads than pending runs, and at least one: 8 requested with 3 pending gives 3, and
    // with none pending a single worker finds nothing to do.
    const int hilos =
        std::max<int>(1, std::min<std::size_t>(static_cast<std::size_t>(op.hilos),
                                               std::max<std::size_t>(1, total - desde)));
    std::size_t escrita = desde;
    bool falloEscritura = false;
    auto trabajo = [&] {
        // fetch_add hands each index to one worker. The run itself happens outside the lock, so
        // only storing, progress and writing are serialised.
        for (std::size_t k; (k = siguiente.fetch_add(1)) < total;) {
            std::string fila = LineaDe(EjecutaFila(p, *mias[k], op.sinTiempos));
            std::lock_guard<std::mutex> g(m);
            // Rows wait here until their turn: if index 4 finishes before 3 it stays stored, and
            // when 3 arrives both are written. The file thus grows in run order without gaps,
            // which is what --continuar expects.
            filas[k] = std::move(fila);
            progreso.Uno();
            // Written as they complete in order.
            while (escrita < total && filas[escrita]) {
                const std::string linea = *filas[escrita] + "\n";
                if (std::fwrite(linea.data(), 1, linea.size(), f) != linea.size())
                    falloEscritura = true;
                filas[escrita].reset();
                ++escrita;
            }
            std::fflush(f);
        }
    };
    UiDeEjecuciones ui;
    // Installed before the threads start and destroyed before `ui`, which it refers to, as locals
    // go in reverse order.
    plat::ScopedUi instalada(ui);
    std::vector<std::thread> grupo;
    // Starts at 1 because this thread works too: 4 means three extra threads.
    for (int h = 1; h < hilos; ++h) grupo.emplace_back(trabajo);
    trabajo();
    for (auto& t : grupo) t.join();
    // Closed after the joins since the workers write to `f`; the result counts because buffered
    // data may fail to be written only at this point.
    const bool cerrado = std::fclose(f) == 0;
    if (falloEscritura || !cerrado)
        throw ErrorExperimento{"no se ha podido escribir «" + parcial + "»."};
    std::error_code ec;
    // Done only after the writes and the close succeeded, so an earlier result survives a failed
    // run and the partial file stays for --continuar.
    fs::rename(parcial, op.salida, ec);
    if (ec) throw ErrorExperimento{"no se puede escribir «" + op.salida + "»: " + ec.message()};
    // From the rows of the table: with --continuar, those of the earlier run too.
    if (!op.graficas.empty()) return Graficas(op.salida, p, todas, op.graficas);
    return kExito;
}

}  // namespace

// Converts the two error types thrown below into a message and kEntradaIncorrecta; other
// exceptions are not caught here.
int Experimento(const OpcionesExperimento& op) {
    try {
        if (!op.unir.empty()) return Unir(op);
        return Ejecuta(op);
    } catch (const ErrorExperimento& e) {
        Error(e.texto);
    } catch (const plat::ArchiveError& e) {
        Error(e.what());
    }
    return kEntradaIncorrecta;
}
