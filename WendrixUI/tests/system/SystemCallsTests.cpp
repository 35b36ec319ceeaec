/*
 * Checks that SystemCalls passes requests to the services behind it, and how a live value differs
 * from a recording one. The two flags given to over choose whether the value is live and whether a
 * test host is running. A recording value reaches the simulated services even under a test host, a
 * live value stops the process there, and a live value without services logs and reports failure
 * or an empty result.
 */
#include "wendrix/system/SystemCalls.h"

#include "wendrix/basics/Log.h"

#include "platform/sim/SimDesktopCalls.h"
#include "platform/sim/SimInstalledApps.h"
#include "platform/sim/SimLoginItems.h"
#include "platform/sim/SimPasteboard.h"

#include <gtest/gtest.h>

using wendrix::SystemCalls;
using wendrix::OpenAsk;
using wendrix::SaveAsk;

namespace {

// services() hands out plain addresses of the members, so a Sims has to outlive the SystemCalls
// made from it. The pasteboard is shared instead, and a test compares that pointer.
struct Sims {
    platform::SimDesktopCalls desktop;
    platform::SimLoginItems login;
    std::shared_ptr<platform::SimPasteboard> board = std::make_shared<platform::SimPasteboard>();
    platform::SimInstalledApps apps;
    SystemCalls::Services services() { return {&desktop, &login, board, &apps}; }
};

// The ending shared by the stop messages; each expected text is the name of the call followed by
// this.
constexpr const char* kReached = " under the test host: a test reached the live system calls";

} // namespace

TEST(SystemCalls, ARecordingValueReachesItsServices) {
    Sims sims;
    const SystemCalls calls = SystemCalls::over(sims.services(), false, true);
    EXPECT_FALSE(calls.isLive);

    EXPECT_EQ(calls.loginStatus(), wendrix::LoginItem::Status::off);
    // An empty optional means success, for launchApp below as well; a value means failure.
    EXPECT_EQ(calls.setLogin(true), std::nullopt);
    EXPECT_EQ(calls.loginStatus(), wendrix::LoginItem::Status::on);
    calls.openLoginItems();
    EXPECT_EQ(sims.login.settingsOpened, 1);

    EXPECT_TRUE(calls.open("https://example.org"));
    // A refused address is still recorded, so opened holds both while the call returns false.
    sims.desktop.opens = false;
    EXPECT_FALSE(calls.open("mailto:help@example.org")) << "nothing on the desktop took it";
    EXPECT_EQ(sims.desktop.opened, (std::vector<std::string>{"https://example.org", "mailto:help@example.org"}));
    calls.reveal({"/tmp/a"});
    calls.quit();
    EXPECT_EQ(sims.desktop.quits, 1);

    // One answer is queued: the first panel takes it, and the second finds none left and returns
    // an empty list, as if cancelled. Both asks are recorded.
    sims.desktop.openAnswers.push_back({"/tmp/x", "/tmp/y"});
    OpenAsk ask;
    ask.folders = true;
    ask.multiple = true;
    EXPECT_EQ(calls.openPanel(ask), (std::vector<std::filesystem::path>{"/tmp/x", "/tmp/y"}));
    EXPECT_TRUE(calls.openPanel(ask).empty()) << "cancelled";
    EXPECT_EQ(sims.desktop.openAsks, (std::vector<OpenAsk>{ask, ask}));
    EXPECT_EQ(calls.savePanel(SaveAsk{"w.json", {}, std::nullopt}), std::nullopt) << "cancelled";

    sims.apps.add("org.example.editor", "Editor");
    EXPECT_EQ(calls.findApp("org.example.editor"), (platform::InstalledApp{"org.example.editor", "Editor", {}}));
    EXPECT_EQ(calls.findApp("org.example.none"), std::nullopt);
    EXPECT_EQ(calls.launchApp("org.example.editor"), std::nullopt);
    EXPECT_TRUE(calls.launchApp("org.example.none").has_value());
    // The failed start is recorded too, as launches lists requests rather than successes.
    EXPECT_EQ(sims.apps.launches, (std::vector<std::string>{"org.example.editor", "org.example.none"}));
    sims.apps.entries["/apps/editor.desktop"] = {"editor", "Editor", "accessories-text-editor"};
    EXPECT_EQ(calls.appAt("/apps/editor.desktop"), (platform::InstalledApp{"editor", "Editor", "accessories-text-editor"}));
    EXPECT_EQ(calls.appAt("/apps/none.desktop"), std::nullopt);

    EXPECT_EQ(SystemCalls::pasteboard(calls, true), sims.board) << "a recording value under a test host";
    EXPECT_EQ(SystemCalls::liveProblem(false, true), std::nullopt);
    // guarded gives a recording value back under a test host; for a live one the same call ends
    // the process.
    EXPECT_FALSE(calls.guarded(true).isLive);
}

