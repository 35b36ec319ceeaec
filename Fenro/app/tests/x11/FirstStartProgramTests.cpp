// A newcomer's first start: the README's own desktop (scripts/run) and its printed demo, the
// first-run guide closed as a user closes it, and the login entry the program keeps.

#include "ProgramDesktop.h"
#include "BuiltPaths.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <xcb/xcb.h>

namespace fenro::program {
namespace {

const std::string guideTitle = "Every window in its place";
constexpr std::uint32_t escapeKey = 0xff1b, returnKey = 0xff0d;

// The lines of a text.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Whether `f` fills the half of `u` on the given side (a terminal keeps whole character cells,
// so it may fall short of the half by less than a cell, and stays on its side's edge).
bool fillsHalf(const Box& f, const Box& u, bool left) {
    const int half = u.width / 2;
    const bool edge = left ? std::abs(f.x - u.x) <= 2 : std::abs(f.right() - u.right()) <= 2;
    return edge && f.width <= half + 2 && f.width >= half - 24 && f.y >= u.y - 1 && f.bottom() <= u.bottom() + 1 &&
           f.height >= u.height - 40;
}

// scripts/run as a newcomer runs it without a display: its private desktop, on which the lines it
// prints are run as printed, from another terminal.
class RunScript : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "openbox", "trayer", "xterm", "xdotool", "xprop", "dbus-daemon", "dbus-send", "setsid"})
            if (!platform::testing::onPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
        char tmpl[] = "/tmp/fenro-run-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        folder = tmpl;
        fs::create_directories(folder / "home");
    }
    void TearDown() override {
        if (x) xcb_disconnect(x);
        if (run && run->running()) {
            ::kill(run->pid(), SIGTERM);
            EXPECT_TRUE(endsWithin(30.0));
        }
        run.reset();
        std::error_code ec;
        if (!folder.empty()) fs::remove_all(folder, ec);
    }

    // Starts the script as a newcomer does and waits until it has printed its demo. `inTerminal`:
    // in a session of its own, as a terminal's shell starts a command, so that a signal to its
    // process group is the terminal's Ctrl+C.
    void start(bool inTerminal) {
        std::vector<std::string> args;
        std::string program = fenro::testing::built::runScript();
        if (inTerminal) {
            args.push_back(program);
            program = "/usr/bin/setsid";
        }
        run = std::make_unique<platform::testing::ProgramProcess>(platform::testing::ProgramProcess::Start{
            program, "", folder, "run", args,
            {std::string("FENRO_RUN_PROGRAM=") + fenro::testing::built::program(), "FENRO_RUN_BUILD=" + (folder / "build").string(),
             "HOME=" + (folder / "home").string(), fenro::testing::built::leakChecks()}});
        ASSERT_TRUE(run->started());
        ASSERT_TRUE(XvfbSession::waitFor([&] { return run->logHas("Ctrl+C here stops") || !run->running(); }, 180.0)) << run->log();
        ASSERT_TRUE(run->running()) << run->log();
    }

    // Whether the script ended within `seconds`; if not, what still runs under it (each process's
    // and thread's state and what it sleeps in), so that the failure names what held it up.
    ::testing::AssertionResult endsWithin(double seconds) {
        const pid_t pid = run->pid();
        if (run->exitWithin(seconds)) return ::testing::AssertionSuccess();
        std::ostringstream why;
        why << "the script still runs " << seconds << " s after it was told to stop:\n"
            << platform::testing::processTree(pid) << "its output:\n" << run->log();
        return ::testing::AssertionFailure() << why.str();
    }

    // Sends `signal` to `target` (the script, or minus its process group) and expects the script to
    // stop the program before its desktop, within 30 s: the program quits on a signal while its X
    // server is still there, each process the script started ends on SIGTERM and none outlives it.
    void expectOrderlyStop(pid_t target, int signal) {
        const std::vector<pid_t> started = platform::testing::childrenOf(run->pid());
        EXPECT_GE(started.size(), 6u) << "Xvfb, the bus, openbox, trayer, the xterm and the program\n"
                                      << platform::testing::processTree(run->pid());
        ::kill(target, signal);
        ASSERT_TRUE(endsWithin(30.0)) << "the script stops its desktop";
        const std::string log = run->log();
        EXPECT_NE(log.find("] quitting on SIG"), std::string::npos) << "the program quit on its own stop\n" << log;
        for (const char* lost : {"lost the connection to the X server", "The X11 connection broke"})
            EXPECT_EQ(log.find(lost), std::string::npos) << "the desktop ended before the program:\n" << log;
        EXPECT_EQ(log.find("did not end within"), std::string::npos) << log;
        for (const pid_t p : started) EXPECT_TRUE(platform::testing::ended(p)) << p << " outlived the script";
    }

    fs::path folder;
    std::unique_ptr<platform::testing::ProgramProcess> run;
    xcb_connection_t* x = nullptr;
};

