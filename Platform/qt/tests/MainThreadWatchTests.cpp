#include "platform/qt/MainThreadWatch.h"
#include "platform/StallWatch.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace platform {
// A stall the watch's looks found, as a failed expectation shows it.
void PrintTo(const StallWatch::Looks::Stall& s, std::ostream* out) {
    *out << "{beat " << s.beat << ", since " << s.since << " ns}";
}
} // namespace platform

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

// The watch's thread's looks at the heartbeat, from the look the watch took as it started (at 1 s),
// each case its own watch: a stretch is a stall once a look sees it running more than the limit
// after it began, however late that look comes, timed from its beginning (never from before the
// look it came after).
TEST(StallWatch, ItsLooksFindAStallOnceAndTimeItFromItsBeginning) {
    using Looks = StallWatch::Looks;
    auto ms = [](int n) { return std::int64_t(n) * 1000000; };
    struct Look {
        std::uint64_t beat;
        int begun, now; // ms
    };
    const struct {
        const char* what;
        std::vector<Look> looks;
        std::optional<Looks::Stall> stall; // the one stall the looks find
    } cases[] = {
        {"the first stretch, under way when the watch's thread first looked 90 ms after the start",
         {{3, 1000, 1090}},
         Looks::Stall{3, ms(1000)}},
        {"a stretch begun between two looks", {{3, 1000, 1010}, {5, 1015, 1020}, {5, 1015, 1080}}, Looks::Stall{5, ms(1015)}},
        {"a stretch whose beginning was noted before the look it came after",
         {{3, 1000, 1010}, {5, 1005, 1020}, {5, 1005, 1080}},
         Looks::Stall{5, ms(1010)}},
        {"a stretch seen running no more than the limit after it began", {{3, 1000, 1010}, {5, 1015, 1020}, {5, 1015, 1065}, {7, 1066, 1070}},
         std::nullopt},
        {"the loop asleep however long", {{4, 1000, 1010}, {4, 1000, 2000}}, std::nullopt},
        {"a stretch that runs on after its stall was found", {{3, 1000, 1010}, {3, 1000, 1070}, {3, 1000, 1200}}, Looks::Stall{3, ms(1000)}},
        {"a stretch begun as the loop woke after a long sleep, first seen by the look at the limit",
         {{4, 1000, 1005}, {7, 5000, 5051}},
         Looks::Stall{7, ms(5000)}},
    };
    for (const auto& c : cases) {
        Looks looks(ms(1000));
        std::vector<Looks::Stall> found;
        for (const Look& l : c.looks)
            if (const auto stall = looks.look(l.beat, ms(l.begun), ms(l.now))) found.push_back(*stall);
        EXPECT_EQ(found, c.stall ? std::vector<Looks::Stall>{*c.stall} : std::vector<Looks::Stall>{}) << c.what;
    }
}

// A stall's parts, from the main thread's run read where it ended, by the look that found it and
// last before it began.
TEST(StallWatch, CountsAStallsPartsFromTheReadingsOfTheMainThreadsRun) {
    using Run = StallWatch::Run;
    using Reading = StallWatch::Reading;
    auto ms = [](int n) { return std::int64_t(n) * 1000000; };
    const Reading longBefore{0, {0, 0}};
    const struct {
        const char* what;
        int since, end; // ms
        Run atEnd;
        std::optional<Reading> found;
        Reading before;
        std::optional<std::chrono::milliseconds> working, queued;
    } cases[] = {
        {"found 50 ms in, then 50 ms more: half working, a fifth waiting for a processor; the first 50 ms taken to go alike",
         1000, 1100, {ms(125), ms(20)}, Reading{ms(1050), {ms(100), ms(10)}}, longBefore, 50ms, 20ms},
        {"found and asleep to its end: nothing of it working", 1000, 1160, {ms(100), ms(10)}, Reading{ms(1060), {ms(100), ms(10)}},
         longBefore, 0ms, 0ms},
        {"found late on a busy machine, spinning to its end: all that was counted since the reading before it", 1000, 1400,
         {ms(150), ms(60)}, Reading{ms(1300), {ms(100), ms(10)}}, longBefore, 150ms, 60ms},
        {"never more than counted since the reading before it", 1000, 1100, {ms(125), ms(20)}, Reading{ms(1050), {ms(100), ms(10)}},
         Reading{ms(900), {ms(110), ms(5)}}, 15ms, 15ms},
        {"the counts read a little apart from the clock: never less than none", 1000, 1080, {ms(99), ms(10)},
         Reading{ms(1055), {ms(100), ms(10)}}, longBefore, 0ms, 0ms},
        {"no look found it: counted from the reading before it began", 1000, 1080, {ms(110), ms(40)}, std::nullopt,
         Reading{ms(900), {ms(100), ms(10)}}, 10ms, 30ms},
        {"the kernel keeps no counts", 1000, 1100, Run{}, Reading{ms(1050), Run{}}, Reading{ms(900), Run{}}, std::nullopt, std::nullopt},
        {"a part the look's reading lacks: its upper bound", 1000, 1100, {ms(110), ms(5)}, Reading{ms(1050), {ms(100), -1}},
         Reading{ms(900), {ms(90), ms(1)}}, 20ms, 4ms},
    };
    for (const auto& c : cases) {
        const auto parts = StallWatch::parts(ms(c.since), ms(c.end), c.atEnd, c.found, c.before);
        EXPECT_EQ(parts.working, c.working) << c.what;
        EXPECT_EQ(parts.queued, c.queued) << c.what;
    }
}

