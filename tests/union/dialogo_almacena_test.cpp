/*
 * Drives the dialog's model without any window: starting values, the checks made by OnOK, the two
 * browse handlers, the reading of digit boxes and the saving of values. Compartidos() hands out
 * one set of values that outlives each dialog: Guarda writes to it and a new DialogoAlmacena
 * starts from it. The tests share that state, so the one that saves has to put the old values
 * back.
 */
#include "union/dialogo_almacena.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/union/ayuda_union.h"

namespace {

TEST(DialogoAlmacena, ValoresInicialesEnLaCarpetaActual) {
    const std::string actual = std::filesystem::current_path().string() + "/";
    DialogoAlmacena::Valores& v = DialogoAlmacena::Compartidos();
    EXPECT_EQ(v.directorioTemporal, actual);
    EXPECT_EQ(v.baseDatos, actual + "ejemplo.db");
    DialogoAlmacena d;
    EXPECT_EQ(d.tipo, 0);
    EXPECT_EQ(d.funcion, 0);
    EXPECT_EQ(d.tamano, 0);
    EXPECT_FALSE(d.divisible);
    EXPECT_EQ(d.descripcion, "");
    EXPECT_EQ(d.DialogId(), "DialogoAlmacena");
}

// One row of the OnOK table. An empty mensaje means the dialog must accept, and foco is then not
// compared.
struct CasoOK {
    const char* nombre;
    std::string base;        // under the test folder
    std::string directorio;  // under the test folder; "-" is the folder with "/"
    int descripcion;         // characters
    const char* mensaje;
    int foco;
};

class DialogoOK : public ::testing::TestWithParam<CasoOK> {};

TEST_P(DialogoOK, CompruebaLosValores) {
    const auto& c = GetParam();
    prueba::Carpeta dir;
    std::ofstream(dir / "a.db") << "";
    // Both spellings exist on a case-sensitive file system, so the "mayusculas" row is refused for
    // its capitals and not because the file is absent.
    std::ofstream(dir / "a.DB") << "";
    std::filesystem::create_directory(dir / "t");
    plat::ScriptedUi ui;
    plat::ScopedUi instalada(ui);
    DialogoAlmacena d;
    d.baseDatos = dir / c.base;
    d.directorioTemporal = dir / c.directorio;
    d.descripcion.clear();
    // In UTF-8 "ñ" takes two bytes, so 50 of them are 100 bytes. Accepting that row shows that the
    // limit counts characters, not bytes.
    for (int k = 0; k < c.descripcion; ++k) d.descripcion += "ñ";
    EXPECT_EQ(d.OnOK(), std::string(c.mensaje).empty());
    if (std::string(c.mensaje).empty()) {
        EXPECT_TRUE(ui.messages.empty());
    } else {
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.mensaje);
        EXPECT_EQ(ui.messages[0].icon, plat::Icon::Information);
        EXPECT_EQ(d.foco, c.foco);
    }
}

const char* kBase = "No se ha podido abrir la base de datos seleccionada\n";
const char* kDir = "El directorio temporal seleccionado no es válido";

// Each refused row breaks a single rule and keeps the other fields valid, so its message and focus
// do not depend on the order of the checks. Lengths 50 and 51 sit on either side of the limit.
INSTANTIATE_TEST_SUITE_P(
    Casos, DialogoOK,
    ::testing::Values(CasoOK{"aceptado", "a.db", "t/", 50, "", 0},
                      CasoOK{"mayusculas", "a.DB", "t/", 0, kBase, DialogoAlmacena::kBaseDatos},
                      CasoOK{"no_existe", "b.db", "t/", 0, kBase, DialogoAlmacena::kBaseDatos},
                      CasoOK{"carpeta", "t", "t/", 0, kBase, DialogoAlmacena::kBaseDatos},
                      CasoOK{"sin_barra", "a.db", "t", 0, kDir, DialogoAlmacena::kDirectorio},
                      CasoOK{"dir_no_existe", "a.db", "u/", 0, kDir, DialogoAlmacena::kDirectorio},
                      CasoOK{"descripcion_larga", "a.db", "t/", 51,
                             "Escriba no más de 50 caracteres.", DialogoAlmacena::kDescripcion}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

TEST(DialogoAlmacena, BuscarDirectorioTomaLaCarpetaYAnadeLaBarra) {
    DialogoAlmacena d;
    std::string filtro, inicial;
    d.directorioTemporal = "/tmp/previo/";
    // The chooser gets the filter and a starting folder without its final "/". From the file it
    // returns, only the part up to the last "/" is kept, whereas OnBuscarBaseDatos below keeps the
    // whole path.
    d.OnBuscarDirectorio([&](const std::string& f, const std::string& i) {
        filtro = f;
        inicial = i;
        return std::optional<std::string>("/srv/datos/fichero.txt");
    });
    EXPECT_EQ(filtro, "All Files (*.*)|*.*||");
    EXPECT_EQ(inicial, "/tmp/previo");
    EXPECT_EQ(d.directorioTemporal, "/srv/datos/");
    // Cancel leaves the directory as it was, with its "/".
    d.OnBuscarDirectorio([](const std::string&, const std::string&) { return std::nullopt; });
    EXPECT_EQ(d.directorioTemporal, "/srv/datos/");
    d.OnBuscarBaseDatos([&](const std::string& f, const std::string& i) {
        filtro = f;
        inicial = i;
        return std::optional<std::string>("/srv/b.db");
    });
    EXPECT_EQ(filtro, "Base de datos (*.db)|*.db|All Files (*.*)|*.*||");
    EXPECT_EQ(d.baseDatos, "/srv/b.db");
}

TEST(DialogoAlmacena, CajasDeDigitos) {
    EXPECT_EQ(DialogoAlmacena::LeeEntero("0042"), 42);
    EXPECT_EQ(DialogoAlmacena::LeeEntero("2147483647"), 2147483647);
    // Only digits that fit an int are read: 2147483648 is one above the maximum, and signs, spaces
    // and empty text yield no value.
    for (const char* malo : {"", "-1", "2147483648", "1 2", "+3", "3a"})
        EXPECT_FALSE(DialogoAlmacena::LeeEntero(malo)) << malo;
}

TEST(DialogoAlmacena, GuardaLosValoresParaLaSiguienteVez) {
    const DialogoAlmacena::Valores antes = DialogoAlmacena::Compartidos();
    DialogoAlmacena d;
    d.tipo = 9;
    d.descripcion = "x";
    d.Guarda();
    EXPECT_EQ(DialogoAlmacena().tipo, 9);
    EXPECT_EQ(DialogoAlmacena().descripcion, "x");
    // Left out, ValoresInicialesEnLaCarpetaActual would find tipo 9 if it ran later in the same
    // process. The checks above are EXPECT, so this line is reached even when one fails.
    DialogoAlmacena::Compartidos() = antes;
}

}  // namespace