// On a first start the script brings the xterm to the front and says so; its printed key press
// puts the xterm in the left half and its printed fenroctl line in the right half, the bus address
// it prints stands alone without a full stop, nothing of the private desktop reaches the user's
// own folders, and SIGTERM stops the program before its desktop.
TEST_F(RunScript, ThePrintedDemoMovesTheXtermOnAFirstStart) {
    ASSERT_NO_FATAL_FAILURE(start(false));
    const std::string printed = run->log();
    EXPECT_TRUE(run->logHas("The xterm is in front now")) << printed;

    // The commands as printed: the indented lines.
    std::vector<std::string> commands;
    for (const auto& line : linesOf(printed))
        if (line.rfind("    ", 0) == 0) commands.push_back(line.substr(4));
    auto find = [&](const std::string& part) -> std::string {
        for (const auto& c : commands)
            if (c.find(part) != std::string::npos) return c;
        return {};
    };
    const std::string press = find("xdotool key ctrl+alt+super+Left"), ask = find("move rightHalf");
    ASSERT_FALSE(press.empty()) << printed;
    ASSERT_FALSE(ask.empty()) << printed;
    std::smatch display;
    ASSERT_TRUE(std::regex_search(press, display, std::regex("^DISPLAY=(:[0-9]+) "))) << press;

    // The bus address on a line of its own, the one the fenroctl line uses, with no full stop.
    const auto lines = linesOf(printed);
    const auto heading = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("session bus's address") != std::string::npos; });
    ASSERT_NE(heading, lines.end()) << printed;
    ASSERT_NE(heading + 1, lines.end());
    const std::string address = (heading + 1)->substr(4);
    EXPECT_EQ(address.rfind("unix:path=", 0), 0u) << address;
    EXPECT_NE(address.back(), '.') << address;
    EXPECT_EQ(printed.find(address + "."), std::string::npos) << "no full stop after the address anywhere:\n" << printed;
    std::smatch bus;
    ASSERT_TRUE(std::regex_search(ask, bus, std::regex("^DBUS_SESSION_BUS_ADDRESS=(\\S+) "))) << ask;
    EXPECT_EQ(std::regex_replace(bus[1].str(), std::regex("\\\\(.)"), "$1"), address);

    x = xcb_connect(display[1].str().c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(x)) << display[1];
    platform::testing::DesktopReader reader(x);
    std::optional<xcb_window_t> xterm;
    ASSERT_TRUE(XvfbSession::waitFor([&] { return (xterm = reader.client("XTerm")).has_value(); }, 20.0));
    EXPECT_EQ(reader.active(), xterm) << "the xterm is the front window";
    const Box u = reader.usable();

    // Another terminal: the script's own environment, no display of its own, and the leak
    // checker's list of system libraries that keep memory to the end, as the script's programs
    // have it (without it, a sanitized fenroctl fails now and then over what Qt's bus thread hands
    // on at its exit). A line that fails says how it ended and what it wrote.
    const auto shell = [&](const std::string& line) -> ::testing::AssertionResult {
        const auto ran = platform::testing::runToEndWithOutput(
            {"/bin/sh", "-c", line},
            platform::testing::environment({"DISPLAY=", "DBUS_SESSION_BUS_ADDRESS="}, {fenro::testing::built::leakChecks()}), 60.0);
        if (ran.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << line << "\n" << ran.ending << ", its output:\n" << ran.output;
    };
    ASSERT_TRUE(shell(press));
    Box f;
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fillsHalf(f = reader.frame(*xterm).value_or(Box{}), u, true); }, 20.0))
        << f.text() << " in " << u.text() << "\n" << run->log();
    ASSERT_TRUE(shell(ask)) << "the program's log:\n" << run->log();
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fillsHalf(f = reader.frame(*xterm).value_or(Box{}), u, false); }, 20.0))
        << f.text() << " in " << u.text() << "\n" << run->log();

    // The first-run guide is there, behind: it kept neither press from the xterm.
    bool guide = false;
    for (auto w : reader.clients("fenro")) guide = guide || (reader.name(w) == guideTitle && reader.viewable(w));
    EXPECT_TRUE(guide) << "a first start shows the guide";

    // SIGTERM to the script alone, as `kill` sends it.
    expectOrderlyStop(run->pid(), SIGTERM);
    const fs::path desk = folder / "build" / "desktop";
    EXPECT_TRUE(fs::exists(desk / "config" / "app.fenro.Fenro")) << "the program's own files are in the desktop's folder";
    EXPECT_NE(readAll(desk / "config" / "openbox" / "rc.xml").find("<screenEdgeWarpTime>0</screenEdgeWarpTime>"), std::string::npos)
        << "openbox's own edge flip is off";
    EXPECT_FALSE(fs::exists(folder / "home" / ".config")) << "nothing is written in the user's own configuration";
    EXPECT_FALSE(fs::exists(folder / "home" / ".local")) << "nor in the user's own data";
}

