// The built program asks the session bus who each caller is without waiting for the answer: with
// the bus's word on every caller held back a while (the test build's hook), a `fenroctl` run waits
// for it while the program goes on (a key press moves a window meanwhile, a second run is taken),
// and the runs are answered in the order they came.

#include "ProgramDesktop.h"
#include "BuiltPaths.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

namespace fenro::program {
namespace {

// A fenroctl run under way: its process, and the file its standard error goes to.
struct CtlRun {
    pid_t pid = 0;
    fs::path err;
};

class BusCallersProgram : public ProgramDesktop {
protected:
    void SetUp() override {
        ProgramDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        onboarded();
    }

    // Starts fenroctl with `args` on the desktop's display and bus; none when it did not start.
    std::optional<CtlRun> fenroctl(const std::vector<std::string>& args, const std::string& tag) {
        CtlRun run{0, home / ("fenroctl-" + tag + ".err")};
        std::vector<std::string> env = platform::testing::environment({}, {"DISPLAY=" + session->display()});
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
        posix_spawn_file_actions_addopen(&actions, 2, run.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int spawned = posix_spawn(&run.pid, a[0], &actions, nullptr, a.data(), e.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return std::nullopt;
        return run;
    }
    static bool stillRunning(const CtlRun& run) { return ::waitpid(run.pid, nullptr, WNOHANG) == 0; }
    // Its exit status once it ended (a signal's end is 128 + the signal).
    static int finish(const CtlRun& run) {
        int status = 0;
        ::waitpid(run.pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

TEST_F(BusCallersProgram, WhileACallerWaitsOnTheBusAKeyMovesAWindowAndASecondCallerIsAnsweredAfterIt) {
    session->spawnInFront({"xterm", "-geometry", "80x24+700+200"});
    ASSERT_TRUE(XvfbSession::waitFor([&] { return reader->client("XTerm").has_value(); }, 20.0)) << "no xterm";
    const xcb_window_t xterm = *reader->client("XTerm");
    // Long enough for a second sanitized fenroctl to start on a loaded machine meanwhile.
    constexpr int heldMs = 8000;
    auto fenro = start("first", {}, {"FENRO_TEST_CALLER_USER_MS=" + std::to_string(heldMs)});
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("automation on the session bus as"); }, 30.0)) << fenro->log();
    ASSERT_TRUE(keysHeld(*fenro)) << fenro->log();
    ASSERT_TRUE(reader->active() == xterm || session->bringToFront(xterm, 20.0));
    const auto before = frame(xterm);
    ASSERT_TRUE(before);

    const std::string held = "test hook: the user of caller ";
    const auto first = fenroctl({"layouts"}, "first");
    ASSERT_TRUE(first);
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logCount(held) == 1; }, 30.0)) << fenro->log();
    const auto second = fenroctl({"workspaces"}, "second");
    ASSERT_TRUE(second);
    // The program hears the press while the first run waits.
    leftHalf();
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        const auto f = frame(xterm);
        return f && f->x < before->x - 100;
    }, 20.0)) << fenro->log();
    EXPECT_TRUE(stillRunning(*first)) << "the first run was answered before the press moved the window";
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logCount(held) == 2; }, 30.0)) << fenro->log();

    EXPECT_EQ(finish(*first), 0) << platform::testing::readFile(first->err) << "\n" << fenro->log();
    EXPECT_EQ(finish(*second), 0) << platform::testing::readFile(second->err) << "\n" << fenro->log();
    // The second run was asked about while the first still waited, and answered after it.
    const std::string log = fenro->log();
    const auto secondAsked = log.find(held, log.find(held) + 1);
    const auto firstAnswered = log.find("automation Layouts");
    const auto secondAnswered = log.find("automation Workspaces");
    ASSERT_NE(firstAnswered, std::string::npos) << log;
    ASSERT_NE(secondAnswered, std::string::npos) << log;
    EXPECT_LT(secondAsked, firstAnswered) << log;
    EXPECT_LT(firstAnswered, secondAnswered) << log;
    EXPECT_TRUE(fenro->stop()) << fenro->log();
}

} // namespace
} // namespace fenro::program
