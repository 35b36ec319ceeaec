// fenro's own command line on a private desktop: an option it does not know starts nothing, with
// or without a running copy, and a second start says nothing but its own line.

#include "ProgramDesktop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fenro::program::Fenro;
using platform::testing::XvfbSession;

class CommandLineProgram : public fenro::program::ProgramDesktop {
protected:
    // The program's own windows that are shown.
    std::vector<xcb_window_t> shownWindows() {
        std::vector<xcb_window_t> out;
        for (auto w : clients("fenro"))
            if (viewable(w)) out.push_back(w);
        return out;
    }

    // Runs `fenro` with `args` to its end; its status and what it wrote on standard error.
    struct Ended {
        std::optional<int> status;
        std::string err;
    };
    Ended run(const std::string& name, const std::vector<std::string>& args) {
        auto misused = start(name, args);
        Ended ended{misused->exitWithin(20.0), misused->log()};
        return ended;
    }

    static bool usageIn(const std::string& err) {
        return err.find("usage: fenro [address]\n       fenro --help | --version\n") != std::string::npos;
    }

    // The misuses a user may type.
    const std::vector<std::vector<std::string>> misuses{{"--verison"}, {"-x", "foo"}, {"--bogus"}};
};

// Nothing runs yet: each misuse ends with status 2 and the usage, before any window or icon.
TEST_F(CommandLineProgram, AnUnknownOptionStartsNothingWhenFenroIsNotRunning) {
    for (const auto& args : misuses) {
        const Ended ended = run("misused", args);
        EXPECT_EQ(ended.status, 2) << args[0] << "\n" << ended.err;
        EXPECT_TRUE(usageIn(ended.err)) << args[0] << "\n" << ended.err;
        EXPECT_NE(ended.err.find("unknown option: " + args[0]), std::string::npos) << ended.err;
        EXPECT_EQ(ended.err.find("already running"), std::string::npos) << ended.err;
        EXPECT_TRUE(shownWindows().empty()) << args[0];
        EXPECT_FALSE(iconInTray()) << args[0];
    }
}

// With Fenro running, a misuse says the same and hands nothing to the running copy: the start
// after it, whose address the running copy asks about, is the only one it heard of.
TEST_F(CommandLineProgram, AnUnknownOptionReachesNoRunningCopy) {
    onboarded();
    auto fenro = start("first");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("automation on the session bus") && iconInTray(); }, 30.0))
        << fenro->log();
    const auto icon = trayIcon();
    ASSERT_TRUE(shownWindows().empty());

    std::vector<std::vector<std::string>> withAddresses = misuses;
    withAddresses.push_back({"--bogus", "fenro://do/rightHalf"});
    for (const auto& args : withAddresses) {
        const Ended ended = run("misused", args);
        EXPECT_EQ(ended.status, 2) << args[0] << "\n" << ended.err;
        EXPECT_TRUE(usageIn(ended.err)) << args[0] << "\n" << ended.err;
        EXPECT_EQ(ended.err.find("already running"), std::string::npos) << ended.err;
    }
    // A later start that does reach it: its question is the first thing the running copy shows,
    // and the settings window (a later start without an address opens it) never showed.
    auto later = start("later", {"fenro://do/leftHalf"});
    EXPECT_EQ(later->exitWithin(20.0), 0) << later->log();
    ASSERT_TRUE(XvfbSession::waitFor([&] { return !shownWindows().empty(); }, 20.0)) << fenro->log();
    EXPECT_EQ(fenro->logCount("url sender pid"), 1) << fenro->log();
    const auto shown = shownWindows();
    ASSERT_EQ(shown.size(), 1u) << fenro->log();
    EXPECT_EQ(name(shown.front()), "Fenro") << "the address's question, not the settings window";
    EXPECT_EQ(trayIcon(), icon);
    EXPECT_TRUE(fenro->stop()) << fenro->log();
}

// A second start, with an address and without, hands it over and exits saying so, and nothing of
// Qt's.
TEST_F(CommandLineProgram, ASecondStartPrintsNoLineOfQts) {
    onboarded();
    auto fenro = start("first");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("automation on the session bus"); }, 30.0)) << fenro->log();
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"fenro://do/rightHalf"}}) {
        auto second = start("second", args);
        EXPECT_EQ(second->exitWithin(20.0), 0) << second->log();
        EXPECT_TRUE(second->logHas("already running")) << second->log();
        EXPECT_FALSE(second->logHas("[qt]")) << second->log();
    }
    EXPECT_TRUE(fenro->stop()) << fenro->log();
}

} // namespace
