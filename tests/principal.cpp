// Test entry point: the process takes its locale from the environment, as the
// editor does, so that a number formatted or parsed through the locale shows.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
