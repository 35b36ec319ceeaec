// What a script hears over the session bus from the built program beside a real window manager:
// a call that places a window is answered once the window is placed, refused (with the words of
// the note the user sees) or left unanswered by the window manager within the bound, never as
// soon as the command is handed on.

#include "BusAnswer.h"
#include "ProgramDesktop.h"

#include "fenro/windows/WindowMover.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace fenro::program {
namespace {

using platform::testing::XvfbSession;

// A finished bus call: dbus-send's exit status, what it printed on standard error (an error's
// name and message) and how long the answer took.
struct Called {
    int status = -1;
    std::string err;
    double seconds = 0;
};

class CommandOutcomeProgram : public ProgramDesktop {
protected:
    bool sharesDesktop() const override { return true; }
    void SetUp() override {
        ProgramDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        onboarded();
    }

    // Calls an action of the running program as a script does, with dbus-send on the test's
    // session bus, and waits for its answer (dbus-send's own limit is far past any bound here).
    Called call(const std::string& method, const std::vector<std::string>& args) {
        std::vector<std::string> argv{"dbus-send", "--session", "--print-reply", "--reply-timeout=30000", "--dest=app.fenro.Fenro",
                                      "/app/fenro/Fenro", "app.fenro.Fenro.Actions." + method};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> env = platform::testing::environment({}, {"DISPLAY=" + session->display()});
        std::vector<char*> a, e;
        for (auto& s : argv) a.push_back(s.data());
        a.push_back(nullptr);
        for (auto& s : env) e.push_back(s.data());
        e.push_back(nullptr);
        const fs::path err = home / "dbus-send.err";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const auto began = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawnp(&pid, a[0], &actions, nullptr, a.data(), e.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return {};
        int status = 0;
        ::waitpid(pid, &status, 0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), platform::testing::readFile(err), seconds};
    }
    Called move(const std::string& layout) { return call("MoveWindow", {"string:" + layout, "string:front"}); }

    // The xterm in front, once the window manager has it; none when it did not come.
    std::optional<xcb_window_t> frontXterm() {
        session->spawnInFront({"xterm", "-geometry", "80x24+300+200"});
        return xtermInFront(20.0);
    }
    // The program started and answering on the bus.
    std::unique_ptr<Fenro> started(const std::string& name) {
        auto program = std::make_unique<Fenro>(session->display(), home, name);
        if (!fenro::testing::started(*program)) return nullptr;
        return program;
    }
};

// With the window manager stopped, `move leftHalf` is not answered as done while the xterm stays
// where it was: it answers NoAnswer within the bound and a second, and the log says the window
// manager did not answer. Once it runs again, the next `move leftHalf` succeeds and the xterm is
// in the left half.
TEST_F(CommandOutcomeProgram, AMoveTheHeldWindowManagerLeavesUnansweredAnswersNoAnswerAndTheNextOnePlaces) {
    const auto xterm = frontXterm();
    ASSERT_TRUE(xterm) << "no xterm in front";
    auto fenro = started("held");
    ASSERT_TRUE(fenro) << "the program did not come up";
    const auto before = frame(*xterm);
    ASSERT_TRUE(before);

    const pid_t wm = session->windowManagerProcess();
    ASSERT_GT(wm, 0);
    ASSERT_EQ(::kill(wm, SIGSTOP), 0);
    const Called held = move("leftHalf");
    const auto unmoved = frame(*xterm);
    ::kill(wm, SIGCONT);

    EXPECT_NE(held.status, 0) << "answered as done while the window manager was stopped\n" << fenro->log();
    EXPECT_NE(held.err.find("app.fenro.Fenro.Error.NoAnswer"), std::string::npos) << held.err;
    EXPECT_LE(held.seconds, WindowMover::commandBound + 1.0);
    EXPECT_EQ(unmoved, before) << "the xterm did not move while the window manager was stopped";
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas(": the window manager did not answer"); }, 5.0)) << fenro->log();
    EXPECT_EQ(fenro->logCount("}} to {{"), 0) << "no frame told as placed\n" << fenro->log();

    const Called placed = move("leftHalf");
    EXPECT_EQ(placed.status, 0) << placed.err << "\n" << fenro->log();
    Box f;
    EXPECT_TRUE(inLeftHalfWithinACell(*xterm, usable(), f)) << f.x << "," << f.y << " " << f.width << "x" << f.height << "\n"
                                                            << fenro->log();
}

