// The shelf engine over the real desktop: five xterms made a shelf on a private X server with
// openbox, written, parked, glided and put back through the accessibility shelf port.

#include "fenro/app/ShelfEngine.h"
#include "fenro/ax/AXShelfPort.h"
#include "fenro/ax/Screens.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimDisplayLink.h"
#include "platform/sim/SimMainQueue.h"
#include "platform/sim/SimSessionNotices.h"
#include "platform/x11/X11Desktop.h"

#include "XvfbSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace fenro {
namespace {

using platform::testing::XvfbSession;
using wendrix::Rect;

class ShelfEngineOnX11 : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        session = XvfbSession::start(&why);
        if (!session) GTEST_SKIP() << why;
        desktop = platform::x11::X11Desktop::open(queue, session->display(), &why);
        ASSERT_TRUE(desktop) << why;
        platform.emplace(AXPlatform{*desktop, *desktop, *desktop, noOwnWindows, clock});
        port = std::make_shared<AXShelfPort>(*platform, AXShelfPort::Notices{*desktop, notices, queue},
                                             [](ShelfPort::Pid) { return true; });
    }
    void TearDown() override {
        engine.reset();
        port.reset();
    }
    // Runs what the desktop posted until `condition` holds (at most `seconds`).
    bool until(const std::function<bool()>& condition, double seconds = 20) {
        return XvfbSession::waitFor([&] {
            queue.runPending();
            return condition();
        }, seconds);
    }
    void makeEngine(std::optional<std::filesystem::path> sessionFile = std::nullopt) {
        engine = std::make_unique<ShelfEngine>(
            port, [this] { return settings; },
            [this] {
                DisplaySnapshot snapshot;
                snapshot.desk.displays = Screens::displays(*desktop);
                snapshot.identifiers = {"main"};
                return snapshot;
            },
            sessionFile,
            ShelfEngine::Services{clock, queue, link, *desktop, *desktop},
            std::make_unique<ShelfWatchdog>(queue, ShelfWatchdog::Options{.checkEvery = 1e6, .stuckAfter = 1e9, .marker = {}, .end = [] {}}));
    }
    // Each window's frame read back once the writes have landed.
    std::optional<Rect> readBack(int key) {
        EXPECT_TRUE(port->waitForWrites());
        queue.runPending();
        return port->frameOf(key);
    }

    std::unique_ptr<XvfbSession> session;
    platform::SimClock clock;
    platform::SimMainQueue queue{clock};
    platform::SimDisplayLink link{queue};
    platform::SimSessionNotices notices;
    platform::SimDesktop noOwnWindows;
    std::unique_ptr<platform::x11::X11Desktop> desktop;
    std::optional<AXPlatform> platform;
    std::shared_ptr<AXShelfPort> port;
    FenroSettings settings;
    std::unique_ptr<ShelfEngine> engine;
};