// A terminal's Ctrl+C sends SIGINT to the script and to everything in its process group at once:
// the script still stops the program first, and its desktop after it.
TEST_F(RunScript, CtrlCInItsTerminalStopsTheProgramBeforeItsDesktop) {
    ASSERT_NO_FATAL_FAILURE(start(true));
    ASSERT_NO_FATAL_FAILURE(expectOrderlyStop(-run->pid(), SIGINT));
}

// The program on the test's private desktop on a first start, and the guide it shows.
class FirstStart : public ProgramDesktop {
protected:
    // The guide, once the program has made it the active window.
    std::optional<xcb_window_t> activeGuide(double seconds = 30.0) {
        std::optional<xcb_window_t> w;
        const bool front = XvfbSession::waitFor([&] { return (w = ownWindow(guideTitle)).has_value() && active() == *w; }, seconds);
        return front ? w : std::nullopt;
    }
    // Whether the guide shows once the program has started and answers on the bus.
    bool guideAfterStart(Fenro& fenro) {
        EXPECT_TRUE(fenro::testing::started(fenro)) << fenro.log();
        return ownWindow(guideTitle).has_value();
    }
    // What the title bar's close button sends: WM_DELETE_WINDOW in a WM_PROTOCOLS message.
    void askToClose(xcb_window_t w) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = w;
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(x, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(x);
    }
    void press(std::uint32_t key) { chord({key}); }
};

// Closed by its title bar's button, the guide counts as seen: the next start shows none, and the
// switch it offers (open at login, on) was not applied by the close.
TEST_F(FirstStart, TheGuideClosedByItsTitleBarsButtonDoesNotComeBack) {
    auto fenro = start("first");
    const auto guide = activeGuide();
    ASSERT_TRUE(guide) << "no guide on a first start\n" << fenro->log();
    ASSERT_TRUE(fenro->settle()) << fenro->log();
    askToClose(*guide);
    EXPECT_TRUE(XvfbSession::waitFor([&] { return !viewable(*guide); }, 20.0)) << fenro->log();
    ASSERT_TRUE(fenro->stop()) << fenro->log();
    EXPECT_FALSE(fs::exists(home / "config" / "autostart")) << "closing is not Done: open at login was not set";

    auto again = start("again");
    EXPECT_FALSE(guideAfterStart(*again)) << "the guide came back\n" << again->log();
    EXPECT_TRUE(again->stop()) << again->log();
}

