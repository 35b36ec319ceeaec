// The stall watch through the built program: a stall of its main thread is logged with what ran,
// and a start that is left alone logs none.

#include "ProgramDesktop.h"

#include <gtest/gtest.h>

#include <optional>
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
    // A stall line's time, and how much of it the program worked and waited for a processor.
    struct Parts {
        int took = 0, working = 0, queued = 0;
    };
    static std::optional<Parts> partsOf(const std::string& line) {
        std::smatch m;
        if (!std::regex_search(line, m, std::regex(R"(stall: (\d+) ms in .+; (\d+) ms of it working, (\d+) ms waiting for a processor$)")))
            return std::nullopt;
        return Parts{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])};
    }
    // The log's stall lines that name `what`.
    static std::vector<std::string> linesNaming(const std::vector<std::string>& lines, const std::string& what) {
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.find(" ms in " + what) != std::string::npos) out.push_back(line);
        return out;
    }
};

// What the check at a test's end makes of a stall line: the part the main thread waited on
// something else, and whether the window layer waited on the window manager meanwhile.
TEST(StallCheck, JudgesTheWaitingPartOfAStallAndWhatItWaitedOn) {
    using platform::testing::StallKind;
    const struct {
        const char* line;
        StallKind kind;
    } cases[] = {
        {"12:00:00.000 fenro [fenro] stall: 300 ms in pointer input (SockAct to QSocketNotifier); 200 ms of it working, 60 ms "
         "waiting for a processor",
         StallKind::busy},
        {"stall: 120 ms in UpdateRequest to QWidget; 70 ms of it working, 0 ms waiting for a processor", StallKind::busy},
        {"stall: 259 ms in drag watch > waiting on the window manager (SockAct to QSocketNotifier); 3 ms of it working, 1 ms "
         "waiting for a processor",
         StallKind::waitedOnWindowManager},
        {"stall: 90 ms in hot keys > leftHalf > waiting on the window manager (SockAct to QSocketNotifier); 30 ms of it working, "
         "20 ms waiting for a processor",
         StallKind::busy},
        {"stall: 155 ms in pointer input (SockAct to QSocketNotifier); 35 ms of it working, 9 ms waiting for a processor",
         StallKind::waitedOnSomethingElse},
        // A line without the parts is all waiting.
        {"stall: 80 ms in Timer to QTimer", StallKind::waitedOnSomethingElse},
        {"no stall here", StallKind::busy},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::testing::stallKind(c.line), c.kind) << c.line;
}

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
        << "the stall lines taken: " << ::testing::PrintToString(lines) << "\n" << fenro->log();
    const auto named = linesNaming(lines, "test stall");
    ASSERT_EQ(named.size(), 1u) << "one stall, logged once:\n" << fenro->log();
    // "stall: <ms> ms in test stall (<the event that ran it>); <ms> ms of it working, <ms> ms
    // waiting for a processor", in the log.
    EXPECT_TRUE(std::regex_search(named[0], std::regex(R"( ms in test stall \(\w+ to \S+\); )"))) << named[0];
    const auto parts = partsOf(named[0]);
    ASSERT_TRUE(parts) << named[0];
    // Timed from its beginning as the main thread noted it, however late the watch's thread first
    // looked (on a busy machine it may get a processor only well into the stall).
    EXPECT_GE(parts->took, 250) << named[0];
    // The hook sleeps: for most of its 300 ms the thread neither worked nor waited for a processor
    // (on a busy machine it may wait for one a long while once it wakes, which lengthens the stall).
    EXPECT_GT(parts->took - parts->working - parts->queued, 300 / 2) << named[0];
    EXPECT_TRUE(fenro->stop()) << fenro->log();
}

// A stall's line is a detail of the log: without FENRO_LOG=debug it stays off standard error (the
// log window still shows it).
TEST_F(StallWatchProgram, AStallStaysOffStandardErrorAtTheDefaultLevel) {
    auto fenro = start("quiet", {}, {"FENRO_TEST_STALL_MS=300", "FENRO_LOG="});
    fenro->allowStalls("the test hook holds the main thread 300 ms");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return iconShown(); }, 60.0)) << fenro->log();
    ASSERT_TRUE(fenro->settle()) << fenro->log();
    EXPECT_EQ(fenro->takeStalls(), std::vector<std::string>{}) << fenro->log();
    EXPECT_TRUE(fenro->stop()) << fenro->log();
}

TEST_F(StallWatchProgram, AStartLeftAloneLogsNoStall) {
    auto fenro = start("idle");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return iconShown(); }, 60.0)) << fenro->log();
    ASSERT_TRUE(fenro->settle()) << fenro->log();
    // On a busy machine a stretch may wait that long for a processor: the machine's stall, not the
    // program's.
    for (const auto& line : fenro->takeStalls()) {
        const auto parts = partsOf(line);
        ASSERT_TRUE(parts) << line;
        EXPECT_LE(parts->took - parts->queued, 50) << line << "\n" << fenro->log();
    }
    EXPECT_TRUE(fenro->stop()) << fenro->log();
}

} // namespace
