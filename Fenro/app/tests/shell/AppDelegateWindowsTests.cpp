/*
 * Checks which windows the delegate asks for, when, and in what order relative to the rest of the
 * launch. RecordingWindows stands in for the real windows: each request becomes one line in a
 * list, and the callbacks passed along are kept so a test can finish the guide, close it or ask
 * for access later. Two controller flags decide the guide at launch: step 0 when not onboarded,
 * step 1 when onboarded but due to be asked again, otherwise none. One test puts a wait for the
 * desktop before that decision and merges handled addresses, the ready signal and window requests
 * into a single list.
 */
#include "fenro/app/shell/AppDelegate.h"

#include "FakeController.h"
#include "fenro/app/settings/SettingsRoot.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimMainQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fenro {
namespace {

using testing::FakeController;
using Calls = std::vector<std::string>;

// Records what the delegate asks of its windows and keeps the last finishing action and the
// open-Accessibility action.
struct RecordingWindows final : AppWindowsPort {
    // Member and parameter share a name; the member is a reference to the fixture's list. That
    // list must outlive this object.
    explicit RecordingWindows(Calls& calls) : calls(calls) {}
    void openSettings(std::optional<SettingsRoot::Tab> tab, std::function<void()> access) override {
        // "-" stands for no tab requested, which differs from asking for the general tab: that
        // gives "settings general".
        calls.push_back("settings " + (tab ? std::string(SettingsRoot::rawValue(*tab)) : std::string("-")));
        openAccess = std::move(access);
    }
    void showOnboarding(int step, std::function<void(bool)> done, std::function<void()> closed, bool takesKeyboard) override {
        // Taking the keyboard is the plain case and adds nothing; " behind" marks a guide that
        // leaves the keyboard alone.
        calls.push_back("onboarding " + std::to_string(step) + (takesKeyboard ? "" : " behind"));
        finish = std::move(done);
        dismissed = std::move(closed);
    }
    Calls& calls;
    // These callbacks stay empty until the matching window has been requested, and calling an
    // empty std::function throws, so tests assert before using one.
    std::function<void()> openAccess;
    std::function<void(bool)> finish;
    std::function<void()> dismissed;
};

struct Shell {
    Calls windowCalls;
    RecordingWindows* windows = nullptr;
    int made = 0;
    FakeController* model = nullptr;
    // Both flags are read when the controller is made, so a test must set them before launch;
    // later changes have no effect.
    bool onboarded = true;
    bool reask = false;
    AppDelegate delegate{[this] {
        auto m = std::make_unique<FakeController>();
        m->onboardedNow = onboarded;
        m->reaskNow = reask;
        model = m.get();
        return m;
    }};
    Shell() {
        // Counts how often the delegate asks for its windows. `windows` does not own them and
        // stays null until the first request.
        delegate.makeWindows = [this] {
            ++made;
            auto w = std::make_unique<RecordingWindows>(windowCalls);
            windows = w.get();
            return w;
        };
    }
};

TEST(AppDelegateWindows, LaunchShowsOnboardingOnlyWhenNeededAtTheRightStep) {
    struct Case {
        bool onboarded;
        bool reask;
        Calls windows;
    };
    // The second row settles the precedence: someone not yet onboarded gets step 0 even when
    // access should be asked for again.
    const std::vector<Case> cases{{false, false, {"onboarding 0"}}, {false, true, {"onboarding 0"}}, {true, true, {"onboarding 1"}},
                                  {true, false, {}}};
    for (const Case& c : cases) {
        Shell s;
        s.onboarded = c.onboarded;
        s.reask = c.reask;
        s.delegate.didFinishLaunching();
        EXPECT_EQ(s.windowCalls, c.windows) << c.onboarded << c.reask;
        EXPECT_EQ(s.made, c.windows.empty() ? 0 : 1) << "the windows are made on first use";
    }
}

// Where the desktop learns late whether a window manager runs (KWin's script reports a moment
// after the start), the guide and the start's requests wait for its word, bounded: the guide is
// decided on the answer, not on the silence before it. The addresses held until then run first,
// then automation goes on the bus, then the guide, which leaves the keyboard to the window in
// front when the start carried a command.
TEST(AppDelegateWindows, TheStartWaitsForTheDesktopsWordOnTheWindowManagerThenRunsItsCommandBeforeTheGuide) {
    struct Case {
        const char* name;
        bool onboarded;
        bool reask;
        std::optional<std::string> address;
        bool startedByBus;
        bool answered; // else the bound passes
        Calls windows;
        bool boundLine;
    };
    // " behind" appears when the start carried a command, by the bus or by an address, and is
    // absent otherwise. In the address row the first address arrives before launch and the second
    // during the wait; both must come before "ready".
    const std::vector<Case> cases{
        {"answered, nothing due", true, false, std::nullopt, false, true, {"ready"}, false},
        {"answered, access lost", true, true, std::nullopt, false, true, {"ready", "onboarding 1"}, false},
        {"first start by the bus", false, false, std::nullopt, true, true, {"ready", "onboarding 0 behind"}, false},
        {"first start with an address", false, false, "fenro://do/leftHalf", false, true,
         {"handled fenro://do/leftHalf", "handled fenro://do/rightHalf", "ready", "onboarding 0 behind"}, false},
        {"no answer: the bound", false, false, std::nullopt, false, false, {"ready", "onboarding 0"}, true},
    };
    for (const Case& c : cases) {
        platform::SimClock clock;
        platform::SimDesktop desk(&clock);
        platform::SimMainQueue queue(clock);
        // Collects the callbacks the delegate registers with the desktop. Calling one plays the
        // desktop's answer.
        std::vector<std::function<void()>> known;
        Calls windowCalls;
        FakeController* model = nullptr;
        AppDelegate delegate(
            [&] {
                auto m = std::make_unique<FakeController>();
                m->onboardedNow = c.onboarded;
                m->reaskNow = c.reask;
                model = m.get();
                return m;
            },
            AppDelegate::Desktop{desk, desk, queue, nullptr, nullptr, [&known](std::function<void()> f) { known.push_back(std::move(f)); }});
        delegate.makeWindows = [&windowCalls] { return std::make_unique<RecordingWindows>(windowCalls); };
        // Runs at the moment of readiness and copies the addresses handled so far into the window
        // list. An address handled after this point would be missing, so the list proves the
        // order. The prefix "handle " is seven characters, hence substr(7).
        delegate.onReady = [&] {
            for (const std::string& call : model->calls)
                if (call.rfind("handle ", 0) == 0) windowCalls.push_back("handled " + call.substr(7));
            windowCalls.push_back("ready");
        };
        delegate.startCarriesCommand = c.startedByBus;
        if (c.address) delegate.openAddress(*c.address);
        delegate.didFinishLaunching();
        EXPECT_TRUE(windowCalls.empty()) << c.name << ": before the desktop's word";
        EXPECT_FALSE(delegate.ready()) << c.name;
        // Launched but not ready: addresses are still held in this stretch, not just before
        // launch.
        if (c.address) delegate.openAddress("fenro://do/rightHalf");
        EXPECT_EQ(std::count(model->calls.begin(), model->calls.end(), "handle fenro://do/rightHalf"), 0) << c.name << ": held";
        ASSERT_EQ(known.size(), 1u) << c.name;
        if (c.answered) {
            // Halfway to the bound the delegate must still be waiting, so what follows is caused
            // by the answer and not by the timer.
            queue.advance(AppDelegate::managerAnswerBound / 2);
            EXPECT_TRUE(windowCalls.empty()) << c.name;
            known.front()();
        } else {
            queue.advance(AppDelegate::managerAnswerBound + 0.1);
        }
        EXPECT_TRUE(delegate.ready()) << c.name;
        EXPECT_EQ(windowCalls, c.windows) << c.name;
        // Exactly one: the address held during the wait is neither lost nor handled twice.
        if (c.address) EXPECT_EQ(std::count(model->calls.begin(), model->calls.end(), "handle fenro://do/rightHalf"), 1) << c.name;
        const bool boundSaid = std::any_of(model->calls.begin(), model->calls.end(),
                                           [](const std::string& call) { return call.find("did not say within") != std::string::npos; });
        EXPECT_EQ(boundSaid, c.boundLine) << c.name;

        // Whichever comes second does nothing more.
        if (c.answered) queue.advance(AppDelegate::managerAnswerBound);
        else known.front()();
        // In the answered rows half the bound had passed and a full one was added, 1.5 in total,
        // so a timer still armed would have fired by now.
        EXPECT_EQ(windowCalls, c.windows) << c.name << ": once";
    }
}

TEST(AppDelegateWindows, FinishingOnboardingHandsTheChoiceToTheController) {
    Shell s;
    s.onboarded = false;
    s.delegate.didFinishLaunching();
    ASSERT_TRUE(s.windows && s.windows->finish);
    // Drops the entries of the launch itself, leaving only what finishing causes.
    s.model->calls.clear();
    s.windows->finish(true);
    EXPECT_EQ(s.model->calls, Calls{"finishOnboarding true"});
}

// Closing the guide without Done tells the controller it was seen; the choice of open at login
// is not handed over.
TEST(AppDelegateWindows, ClosingOnboardingCountsAsSeen) {
    Shell s;
    s.onboarded = false;
    s.delegate.didFinishLaunching();
    ASSERT_TRUE(s.windows && s.windows->dismissed);
    s.model->calls.clear();
    s.windows->dismissed();
    EXPECT_EQ(s.model->calls, Calls{"dismissOnboarding"});
}

TEST(AppDelegateWindows, NeedingAccessClearsAccessAgainAndShowsThePermissionStep) {
    Shell s;
    s.delegate.didFinishLaunching();
    ASSERT_TRUE(s.model->needsAccess);
    s.model->calls.clear();
    // The default Shell is onboarded and not asked again, so launch showed no window and the list
    // below holds this request alone.
    s.model->needsAccess();
    EXPECT_EQ(s.model->calls, Calls{"clear accessAgain"});
    EXPECT_EQ(s.windowCalls, Calls{"onboarding 1"});
}

TEST(AppDelegateWindows, ReopenOpensGeneralOnlyWhileTheIconIsHiddenAndSettingsKeepsTheTab) {
    Shell s;
    s.delegate.didFinishLaunching();
    s.delegate.reopen();
    s.model->publishShowIcon(false);
    s.delegate.reopen();
    s.delegate.openSettings();
    // Reopening with the icon visible names no tab; with it hidden it asks for general.
    // openSettings names none even while the icon is hidden. All three requests share one windows
    // object.
    EXPECT_EQ(s.windowCalls, (Calls{"settings -", "settings general", "settings -"}));
    EXPECT_EQ(s.made, 1);

    // The settings window's open-Accessibility action is the delegate's.
    s.windowCalls.clear();
    // Leads to the same permission step as the controller's needsAccess hook.
    s.windows->openAccess();
    EXPECT_EQ(s.windowCalls, Calls{"onboarding 1"});
}

TEST(AppDelegateWindows, WithoutAWindowMakerNothingIsShown) {
    AppDelegate delegate([] {
        auto m = std::make_unique<FakeController>();
        // Makes the guide due at launch, so the missing window maker is exercised there as well as
        // by the two calls after it.
        m->onboardedNow = false;
        return m;
    });
    delegate.didFinishLaunching();
    delegate.reopen();
    delegate.openSettings();
    EXPECT_EQ(delegate.windows(), nullptr);
}

} // namespace
} // namespace fenro
