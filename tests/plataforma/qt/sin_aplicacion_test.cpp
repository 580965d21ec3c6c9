// The picture helper in a process without a Qt application, as the command
// line calls it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>
#include <string>

#include "plataforma/qt/imagen_archivo.h"

namespace {

void Texto(plat::Canvas& c) {
    c.SetTextAlign(plat::AlignCenter | plat::AlignBaseline);
    c.TextOut(plat::Point(500, -500), "12");
}

struct CasoSinAplicacion {
    const char* nombre;
    bool sinPlataforma;  // QT_QPA_PLATFORM unset before the call
};

class SinAplicacion : public ::testing::TestWithParam<CasoSinAplicacion> {};

// Each call makes its own application and ends it; the locale and the
// environment are left as they were.
TEST_P(SinAplicacion, CreaYTerminaSuAplicacion) {
    const auto& k = GetParam();
    QTemporaryDir dir;
    const std::string ruta = dir.filePath(k.nombre).toStdString();
    const std::string plataforma =
        std::getenv("QT_QPA_PLATFORM") != nullptr ? std::getenv("QT_QPA_PLATFORM") : "";
    if (k.sinPlataforma) ::unsetenv("QT_QPA_PLATFORM");
    const bool puesta = std::getenv("QT_QPA_PLATFORM") != nullptr;
    // An application would take C.UTF-8 from the environment.
    ::setenv("LC_ALL", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "C");

    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    std::string error;
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_TRUE(plat::DibujaEnArchivo(ruta, plat::Size(1000, 1000), 100, Texto, error))
            << error;
        EXPECT_GT(QFileInfo(QString::fromStdString(ruta)).size(), 0);
        EXPECT_EQ(QCoreApplication::instance(), nullptr);
        EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
    }
    EXPECT_EQ(std::getenv("QT_QPA_PLATFORM") != nullptr, puesta);

    ::unsetenv("LC_ALL");
    if (k.sinPlataforma && !plataforma.empty()) ::setenv("QT_QPA_PLATFORM", plataforma.c_str(), 1);
}

INSTANTIATE_TEST_SUITE_P(Imagen, SinAplicacion,
                         ::testing::Values(CasoSinAplicacion{"g.png", false},
                                           CasoSinAplicacion{"g.svg", true},
                                           CasoSinAplicacion{"g.pdf", false}));

}  // namespace
