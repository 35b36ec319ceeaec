#pragma once

// The fixture of a suite of roads: one desktop and one running program for the suite, shared by
// its tests where they do not get in each other's way (each test closes the windows it opened; a
// test that changes what the program holds starts it again; a test that started it on other
// settings leaves it so, and the next test starts it again on the suite's).

#include "RoadDesktop.h"
#include "ProgramStalls.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace fenro::roads {

class RoadTest : public ::testing::Test {
protected:
    // Starts the suite's desktop with `settings` (JSON, empty for none) in the settings file and,
    // unless told not to, the program; a suite calls it from its SetUpTestSuite.
    static void openDesktop(const std::string& settings, bool startProgram = true) {
        settings_ = suite_ = settings;
        startProgram_ = startProgram;
        why_.clear();
        desktop_ = RoadDesktop::start(&why_);
        if (!desktop_) return;
        if (startProgram) launchProgram();
    }
    // The same with settings made once the desktop is up (from its screens' identifiers).
    static void openDesktop(const std::function<std::string(RoadDesktop&)>& settings) {
        openDesktop(std::string(), false);
        if (!desktop_) return;
        startProgram_ = true;
        settings_ = suite_ = settings(*desktop_);
        launchProgram();
    }
    static void TearDownTestSuite() {
        program_.reset();
        desktop_.reset();
    }

    void SetUp() override {
        if (!desktop_) GTEST_SKIP() << why_;
        // A program that ended in an earlier test is started again, and one an earlier test
        // started on other settings is started again on the suite's (the last test of a suite so
        // pays for no start that nothing uses).
        if (startProgram_ && (!program_ || !program_->running() || settings_ != suite_)) restart(suite_);
        ASSERT_TRUE(!startProgram_ || ready_) << "the program did not come up:\n" << (program_ ? program_->log() : "");
    }
    void TearDown() override {
        // The suite's program stalled during this test (see ProgramStalls.h).
        if (program_) platform::testing::expectNoStalls(*program_);
        if (desktop_) {
            // Keys and buttons a failed step left down go up.
            desktop_->hold("ctrl+alt+super+shift", false);
            desktop_->input().button(1, false);
            desktop_->closeOpened();
        }
    }

    // Stops the program (SIGTERM), writes `settings` and starts it again; whether it came up.
    static bool restart(const std::string& settings) {
        if (program_) program_->stop();
        program_.reset();
        settings_ = settings;
        launchProgram();
        return ready_;
    }

    // Waits for the program to come to rest (after a window opened, say), as a user waits for the
    // desktop before the next step.
    void settle() {
        if (program_) program_->settle();
    }
    // Waits until the program and the window manager have both come to rest, and the program once
    // more after that: what either had still to do about the last step is done (a move the window
    // manager makes of its own after a click, the program's step a little after a release). A
    // road that checks that nothing more happens checks after this.
    void desktopAtRest() {
        settle();
        if (const pid_t wm = desk().session().windowManagerProcess()) platform::testing::comesToRest(wm, RoadDesktop::patience);
        settle();
    }

    // Waits for the program's own window titled `title`, brings it to the front and waits until
    // the program has come to rest; nothing, with a failure, when it does not show. The window is
    // at its frame once shown: the program sizes it to its content before it shows it and moves it
    // no more, and the window manager places it before it maps it.
    std::optional<xcb_window_t> ownWindowAtRest(const std::string& title) {
        std::optional<xcb_window_t> w;
        if (!RoadDesktop::waitFor([&] { return (w = desk().ownWindow(title)).has_value(); })) {
            ADD_FAILURE() << "no window \"" << title << "\"\n" << log();
            return std::nullopt;
        }
        if (!desk().bringToFront(*w, RoadDesktop::patience)) ADD_FAILURE() << "the window \"" << title << "\" did not come to the front";
        settle();
        return w;
    }

    // Whether `w` lands in `target` (see RoadDesktop::lands); a failure saying where it is if not.
    bool landsIn(xcb_window_t w, const Frame& target) {
        std::optional<Frame> now;
        if (desktop_->lands(w, target, &now)) return true;
        ADD_FAILURE() << "the window is at " << text(now) << ", wanted " << text(target) << "\n" << log();
        return false;
    }

    RoadDesktop& desk() { return *desktop_; }
    Program& fenro() { return *program_; }
    // The settings of the last start, and those the suite began with.
    static const std::string& settingsWritten() { return settings_; }
    static const std::string& suiteSettings() { return suite_; }
    std::string log() const { return program_ ? program_->log() : std::string(); }

    static inline std::unique_ptr<RoadDesktop> desktop_;
    static inline std::unique_ptr<Program> program_;

private:
    static void launchProgram() {
        if (!settings_.empty()) desktop_->writeSettings(settings_);
        else std::filesystem::remove(desktop_->settingsFile());
        static int serial = 0;
        program_ = desktop_->launch("fenro-" + std::to_string(++serial));
        ready_ = desktop_->ready(*program_);
    }

    static inline std::string why_;
    static inline std::string settings_;
    static inline std::string suite_;
    static inline bool startProgram_ = true;
    static inline bool ready_ = false;
};

} // namespace fenro::roads
