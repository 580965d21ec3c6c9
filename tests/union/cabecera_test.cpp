/*
 * Checks the header of a graph document byte by byte, in memory, and then whole documents on disk.
 * The name decides the form: names ending in ".txt" give text and the others used here give
 * binary. Writing tests compare the bytes that Escrita collects; reading tests pass bytes to Lee
 * and compare its result and the three colours.
 */
#include "union/cabecera.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "grafo/grafo.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FromString(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Bytes Escrita(const CabeceraGrafo& c, const std::string& nombre) {
    Bytes out;
    plat::Archive ar(out, plat::Archive::Mode::Store, nombre);
    c.Escribe(ar);
    return out;
}

// The binary title carries the byte 0x1A before its line end, which the text title lacks; this is
// how each form refuses the other's title.
const std::string kTituloBinario = std::string("Grafo de procesos. K.R.V.N.") + '\x1A' + "\r\n";

TEST(Cabecera, BinariaPorOmision) {
    Bytes esperado = FromString(kTituloBinario);
    // Three colours of four bytes, lowest byte first: 0xFF00 becomes 00 FF 00 00. With the 30
    // bytes of the title they make 42.
    for (int b : {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0})
        esperado.push_back(static_cast<std::uint8_t>(b));
    ASSERT_EQ(esperado.size(), 42u);
    EXPECT_EQ(Escrita(CabeceraGrafo{}, "g.vbn"), esperado);
    // The ending is compared with its case, so "g.TXT" is still binary.
    EXPECT_EQ(Escrita(CabeceraGrafo{}, "g.TXT"), esperado);
}

TEST(Cabecera, TextoPorOmisionYColoresEnHexadecimal) {
    EXPECT_EQ(Escrita(CabeceraGrafo{}, "g.txt"),
              FromString("Grafo de procesos. K.R.V.N.\r\n# Colores (CPU, CPU/TAPI, TAPI)\r\nff "
                         "ff00 ff0000\r\n"));
    CabeceraGrafo c;
    c.colorCPU = 0;
    c.colorCPUTAPI = 0x00ABCDEF;
    c.colorTAPI = 0x00000010;
    Bytes b = Escrita(c, "g.txt");
    std::string s(b.begin(), b.end());
    // Colours are written in lower case without prefix or padding: 0x00ABCDEF gives "abcdef" and
    // 0x00000010 gives "10".
    EXPECT_NE(s.find("\r\n0 abcdef 10\r\n"), std::string::npos);
}

struct CasoLectura {
    const char* nombre;
    std::string contenido;
    bool titulo;
    plat::ColorRef cpu, cputapi, tapi;
};

class CabeceraLectura : public ::testing::TestWithParam<CasoLectura> {};

TEST_P(CabeceraLectura, LeeTituloYColores) {
    const auto& k = GetParam();
    Bytes b = FromString(k.contenido);
    plat::Archive ar(b, plat::Archive::Mode::Load, k.nombre);
    CabeceraGrafo c;
    EXPECT_EQ(c.Lee(ar), k.titulo);
    EXPECT_EQ(c.colorCPU, k.cpu);
    EXPECT_EQ(c.colorCPUTAPI, k.cputapi);
    EXPECT_EQ(c.colorTAPI, k.tapi);
}

// In the second case "zz" is no number, so 1 and 2 are kept and the third colour stays at its
// default; bare line feeds are accepted too. A wrong title leaves the three defaults. The bytes 01
// 02 03 00 are read lowest first, as 0x030201. The length 12 is given because the zero bytes would
// otherwise end the string.
INSTANTIATE_TEST_SUITE_P(
    Casos, CabeceraLectura,
    ::testing::Values(
        CasoLectura{"a.txt", "Grafo de procesos. K.R.V.N.\r\n# x\r\n0 0 0\r\n", true, 0, 0, 0},
        CasoLectura{"a.txt", "Grafo de procesos. K.R.V.N.\n# x\n1 2 zz\n", true, 1, 2, 0xFF0000},
        CasoLectura{"a.txt", "Grafo de procesos. K.R.V.N.\x1A\r\n", false, 0xFF, 0xFF00, 0xFF0000},
        // A text file read under a binary name expects the title with 0x1A.
        CasoLectura{"a.vbn", "Grafo de procesos. K.R.V.N.\r\n# x\r\n0 0 0\r\n", false, 0xFF, 0xFF00,
                    0xFF0000},
        CasoLectura{
            "a.vbn",
            kTituloBinario + std::string("\x01\x02\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00", 12),
            true, 0x030201, 0, 0},
        CasoLectura{"a.txt", "grafo de procesos. K.R.V.N.\r\n", false, 0xFF, 0xFF00, 0xFF0000}));

TEST(Cabecera, BinariaTruncadaEsError) {
    // The title is whole but only 2 of the 12 colour bytes follow, and that throws instead of
    // returning false.
    Bytes b = FromString(kTituloBinario + "\x01\x02");
    plat::Archive ar(b, plat::Archive::Mode::Load, "a.vbn");
    CabeceraGrafo c;
    EXPECT_THROW(c.Lee(ar), plat::ArchiveError);
}

TEST(Documento, EscribeYLeeEnAmbasFormas) {
    auto dir = std::filesystem::temp_directory_path() / "vebrin_documento_test";
    // The path is the same in each run, so what an interrupted run left behind is removed first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    TGrafo g;
    TNodo n;
    n.valor.nombre = "Tarea única";
    n.valor.tipo = "CPU/TAPI";
    n.punto = {100, -100};
    g.Add(n, 1.0, 30);
    CabeceraGrafo c;
    c.colorCPUTAPI = 0x123456;
    for (const char* nombre : {"d.txt", "d.vbn"}) {
        const std::string ruta = (dir / nombre).string();
        EscribeDocumento(ruta, c, g);
        Documento leido = LeeDocumento(ruta);
        EXPECT_EQ(leido.cabecera.colorCPUTAPI, 0x123456u);
        ASSERT_EQ(leido.grafo->Nodos(), 1);
        EXPECT_EQ(leido.grafo->Datos(0).nombre, "Tarea única");
        EXPECT_EQ(leido.grafo->Nodo(0).color, 0x123456u);  // the document colours its nodes
    }
    { std::ofstream(dir / "malo.vbn") << "Otro programa\r\n"; }
    // The stream above is a temporary and closes at the end of its statement, so its text is
    // already in the file. A wrong title makes LeeDocumento throw, where Lee alone returns false.
    EXPECT_THROW(LeeDocumento((dir / "malo.vbn").string()), plat::ArchiveError);
    std::filesystem::remove_all(dir);
}

}  // namespace
