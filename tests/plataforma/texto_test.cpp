/*
 * Compares number formatting and a scanner in the style of sscanf with fixed results, whatever
 * locale the environment sets. Formatting is checked as exact text; scanning is checked by its
 * return value and by what it left in the output variables. Those start from known values, so a
 * case also shows which outputs a stopped scan did not touch.
 */
#include "plataforma/texto.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

namespace {

TEST(Formato, NumerosSinLocale) {
    std::setlocale(LC_ALL, "");  // whatever the environment says: the helpers ignore it
    // The smallest int is spelled as a subtraction because 2147483648 does not fit in int, so its
    // negation would have a wider type.
    EXPECT_EQ(plat::FormatInt(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(plat::FormatFixed(0.5f, 6), "0.500000");
    EXPECT_EQ(plat::FormatFixed(5.0f, 6), "5.000000");
    EXPECT_EQ(plat::FormatFixed(-1.25, 6), "-1.250000");
    // 0.1f widened to double is about 0.1000000015, which six decimals round back to 0.100000.
    EXPECT_EQ(plat::FormatFixed(static_cast<double>(0.1f), 6), "0.100000");
    EXPECT_EQ(plat::FormatHex(0xFF), "ff");
    EXPECT_EQ(plat::FormatHex(0xFF0000), "ff0000");
    EXPECT_EQ(plat::FormatHex(0), "0");
    std::setlocale(LC_ALL, "C");
}

// One scan: result is the expected return value and a, b, c the expected outputs, where 99 means
// that the variable was not written.
struct CasoScan {
    const char* input;
    const char* format;
    int result;
    std::int32_t a, b, c;
};

class ScanEnteros : public ::testing::TestWithParam<CasoScan> {};

TEST_P(ScanEnteros, ComoSscanf) {
    const auto& k = GetParam();
    std::int32_t a = 99, b = 99, c = 99;
    EXPECT_EQ(plat::Scan(k.input, k.format, {&a, &b, &c}), k.result);
    EXPECT_EQ(a, k.a);
    EXPECT_EQ(b, k.b);
    EXPECT_EQ(c, k.c);
}

// The scan gives -1 when the input ends before the first conversion and 0 when that conversion
// fails. 2147483648 fails because it is one above the 32-bit maximum, and the lone "-" of "1 - 2"
// is no number, so only 1 is stored.
INSTANTIATE_TEST_SUITE_P(Casos, ScanEnteros,
                         ::testing::Values(CasoScan{"1 2 3", "%d %d %d", 3, 1, 2, 3},
                                           CasoScan{"  -1\t+2\r\n3x", "%d %d %d", 3, -1, 2, 3},
                                           CasoScan{"1 2", "%d %d %d", 2, 1, 2, 99},
                                           CasoScan{"", "%d %d %d", -1, 99, 99, 99},
                                           CasoScan{"   ", "%d", -1, 99, 99, 99},
                                           CasoScan{"x 1", "%d %d", 0, 99, 99, 99},
                                           CasoScan{"(100, -200) 5", "(%d, %d) %d", 3, 100, -200,
                                                    5},
                                           CasoScan{"(100,-200) 5", "(%d, %d) %d", 3, 100, -200, 5},
                                           CasoScan{"[100, -200) 5", "(%d, %d) %d", 0, 99, 99, 99},
                                           CasoScan{"2147483647 -2147483648", "%d %d", 2,
                                                    2147483647, -2147483647 - 1, 99},
                                           CasoScan{"2147483648 1", "%d %d", 0, 99, 99, 99},
                                           CasoScan{"1 - 2", "%d %d", 1, 1, 99, 99}));

TEST(Scan, PalabrasFlotantesYHex) {
    std::string name, type;
    std::int32_t v = 0, t = 0;
    float f = -1;
    EXPECT_EQ(plat::Scan("Proceso*1 -3 5.250000 CPU/TAPI", "%s %d %f %s", {&name, &v, &f, &type}),
              4);
    EXPECT_EQ(name, "Proceso*1");
    EXPECT_EQ(v, -3);
    EXPECT_FLOAT_EQ(f, 5.25f);
    EXPECT_EQ(type, "CPU/TAPI");
    // The decimal mark is the point in any locale: the scan stops at the comma and still counts
    // one conversion.
    EXPECT_EQ(plat::Scan("1,5", "%f", {&f}), 1);
    EXPECT_FLOAT_EQ(f, 1.0f);
    EXPECT_EQ(plat::Scan("abc", "%f", {&f}), 0);
    EXPECT_EQ(plat::Scan("-7", "%d", {&t}), 1);

    std::uint32_t a = 1, b = 1, c = 1;
    EXPECT_EQ(plat::Scan("ff ff00 FF0000", "%lx %lx %lx", {&a, &b, &c}), 3);
    EXPECT_EQ(a, 0xFFu);
    EXPECT_EQ(b, 0xFF00u);
    EXPECT_EQ(c, 0xFF0000u);
    // c keeps 0xFF0000 from the scan before, so the failed third conversion wrote nothing.
    EXPECT_EQ(plat::Scan("0 0 zz", "%lx %lx %lx", {&a, &b, &c}), 2);
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(c, 0xFF0000u);
}

}  // namespace
