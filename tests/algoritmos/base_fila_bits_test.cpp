/*
 * Exercises FilaBits, a row of bits packed into 64-bit words, through the object that owns its
 * words and through the static forms that work on words of the caller. One parameterised test
 * sets, queries, counts, visits and clears bits for sizes around the word limits. The others cover
 * single assignments, a draining walk whose callback adds bits, and two rows sharing one vector.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "algoritmos/base/fila_bits.h"

namespace {

// palabras is n divided by 64 and rounded up: 64 bits fit in 1 word, 65 need 2, 200 need 4 and an
// empty row needs none.
struct CasoFila {
    const char* nombre;
    std::size_t n;
    std::vector<std::size_t> puestos;
    std::size_t palabras;
};

class FilaBitsCasos : public ::testing::TestWithParam<CasoFila> {};

TEST_P(FilaBitsCasos, PonEstaCuentaYParaCada) {
    const CasoFila& c = GetParam();
    FilaBits f(c.n);
    EXPECT_EQ(f.size(), c.n);
    EXPECT_EQ(f.Palabras(), c.palabras);
    for (const std::size_t i : c.puestos) f.Pon(i);
    // The set drops repeats and sorts, so it gives both the expected count and the ascending order
    // ParaCada must follow. "Varias" lists 64 twice: six calls to Pon, five bits set.
    const std::set<std::size_t> esperados(c.puestos.begin(), c.puestos.end());
    for (std::size_t i = 0; i < c.n; ++i) EXPECT_EQ(f.Esta(i), esperados.count(i) == 1) << i;
    EXPECT_EQ(f.Cuenta(), esperados.size());
    std::vector<std::size_t> vistos;
    f.ParaCada([&vistos](std::size_t i) { vistos.push_back(i); });
    EXPECT_EQ(vistos, std::vector<std::size_t>(esperados.begin(), esperados.end()));
    // The repeated 64 is also removed twice; the second removal must leave the bit clear, not flip
    // it.
    for (const std::size_t i : c.puestos) f.Quita(i);
    EXPECT_EQ(f.Cuenta(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Filas, FilaBitsCasos,
                         ::testing::Values(CasoFila{"Vacia", 0, {}, 0}, CasoFila{"Uno", 1, {0}, 1},
                                           CasoFila{"Palabra", 64, {0, 63, 5}, 1},
                                           CasoFila{"DosPalabras", 65, {64, 63, 0}, 2},
                                           CasoFila{"Varias", 200, {199, 128, 127, 64, 1, 64}, 4}),
                         [](const auto& p) { return std::string(p.param.nombre); });

TEST(FilaBits, AsignaPoneYQuita) {
    FilaBits f(70);
    f.Asigna(69, true);
    f.Asigna(3, true);
    f.Asigna(3, false);
    EXPECT_TRUE(f.Esta(69));
    EXPECT_FALSE(f.Esta(3));
    // Bit 69 is 64 + 5, hence bit 5 of word 1.
    EXPECT_EQ(f.PalabraEn(1), std::uint64_t{1} << 5);
    f.Limpia();
    EXPECT_EQ(f.Cuenta(), 0u);
    EXPECT_EQ(f.size(), 70u);
}

TEST(FilaBits, SacaCadaVeLosQuePoneMasAlla) {
    FilaBits f(300);
    f.Pon(2);
    f.Pon(70);
    std::vector<std::size_t> vistos;
    // Each visited bit is removed, and bits set ahead of the walk are still visited. 2 adds 40 in
    // the same word, 40 adds 299 in word 4, and 70 adds 1, which lies behind and remains as the
    // only bit.
    f.SacaCada([&](std::size_t i) {
        vistos.push_back(i);
        if (i == 2) f.Pon(40);    // same word, later
        if (i == 40) f.Pon(299);  // a later word
        if (i == 70) f.Pon(1);    // before: left for later
    });
    EXPECT_EQ(vistos, (std::vector<std::size_t>{2, 40, 70, 299}));
    EXPECT_EQ(f.Cuenta(), 1u);
    EXPECT_TRUE(f.Esta(1));
}

TEST(FilaBits, FormasSobrePalabrasAjenas) {
    // Two rows of 100 bits laid one after the other.
    const std::size_t palabras = FilaBits::PalabrasPara(100);
    std::vector<std::uint64_t> filas(2 * palabras, 0);
    FilaBits::Pon(filas.data() + palabras, 99);
    FilaBits::Pon(filas.data() + palabras, 0);
    FilaBits::Asigna(filas.data(), 50, true);
    EXPECT_TRUE(FilaBits::Esta(filas.data(), 50));
    EXPECT_FALSE(FilaBits::Esta(filas.data(), 99));
    std::vector<std::size_t> vistos;
    FilaBits::ParaCada({filas.data() + palabras, palabras},
                       [&vistos](std::size_t i) { vistos.push_back(i); });
    EXPECT_EQ(vistos, (std::vector<std::size_t>{0, 99}));
    FilaBits::Quita(filas.data() + palabras, 99);
    // Counts over both rows at once: bit 50 of the first and bit 0 of the second are left.
    EXPECT_EQ(FilaBits::Cuenta(filas), 2u);
}

}  // namespace