TEST_F(ShelfEngineOnX11, FiveXtermsBecomeAShelfThatGlidesAndComesBack) {
    for (int i = 0; i < 5; ++i)
        session->spawn({"xterm", "-geometry", "60x20+" + std::to_string(50 + 150 * i) + "+" + std::to_string(100 + 30 * i)});
    std::vector<ShelfWindow> windows;
    ASSERT_TRUE(until([&] {
        windows = port->windowsInArea({0, 0, 1920, 1080});
        return windows.size() == 5;
    })) << windows.size() << " xterms";
    makeEngine();
    for (const auto& w : windows) engine->setHome(w.key, w.frame);
    engine->send(ShelfEvent::Start{"main", windows});

    // Columns half the display wide: two in view, written and read back at their frames (xterm
    // keeps whole character cells, so the size may fall short by less than one cell).
    const Rect display{0, 0, 1920, 1080};
    int inView = 0;
    for (const auto& [key, applied] : engine->applied()) {
        const auto frame = readBack(key);
        ASSERT_TRUE(frame) << key;
        if (engine->parked().contains(key)) {
            // Asked to keep one point on the display at its bottom-right corner. Openbox keeps a
            // tenth of a window that another client moves on the screen, so that is what shows.
            EXPECT_NEAR(frame->x, 1920 - std::floor(frame->width / 10), 1) << key;
            EXPECT_NEAR(frame->y, 1080 - std::floor(frame->height / 10), 1) << key;
        } else {
            ++inView;
            EXPECT_NEAR(frame->x, applied.x, 2) << key;
            EXPECT_NEAR(frame->y, applied.y, 20) << key; // centred in the rows left over
            EXPECT_LE(frame->width, applied.width + 2) << key;
            EXPECT_GE(frame->width, applied.width - 12) << key;
        }
    }
    EXPECT_EQ(inView, 2);
    EXPECT_EQ(engine->parked().size(), 3u);

    // Focusing the last column glides it into view with real writes on every step.
    const int last = engine->state().sets.at("main").current().columns.back().keys.front();
    int writesOfLast = 0;
    engine->wrote = [&](int key, bool, Rect) { writesOfLast += key == last; };
    engine->send(ShelfEvent::Command{ShelfCommand::lastColumn, "main", std::nullopt});
    ASSERT_TRUE(engine->linkRunning());
    for (int step = 0; step < 45 && engine->linkRunning(); ++step) queue.advance(1.0 / 60);
    EXPECT_FALSE(engine->linkRunning());
    EXPECT_GE(writesOfLast, 2) << "written along the way, not only at the end";
    const auto lastFrame = readBack(last);
    ASSERT_TRUE(lastFrame);
    EXPECT_NEAR(lastFrame->x, engine->applied().at(last).x, 2);
    EXPECT_FALSE(engine->parked().contains(last));

    // Pausing brings every parked window back onto the display.
    const auto parkedBefore = engine->parked();
    ASSERT_FALSE(parkedBefore.empty());
    engine->send(ShelfEvent::Command{ShelfCommand::pause, "main", std::nullopt});
    for (int key : parkedBefore) {
        const auto frame = readBack(key);
        ASSERT_TRUE(frame);
        EXPECT_TRUE(display.contains(*frame)) << key << ": " << frame->x << "," << frame->y;
    }
}

// The engine ends without stopping its shelf (as in a crash: nothing is put back, the session
// file says running); the next launch's recovery, through a fresh port, brings every parked xterm
// home.
TEST_F(ShelfEngineOnX11, AfterACrashRecoveryBringsTheParkedXtermsHome) {
    for (int i = 0; i < 4; ++i)
        session->spawn({"xterm", "-geometry", "60x20+" + std::to_string(50 + 150 * i) + "+" + std::to_string(100 + 30 * i)});
    ASSERT_TRUE(until([&] { return port->windowsInArea({0, 0, 1920, 1080}).size() == 4; }));
    const auto folder = std::filesystem::temp_directory_path() / ("fenro-shelf-crash-" + std::to_string(::getpid()));
    const auto file = folder / "shelf-session.json";
    makeEngine(file);
    engine->startOnDisplay("main");
    ASSERT_EQ(engine->homes().size(), 4u);
    const auto homes = engine->homes();
    std::map<int, ShelfPort::Pid> pids;
    for (const auto& [key, home] : homes) pids[key] = *port->pidOf(key);
    ASSERT_TRUE(port->waitForWrites());
    queue.runPending();
    const auto parked = engine->parked();
    ASSERT_EQ(parked.size(), 2u);
    engine.reset();
    port.reset();

    auto fresh = std::make_shared<AXShelfPort>(*platform, AXShelfPort::Notices{*desktop, notices, queue},
                                               [](ShelfPort::Pid) { return true; });
    EXPECT_EQ(ShelfEngine::recoverSession(*fresh, file, Screens::displays(*desktop)), 2);
    queue.runPending();
    std::set<ShelfPort::Pid> parkedPids;
    for (int key : parked) parkedPids.insert(pids.at(key));
    for (const auto& w : fresh->windowsOfProcesses(parkedPids)) {
        const auto old = std::find_if(pids.begin(), pids.end(), [&](const auto& e) { return e.second == *fresh->pidOf(w.key); });
        ASSERT_NE(old, pids.end());
        const Rect home = homes.at(old->first);
        EXPECT_NEAR(w.frame.x, home.x, 2) << old->first;
        EXPECT_NEAR(w.frame.y, home.y, 2) << old->first;
    }
    EXPECT_EQ(ShelfEngine::loadSession(file), ShelfSession{});
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

} // namespace
} // namespace fenro
