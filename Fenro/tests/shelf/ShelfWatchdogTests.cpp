#include "fenro/controller/shelf/ShelfWatchdog.h"

#include "platform/sim/SimClock.h"
#include "platform/sim/SimMainQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>

namespace fenro {
namespace {

namespace fs = std::filesystem;

// A watchdog on short times: checks every 50 ms, stuck after 1 s without an answer. The test's
// thread is the main thread: answers run when it runs the queue.
struct Watch {
    platform::SimClock clock;
    platform::SimMainQueue queue{clock};
    std::atomic<int> stuck{0};
    std::atomic<int> ended{0};
    ShelfWatchdog dog{queue, ShelfWatchdog::Options{.checkEvery = 0.05, .stuckAfter = 1.0, .marker = {},
                                                    .end = [this] { ++ended; }}};
    Watch() {
        dog.onStuck = [this] { ++stuck; };
    }
    // Runs the main queue for `seconds`, as a main thread that answers.
    void live(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            queue.runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    static void block(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
};

TEST(ShelfWatchdog, AMainThreadThatAnswersLateButInTimeIsNeverStuck) {
    Watch w;
    w.dog.start();
    for (int i = 0; i < 3; ++i) {
        w.block(0.4);
        w.live(0.2);
    }
    EXPECT_EQ(w.stuck, 0);
    EXPECT_EQ(w.ended, 0);
    EXPECT_FALSE(w.dog.fired());
}

TEST(ShelfWatchdog, AHungMainThreadPutsWindowsBackOnceAndEndsTheProcess) {
    Watch w;
    w.dog.start();
    w.live(0.2);
    w.block(2.0);
    EXPECT_EQ(w.stuck, 1);
    EXPECT_EQ(w.ended, 1);
    EXPECT_TRUE(w.dog.fired());
    w.block(1.5);
    EXPECT_EQ(w.stuck, 1) << "at most once";
}

TEST(ShelfWatchdog, SavesCountAsAnswers) {
    Watch w;
    w.dog.start();
    for (int i = 0; i < 30; ++i) {
        w.block(0.05);
        w.dog.answered(); // from another thread than the main queue's, as a save would
    }
    EXPECT_EQ(w.stuck, 0);
}

TEST(ShelfWatchdog, StartingTwiceMakesOneTimerAndARestartBeginsAfresh) {
    Watch w;
    w.dog.start();
    w.dog.start();
    EXPECT_EQ(w.dog.started(), 1);
    const double first = w.dog.last();
    w.dog.stop();
    EXPECT_FALSE(w.dog.running());
    w.block(0.1);
    w.dog.start();
    EXPECT_EQ(w.dog.started(), 2);
    EXPECT_GT(w.dog.last(), first) << "the last answer is reset";
    w.dog.stop();
    w.block(1.3);
    EXPECT_EQ(w.stuck, 0) << "a stopped watchdog does not act";
}

TEST(ShelfWatchdog, ARelaunchDropsAnAddressArgument) {
    EXPECT_EQ(ShelfWatchdog::relaunchArguments({"/usr/bin/fenro", "--verbose", "fenro://shelf/pause", "x"}),
              (std::vector<std::string>{"/usr/bin/fenro", "--verbose", "x"}));
}

// Death tests that fork, so that the child sees the parent's folder; the style is set back after.
struct FastDeathTests {
    std::string before = GTEST_FLAG_GET(death_test_style);
    FastDeathTests() { GTEST_FLAG_SET(death_test_style, "fast"); }
    ~FastDeathTests() { GTEST_FLAG_SET(death_test_style, before); }
};

// The relaunch in a child process: a script stands for the program and notes each start.
struct Relaunch {
    fs::path folder;
    Relaunch() {
        std::random_device r;
        folder = fs::temp_directory_path() / ("fenro-relaunch-" + std::to_string(r()));
        fs::create_directories(folder);
        std::ofstream(script()) << "#!/bin/sh\necho started >> '" << (folder / "starts").string() << "'\n";
        fs::permissions(script(), fs::perms::owner_all);
    }
    ~Relaunch() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path script() const { return folder / "program"; }
    fs::path marker() const { return folder / "shelf-relaunch"; }
    int starts() const {
        for (int i = 0; i < 100 && !fs::exists(folder / "starts"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(folder / "starts");
        int n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    }
};

TEST(ShelfWatchdogDeathTest, RelaunchStartsOneNewCopyUnlessOneWasStartedAMinuteAgo) {
    FastDeathTests fast;
    Relaunch r;
    EXPECT_EXIT(ShelfWatchdog::relaunchAndExit(r.marker(), r.script().string()), ::testing::ExitedWithCode(0),
                "new copy started");
    EXPECT_EQ(r.starts(), 1);
    EXPECT_TRUE(fs::exists(r.marker()));
    EXPECT_EXIT(ShelfWatchdog::relaunchAndExit(r.marker(), r.script().string()), ::testing::ExitedWithCode(0),
                "not relaunching");
    EXPECT_EQ(r.starts(), 1) << "a second hang soon after: no new copy";
}

// The new copy is started only once this process has ended, by when what this one holds is let go:
// a lock here, taken as the single-instance lock is, on a descriptor that no program started
// inherits. The new copy notes whether it found the lock free; this process waits half a second
// for that note before it ends, as a process on its way out may take that long.
TEST(ShelfWatchdogDeathTest, TheNewCopyStartsOnceThisOneHasEnded) {
    FastDeathTests fast;
    Relaunch r;
    const fs::path lock = r.folder / "instance.lock";
    const fs::path program = r.folder / "looks-at-the-lock";
    std::ofstream(program) << "#!/bin/sh\nif flock -n '" << lock.string() << "' true; then echo free; else echo held; fi >> '"
                           << (r.folder / "starts").string() << "'\n";
    fs::permissions(program, fs::perms::owner_all);
    EXPECT_EXIT(
        {
            const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) std::_Exit(2);
            if (!ShelfWatchdog::startOnceThisEnds(program.string(), {program.string()})) std::_Exit(3);
            for (int i = 0; i < 50 && !fs::exists(r.folder / "starts"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    ASSERT_EQ(r.starts(), 1);
    std::ifstream in(r.folder / "starts");
    std::string found;
    std::getline(in, found);
    EXPECT_EQ(found, "free") << "the new copy started while this one held the lock";
}

TEST(ShelfWatchdogDeathTest, AFailedRelaunchEndsWithAFailureStatus) {
    FastDeathTests fast;
    Relaunch r;
    EXPECT_EXIT(ShelfWatchdog::relaunchAndExit(std::nullopt, (r.folder / "missing").string()),
                ::testing::ExitedWithCode(1), "could not be started");
}

} // namespace
} // namespace fenro
