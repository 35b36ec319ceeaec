// The program and fenroctl over a session bus that goes away: the running program joins the bus
// that takes its place, and fenroctl reaches it there; fenroctl ends its own connection cleanly,
// so the sanitized build exits 0 every time. And a change made over the bus that cannot be saved:
// saved once it can, and what a quit loses logged.

#include "ProgramDesktop.h"
#include "BuiltPaths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::testing::XvfbSession;

// A finished fenroctl: its exit status and what it printed on standard error.
struct CtlRun {
    int status = -1;
    std::string err;
};

// Starts fenroctl with `args` on the desktop's display and the test's session bus, its standard
// output dropped and its standard error kept in `err`; its process id, or none.
std::optional<pid_t> spawnFenroctl(const std::string& display, const std::vector<std::string>& args, const fs::path& err) {
    std::vector<std::string> env = platform::testing::environment({}, {"DISPLAY=" + display});
    std::vector<std::string> argv{fenro::testing::built::control()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> a, e;
    for (auto& s : argv) a.push_back(s.data());
    a.push_back(nullptr);
    for (auto& s : env) e.push_back(s.data());
    e.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, a[0], &actions, nullptr, a.data(), e.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return std::nullopt;
    return pid;
}

CtlRun finishCtl(pid_t pid, const fs::path& err) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), platform::testing::readFile(err)};
}

class SessionBusProgram : public fenro::program::ProgramDesktop {
protected:
    // One desktop for the suite but for the test that restarts the bus under it (the window
    // manager reads its settings over that bus).
    bool sharesDesktop() const override { return testName() != "AfterTheBusRestartsFenroctlMovesTheFrontWindowAgain"; }

    void SetUp() override {
        ProgramDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        onboarded();
    }

    CtlRun fenroctl(const std::vector<std::string>& args) {
        const fs::path err = home / "fenroctl.err";
        const auto pid = spawnFenroctl(session->display(), args, err);
        if (!pid) return {};
        return finishCtl(*pid, err);
    }
};

// The session bus restarted under the running program: it says so in its log, joins the new bus
// within a few seconds, and `fenroctl move leftHalf` moves the front window again.
TEST_F(SessionBusProgram, AfterTheBusRestartsFenroctlMovesTheFrontWindowAgain) {
    session->spawnInFront({"xterm", "-geometry", "80x24+700+200"});
    ASSERT_TRUE(XvfbSession::waitFor([&] { return reader->client("XTerm").has_value(); }, 20.0)) << "no xterm";
    const xcb_window_t xterm = *reader->client("XTerm");
    // The bus's address by its socket alone, as a desktop's user bus gives it: an address that
    // names the daemon's id too leads nowhere once another daemon listens there.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (bus->bus->folder / "bus").string()).c_str(), 1);
    auto fenro = start("first");
    const std::string joined = "automation on the session bus as app.fenro.Fenro";
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas(joined); }, 30.0)) << fenro->log();

    std::string why;
    ASSERT_TRUE(bus->bus->restart(&why)) << why;
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("automation: the session bus went away"); }, 20.0))
        << fenro->log();
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logCount(joined) == 2; }, 20.0))
        << "the program did not join the new bus\n" << fenro->log();

    ASSERT_TRUE(reader->active() == xterm || session->bringToFront(xterm, 20.0));
    const CtlRun moved = fenroctl({"move", "leftHalf"});
    EXPECT_EQ(moved.status, 0) << moved.err << "\n" << fenro->log();
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        const auto f = reader->frame(xterm);
        return f && f->x < 100;
    }, 20.0)) << fenro->log();
    EXPECT_TRUE(fenro->stop()) << fenro->log();
}

// Without a bus to reach, fenroctl says the bus went away rather than that Fenro is not running
// (the same exit status: the program cannot be reached).
TEST_F(SessionBusProgram, WithTheBusGoneFenroctlSaysSoRatherThanThatFenroIsNotRunning) {
    const std::string address = bus->bus->address;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (home / "no-bus-here").string()).c_str(), 1);
    const CtlRun gone = fenroctl({"move", "leftHalf"});
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    EXPECT_EQ(gone.status, 69) << gone.err;
    EXPECT_NE(gone.err.find("The session bus went away"), std::string::npos) << gone.err;
    EXPECT_EQ(gone.err.find("Fenro is not running"), std::string::npos) << gone.err;

    const CtlRun absent = fenroctl({"--no-autostart", "move", "leftHalf"});
    EXPECT_EQ(absent.status, 69) << absent.err;
    EXPECT_NE(absent.err.find("Fenro is not running"), std::string::npos) << absent.err;
}

