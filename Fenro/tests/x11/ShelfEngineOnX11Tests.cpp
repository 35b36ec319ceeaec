// The shelf engine over the real desktop: five xterms made a shelf on a private X server with
// openbox, written, parked, glided and put back through the desktop shelf port, also while
// the window manager is held up; and a copy of the shelf in a process of its own, killed or hung,
// whose xterms come home.

#include "fenro/controller/shelf/ShelfEngine.h"
#include "fenro/windows/DesktopShelfPort.h"
#include "fenro/windows/Screens.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimDisplayLink.h"
#include "platform/sim/SimMainQueue.h"
#include "platform/sim/SimSessionNotices.h"
#include "platform/x11/X11Desktop.h"

#include "HeldWindowManager.h"
#include "XvfbSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <signal.h>
#include <spawn.h>
#include <string_view>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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
        platform.emplace(WindowLayer{*desktop, *desktop, *desktop, noOwnWindows, clock});
        port = std::make_shared<DesktopShelfPort>(*platform, DesktopShelfPort::Notices{*desktop, notices, queue},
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
    // Opens `count` xterms side by side, a little lower each, and waits until all are listed.
    void openXterms(int count, std::vector<ShelfWindow>& windows) {
        for (int i = 0; i < count; ++i)
            session->spawn({"xterm", "-geometry", "60x20+" + std::to_string(50 + 150 * i) + "+" + std::to_string(100 + 30 * i)});
        ASSERT_TRUE(until([&] {
            windows = port->windowsInArea({0, 0, 1920, 1080});
            return windows.size() == static_cast<std::size_t>(count);
        })) << windows.size() << " xterms";
    }
    // Each window's frame read back once the writes have landed.
    std::optional<Rect> readBack(int key) {
        EXPECT_TRUE(port->waitForWrites());
        queue.runPending();
        return port->frameOf(key);
    }
    // Checks that every window the engine wrote (but `gone`) is read back where it belongs: a
    // column in view at its frame (xterm keeps whole character cells, so the size may fall short
    // by less than one cell), a parked one at the bottom-right corner. Answers how many are in view.
    int expectAtTheirFrames(std::optional<int> gone = std::nullopt) {
        int inView = 0;
        for (const auto& [key, applied] : engine->applied()) {
            if (key == gone) continue;
            const auto frame = readBack(key);
            EXPECT_TRUE(frame) << key;
            if (!frame) continue;
            if (engine->parked().contains(key)) {
                // Asked to keep one point on the display at its bottom-right corner. Openbox keeps
                // a tenth of a window that another client moves on the screen, so that is what shows.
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
        return inView;
    }

    std::unique_ptr<XvfbSession> session;
    platform::SimClock clock;
    platform::SimMainQueue queue{clock};
    platform::SimDisplayLink link{queue};
    platform::SimSessionNotices notices;
    platform::SimDesktop noOwnWindows;
    std::unique_ptr<platform::x11::X11Desktop> desktop;
    std::optional<WindowLayer> platform;
    std::shared_ptr<DesktopShelfPort> port;
    FenroSettings settings;
    std::unique_ptr<ShelfEngine> engine;
};

TEST_F(ShelfEngineOnX11, FiveXtermsBecomeAShelfThatGlidesAndComesBack) {
    std::vector<ShelfWindow> windows;
    ASSERT_NO_FATAL_FAILURE(openXterms(5, windows));
    makeEngine();
    for (const auto& w : windows) engine->setHome(w.key, w.frame);
    engine->send(ShelfEvent::Start{"main", windows});

    // Columns half the display wide: two in view, written and read back at their frames.
    const Rect display{0, 0, 1920, 1080};
    EXPECT_EQ(expectAtTheirFrames(), 2);
    EXPECT_EQ(engine->parked().size(), 3u);

    // Focusing the last column glides it into view with real writes on every step.
    const int last = engine->state().sets.at("main").current().columns.back().keys.front();
    int writesOfLast = 0;
    engine->wrote = [&](int key, bool, Rect) { writesOfLast += key == last; };
    engine->send(ShelfEvent::Command{ShelfCommand::lastColumn, "main", std::nullopt});
    ASSERT_TRUE(engine->linkRunning());
    // Each frame's writes land before the next frame comes, as beside a window manager that keeps
    // up: the clock runs on only between frames, so no write seems slow (a slow one is left for the
    // end of the motion), however long the loaded machine takes over it.
    for (int step = 0; step < 45 && engine->linkRunning(); ++step) {
        ASSERT_TRUE(port->waitForWrites());
        queue.advance(1.0 / 60);
    }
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

// A forced pass while the window manager is held up (as on a loaded machine) waits for it and
// still ends with every window where it belongs, the ones in view moved by the pass; a window
// whose application dies in the middle of the pass holds nothing up. The parameter: whether one
// window in view dies.
class ShelfEngineOnX11HeldUp : public ShelfEngineOnX11, public ::testing::WithParamInterface<bool> {};

TEST_P(ShelfEngineOnX11HeldUp, AForcedPassEndsWithEveryWindowWhereItBelongs) {
    const bool killOne = GetParam();
    std::vector<ShelfWindow> windows;
    ASSERT_NO_FATAL_FAILURE(openXterms(5, windows));
    makeEngine();
    for (const auto& w : windows) engine->setHome(w.key, w.frame);
    engine->send(ShelfEvent::Start{"main", windows});
    ASSERT_TRUE(port->waitForWrites());
    queue.runPending();
    std::map<int, Rect> before = engine->applied();

    // The area's top edge moves, so the pass moves every window in view.
    settings.layout.edgeTop = 16;
    std::optional<int> killed;
    {
        platform::testing::HeldWindowManager held(*session, std::chrono::milliseconds(400));
        ASSERT_TRUE(held.held()) << session->windowManager();
        engine->writeFrames(true);
        if (killOne) {
            for (const auto& [key, applied] : engine->applied())
                if (!engine->parked().contains(key)) killed = key;
            ASSERT_TRUE(killed);
            ::kill(static_cast<pid_t>(*port->pidOf(*killed)), SIGKILL);
        }
        EXPECT_TRUE(port->waitForWrites()) << "the pass did not end";
    }
    for (const auto& [key, applied] : engine->applied()) {
        if (engine->parked().contains(key)) continue;
        EXPECT_GT(applied.y, before.at(key).y) << key << " was not moved";
    }
    queue.runPending();
    if (killed) {
        ASSERT_TRUE(until([&] { return !engine->applied().contains(*killed); })) << "the shelf kept the window that died";
    }
    const int inView = expectAtTheirFrames(killed);
    EXPECT_EQ(inView, 2) << "every column in view, the one that died gone from the shelf";
}

INSTANTIATE_TEST_SUITE_P(, ShelfEngineOnX11HeldUp, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OneWindowDies" : "AllStay"; });

// A copy of the application's shelf in a process of its own (fenro-shelf-child) over the same
// server, beside four xterms; what it did is read from the log in its folder.
class ShelfChildOnX11 : public ShelfEngineOnX11 {
protected:
    void SetUp() override {
        ShelfEngineOnX11::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A copy started by a copy that ended is reparented to this process, which can then wait for it.
        ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        folder = std::filesystem::temp_directory_path() /
                 ("fenro-shelf-child-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::vector<ShelfWindow> windows;
        ASSERT_NO_FATAL_FAILURE(openXterms(4, windows));
        for (const auto& w : windows) homes[*port->pidOf(w.key)] = w.frame;
    }
    void TearDown() override {
        for (const pid_t pid : children)
            if (::kill(pid, SIGKILL) == 0) ::waitpid(pid, nullptr, 0);
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
        ShelfEngineOnX11::TearDown();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }

    pid_t startChild(const std::vector<std::string>& extra) {
        std::vector<std::string> args{FENRO_SHELF_CHILD, "--folder", folder.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<std::string> environment{"DISPLAY=" + session->display()};
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).rfind("DISPLAY=", 0) != 0) environment.emplace_back(*e);
        auto pointers = [](std::vector<std::string>& strings) {
            std::vector<char*> out;
            for (auto& s : strings) out.push_back(s.data());
            out.push_back(nullptr);
            return out;
        };
        auto argv = pointers(args);
        auto envp = pointers(environment);
        pid_t pid = 0;
        EXPECT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
        if (pid > 0) children.push_back(pid);
        return pid;
    }
    std::vector<std::string> log() const {
        std::ifstream in(folder / "log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The lines of the log that start with `word` and a space, without them.
    std::vector<std::string> logged(const std::string& word) const {
        std::vector<std::string> out;
        for (const auto& line : log())
            if (line.rfind(word + " ", 0) == 0) out.push_back(line.substr(word.size() + 1));
        return out;
    }
    // How the process ended (its wait status), or nothing when it still runs after `seconds`.
    std::optional<int> ended(pid_t pid, double seconds) {
        int status = 0;
        if (!XvfbSession::waitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, seconds)) return std::nullopt;
        std::erase(children, pid);
        return status;
    }
    // The xterms that are not at their home frame (more than 2 pt off), by process.
    std::set<ShelfPort::Pid> awayFromHome() {
        std::set<ShelfPort::Pid> pids, away;
        for (const auto& [pid, home] : homes) pids.insert(pid);
        const auto windows = port->windowsOfProcesses(pids);
        EXPECT_EQ(windows.size(), homes.size());
        for (const auto& w : windows) {
            const auto pid = *port->pidOf(w.key);
            const Rect home = homes.at(pid);
            if (std::abs(w.frame.x - home.x) > 2 || std::abs(w.frame.y - home.y) > 2) away.insert(pid);
        }
        return away;
    }

    std::filesystem::path folder;
    std::map<ShelfPort::Pid, Rect> homes;
    std::vector<pid_t> children;
};

// Killed while two xterms are parked, the copy leaves a session file that says so; the next
// launch's recovery brings all four home, the two in view as the two parked, and clears the file.
TEST_F(ShelfChildOnX11, AfterAKillTheNextLaunchBringsEveryXtermHome) {
    const pid_t child = startChild({});
    ASSERT_GT(child, 0);
    ASSERT_TRUE(XvfbSession::waitFor([&] { return !logged("parked").empty(); }, 30)) << ::testing::PrintToString(log());
    ASSERT_EQ(logged("parked"), std::vector<std::string>{"2"});
    ::kill(child, SIGKILL);
    const auto status = ended(child, 10);
    ASSERT_TRUE(status && WIFSIGNALED(*status));
    // The file tells which two are parked; all four are away from home (two on the shelf's view).
    const auto file = folder / "shelf-session.json";
    const auto saved = ShelfEngine::loadSession(file);
    ASSERT_TRUE(saved && saved->running);
    std::set<ShelfPort::Pid> parked, inView;
    for (const auto& entry : saved->windows) (entry.parked ? parked : inView).insert(entry.pid);
    ASSERT_EQ(parked.size(), 2u);
    ASSERT_EQ(inView.size(), 2u);
    ASSERT_EQ(awayFromHome().size(), 4u);

    EXPECT_EQ(ShelfEngine::recoverSession(*port, file, Screens::displays(*desktop)), 4);
    EXPECT_EQ(awayFromHome(), std::set<ShelfPort::Pid>{}) << "every xterm is home";
    EXPECT_EQ(ShelfEngine::loadSession(file), ShelfSession{});
    EXPECT_EQ(ShelfEngine::recoverSession(*port, file, Screens::displays(*desktop)), 0) << "a second launch does nothing";
}

// A copy whose main thread hangs puts every xterm home and starts one new copy with its own
// arguments, which takes over the running copy's place; when that one hangs too, soon after,
// it puts the xterms home and ends without starting another.
TEST_F(ShelfChildOnX11, AHungCopyPutsTheXtermsHomeAndStartsOneNewCopy) {
    const pid_t first = startChild({"--hang", "10"});
    ASSERT_GT(first, 0);
    const auto status = ended(first, 30);
    ASSERT_TRUE(status) << "still running: " << ::testing::PrintToString(log());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;

    std::vector<std::string> started;
    ASSERT_TRUE(XvfbSession::waitFor([&] { return (started = logged("started")).size() == 2; }, 10))
        << ::testing::PrintToString(log());
    const pid_t second = static_cast<pid_t>(std::stol(started[1]));
    const auto secondStatus = ended(second, 30);
    ASSERT_TRUE(secondStatus) << "the new copy still runs: " << ::testing::PrintToString(log());
    EXPECT_TRUE(WIFEXITED(*secondStatus) && WEXITSTATUS(*secondStatus) == 0) << *secondStatus;

    const auto lines = log();
    EXPECT_EQ(logged("started").size(), 2u) << "one relaunch only: " << ::testing::PrintToString(lines);
    EXPECT_EQ(logged("instance"), (std::vector<std::string>{"primary", "primary"}));
    EXPECT_EQ(logged("parked"), (std::vector<std::string>{"2", "2"}));
    // The new copy found every xterm home already: the first one's watchdog had put them back.
    EXPECT_EQ(logged("recovered"), (std::vector<std::string>{"0", "0"}));
    EXPECT_TRUE(logged("woke").empty());
    auto arguments = [](const std::string& line) { return line.substr(line.find(' ')); };
    EXPECT_EQ(arguments(started[1]), arguments(started[0])) << "started with the same arguments";
    EXPECT_TRUE(awayFromHome().empty());
}

// With no new copy to be had, the hung copy still puts every xterm home, then fails.
TEST_F(ShelfChildOnX11, AHungCopyThatCannotStartANewOneEndsWithAFailure) {
    const pid_t child = startChild({"--hang", "10", "--spawn", (folder / "missing").string()});
    ASSERT_GT(child, 0);
    const auto status = ended(child, 30);
    ASSERT_TRUE(status) << "still running: " << ::testing::PrintToString(log());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) != 0) << *status;
    EXPECT_EQ(logged("parked"), std::vector<std::string>{"2"});
    EXPECT_EQ(logged("started").size(), 1u);
    EXPECT_TRUE(awayFromHome().empty());
}

} // namespace
} // namespace fenro
