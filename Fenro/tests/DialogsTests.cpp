/*
 * Tests how `chooseApplication` turns its one flag into a panel request and hands back the panel's
 * reply, with a lambda standing in for the panel and recording each request.
 */
#include "fenro/app/Dialogs.h"

#include <gtest/gtest.h>

namespace fenro {
namespace {

TEST(DialogsTests, ChoosingAsksThePanelOnceAndGivesItsAnswerUnchanged) {
    std::vector<wendrix::OpenAsk> asks;
    std::vector<std::filesystem::path> answer{"/usr/share/applications/a.desktop", "/usr/share/applications/b.desktop",
                                              "/usr/share/applications/c.desktop"};
    Dialogs dialogs;
    // Captures `answer` by reference, so emptying it below gives the second call an empty choice.
    dialogs.mac.openPanel = [&](const wendrix::OpenAsk& ask) {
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
    // With false the request is for one JSON file, with neither a prompt nor a starting folder.
    EXPECT_FALSE(asks[1].multiple);
    EXPECT_EQ(asks[1].types, (std::vector<std::string>{"application/json"}));
    EXPECT_EQ(asks[1].prompt, std::nullopt);
    EXPECT_EQ(asks[1].start, std::nullopt);
}

TEST(DialogsTests, WithoutAPanelNothingIsChosen) { EXPECT_TRUE(Dialogs{}.chooseApplication(true).empty()); }

} // namespace
} // namespace fenro
