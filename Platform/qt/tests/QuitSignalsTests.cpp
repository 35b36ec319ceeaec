#include "platform/qt/QuitSignals.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <signal.h>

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

} // namespace
