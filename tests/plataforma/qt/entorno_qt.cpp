// One QGuiApplication for the whole test program: fonts and images need it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

namespace {

class EntornoQt : public ::testing::Environment {
  public:
    void SetUp() override {
        // A platform chosen from outside is kept. The variable must be set before the application
        // is built, which reads it then; "offscreen" needs no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

  private:
    // QGuiApplication keeps references to these, so they are declared before app_ and outlive it.
    int argc_ = 1;
    char nombre_[16] = "test_qt";
    char* argv_[2] = {nombre_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

// GoogleTest takes ownership of the object and deletes it.
[[maybe_unused]] ::testing::Environment* const entorno =
    ::testing::AddGlobalTestEnvironment(new EntornoQt);

}  // namespace