// Which stretches past the limit the main thread logs itself: those in which no look came for
// longer than the limit (the watch's thread did not run), not those the looks came too seldom to
// see stall by a few milliseconds.
TEST(StallWatch, TheMainThreadLogsAStallTheLooksMissedForWantOfALook) {
    using Looks = StallWatch::Looks;
    auto ms = [](int n) { return std::int64_t(n) * 1000000; };
    const struct {
        int begun, now, lastLook; // ms
        bool missed;
    } cases[] = {
        {1000, 1300, 990, true},   // no look through a 300 ms stretch
        {1000, 1300, 1005, true},  // one look early on, none after
        {1000, 1056, 1048, false}, // a look 8 ms before its end: the looks' own reach
        {1000, 1040, 900, false},  // within the limit
        {1000, 1100, 1049, true},
        {1000, 1100, 1050, false}, // the last look just the limit before its end
    };
    for (const auto& c : cases) {
        const Looks::Seen seen{5, ms(c.lastLook)};
        EXPECT_EQ(Looks::missed(ms(c.begun), ms(c.now), seen), c.missed) << c.begun << " to " << c.now << ", last look " << c.lastLook;
    }
}

TEST(StallWatch, WordsTheLineOfAStall) {
    const struct {
        StallWatch::Stretch stretch;
        std::optional<std::string> line;
    } cases[] = {
        {{50ms, "Timer to QTimer", {}, 50ms, {}}, std::nullopt},
        {{10ms, {}, {"tile"}, {}, {}}, std::nullopt},
        {{50ms + 1ns, {}, {}, {}, {}}, "stall: 50 ms in the event loop between events"},
        {{119600us, "MetaCall to QObject \"main queue\"", {}, {}, {}}, "stall: 120 ms in MetaCall to QObject \"main queue\""},
        {{1043ms, "MetaCall to QDBusConnection", {"bus TileWindows", "tile"}, {}, {}},
         "stall: 1043 ms in bus TileWindows > tile (MetaCall to QDBusConnection)"},
        {{75ms, {}, {"hot keys", "leftHalf"}, {}, {}}, "stall: 75 ms in hot keys > leftHalf (the event loop between events)"},
        {{60ms, "SockAct to QSocketNotifier", {"", "drag watch"}, {}, {}}, "stall: 60 ms in drag watch (SockAct to QSocketNotifier)"},
        {{419ms, "SockAct to QSocketNotifier", {"hot keys", "leftHalf"}, 12ms, 300ms},
         "stall: 419 ms in hot keys > leftHalf (SockAct to QSocketNotifier); 12 ms of it working, 300 ms waiting for a processor"},
        {{419ms, "SockAct to QSocketNotifier", {}, 12ms, {}}, "stall: 419 ms in SockAct to QSocketNotifier; 12 ms of it working"},
        {{419ms, {}, {"tile"}, {}, 4ms}, "stall: 419 ms in tile (the event loop between events); 4 ms waiting for a processor"},
        // The kernel's counts read a little apart from the clock: never more than the stall.
        {{80ms, {}, {}, 83ms, 0ns}, "stall: 80 ms in the event loop between events; 80 ms of it working, 0 ms waiting for a processor"},
    };
    for (const auto& c : cases) EXPECT_EQ(StallWatch::line(c.stretch), c.line) << c.stretch.took.count();
}

