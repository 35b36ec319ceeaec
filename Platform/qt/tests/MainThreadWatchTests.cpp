#include "platform/qt/MainThreadWatch.h"
#include "platform/StallWatch.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::StallWatch;
using platform::qt::MainThreadWatch;
using namespace std::chrono_literals;

TEST(StallWatch, AStretchStallsPastTheLimitOnly) {
    const struct {
        std::chrono::nanoseconds began, now;
        bool stalled;
    } cases[] = {
        {0ns, 0ns, false},
        {1s, 1s + 49ms, false},
        {1s, 1s + 50ms, false},          // the limit itself is no stall
        {1s, 1s + 50ms + 1ns, true},
        {1s, 2s, true},
        {5s, 4s, false},                 // a clock read before the start
    };
    for (const auto& c : cases)
        EXPECT_EQ(StallWatch::stalled(c.began, c.now), c.stalled) << c.began.count() << " to " << c.now.count();
}

TEST(StallWatch, WordsTheLineOfAStall) {
    const struct {
        StallWatch::Stretch stretch;
        std::optional<std::string> line;
    } cases[] = {
        {{50ms, "Timer to QTimer", {}, 50ms}, std::nullopt},
        {{10ms, {}, {"tile"}, {}}, std::nullopt},
        {{50ms + 1ns, {}, {}, {}}, "stall: 50 ms in the event loop between events"},
        {{119600us, "MetaCall to QObject \"main queue\"", {}, {}}, "stall: 120 ms in MetaCall to QObject \"main queue\""},
        {{1043ms, "MetaCall to QDBusConnection", {"bus TileWindows", "tile"}, {}},
         "stall: 1043 ms in bus TileWindows > tile (MetaCall to QDBusConnection)"},
        {{75ms, {}, {"hot keys", "leftHalf"}, {}}, "stall: 75 ms in hot keys > leftHalf (the event loop between events)"},
        {{60ms, "SockAct to QSocketNotifier", {"", "drag watch"}, {}}, "stall: 60 ms in drag watch (SockAct to QSocketNotifier)"},
        {{419ms, "SockAct to QSocketNotifier", {"hot keys", "leftHalf"}, 12ms},
         "stall: 419 ms in hot keys > leftHalf (SockAct to QSocketNotifier); 12 ms of it working"},
        // Processor time read a little apart from the wall clock's: never more than the stall.
        {{80ms, {}, {}, 83ms}, "stall: 80 ms in the event loop between events; 80 ms of it working"},
    };
    for (const auto& c : cases) EXPECT_EQ(StallWatch::line(c.stretch), c.line) << c.stretch.took.count();
}

TEST(StallWatch, DescribesAnEventByItsReceiverAndOwner) {
    EXPECT_EQ(MainThreadWatch::describe("Timer", "QTimer", "fenro::Toast"), "Timer to QTimer of fenro::Toast");
    EXPECT_EQ(MainThreadWatch::describe("MetaCall", "fenro::AutomationService"), "MetaCall to fenro::AutomationService");
    EXPECT_EQ(MainThreadWatch::describe("MouseButtonPress", "QWidgetWindow", ""), "MouseButtonPress to QWidgetWindow");
}

TEST(StallWatch, MarkersDoNothingWhileNoWatchRuns) {
    {
        StallWatch::Doing doing("tile");
        EXPECT_EQ(StallWatch::shared().innermost, nullptr);
    }
    EXPECT_TRUE(StallWatch::takeNames().empty());
}

// The watch on this thread, its lines kept.
class MainThreadWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtTestApp();
        watch.start([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override { watch.stop(); }

    // Holds the thread inside the stretch under way until the watch's thread has seen it stall.
    static bool holdUntilSeen() {
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (!StallWatch::shared().stalled.load() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
        return StallWatch::shared().stalled.load();
    }
    // Runs the loop until a line came (at most `ms`).
    void takeLines(int ms = 5000) {
        QElapsedTimer t;
        t.start();
        while (lines.empty() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    MainThreadWatch watch;
    std::vector<std::string> lines;
};

TEST_F(MainThreadWatchTest, LogsAStalledEventWithTheWorkItDid) {
    QObject owner;
    auto* slow = new QTimer(&owner);
    QEvent event(QEvent::Timer);
    watch.enter(slow, &event);
    {
        StallWatch::Doing outer("bus TileWindows");
        StallWatch::Doing inner("tile");
        ASSERT_TRUE(holdUntilSeen());
    }
    // An event sent from inside the handler belongs to its stretch.
    QEvent nested(QEvent::User);
    watch.enter(&owner, &nested);
    watch.leave();
    watch.leave();
    takeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("stall: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" ms in bus TileWindows > tile (Timer to QTimer of QObject)"), std::string::npos)
        << lines[0];
}

TEST_F(MainThreadWatchTest, NamesTheClassOfAReceiverTheHandlerDeleted) {
    auto* gone = new QObject;
    QEvent event(QEvent::DeferredDelete);
    watch.enter(gone, &event);
    delete gone;
    ASSERT_TRUE(holdUntilSeen());
    watch.leave();
    takeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" ms in DeferredDelete to QObject"), std::string::npos) << lines[0];
}

TEST_F(MainThreadWatchTest, LogsNothingForWorkWithinTheLimit) {
    QObject quick;
    for (int i = 0; i < 100; ++i) {
        QEvent event(QEvent::User);
        watch.enter(&quick, &event);
        StallWatch::Doing doing("tile");
        watch.leave();
    }
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(MainThreadWatchTest, MarkersOffTheMainThreadAreLeftOut) {
    std::thread([] {
        StallWatch::Doing doing("elsewhere");
        EXPECT_EQ(StallWatch::shared().innermost, nullptr);
    }).join();
    QObject receiver;
    QEvent event(QEvent::User);
    watch.enter(&receiver, &event);
    std::thread([&] {
        // An event delivered on another thread is no part of the main thread's stretch.
        QEvent other(QEvent::User);
        watch.enter(&receiver, &other);
        watch.leave();
    }).join();
    ASSERT_TRUE(holdUntilSeen());
    watch.leave();
    takeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" ms in User to QObject"), std::string::npos) << lines[0];
}

} // namespace