// A shelf command with no shelf running is refused with the words of its note, which shows over
// the desktop (the first note of the run, so its window maps), and a display command on one
// display is refused with its note's words.
TEST_F(CommandOutcomeProgram, RefusalsAnswerWithTheNotesWordsAndTheNoteShows) {
    const auto xterm = frontXterm();
    ASSERT_TRUE(xterm) << "no xterm in front";
    auto fenro = started("refusals");
    ASSERT_TRUE(fenro) << "the program did not come up";

    // Every window mapped from here on, told on a connection of the test's own.
    xcb_connection_t* watch = session->connect();
    ASSERT_NE(watch, nullptr);
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    std::free(xcb_request_check(watch, xcb_change_window_attributes_checked(watch, root, XCB_CW_EVENT_MASK, &mask)));
    const Called shelf = call("ShelfAction", {"string:focusLeft"});
    EXPECT_NE(shelf.status, 0);
    EXPECT_NE(shelf.err.find("app.fenro.Fenro.Error.Refused: There is no shelf on this display."), std::string::npos) << shelf.err;
    bool noteShown = false;
    XvfbSession::waitFor([&] {
        while (xcb_generic_event_t* e = xcb_poll_for_event(watch)) {
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                // A window over every other of the program's own.
                const auto pid = cardinals(m->window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
                if (m->override_redirect && !pid.empty() && static_cast<pid_t>(pid[0]) == fenro->pid()) noteShown = true;
            }
            std::free(e);
        }
        return noteShown;
    }, 10.0);
    xcb_disconnect(watch);
    EXPECT_TRUE(noteShown) << "no note over the desktop\n" << fenro->log();
    EXPECT_TRUE(fenro->logHas("refused: no shelf on the display (shelf.focusLeft)")) << fenro->log();

    const Called display = move("nextDisplay");
    EXPECT_NE(display.status, 0);
    EXPECT_NE(display.err.find("app.fenro.Fenro.Error.Refused: There is only 1 display"), std::string::npos) << display.err;

    ::kill(fenro->pid(), SIGTERM);
    EXPECT_EQ(fenro->exitWithin(20.0), 0) << fenro->log();
}

// A tile called over the bus writes to every window at once and answers once each window's
// end is heard: at the answer the xterms lie in tiles (none over another, together most of the
// screen) and stay there, nothing still on its way. With the window manager stopped, a tile
// answers NoAnswer within the bound and a second; once it runs again, the next tile places them all.
TEST_F(CommandOutcomeProgram, ATileCallIsAnsweredOnceEveryWindowLiesInItsTile) {
    const std::size_t earlier = clients("XTerm").size();
    for (const char* at : {"80x24+40+60", "80x24+140+160", "80x24+240+260"}) session->spawn({"xterm", "-geometry", at});
    ASSERT_TRUE(XvfbSession::waitFor([&] { return clients("XTerm").size() == earlier + 3; }, 20.0)) << "no three xterms";
    const auto xterms = clients("XTerm");
    auto fenro = started("tile");
    ASSERT_TRUE(fenro) << "the program did not come up";
    const Box u = usable();
    auto frames = [&] {
        std::vector<Box> out;
        for (const auto w : xterms) out.push_back(frame(w).value_or(Box{}));
        return out;
    };
    auto tiled = [&](const std::vector<Box>& f) {
        double area = 0;
        for (std::size_t i = 0; i < f.size(); ++i) {
            area += static_cast<double>(f[i].width) * f[i].height;
            for (std::size_t j = i + 1; j < f.size(); ++j)
                if (f[i].x < f[j].right() && f[j].x < f[i].right() && f[i].y < f[j].bottom() && f[j].y < f[i].bottom()) return false;
        }
        return area >= 0.6 * u.width * u.height;
    };
    auto text = [](const std::vector<Box>& f) {
        std::string out;
        for (const auto& b : f) out += " " + b.text();
        return out;
    };

    const Called grid = call("TileWindows", {"string:grid"});
    const auto atAnswer = frames();
    EXPECT_EQ(grid.status, 0) << grid.err << "\n" << fenro->log();
    EXPECT_TRUE(tiled(atAnswer)) << "at the answer:" << text(atAnswer) << "\n" << fenro->log();
    EXPECT_FALSE(XvfbSession::waitFor([&] { return frames() != atAnswer; }, 0.5))
        << "a window moved after the answer said placed:" << text(frames()) << "\n" << fenro->log();

    const pid_t wm = session->windowManagerProcess();
    ASSERT_GT(wm, 0);
    ASSERT_EQ(::kill(wm, SIGSTOP), 0);
    const Called held = call("TileWindows", {"string:rows"});
    ::kill(wm, SIGCONT);
    EXPECT_NE(held.err.find("app.fenro.Fenro.Error.NoAnswer"), std::string::npos) << held.err << "\n" << fenro->log();
    EXPECT_LE(held.seconds, WindowMover::commandBound + 1.0);
    // The window manager carries the rows out late: the next tile starts from there.
    XvfbSession::waitFor([&] {
        const auto f = frames();
        return std::all_of(f.begin(), f.end(), [&](const Box& b) { return b.width > u.width * 3 / 4; });
    }, 10.0);

    const Called columns = call("TileWindows", {"string:columns"});
    const auto placed = frames();
    EXPECT_EQ(columns.status, 0) << columns.err << "\n" << fenro->log();
    EXPECT_TRUE(std::all_of(placed.begin(), placed.end(), [&](const Box& b) { return b.height > u.height * 3 / 4; }))
        << "not in columns at the answer:" << text(placed) << "\n" << fenro->log();
    EXPECT_TRUE(tiled(placed)) << text(placed);
}

} // namespace
} // namespace fenro::program