TEST(StallWatch, ReadsALineBackIntoItsParts) {
    const struct {
        std::string line;
        std::optional<long long> took;
        long long working = 0, queued = 0, waited = 0;
    } cases[] = {
        {"12:00:01.123 [watch] stall: 419 ms in hot keys > leftHalf (SockAct to QSocketNotifier); 12 ms of it working, 300 ms "
         "waiting for a processor",
         419, 12, 300, 107},
        // Busy: all of it working or queued leaves no wait.
        {"stall: 80 ms in the event loop between events; 80 ms of it working, 0 ms waiting for a processor", 80, 80, 0, 0},
        {"stall: 259 ms in drag watch (SockAct to QSocketNotifier); 3 ms of it working, 1 ms waiting for a processor", 259, 3, 1, 255},
        // A part the line leaves out counts as none of it.
        {"stall: 419 ms in SockAct to QSocketNotifier; 12 ms of it working", 419, 12, 0, 407},
        {"stall: 120 ms in MetaCall to QObject \"main queue\"", 120, 0, 0, 120},
        // A name of the work with "; " in it is not taken for the parts.
        {"stall: 90 ms in bus Run; 5 ms of x (MetaCall to QDBusConnection); 10 ms of it working, 20 ms waiting for a processor", 90,
         10, 20, 60},
        {"the window manager answered in 300 ms", std::nullopt},
        {"stall: soon", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto read = StallWatch::read(c.line);
        ASSERT_EQ(read.has_value(), c.took.has_value()) << c.line;
        if (!read) continue;
        EXPECT_EQ(read->took, *c.took) << c.line;
        EXPECT_EQ(read->working, c.working) << c.line;
        EXPECT_EQ(read->queued, c.queued) << c.line;
        EXPECT_EQ(read->waited(), c.waited) << c.line;
    }
}

TEST(StallWatch, DescribesAnEventByItsReceiverAndOwner) {
    EXPECT_EQ(MainThreadWatch::describe("Timer", "QTimer", "fenro::Toast"), "Timer to QTimer of fenro::Toast");
    EXPECT_EQ(MainThreadWatch::describe("MetaCall", "fenro::AutomationService"), "MetaCall to fenro::AutomationService");
    EXPECT_EQ(MainThreadWatch::describe("MouseButtonPress", "QWidgetWindow", ""), "MouseButtonPress to QWidgetWindow");
}

TEST(StallWatch, DescribesTheXEventsQtHandledBetweenEvents) {
    const struct {
        int count;
        std::uint8_t last;
        std::string words;
    } cases[] = {
        {1, 22, "Qt's handling of an X event, ConfigureNotify"},
        {3, 28 | 0x80, "Qt's handling of 3 X events, the last PropertyNotify"}, // sent by another client
        {1, 85, "Qt's handling of an X event of type 85"},                      // an extension's
        {2, 85, "Qt's handling of 2 X events, the last of type 85"},
    };
    for (const auto& c : cases) EXPECT_EQ(MainThreadWatch::describeX(c.count, c.last), c.words) << int(c.last);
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
    // Keeps the thread asleep in one wait until the watch's thread has seen the stretch under way
    // stall (at most 20 s) and `after` has passed since: a thread that woke to look again and
    // again would wait for a processor each time on a busy machine. Whether it was seen.
    static bool sleepUntilSeen(std::chrono::milliseconds after) {
        std::atomic<bool> seen{false}, done{false};
        std::jthread waker([&] {
            const auto until = std::chrono::steady_clock::now() + 20s;
            while (!StallWatch::shared().stalled.load() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
            seen = StallWatch::shared().stalled.load();
            if (seen) std::this_thread::sleep_for(after);
            done = true;
            done.notify_all();
        });
        done.wait(false);
        return seen;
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

// On a busy machine the watch's thread may not run at all while a stretch lasts: the main thread
// then finds the stall where the stretch ends, by its own clock, with the work it names.
TEST_F(MainThreadWatchTest, LogsAStallNoLookSawWhereItEnds) {
    QObject owner;
    auto* slow = new QTimer(&owner);
    {
        const auto held = watch.holdLooks();
        QEvent event(QEvent::Timer);
        watch.enter(slow, &event);
        {
            StallWatch::Doing doing("tile");
            std::this_thread::sleep_for(80ms);
        }
        watch.leave();
        EXPECT_FALSE(StallWatch::shared().stalled.load()) << "a look came while the looks were held";
    }
    takeLines();
    ASSERT_EQ(lines.size(), 1u);
    std::smatch m;
    // With its parts where the kernel keeps the thread's times.
    ASSERT_TRUE(std::regex_search(
        lines[0], m,
        std::regex(R"(^stall: (\d+) ms in tile \(Timer to QTimer of QObject\)(; \d+ ms of it working, \d+ ms waiting for a processor)?$)")))
        << lines[0];
    EXPECT_GE(std::stoi(m[1]), 80) << lines[0];
}

// The parts of a stall's line: its time, and the time it worked and waited for a processor.
struct Parts {
    int took = -1, working = -1, queued = -1;
};
Parts parts(const std::string& line) {
    std::smatch m;
    if (!std::regex_search(line, m, std::regex(R"(^stall: (\d+) ms in .*; (\d+) ms of it working, (\d+) ms waiting for a processor$)")))
        return {};
    return {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])};
}

TEST_F(MainThreadWatchTest, TellsWorkFromWaitingOnSomethingElse) {
    if (!std::ifstream("/proc/thread-self/schedstat")) GTEST_SKIP() << "this kernel keeps no schedstat of a thread";
    QObject receiver;
    // A thread that sleeps is neither on a processor nor ready for one. It comes first: a
    // stretch's work and wait are counted from the watch's last look before it began, which on a
    // busy machine may lie well inside the stretch before, and a thread spinning there spends
    // most of that time waiting for a processor.
    QEvent idle(QEvent::User);
    watch.enter(&receiver, &idle);
    ASSERT_TRUE(sleepUntilSeen(100ms));
    watch.leave();
    QEvent busy(QEvent::User);
    watch.enter(&receiver, &busy);
    // One that spins is on a processor or ready for one the whole time.
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (!StallWatch::shared().stalled.load() && std::chrono::steady_clock::now() < until) {
    }
    const auto spun = std::chrono::steady_clock::now() + 100ms;
    while (std::chrono::steady_clock::now() < spun) {
    }
    watch.leave();
    const auto waited = std::chrono::steady_clock::now() + 10s;
    while (lines.size() < 2 && std::chrono::steady_clock::now() < waited) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_EQ(lines.size(), 2u);
    const Parts sleeping = parts(lines[0]), spinning = parts(lines[1]);
    ASSERT_GE(sleeping.took, 0) << lines[0];
    ASSERT_GE(spinning.took, 0) << lines[1];
    // Within the looks' reach (half a look, 10 ms apart on a quiet machine) of the whole stall.
    EXPECT_GE(spinning.working + spinning.queued, spinning.took / 2) << lines[1];
    EXPECT_LT(sleeping.working + sleeping.queued, sleeping.took / 2) << lines[0];
}

// The loop's own work between events, in which Qt took in X events (a window's new geometry, a
// property's change: Qt may ask the server for more as it handles them), is named by them; an
// event's handling is named by the event even when X events came in during it.
TEST_F(MainThreadWatchTest, NamesTheLoopsOwnWorkByTheXEventsQtHandledInIt) {
    watch.native(22); // ConfigureNotify
    watch.native(28); // PropertyNotify
    ASSERT_TRUE(holdUntilSeen());
    QObject receiver;
    QEvent event(QEvent::User);
    watch.enter(&receiver, &event);
    watch.native(22); // delivered within the event's handling (a loop run inside it is another matter)
    ASSERT_TRUE(holdUntilSeen());
    watch.leave();
    const auto waited = std::chrono::steady_clock::now() + 10s;
    while (lines.size() < 2 && std::chrono::steady_clock::now() < waited) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(" ms in Qt's handling of 2 X events, the last PropertyNotify"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(" ms in User to QObject"), std::string::npos) << lines[1];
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

// While the loop sleeps the watch takes no look (an idle program wakes no processor every 10 ms),
// and the next stretch has it look again: one that stalls is still seen.
TEST_F(MainThreadWatchTest, TakesNoLookWhileTheLoopSleepsAndSeesTheNextStall) {
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    const std::uint64_t before = watch.looksTaken();
    loop.exec();
    // A look every 10 ms would be about thirty; one or two come before the loop's sleep is seen.
    EXPECT_LT(watch.looksTaken() - before, 10u);
    QObject receiver;
    QEvent event(QEvent::User);
    watch.enter(&receiver, &event);
    ASSERT_TRUE(holdUntilSeen());
    watch.leave();
    takeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" ms in User to QObject"), std::string::npos) << lines[0];
}

// A wake of the loop that ends sooner than the limit (a key's press wakes it twenty times) has the
// watch's thread take no look: its timer goes off only once the loop has been awake that long.
TEST_F(MainThreadWatchTest, TakesNoLookInWakesShorterThanTheLimit) {
    QEventLoop loop;
    QTimer ticks;
    int wakes = 0;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (++wakes == 100) loop.quit();
    });
    ticks.start(3);
    const std::uint64_t before = watch.looksTaken();
    loop.exec();
    // A look 10 ms after each wake would be about thirty (one for every wake that came 10 ms after
    // the last look).
    EXPECT_LT(watch.looksTaken() - before, 10u) << wakes << " wakes";
}

TEST_F(MainThreadWatchTest, MarkersOffTheMainThreadAreLeftOut) {
    QObject receiver;
    QEvent event(QEvent::User);
    // The other threads run within the event: the main thread's wait for them is its handling's,
    // not a stretch of the loop's own before it (which a busy machine would stall).
    watch.enter(&receiver, &event);
    std::thread([] {
        StallWatch::Doing doing("elsewhere");
        EXPECT_EQ(StallWatch::shared().innermost, nullptr);
    }).join();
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