// The live value without its services: each call logs that nothing is there and does nothing.
TEST(SystemCalls, TheLiveValueWithoutServicesLogsAndDoesNothing) {
    std::vector<std::string> lines;
    auto previous = wendrix::Log::setSink([&](std::string_view, std::string_view, std::string_view line) {
        lines.emplace_back(line);
    });
    const SystemCalls live = SystemCalls::over({}, true, false);
    EXPECT_FALSE(live.open("https://example.org"));
    EXPECT_EQ(live.loginStatus(), wendrix::LoginItem::Status::off);
    EXPECT_EQ(live.findApp("org.example.editor"), std::nullopt);
    EXPECT_TRUE(live.openPanel(OpenAsk{}).empty());
    // The sink writes into the local lines, so the previous one is put back before that vector
    // goes out of scope.
    wendrix::Log::setSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"open: no system service for it, nothing done",
                                               "open at login, read: no system service for it, nothing done",
                                               "find an application: no system service for it, nothing done",
                                               "the open panel: no system service for it, nothing done"}));
}

// EXPECT_DEATH runs its statement in a child process and matches the text against what the child
// writes to standard error, so this process goes on to the next call. GoogleTest runs suites named
// with the DeathTest ending before the others.
TEST(SystemCallsDeathTest, EveryLiveCallStopsUnderATestHost) {
    Sims sims;
    const SystemCalls live = SystemCalls::over(sims.services(), true, true);
    const std::string r = kReached;
    EXPECT_DEATH(live.quit(), "Quit" + r);
    EXPECT_DEATH(live.loginStatus(), "open at login, read" + r);
    EXPECT_DEATH(live.setLogin(false), "open at login off" + r);
    EXPECT_DEATH(live.openLoginItems(), "Login Items" + r);
    EXPECT_DEATH(live.open("https://example.org"), "open https://example.org" + r);
    EXPECT_DEATH(live.reveal({}), "Show in Finder" + r);
    EXPECT_DEATH(live.openPanel({}), "the open panel" + r);
    EXPECT_DEATH(live.savePanel({}), "the save panel" + r);
    EXPECT_DEATH(SystemCalls::pasteboard(live, true), "the general pasteboard" + r);
    EXPECT_DEATH(live.findApp("xterm"), "find the application xterm" + r);
    EXPECT_DEATH(live.launchApp("xterm"), "open the application xterm" + r);
    EXPECT_DEATH(live.appAt("/a.desktop"), "read the application /a.desktop" + r);
    EXPECT_TRUE(sims.apps.launches.empty());
    // liveProblem only returns this text, while guarded stops with it, so the two have to agree.
    const std::string problem = "a model under the test host holds the live system calls: pass recording ones";
    EXPECT_EQ(SystemCalls::liveProblem(true, true), problem);
    EXPECT_DEATH(live.guarded(true), problem);
    EXPECT_TRUE(sims.desktop.opened.empty());
    EXPECT_EQ(sims.desktop.quits, 0);
}

TEST(SystemCalls, TheLiveValueWithoutServicesDoesNothing) {
    const SystemCalls live = SystemCalls::live({});
    EXPECT_TRUE(live.isLive);
    EXPECT_EQ(live.loginStatus(), wendrix::LoginItem::Status::off);
    // Nothing was set, so a value comes back: an empty optional would claim success.
    EXPECT_TRUE(live.setLogin(true).has_value());
    EXPECT_TRUE(live.openPanel({}).empty());
    EXPECT_EQ(live.findApp("xterm"), std::nullopt);
    EXPECT_EQ(live.appAt("/usr/share/applications/xterm.desktop"), std::nullopt);
    EXPECT_TRUE(live.launchApp("xterm").has_value()) << "nothing started counts as a failed start";
}
