// One QApplication for a test process, made on first use so that listing
// the tests needs no display. Tests run with QT_QPA_PLATFORM=offscreen.
#pragma once

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>

namespace velkaspor::testing {

// Ends the application when the tests are done, before the process's
// static objects (Qt's own among them) are destroyed.
class QtEnvironment : public ::testing::Environment {
public:
    std::unique_ptr<QApplication> app;
    void TearDown() override { app.reset(); }
};

inline QApplication& qt_app() {
    static int argc = 1;
    static char name[] = "velkaspor-test";
    static char* argv[] = {name, nullptr};
    static QtEnvironment* environment = nullptr;
    if (environment == nullptr) {
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        auto owned = std::make_unique<QtEnvironment>();
        owned->app = std::make_unique<QApplication>(argc, argv);
        environment = owned.get();
        ::testing::AddGlobalTestEnvironment(owned.release());  // gtest owns its environments
    }
    return *environment->app;
}

}  // namespace velkaspor::testing
