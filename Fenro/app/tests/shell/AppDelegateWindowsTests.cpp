#include "fenro/app/shell/AppDelegate.h"

#include "FakeController.h"
#include "fenro/app/settings/SettingsRoot.h"

#include <gtest/gtest.h>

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
    explicit RecordingWindows(Calls& calls) : calls(calls) {}
    void openSettings(std::optional<SettingsRoot::Tab> tab, std::function<void()> access) override {
        calls.push_back("settings " + (tab ? std::string(SettingsRoot::rawValue(*tab)) : std::string("-")));
        openAccess = std::move(access);
    }
    void showOnboarding(int step, std::function<void(bool)> done, std::function<void()> closed) override {
        calls.push_back("onboarding " + std::to_string(step));
        finish = std::move(done);
        dismissed = std::move(closed);
    }
    Calls& calls;
    std::function<void()> openAccess;
    std::function<void(bool)> finish;
    std::function<void()> dismissed;
};

struct Shell {
    Calls windowCalls;
    RecordingWindows* windows = nullptr;
    int made = 0;
    FakeController* model = nullptr;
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

TEST(AppDelegateWindows, FinishingOnboardingHandsTheChoiceToTheController) {
    Shell s;
    s.onboarded = false;
    s.delegate.didFinishLaunching();
    ASSERT_TRUE(s.windows && s.windows->finish);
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
    EXPECT_EQ(s.windowCalls, (Calls{"settings -", "settings general", "settings -"}));
    EXPECT_EQ(s.made, 1);

    // The settings window's open-Accessibility action is the delegate's.
    s.windowCalls.clear();
    s.windows->openAccess();
    EXPECT_EQ(s.windowCalls, Calls{"onboarding 1"});
}

TEST(AppDelegateWindows, WithoutAWindowMakerNothingIsShown) {
    AppDelegate delegate([] {
        auto m = std::make_unique<FakeController>();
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
