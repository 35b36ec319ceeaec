// The KWin desktop on a headless Plasma session: what the script reports becomes the windows,
// applications and screens; a write off the main thread reads back the frame KWin made; the
// watches hear of moves, sizes, focus and ends.

#include "platform/kwin/KWinDesktop.h"

#include "KWinSession.h"
#include "SpinUntil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::kwin::KWinDesktop;
using platform::testing::KWinSession;

// The main queue over Qt's loop, as the program's.
struct LoopQueue final : platform::MainQueue {
    void post(Task task) override {
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(task));
    }
    TaskId after(double seconds, Task task) override {
        QTimer::singleShot(static_cast<int>(seconds * 1000), QCoreApplication::instance(), std::move(task));
        return ++last;
    }
    void cancel(TaskId) override {}
    TaskId last = 0;
};

class KWinDesktopOnKWin : public ::testing::Test {
protected:
    // A session with one client, "solo", shown.
    void SetUp() override {
        if (!KWinSession::installed()) GTEST_SKIP() << "kwin_wayland (package kwin-wayland) is not installed";
        std::string why;
        session = KWinSession::start(&why, 1280, 800);
        ASSERT_TRUE(session) << why;
        static int argc = 1;
        static char name[] = "PlatformKWinTests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
        client = session->openClient("solo", 400, 300);
        ASSERT_GT(client, 0);
        ASSERT_TRUE(session->waitFrame("solo", 30)) << session->log();
    }

    void TearDown() override { QDBusConnection::disconnectFromBus(QStringLiteral("desktop-test")); }

    QDBusConnection bus() const {
        return QDBusConnection::connectToBus(QString::fromStdString(session->busAddress()), QStringLiteral("desktop-test"));
    }

    // Starts the desktop: told once the script has first reported, with a window manager present
    // then; one who asks after that is told at once.
    void startAndHearTheAnswer(KWinDesktop& desktop) {
        std::optional<bool> ready;
        std::optional<bool> answered, answeredLate;
        desktop.whenAnswered([&] { answered = desktop.windowManagerPresent(); });
        desktop.start([&](bool ok, const std::string&) { ready = ok; });
        EXPECT_FALSE(answered) << "told before the script reported";
        ASSERT_TRUE(spinUntil([&] { return ready.has_value(); }, 30)) << session->log();
        ASSERT_TRUE(*ready);
        ASSERT_TRUE(spinUntil([&] { return answered.has_value(); }, 30));
        EXPECT_TRUE(*answered);
        desktop.whenAnswered([&] { answeredLate = true; });
        EXPECT_TRUE(answeredLate);
        EXPECT_TRUE(desktop.windowManagerPresent());
        EXPECT_EQ(desktop.windowManagerName(), "KWin");
    }

    // The screen and the client, as KWin keeps them; the client's window.
    platform::WindowRef expectTheScreenAndTheClient(KWinDesktop& desktop) {
        const auto screens = desktop.screens();
        EXPECT_EQ(screens.size(), 1u);
        if (!screens.empty()) EXPECT_EQ(screens[0].frame, wendrix::Rect(0, 0, 1280, 800));
        const auto windows = desktop.windowsOf(client);
        EXPECT_EQ(windows.size(), 1u);
        if (windows.empty()) return {};
        const platform::WindowRef solo = windows[0];
        EXPECT_EQ(desktop.processOf(solo), client);
        EXPECT_EQ(desktop.kind(solo), platform::WindowKind::normal);
        EXPECT_TRUE(desktop.canMove(solo));
        const auto apps = desktop.running();
        EXPECT_TRUE(std::any_of(apps.begin(), apps.end(), [&](const platform::RunningApp& a) { return a.pid == client; }));
        return solo;
    }

    // A write on another thread reads back the frame KWin made, waiting for it there, while the
    // main thread runs the loop.
    void writeOffTheMainThreadAndReadBack(KWinDesktop& desktop, platform::WindowRef solo) {
        const wendrix::Rect target(100, 60, 500, 420);
        std::optional<wendrix::Rect> readBack;
        std::atomic<bool> finished = false;
        std::thread worker([&] {
            desktop.setFrame(solo, target);
            readBack = desktop.frame(solo);
            finished = true;
        });
        const bool done = spinUntil([&] { return finished.load(); }, 30);
        worker.join();
        ASSERT_TRUE(done);
        EXPECT_EQ(readBack, target);
        const auto kwin = session->waitFrame("solo", 10, KWinSession::Frame{100, 60, 500, 420});
        EXPECT_TRUE(kwin) << session->log();
    }

    std::unique_ptr<KWinSession> session;
    std::unique_ptr<QCoreApplication> app;
    pid_t client = 0;
};

TEST_F(KWinDesktopOnKWin, ReportsBecomeWindowsAndWritesReadBackAndWatchesHear) {
    LoopQueue queue;
    std::vector<std::string> lines;
    KWinDesktop desktop(queue, bus(), session->folder() / "desktop", [&](const std::string& line) { lines.push_back(line); });
    ASSERT_NO_FATAL_FAILURE(startAndHearTheAnswer(desktop));
    const platform::WindowRef solo = expectTheScreenAndTheClient(desktop);
    ASSERT_FALSE(HasFailure());

    // A watch of its moves, sizes and end.
    std::vector<platform::WindowNotice> heard;
    auto watch = desktop.watchWindows(client, [&](platform::WindowNotice notice, platform::WindowRef) { heard.push_back(notice); });
    ASSERT_TRUE(watch);
    for (const auto notice : {platform::WindowNotice::moved, platform::WindowNotice::resized, platform::WindowNotice::destroyed})
        EXPECT_TRUE(watch->watchWindow(solo, notice));
    std::vector<platform::RunningApp> ended;
    const auto endWatch = desktop.onTerminated([&](const platform::RunningApp& a) { ended.push_back(a); });
    const auto heardOf = [&](platform::WindowNotice notice) { return std::count(heard.begin(), heard.end(), notice) > 0; };

    ASSERT_NO_FATAL_FAILURE(writeOffTheMainThreadAndReadBack(desktop, solo));
    EXPECT_TRUE(spinUntil([&] { return heardOf(platform::WindowNotice::moved) && heardOf(platform::WindowNotice::resized); }, 10));

    // Its end: the window is gone, and so is its application.
    ::kill(client, SIGTERM);
    EXPECT_TRUE(spinUntil([&] { return heardOf(platform::WindowNotice::destroyed); }, 30));
    EXPECT_TRUE(spinUntil([&] { return !ended.empty(); }, 10));
    EXPECT_FALSE(desktop.frame(solo));
    EXPECT_TRUE(desktop.windowsOf(client).empty());
}

} // namespace
