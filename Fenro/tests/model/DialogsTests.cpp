#include "fenro/controller/model/AppChooser.h"
#include "fenro/controller/model/Dialogs.h"

#include "platform/sim/SimDesktopCalls.h"
#include "platform/sim/SimInstalledApps.h"

#include <gtest/gtest.h>

namespace fenro {
namespace {

TEST(DialogsTests, ChoosingAsksThePanelOnceAndGivesItsAnswerUnchanged) {
    std::vector<wendrix::OpenAsk> asks;
    std::vector<std::filesystem::path> answer{"/usr/share/applications/a.desktop", "/usr/share/applications/b.desktop",
                                              "/usr/share/applications/c.desktop"};
    Dialogs dialogs;
    dialogs.system.openPanel = [&](const wendrix::OpenAsk& ask) {
        asks.push_back(ask);
        return answer;
    };

    EXPECT_EQ(dialogs.chooseApplication(true), answer);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_TRUE(asks[0].multiple);
    EXPECT_FALSE(asks[0].folders);
    EXPECT_FALSE(asks[0].canCreateFolders);
    EXPECT_EQ(asks[0].prompt, "Add App");
    EXPECT_EQ(asks[0].start, std::filesystem::path("/usr/share/applications"));

    answer = {};
    EXPECT_TRUE(dialogs.chooseApplication(false).empty());
    ASSERT_EQ(asks.size(), 2u);
    EXPECT_FALSE(asks[1].multiple);
    EXPECT_EQ(asks[1].types, (std::vector<std::string>{"application/json"}));
    EXPECT_EQ(asks[1].prompt, std::nullopt);
    EXPECT_EQ(asks[1].start, std::nullopt);
}

TEST(DialogsTests, WithoutAPanelNothingIsChosen) { EXPECT_TRUE(Dialogs{}.chooseApplication(true).empty()); }

TEST(DialogsTests, AddAppTurnsThePickedEntriesIntoIgnoredAppsInThePanelsOrder) {
    platform::SimDesktopCalls desktop;
    platform::SimInstalledApps apps;
    Dialogs dialogs;
    dialogs.system = wendrix::SystemCalls::over({&desktop, nullptr, nullptr, &apps}, false);
    apps.entries["/usr/share/applications/org.example.Editor.desktop"] = {"org.example.Editor", "Editor", "editor"};
    apps.entries["/usr/share/applications/kde4-viewer.desktop"] = {"kde4-viewer", "", {}};
    apps.entries["/usr/share/applications/nameless.desktop"] = {"", "No Id", {}};

    desktop.openAnswers.push_back({"/usr/share/applications/kde4-viewer.desktop", "/tmp/notes.txt",
                                   "/usr/share/applications/nameless.desktop",
                                   "/usr/share/applications/org.example.Editor.desktop"});
    EXPECT_EQ(AppChooser::choose(dialogs),
              (std::vector<IgnoredApp>{{"kde4-viewer", "kde4-viewer", IgnoreScope::keys},
                                       {"org.example.Editor", "Editor", IgnoreScope::keys}}))
        << "unreadable files and entries without an id are passed over";
    ASSERT_EQ(desktop.openAsks.size(), 1u);
    EXPECT_EQ(desktop.openAsks[0], Dialogs::applicationAsk(true));

    EXPECT_TRUE(AppChooser::choose(dialogs).empty()) << "cancelled";
    EXPECT_EQ(AppChooser::entry(Dialogs{}.system, "/usr/share/applications/org.example.Editor.desktop"), std::nullopt)
        << "no reader";
}

} // namespace
} // namespace fenro
