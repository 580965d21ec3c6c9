// The tables of an experiment on disk and the join of their parts.
#include "experimentos/partes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ayuda_experimentos.h"
#include "experimentos/fila.h"

namespace {

// Eight runs: two graphs, two variants, one and two CPUs.
class Partes : public ::testing::Test {
  protected:
    Partes()
        : programa(LeeProgramaDeTexto(R"({"grafos": ["a.vbn", "b, \"c\".vbn"],
              "algoritmos": ["cordalio", {"nombre": "cordalio", "tmin": true}],
              "cpu": [1, 2]})",
                                      "p.json", ".")),
          todas(Ejecuciones(programa)) {}

    void SetUp() override { ASSERT_FALSE(carpeta.Ruta().empty()); }

    // The row that run `x` leaves.
    static std::string Fila(const Ejecucion1& x) {
        FilaExperimento f;
        f.ejecucion = x.numero;
        f.grafo = x.grafo->nombre;
        f.algoritmo = "Camino crítico";
        f.nombre = x.variante->op.algoritmo;
        f.opciones = x.variante->opciones;
        f.cpu = x.cpu;
        f.tapi = x.tapi;
        f.tiempo = 10 + static_cast<int>(x.numero);
        f.verificacion = "correcta";
        return LineaDe(f);
    }

    // A table of these rows, header first.
    static std::string Tabla(const std::vector<std::string>& filas) {
        std::string t = std::string(kCabeceraExperimento) + "\n";
        for (const std::string& f : filas) t += f + "\n";
        return t;
    }

    // Writes the parts of `n`, each with the rows `fila` gives of its runs
    // (none when it gives nothing), their order reversed, and gives their paths.
    std::vector<std::string> EscribePartes(
        int n, const std::function<std::vector<std::string>(const Ejecucion1&)>& filas) {
        std::vector<std::string> rutas;
        for (int k = 1; k <= n; ++k) {
            std::vector<std::string> suyas;
            for (const Ejecucion1* x : Parte(todas, k, n))
                for (const std::string& f : filas(*x)) suyas.push_back(f);
            std::reverse(suyas.begin(), suyas.end());
            rutas.push_back(carpeta.Escribe("parte" + std::to_string(k) + ".csv", Tabla(suyas)));
        }
        return rutas;
    }
    std::vector<std::string> EscribePartes(int n) {
        return EscribePartes(n, [](const Ejecucion1& x) { return std::vector{Fila(x)}; });
    }

    // The message of a join that fails; empty when it does not.
    std::string ErrorAlUnir(const std::vector<std::string>& partes, bool conPrograma = true) {
        try {
            UneTablas(partes, conPrograma ? &todas : nullptr, "salida.csv");
        } catch (const ErrorExperimento& e) {
            return e.texto;
        }
        return "";
    }

    std::string Completa() const {
        std::vector<std::string> filas;
        for (const Ejecucion1& x : todas) filas.push_back(Fila(x));
        return Tabla(filas);
    }

    prueba::Carpeta carpeta;
    Programa programa;
    std::vector<Ejecucion1> todas;
};

TEST_F(Partes, UnirLasPartesDaLaTablaDeUnaSolaVez) {
    ASSERT_EQ(todas.size(), 8u);
    for (int n : {1, 3, 8}) {
        SCOPED_TRACE(n);
        const auto partes = EscribePartes(n);
        EXPECT_EQ(UneTablas(partes, &todas, "salida.csv"), Completa());
        EXPECT_EQ(UneTablas(partes, nullptr, "salida.csv"), Completa());
        // The parts in another order give the same table.
        std::vector<std::string> otras(partes.rbegin(), partes.rend());
        EXPECT_EQ(UneTablas(otras, &todas, "salida.csv"), Completa());
    }
}

TEST_F(Partes, FilasDeTablaSinLaUltimaLineaAMedias) {
    const std::string ruta =
        carpeta.Escribe("t.csv", Tabla({Fila(todas[0]), "", Fila(todas[1])}) + "3,a.vbn,");
    EXPECT_EQ(FilasDeTabla(ruta), (std::vector<std::string>{Fila(todas[0]), Fila(todas[1])}));
    EXPECT_EQ(NumeroDeFila(Fila(todas[1])), 2u);
    for (const char* mala : {"", "x,1", "0,a", "12", "-3,a"}) {
        try {
            NumeroDeFila(mala);
            ADD_FAILURE() << mala;
        } catch (const ErrorExperimento& e) {
            EXPECT_NE(e.texto.find("una fila no empieza por su número de ejecución"),
                      std::string::npos);
        }
    }
}