// Escape closes the guide on each of its pages (Return turns them), and a guide closed so does
// not come back. A page a test, each on a desktop of its own, so they run side by side.
class GuidePage : public FirstStart, public ::testing::WithParamInterface<int> {};

TEST_P(GuidePage, EscapeClosesTheGuideAndItDoesNotComeBack) {
    const int page = GetParam();
    auto fenro = start("page" + std::to_string(page));
    auto guide = activeGuide();
    ASSERT_TRUE(guide) << fenro->log();
    ASSERT_TRUE(fenro->settle()) << fenro->log();
    for (int i = 0; i < page; ++i) {
        press(returnKey);
        ASSERT_TRUE(fenro->settle()) << fenro->log();
    }
    ASSERT_TRUE(viewable(*guide)) << "Return turned pages only";
    press(escapeKey);
    EXPECT_TRUE(XvfbSession::waitFor([&] { return !viewable(*guide); }, 20.0)) << fenro->log();
    ASSERT_TRUE(fenro->stop()) << fenro->log();

    auto again = start("again" + std::to_string(page));
    EXPECT_FALSE(guideAfterStart(*again)) << "the guide came back\n" << again->log();
    EXPECT_TRUE(again->stop()) << again->log();
}

INSTANTIATE_TEST_SUITE_P(FirstStart, GuidePage, ::testing::Range(0, 3));

// Quitting with the guide open is no close of the user's: it shows at the next start.
TEST_F(FirstStart, AGuideOpenAtQuitShowsAtTheNextStart) {
    auto fenro = start("quit");
    ASSERT_TRUE(activeGuide()) << fenro->log();
    ASSERT_TRUE(fenro->stop()) << fenro->log();
    auto again = start("after-quit");
    EXPECT_TRUE(guideAfterStart(*again)) << again->log();
    EXPECT_TRUE(again->stop()) << again->log();
}

// The login entry names the program as a login session will find it: by name for the program
// PATH finds (an installed one; here a link on PATH to the built program), by its whole path for
// a run where it was built; TryExec the same. An entry written for the program's other place is
// written again at the start.
TEST_F(FirstStart, TheLoginEntryStartsTheProgramWhereItIsAndFollowsItAtStart) {
    onboarded();
    const fs::path bin = home / "bin";
    fs::create_directories(bin);
    fs::create_symlink(fenro::testing::built::program(), bin / "fenro");
    const fs::path entry = home / "config" / "autostart" / "app.fenro.Fenro.desktop";
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    struct Case {
        std::string name;
        bool installed;
        std::string startedAs;
    };
    const Case cases[] = {{"installed", true, "fenro"}, {"built", false, fenro::testing::built::program()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(entry, "[Desktop Entry]\nType=Application\nName=Fenro\nExec=/gone/build/run/Fenro/app/fenro\n");
        platform::testing::ProgramProcess program(platform::testing::ProgramProcess::Start{
            fenro::testing::built::program(), session->display(), home, c.name, {},
            {"QT_MESSAGE_PATTERN=qt-%{type}: %{message}", platform::testing::EdgeTilingOff::keyFileSettings, fenro::testing::built::leakChecks(),
             "PATH=" + (c.installed ? bin.string() + ":" : std::string()) + path}});
        ASSERT_TRUE(XvfbSession::waitFor([&] { return program.logHas("open at login: "); }, 60.0)) << program.log();
        const std::string text = readAll(entry);
        EXPECT_NE(text.find("\nExec=" + c.startedAs + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\nTryExec=" + c.startedAs + "\n"), std::string::npos) << text;
        EXPECT_TRUE(program.logHas("now starts " + c.startedAs + " (it started /gone/build/run/Fenro/app/fenro)")) << program.log();
        EXPECT_TRUE(program.stop()) << program.log();
    }
}

} // namespace
} // namespace fenro::program
