/*
 * The application sits in a function-local static that `qtTestApp` fills on its first call, and a
 * gtest global environment, registered during static initialization, empties it once the last test
 * has run.
 */
#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<QApplication>& instance() {
    static std::unique_ptr<QApplication> app;
    return app;
}

class QtAppEnvironment : public ::testing::Environment {
public:
    void TearDown() override { instance().reset(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

} // namespace

QApplication& qtTestApp() {
    // QApplication keeps references to these, so they are static and outlive the call.
    static int argc = 1;
    static char name[] = "PlatformQtTests";
    static char* argv[] = {name, nullptr};
    if (!instance()) instance() = std::make_unique<QApplication>(argc, argv);
    return *instance();
}
