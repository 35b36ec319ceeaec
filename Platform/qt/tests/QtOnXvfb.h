#pragma once

// The Qt application of a test process on a private X server, and the fixture of a suite whose
// tests share one such server, a session bus of the process's own and the application on it.

#include "PrivateBus.h"
#include "XvfbSession.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace platform::testing {

// The process's Qt application, named `program`, on xcb on the server of `session`: DISPLAY and
// QT_QPA_PLATFORM name them from now on. One at a time; it must go before the next is made.
inline std::unique_ptr<QApplication> qtApplicationOn(const XvfbSession& session, const char* program) {
    ::setenv("DISPLAY", session.display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The application keeps the arguments it is given for its life.
    static int argc = 1;
    static std::string name;
    static char* argv[] = {nullptr, nullptr};
    name = program;
    argv[0] = name.data();
    return std::make_unique<QApplication>(argc, argv);
}

// One private server, a session bus of the process's own (see ProcessBus) and the Qt application
// on that server for a whole suite: its SetUpTestSuite calls `startQt`. The tests skip, saying
// why, when the server or the bus did not start.
class QtOnXvfbSuite : public ::testing::Test {
protected:
    // The server started with `options`, the bus and the application named `program`; when the
    // server or the bus does not start, none of them is left and `whyNot` says why.
    static void startQt(const XvfbSession::Options& options, const char* program) {
        session = XvfbSession::start(options, &whyNot);
        if (!session) return;
        bus = ProcessBus::start(&whyNot);
        if (!bus) {
            session.reset();
            return;
        }
        app = qtApplicationOn(*session, program);
    }
    static void TearDownTestSuite() {
        app.reset();
        bus.reset();
        session.reset();
    }
    void SetUp() override {
        if (!session) GTEST_SKIP() << "no private X server: " << whyNot;
    }

    // Runs the application's events until `done` holds or `ms` pass; whether it held.
    static bool waitFor(const std::function<bool()>& done, int ms = 5000) { return QTest::qWaitFor(done, ms); }

    static inline std::unique_ptr<XvfbSession> session;
    static inline std::unique_ptr<ProcessBus> bus;
    static inline std::unique_ptr<QApplication> app;
    static inline std::string whyNot;
};

} // namespace platform::testing
