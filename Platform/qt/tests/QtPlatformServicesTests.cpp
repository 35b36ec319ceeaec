/*
 * Checks the platform's smaller services: the main-thread queue, the clock, the JSON settings
 * store, the list of the process's own windows, the descriptor watch and the serving of input
 * before a redraw. Queue and watch call back from the event loop, which runs only where a test
 * spins it, so the tests can check that nothing has happened yet and then wait for the effect. The
 * settings tests write real files in folders named by process id, cleared before and after use.
 */
#include "QtTestApp.h"
#include "platform/qt/JsonDefaults.h"
#include "platform/qt/KeysFirst.h"
#include "platform/qt/QtDescriptorWatch.h"
#include "platform/qt/QtMainQueue.h"
#include "platform/qt/QtOwnWindows.h"
#include "platform/qt/SteadyClock.h"

#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>
#include <vector>

namespace platform::qt {
namespace {

// Runs the event loop until `condition` holds or five seconds pass.
bool spinUntil(const std::function<bool()>& condition) {
    QElapsedTimer t;
    t.start();
    while (!condition() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

TEST(QtMainQueue, RunsPostedTasksInOrderOnTheMainThreadAndDelayedOnesUnlessCancelled) {
    qtTestApp();
    QtMainQueue queue;
    std::vector<std::string> ran;
    const auto main = std::this_thread::get_id();
    // Joining the thread before the next post fixes the order: its task is in the queue ahead of
    // "second". The tasks are expected to run on the main thread, so `ran` has no lock.
    std::thread other([&] { queue.post([&] { ran.push_back(std::this_thread::get_id() == main ? "from thread, on main" : "off main"); }); });
    other.join();
    queue.post([&] { ran.push_back("second"); });
    // Due at 10 ms, before "late" at 30 ms. The wait ends with the fourth entry, "late", so a task
    // that was not really cancelled would have run by then and spoiled the comparison.
    const auto cancelled = queue.after(0.01, [&] { ran.push_back("cancelled"); });
    queue.after(0.03, [&] { ran.push_back("late"); });
    queue.after(0.0, [&] { ran.push_back("soon"); });
    queue.cancel(cancelled);
    queue.cancel(987654); // unknown: ignored
    EXPECT_TRUE(ran.empty()) << "nothing runs before the event loop does";
    ASSERT_TRUE(spinUntil([&] { return ran.size() >= 4; }));
    EXPECT_EQ(ran, (std::vector<std::string>{"from thread, on main", "second", "soon", "late"}));
}

TEST(SteadyClock, MeasuresForwardAndSleeps) {
    SteadyClock clock;
    const auto a = clock.monotonic();
    clock.sleep(std::chrono::milliseconds(2));
    // The difference counts in seconds, so 2 ms is 0.002. There is no upper bound, since a sleep
    // may last longer on a busy machine.
    EXPECT_GE((clock.monotonic() - a).count(), 0.002);
}

TEST(JsonDefaults, KeepsValuesAcrossStoresAndSetsAnUnreadableFileAside) {
    const auto dir = std::filesystem::temp_directory_path() / ("fenro-defaults-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto file = dir / "org.fenro.Fenro" / "defaults.json";
    {
        // Neither the file nor its folders exist yet, so the store must start empty and make them
        // when it first writes. The scope ends before `again` is made, which therefore has to find
        // the values on disk.
        JsonDefaults defaults(file);
        EXPECT_FALSE(defaults.value("missing"));
        defaults.set("launched", true);
        defaults.set("count", 3);
        defaults.set("gone", "soon");
        defaults.remove("gone");
        defaults.remove("never there");
    }
    JsonDefaults again(file);
    EXPECT_EQ(again.boolean("launched"), true);
    EXPECT_EQ(again.value("count"), wendrix::json::Json(3));
    EXPECT_FALSE(again.value("gone"));

    // The temporary stream closes at the end of this statement, so the broken text is on disk
    // before the next store reads it. That store starts empty, and its first set writes a new
    // defaults.json beside the damaged file, which makes the two files counted below.
    std::ofstream(file) << "{not json";
    JsonDefaults damaged(file);
    EXPECT_FALSE(damaged.value("launched"));
    damaged.set("fresh", 1);
    EXPECT_EQ(JsonDefaults(file).value("fresh"), wendrix::json::Json(1));
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(file.parent_path())) ++files;
    EXPECT_EQ(files, 2) << "the damaged file was kept aside";
    std::filesystem::remove_all(dir);

    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(JsonDefaults::standardFile("org.fenro.Fenro"), std::filesystem::path("/tmp/cfg/org.fenro.Fenro/defaults.json"));
    unsetenv("XDG_CONFIG_HOME");
}

// The file is written whole and renamed into place, so each write leaves a new file behind the name.
TEST(JsonDefaults, SettingAValueItHoldsAlreadyWritesNothing) {
    const auto dir = std::filesystem::temp_directory_path() / ("fenro-defaults-same-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto file = dir / "defaults.json";
    // The inode number tells whether the file was written: a rename puts a new file, with another
    // number, behind the same name. Nothing is returned when there is no file.
    auto inode = [&] {
        struct stat s {};
        return ::stat(file.c_str(), &s) == 0 ? std::optional<ino_t>(s.st_ino) : std::nullopt;
    };
    JsonDefaults defaults(file);
    defaults.set("grant.accessibility.seen", true);
    const auto written = inode();
    ASSERT_TRUE(written);
    defaults.set("grant.accessibility.seen", true);
    EXPECT_EQ(inode(), written) << "the same value again";
    JsonDefaults reopened(file);
    reopened.set("grant.accessibility.seen", true);
    EXPECT_EQ(inode(), written) << "the same value, as the file holds it, from a store that read it";
    reopened.set("grant.accessibility.seen", false);
    EXPECT_NE(inode(), written) << "a changed value is written";
    EXPECT_EQ(JsonDefaults(file).boolean("grant.accessibility.seen"), false);
    std::filesystem::remove_all(dir);
}

TEST(QtOwnWindows, ListsNativeTopLevelWindowsAndSetsTheirFrames) {
    qtTestApp();
    QtOwnWindows own;
    QWindow window;
    window.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    window.setGeometry(40, 50, 300, 200);
    window.show();
    const auto id = static_cast<std::uint64_t>(window.winId());
    const auto listed = own.ownWindow(id);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->number, static_cast<std::int64_t>(id));
    EXPECT_TRUE(listed->ignoresMouse);
    EXPECT_TRUE(listed->visible);
    EXPECT_EQ(listed->frame, wendrix::Rect(40, 50, 300, 200));

    EXPECT_TRUE(own.setOwnFrame(id, {10, 20, 120, 80}));
    EXPECT_EQ(own.ownWindow(id)->frame, wendrix::Rect(10, 20, 120, 80));
    // The number after the window's own stands for an unknown window: nothing is moved and nothing
    // is found.
    EXPECT_FALSE(own.setOwnFrame(id + 1, {0, 0, 10, 10}));
    EXPECT_FALSE(own.ownWindow(id + 1));
    bool found = false;
    for (const auto& w : own.ownWindows()) found = found || w.id == id;
    EXPECT_TRUE(found);
}

// A window of one size keeps it: its limits say so, and a frame of another size moves it only.
TEST(QtOwnWindows, TellsTheSizesAWindowKeepsWithin) {
    qtTestApp();
    QtOwnWindows own;
    QWindow window;
    window.setFlags(Qt::Tool | Qt::FramelessWindowHint);
    window.setGeometry(40, 50, 300, 200);
    // Equal limits make a window of one size. Asked for 600 x 900, keptSize gives 300 x 200, and
    // setOwnFrame still succeeds: the window moves to 10, 20 and keeps its size.
    window.setMinimumSize(QSize(300, 200));
    window.setMaximumSize(QSize(300, 200));
    window.show();
    const auto id = static_cast<std::uint64_t>(window.winId());
    const auto listed = own.ownWindow(id);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->minSize, (wendrix::Size{300, 200}));
    EXPECT_EQ(listed->maxSize, (wendrix::Size{300, 200}));
    EXPECT_EQ(listed->keptSize({600, 900}), (wendrix::Size{300, 200}));
    EXPECT_TRUE(own.setOwnFrame(id, {10, 20, 600, 900}));
    EXPECT_EQ(own.ownWindow(id)->frame, wendrix::Rect(10, 20, 300, 200));

    QWindow free;
    free.setGeometry(40, 50, 300, 200);
    free.show();
    const auto any = own.ownWindow(static_cast<std::uint64_t>(free.winId()));
    ASSERT_TRUE(any);
    EXPECT_EQ(any->keptSize({600, 900}), (wendrix::Size{600, 900})) << "no limit of its own";
}

TEST(QtOwnWindows, TellsOrdinaryWindowsFromToolWindowsPopupsAndWindowsKeptOnTop) {
    qtTestApp();
    QtOwnWindows own;
    const std::vector<std::pair<Qt::WindowFlags, bool>> cases{
        {Qt::Window, true},
        {Qt::Dialog, true},
        {Qt::Tool | Qt::FramelessWindowHint, false},
        {Qt::Popup, false},
        {Qt::Window | Qt::WindowStaysOnTopHint, false},
    };
    for (const auto& [flags, normal] : cases) {
        QWindow window;
        window.setFlags(flags);
        window.setGeometry(40, 50, 100, 80);
        // Makes the native window without showing it, which is enough for ownWindow to find it.
        window.create();
        const auto listed = own.ownWindow(static_cast<std::uint64_t>(window.winId()));
        ASSERT_TRUE(listed);
        EXPECT_EQ(listed->normal, normal) << flags.toInt();
    }
}

TEST(QtDescriptorWatch, CallsBackFromTheEventLoopWhileDataWaits) {
    qtTestApp();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    int calls = 0;
    {
        // Reads a single byte per call, so the two bytes written below need two calls: the watch
        // must call again while data is left, not once per write.
        QtDescriptorWatch watch(fds[0], [&] {
            char byte = 0;
            if (::read(fds[0], &byte, 1) == 1) ++calls;
        });
        ASSERT_EQ(::write(fds[1], "ab", 2), 2);
        EXPECT_EQ(calls, 0) << "only from the event loop";
        ASSERT_TRUE(spinUntil([&] { return calls == 2; }));
    }
    // Gone with the watch: no more calls.
    ASSERT_EQ(::write(fds[1], "c", 1), 1);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(calls, 2);
    ::close(fds[0]);
    ::close(fds[1]);
}

// A window that notes each paint.
class NotedPaints : public QWidget {
public:
    // Keeps a reference, so the list must outlive the window; the test declares it first for that
    // reason.
    explicit NotedPaints(std::vector<std::string>& noted) : noted_(noted) {}

protected:
    void paintEvent(QPaintEvent*) override { noted_.push_back("painted"); }

private:
    std::vector<std::string>& noted_;
};

// Input that waits is served before a redraw; without any, or with events read in already,
// as they say.
TEST(KeysFirst, ServesWaitingInputBeforeARedrawAndNeverWithinItself) {
    qtTestApp();
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_NONBLOCK), 0); // serving reads what waits, and nothing may wait
    std::vector<std::string> noted;
    bool queued = false;
    NotedPaints window(noted);
    window.resize(200, 100);
    window.show();
    QCoreApplication::processEvents();
    // The window must have been painted once before the cases start, or its first paint could be
    // mistaken for one they asked for.
    ASSERT_TRUE(spinUntil([&] { return !noted.empty(); })) << "the first paint";
    noted.clear();
    bool drawWhileServing = false;
    // Takes the descriptor to look at, a check for events read in already, and the function that
    // serves them. Either sign of input calls that function before the redraw. It must use up what
    // it was called for, here the flag and one byte, or the next case would find input still
    // waiting.
    KeysFirst first(fds[0], [&] { return queued; }, [&] {
        noted.push_back("served");
        // A redraw while serving, with the byte still waiting, is not served from within.
        if (drawWhileServing) window.repaint();
        queued = false;
        char byte = 0;
        [[maybe_unused]] const auto n = ::read(fds[0], &byte, 1);
    });
    struct Case {
        const char* name;
        const char* sent; // into the pipe before the redraw
        bool queued;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"nothing waits", "", false, {"painted"}},
        {"a byte waits", "a", false, {"served", "painted"}},
        {"an event read in already", "", true, {"served", "painted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        noted.clear();
        if (*c.sent) {
            ASSERT_EQ(::write(fds[1], c.sent, std::strlen(c.sent)), static_cast<ssize_t>(std::strlen(c.sent)));
        }
        queued = c.queued;
        // Only queues the redraw; sendPostedEvents then delivers it, so the case need not wait for
        // the event loop.
        window.update();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(noted, c.expected);
    }
    noted.clear();
    drawWhileServing = true;
    ASSERT_EQ(::write(fds[1], "b", 1), 1);
    window.update();
    QCoreApplication::sendPostedEvents();
    ASSERT_FALSE(noted.empty());
    EXPECT_EQ(noted.front(), "served");
    // Only "served" is counted, because the repaint from within adds paints of its own to the
    // list.
    EXPECT_EQ(std::count(noted.begin(), noted.end(), "served"), 1) << "once, not again from its own redraw";
    // Two of the three cases had input waiting, and the redraw just above makes three. The case
    // with nothing waiting and the repaint from within do not count.
    EXPECT_EQ(first.servedFirst(), 3);
    ::close(fds[0]);
    ::close(fds[1]);
}

} // namespace
} // namespace platform::qt
