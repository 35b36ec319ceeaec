#include "platform/qt/QuitSignals.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <signal.h>
#include <unistd.h>

#include <vector>

namespace {

TEST(QuitSignals, SignalsArriveThroughTheEventLoop) {
    qtTestApp();

    platform::QuitSignals quit({SIGTERM, SIGINT});
    ASSERT_TRUE(quit.active());
    std::vector<int> seen;
    quit.onSignal = [&](int s) { seen.push_back(s); };

    for (int s : {SIGTERM, SIGINT}) {
        seen.clear();
        ASSERT_EQ(::raise(s), 0);
        EXPECT_TRUE(seen.empty()) << "nothing runs inside the signal handler";
        QDeadlineTimer deadline(5000);
        while (seen.empty() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(seen, std::vector<int>{s});
    }
}

// A main thread that never comes back to its event loop after the signal (it waits on a server
// that does not answer): the bound ends the process with the status it was given, and says so.
TEST(QuitSignalsDeathTest, TheBoundEndsAProcessWhoseQuitHangs) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            qtTestApp();
            platform::QuitSignals quit({SIGTERM});
            quit.boundQuit(0.2, 3);
            ::raise(SIGTERM);
            for (;;) ::pause();
        },
        ::testing::ExitedWithCode(3), "quitting on SIGTERM\n.*quit cut short: not done 200 ms after the signal");
}

// Without a caught signal the bound does nothing.
TEST(QuitSignalsDeathTest, TheBoundWaitsForASignal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            qtTestApp();
            platform::QuitSignals quit({SIGTERM});
            quit.boundQuit(0.1, 3);
            ::usleep(500000);
            ::_exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