// What the join refuses, each with its message.
TEST_F(Partes, UnionesMalas) {
    const std::string salida = "; no se ha escrito «salida.csv».";
    // Run 1 also in the second part.
    auto partes = EscribePartes(2, [this](const Ejecucion1& x) {
        std::vector<std::string> f{Fila(x)};
        if (x.numero == 2) f.push_back(Fila(todas[0]));
        return f;
    });
    EXPECT_EQ(ErrorAlUnir(partes), "la ejecución 1 está en más de una parte.");

    // Run 5 (of the first of two parts) missing.
    partes = EscribePartes(2, [](const Ejecucion1& x) {
        return x.numero == 5 ? std::vector<std::string>{} : std::vector{Fila(x)};
    });
    EXPECT_EQ(ErrorAlUnir(partes), "falta la ejecución 5 de las 8: está incompleta la parte «" +
                                       partes[0] + "»" + salida);
    EXPECT_EQ(ErrorAlUnir(partes, false),
              "falta la ejecución 5: ¿están todas las partes?" + salida);

    // Runs of both parts missing.
    partes = EscribePartes(2, [](const Ejecucion1& x) {
        return x.numero == 2 || x.numero == 7 ? std::vector<std::string>{} : std::vector{Fila(x)};
    });
    EXPECT_EQ(ErrorAlUnir(partes),
              "faltan 2 de las 8 ejecuciones (la primera, la 2): están "
              "incompletas las partes «" +
                  partes[0] + "», «" + partes[1] + "»" + salida);

    // A whole part left out, or the parts not in their order.
    partes = EscribePartes(3);
    EXPECT_EQ(ErrorAlUnir({partes[0], partes[2]}),
              "faltan 3 de las 8 ejecuciones (la primera, la 2): ¿están todas las partes, y "
              "completas?" +
                  salida);
    // Without the program, the runs after the first missing one.
    EXPECT_EQ(ErrorAlUnir({partes[0], partes[2]}, false),
              "falta la ejecución 2: ¿están todas las partes?" + salida);

    // A row of another program: its options are not the run's.
    partes = EscribePartes(1, [](const Ejecucion1& x) {
        std::string f = Fila(x);
        if (x.numero == 3) f.replace(f.find("--tmin"), 6, "--tmax");
        return std::vector{f};
    });
    EXPECT_EQ(ErrorAlUnir(partes), "la fila de la ejecución 3 de «" + partes[0] +
                                       "» no es de este programa (se esperaba a.vbn, cordalio "
                                       "--tmin, 1 CPU, 1 TAPI).");
    EXPECT_EQ(ErrorAlUnir(partes, false), "");

    // A run the program does not have.
    partes = EscribePartes(1, [](const Ejecucion1& x) {
        std::vector<std::string> f{Fila(x)};
        if (x.numero == 8) f.push_back("9" + f[0].substr(1));
        return f;
    });
    EXPECT_EQ(ErrorAlUnir(partes),
              "«" + partes[0] + "» tiene la ejecución 9, y el programa solo tiene 8.");

    // A part that is not a table, one missing, one that has not ended.
    const std::string ajena = carpeta.Escribe("ajena.csv", "a,b,c\n1,2,3\n");
    EXPECT_EQ(ErrorAlUnir({ajena}),
              "«" + ajena +
                  "» no es una tabla de vebrin-cli experimento (su cabecera no es la esperada).");
    EXPECT_EQ(ErrorAlUnir({carpeta / "no.csv"}),
              "no se puede abrir el fichero «" + carpeta / "no.csv" + "».");
    partes = EscribePartes(2);
    const std::string sinAcabar = carpeta / "parte3.csv";
    std::filesystem::remove(sinAcabar);
    carpeta.Escribe("parte3.csv.parcial", Tabla({}));
    EXPECT_EQ(ErrorAlUnir({partes[0], partes[1], sinAcabar}),
              "la parte «" + sinAcabar + "» no ha terminado (queda «" + sinAcabar +
                  ".parcial»): sígala con --continuar y vuelva a unir.");
}

}  // namespace
