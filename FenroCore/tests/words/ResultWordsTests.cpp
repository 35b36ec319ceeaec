#include "fenro/words/ResultWords.h"

#include <gtest/gtest.h>

using namespace fenro;
using Section = SettingsFile::Section;

// The shelf is listed first here, yet shortcuts come first in the text, so the order is that of
// the sections and not of the caller. Counts of zero or below drop their section.
TEST(ResultWords, FileChangesKeepTheSectionOrderAndLeaveOutEmptySections) {
    EXPECT_EQ(Words::fileChanges(std::map<Section, int>{{Section::shelf, 1}, {Section::shortcuts, 3}}),
              "Changes shortcuts: 3, shelf settings: 1.");
    EXPECT_EQ(Words::fileChanges(std::map<Section, int>{{Section::other, 2}, {Section::pointer, 0}, {Section::ignored, -1}}),
              "Changes other settings: 2.");
}

TEST(ResultWords, EachFileProblemHasItsText) {
    EXPECT_EQ(Words::fileProblem(SettingsFile::Problem::newer(2), "Fenro"),
              "This file is from a newer Fenro. Update Fenro, then import it.");
    EXPECT_EQ(Words::fileProblem(SettingsFile::Problem::notFenro(), "Fenro"),
              "This isn't a Fenro settings file. Nothing was changed.");
    EXPECT_EQ(Words::fileProblem(SettingsFile::Problem::damaged(), "Fenro"), "This file can't be read. Nothing was changed.");
}

TEST(ResultWords, ARequestAsksForWhatItCarries) {
    struct Case {
        FenroURL::Request request;
        std::optional<std::string_view> name;
        std::string asks;
    };
    // The name matters for layouts and workspaces: with one, the name is shown, without one the
    // bare id. An ignore or listen without an app speaks of the front app.
    const Case cases[] = {
        {FenroURL::Run{Command::leftHalf, std::nullopt, false}, std::nullopt, "Left half"},
        {FenroURL::Ignore{}, std::nullopt, "Ignore the front app"},
        {FenroURL::Listen{}, std::nullopt, "Stop ignoring the front app"},
        {FenroURL::Ignore{"Mail"}, std::nullopt, "Ignore Mail"},
        {FenroURL::ApplyLayout{"0000abcd"}, std::string_view("Wide left"), "Wide left"},
        {FenroURL::ApplyLayout{"0000abcd"}, std::nullopt, "0000abcd"},
        {FenroURL::RunWorkspace{"0000beef"}, std::nullopt, "0000beef"},
        {FenroURL::RunShelf{ShelfCommand::focusLeft, std::nullopt, std::nullopt}, std::nullopt, "Focus left"},
    };
    for (const auto& c : cases) EXPECT_EQ(Words::urlAsks(c.request, c.name), c.asks);
}

TEST(ResultWords, AWorkspaceRunNotesEverySkip) {
    const Workspaces::Skip skips[] = {
        Workspaces::Skip::make(Workspaces::Skip::Reason::notOpen, "Mail"),
        Workspaces::Skip::make(Workspaces::Skip::Reason::noDisplay, "Notes", 3),
    };
    // The count is stated even when it is 0, and the skips follow in the order given. A missing
    // display is reported by its number, 3, without naming the app Notes.
    EXPECT_EQ(Words::wsRan("Desk", 0, skips), "Desk: 0 windows placed. Mail isn't open. Display 3 isn't connected.");
}
