// The stall watch through the built program: a stall of its main thread is logged with what ran,
// and a start that is left alone logs none.

#include "ProgramDesktop.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using fenro::program::ProgramDesktop;
using platform::testing::XvfbSession;

class StallWatchProgram : public ProgramDesktop {
protected:
    void SetUp() override {
        ProgramDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        onboarded();
    }
    // The log's stall lines that name `what`.
    static std::vector<std::string> linesNaming(const std::vector<std::string>& lines, const std::string& what) {
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.find(" ms in " + what) != std::string::npos) out.push_back(line);
        return out;
    }
};

TEST_F(StallWatchProgram, NamesAStallOfTheMainThreadAndHowLongItLasted) {
    // The test build's hook holds the main thread 300 ms once, as soon as the loop runs.
    auto fenro = start("stalled", {}, {"FENRO_TEST_STALL_MS=300"});
    fenro->allowStalls("the test hook holds the main thread 300 ms");
    std::vector<std::string> lines;
    ASSERT_TRUE(XvfbSession::waitFor(
        [&] {
            for (auto& line : fenro->takeStalls()) lines.push_back(line);
            return !linesNaming(lines, "test stall").empty();
        },
        60.0))
        << fenro->log();
    const auto named = linesNaming(lines, "test stall");
    ASSERT_EQ(named.size(), 1u) << "one stall, logged once:\n" << fenro->log();
    // "stall: <ms> ms in test stall (<the event that ran it>); <ms> ms of it working", in the log.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(named[0], m, std::regex(R"(stall: (\d+) ms in test stall \(\w+ to \S+.*\); (\d+) ms of it working$)")))
        << named[0];
    // Timed from the middle of the watch's looks (10 ms apart, more on a busy machine) around its start.
    EXPECT_GE(std::stoi(m[1]), 250) << named[0];
    // The hook sleeps: the thread waited rather than worked.
    EXPECT_LT(std::stoi(m[2]), std::stoi(m[1]) / 2) << named[0];
    EXPECT_TRUE(fenro->stop()) << fenro->log();
}

TEST_F(StallWatchProgram, AStartLeftAloneLogsNoStall) {
    auto fenro = start("idle");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return iconShown(); }, 60.0)) << fenro->log();
    ASSERT_TRUE(fenro->settle()) << fenro->log();
    EXPECT_EQ(fenro->takeStalls(), std::vector<std::string>{}) << fenro->log();
    EXPECT_TRUE(fenro->stop()) << fenro->log();
}

} // namespace
