// The program's end when the X server under it ends or stops answering: killed, the program
// ends with status 1 and the leak checker reports nothing; stopped, a SIGTERM still ends the
// program within two seconds.

#include "ProgramDesktop.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <optional>

namespace {

using fenro::program::ProgramDesktop;
using platform::testing::XvfbSession;

// A desktop of each test's own: its server is killed or stopped.
class ServerEnd : public ProgramDesktop {
protected:
    void SetUp() override {
        ProgramDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        onboarded();
    }
    void TearDown() override {
        // A stopped server is let go on, so the desktop ends as usual.
        if (session) ::kill(session->serverProcess(), SIGCONT);
        ProgramDesktop::TearDown();
    }
};

TEST_F(ServerEnd, AServerKilledEndsTheProgramWithStatusOneAndNoSanitizerReport) {
    auto fenro = start("killed");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("automation on the session bus"); }, 30.0)) << fenro->log();
    ASSERT_EQ(::kill(session->serverProcess(), SIGKILL), 0);
    EXPECT_EQ(fenro->exitWithin(20.0), 1) << fenro->log();
    EXPECT_FALSE(fenro->logHas("Sanitizer")) << fenro->log();
}

// The main thread may be waiting on the server when the signal comes, or start waiting on it
// while it quits: the quit's bound ends the program either way.
TEST_F(ServerEnd, AServerThatStoppedAnsweringLetsSIGTERMEndTheProgramWithinTwoSeconds) {
    auto fenro = start("stopped");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("automation on the session bus"); }, 30.0)) << fenro->log();
    ASSERT_EQ(::kill(session->serverProcess(), SIGSTOP), 0);
    const auto asked = std::chrono::steady_clock::now();
    ::kill(fenro->pid(), SIGTERM);
    const std::optional<int> status = fenro->exitWithin(2.0);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    EXPECT_TRUE(status.has_value()) << "still running " << took << " s after SIGTERM\n" << fenro->log();
    EXPECT_EQ(status, 0) << fenro->log();
    ::kill(session->serverProcess(), SIGCONT);
    if (!status) EXPECT_TRUE(fenro->exitWithin(20.0).has_value());
}

} // namespace