// The hundred runs below take most of the suite's time: a suite of their own, on a desktop of its
// own, so the other tests run beside them.
class SessionBusRuns : public SessionBusProgram {};

// The sanitized fenroctl, run a hundred times against the running program (eight at a time, as
// scripts may call it), exits 0 every time: its bus connection ends before the process does, and
// the leak checker finds nothing left of it. Each of the eight starts its next run as soon as its
// last one ends, so no run waits for the slowest of a batch.
TEST_F(SessionBusRuns, AHundredRunsOfFenroctlLayoutsAllExitZero) {
    auto fenro = start("first");
    fenro->allowStalls("a hundred sanitized fenroctl runs, eight at a time, keep every processor busy");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("automation on the session bus as"); }, 30.0)) << fenro->log();
    constexpr int runs = 100, together = 8;
    std::atomic<int> next{0};
    std::mutex lock;
    std::vector<std::string> failures;
    const std::string display = session->display();
    auto runner = [&] {
        for (int i = next++; i < runs; i = next++) {
            const fs::path err = home / ("fenroctl-" + std::to_string(i) + ".err");
            const auto pid = spawnFenroctl(display, {"layouts"}, err);
            const CtlRun run = pid ? finishCtl(*pid, err) : CtlRun{};
            if (pid && run.status == 0) continue;
            const std::lock_guard<std::mutex> hold(lock);
            failures.push_back(pid ? "exit " + std::to_string(run.status) + ": " + run.err : "run " + std::to_string(i) + " did not start");
        }
    };
    std::vector<std::thread> runners;
    for (int i = 0; i < together; ++i) runners.emplace_back(runner);
    for (auto& r : runners) r.join();
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << runs << " runs failed; the first:\n" << failures.front();
    EXPECT_EQ(fenro->logCount("automation Layouts"), runs);
    EXPECT_TRUE(fenro->stop()) << fenro->log();
}

} // namespace

namespace {

// Settings that cannot be saved, through the built program: the data folder replaced by a plain
// file (what a full or unwritable disk does to a save, and what every user, root too, meets
// alike), a change made with fenroctl, the folder given back, and a quit while saving fails.
TEST_F(SessionBusProgram, ASettingThatCannotBeSavedIsSavedOnceItCanAndAQuitLogsWhatIsLost) {
    session->spawnInFront({"xterm", "-geometry", "80x24+300+200"});
    ASSERT_TRUE(XvfbSession::waitFor([&] { return reader->client("XTerm").has_value(); }, 20.0)) << "no xterm";
    auto fenro = start("first");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("automation on the session bus as"); }, 30.0)) << fenro->log();
    const fs::path folder = home / "data" / "app.fenro.Fenro";
    const fs::path aside = home / "data" / "app.fenro.Fenro.aside";
    const auto block = [&] {
        fs::create_directories(folder);
        fs::rename(folder, aside);
        std::ofstream(folder) << "x";
    };
    const auto unblock = [&] {
        fs::remove(folder);
        fs::rename(aside, folder);
    };

    block();
    const CtlRun ignored = fenroctl({"ignore", "yes"});
    EXPECT_EQ(ignored.status, 0) << ignored.err << "\n" << fenro->log();
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("settings not saved: "); }, 20.0)) << fenro->log();
    unblock();
    // Tried again on its timer: the change reaches the file with nothing more done.
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("settings saved after a failed save"); }, 30.0)) << fenro->log();
    EXPECT_NE(platform::testing::readFile(folder / "settings.json").find("XTerm"), std::string::npos)
        << platform::testing::readFile(folder / "settings.json");

    block();
    const CtlRun back = fenroctl({"ignore", "no"});
    EXPECT_EQ(back.status, 0) << back.err << "\n" << fenro->log();
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logCount("settings not saved: ") >= 2; }, 20.0)) << fenro->log();
    EXPECT_TRUE(fenro->stop()) << fenro->log();
    EXPECT_TRUE(fenro->logHas("settings not saved at quit: ")) << fenro->log();
    EXPECT_TRUE(fenro->logHas("; lost: ignored 1")) << fenro->log();
    unblock();
}

} // namespace
