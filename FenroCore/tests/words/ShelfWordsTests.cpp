/*
 * Pins the English text of the shelf feature: titles, notes, rule summaries, settings labels and
 * setup problems. A test lays out a table that pairs input, or text already built, with the
 * sentence expected, then walks it with EXPECT_EQ, so one wrong row is reported and later rows
 * still run. Nothing here installs translations, so the expected strings rely on the built-in
 * English being in force when the tests run.
 */
#include "fenro/words/Words.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <tuple>

using namespace fenro;
using SC = ShelfCommand;

// The table samples the numbered families, for example column3 and column9, while the loop at the
// end covers the whole command list for duplicates.
TEST(ShelfWords, CommandTitles) {
    // The rows fit1and2, fit1 and fit sit side by side because their names share a start but their
    // titles must differ.
    const std::pair<SC, std::string> cases[] = {
        {SC::column3, "Column 3"},          {SC::column9, "Column 9"},
        {SC::width5, "Width step 5"},       {SC::width1, "Width step 1"},
        {SC::show9, "Show Shelf 9"},        {SC::send1, "Send to Shelf 1"},
        {SC::fit2x2, "Fit 2 by 2"},         {SC::fit1and2, "Fit 1 large and 2"},
        {SC::fit1, "Fit 1"},                {SC::fit, "Fit, again for the next"},
        {SC::firstColumn, "First column"},  {SC::lastColumn, "Last column"},
        {SC::evenHeights, "Even heights"},  {SC::toggleShelf, "Shelf on or off for this display"},
        {SC::float_, "Float or put back"},  {SC::map, "Shelf map"},
        {SC::focusUp, "Focus up in the column"},
    };
    for (const auto& [command, title] : cases) EXPECT_EQ(Words::shelfCmd(command), title) << command;

    // Every command has a title of its own.
    std::set<std::string> titles;
    // insert() gives back a pair whose second part is false when the title is already in the set,
    // so a clash is reported at the later of the two commands.
    for (const SC command : SC::allCases()) EXPECT_TRUE(titles.insert(Words::shelfCmd(command)).second) << command;
}

TEST(ShelfWords, GroupTitles) {
    using G = SC::Group;
    // A group's title carries the "Shelf: " prefix except for G::shelf, which is the bare word.
    const std::pair<G, std::string> cases[] = {
        {G::focus, "Shelf: focus"},   {G::move, "Shelf: move"},       {G::size, "Shelf: widths and heights"},
        {G::columns, "Shelf: columns and pins"}, {G::layouts, "Shelf: fits"}, {G::shelves, "Shelf: Shelf 1 to 9"},
        {G::shelf, "Shelf"},
    };
    for (const auto& [group, title] : cases) EXPECT_EQ(Words::shelfGroup(group), title) << group;
}

// Checks which of the three inputs a note puts into its sentence: its own fields, the app name or
// the shortcut.
TEST(ShelfWords, Notes) {
    using N = ShelfNote;
    // An optional, since a command may have no shortcut. Of the rows given these keys, just
    // OffShelf prints them; the others must ignore them.
    const std::optional<std::string_view> keys = "Ctrl+Alt+F";
    // The strings are built while this array is initialised, so a failure prints the two texts and
    // not the note's type. A missing shortcut and an empty one must read the same: the second
    // sentence is dropped, so no stray " puts it back." remains.
    const std::pair<std::string, std::string> cases[] = {
        {Words::shelfNote(N::OffShelf{}, "Fenro", std::nullopt), "Off the shelf."},
        {Words::shelfNote(N::OffShelf{}, "Fenro", ""), "Off the shelf."},
        {Words::shelfNote(N::OffShelf{}, "Fenro", keys), "Off the shelf. Ctrl+Alt+F puts it back."},
        {Words::shelfNote(N::PutBack{3}, "Fenro", keys), "Fenro put 3 windows back."},
        {Words::shelfNote(N::EmptyShelf{4}, "Fenro", keys), "Nothing on Shelf 4 yet."},
        {Words::shelfNote(N::TooNarrow{"Xcode", 640}, "Fenro", keys),
         "Xcode won't go that narrow. Its column is 640 pixels wide."},
        {Words::shelfNote(N::TooShort{"Xcode"}, "Fenro", keys), "Xcode won't go that short. It has its own column now."},
        {Words::shelfNote(N::CantResize{"Calculator"}, "Fenro", keys), "Calculator can't change size, so it floats."},
        {Words::shelfNote(N::MostInColumn{3}, "Fenro", keys), "A column holds 3 windows at most."},
        {Words::shelfNote(N::HasShelf{}, "Fenro", keys), "This display has a shelf. Its windows are already side by side."},
        {Words::shelfNote(N::NoLeft{}, "Fenro", keys), "No column to the left."},
        {Words::shelfNote(N::NoRight{}, "Fenro", keys), "No column to the right."},
        {Words::shelfNote(N::OnePin{}, "Fenro", keys), "Only 1 window can be pinned on each side."},
        {Words::shelfNote(N::PinTooWide{}, "Fenro", keys), "A pinned window can take half the screen at most."},
        {Words::shelfNote(N::Paused{}, "Fenro", keys), "The shelf is paused. Your windows stay where you put them."},
    };
    for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

TEST(ShelfWords, RuleSummaries) {
    // Sets the three fields the summary is checked on and leaves the rest of the rule at its
    // defaults.
    auto rule = [](bool floats, std::optional<Fraction> width, std::optional<ShelfRule::OpensAt> opensAt) {
        ShelfRule r;
        r.floats = floats;
        r.width = width;
        r.opensAt = opensAt;
        return r;
    };
    using O = ShelfRule::OpensAt;
    // Order matters here: floats wins over width and place, so the first row hides its 1/3.
    // Otherwise width comes before the opening place, joined by a comma, and a rule with neither
    // reads "As set above".
    const std::pair<ShelfRule, std::string> cases[] = {
        {rule(true, Fraction::third, O::end), "Always floats"},
        {rule(false, Fraction::third, O::end), "1/3, Opens at the end"},
        {rule(false, Fraction::half, std::nullopt), "1/2"},
        {rule(false, std::nullopt, O::start), "Opens at the start"},
        {rule(false, std::nullopt, std::nullopt), "As set above"},
    };
    for (const auto& [r, summary] : cases) EXPECT_EQ(Words::shelf2(r), summary);
}

TEST(ShelfWords, TabPanelAndOverlays) {
    using I = ShelfSettings::Indicator;
    // Covers the edge cases of small helpers. A display name holding "%@" comes out untouched.
    // shelfIconCount takes the total and names one, so 3 gives "2 more". Counted nouns are
    // singular at 1 and plural at 0, as in "0 columns".
    const std::pair<std::string, std::string> cases[] = {
        {Words::shelfDisplayName(1, "Built-in", 1), "Built-in"},
        {Words::shelfDisplayName(1, "50% %@", 0), "50% %@"},
        {Words::shelfDisplayName(2, "Studio Display", 2), "Display 2, Studio Display"},
        {Words::shelfIndicator2(I::off), "Off"},
        {Words::shelfIndicator2(I::whileScrolling), "While scrolling"},
        {Words::shelfIndicator2(I::always), "Always"},
        {Words::shelfIndicator3(true), "Top"},
        {Words::shelfIndicator3(false), "Bottom"},
        {Words::shelf(ShelfSettings::NewWindowPlace::besideFront), "Beside the front window"},
        {Words::shelf(ShelfSettings::NewWindowPlace::atEnd), "At the end"},
        {Words::shelfIconCount("Notes", 3), "Notes and 2 more"},
        {Words::shelfCount(3, 8), "3 of 8"},
        {Words::shelfCountSpoken(3, 8), "Column 3 of 8"},
        {Words::shelfWidthChip("1/3"), "Column width, 1/3"},
        {Words::shelfSecondKey(Words::shelfCmd(SC::map)), "Second key for Shelf map"},
        {Words::wsImportDetail(4, 0),
         "It places 4 windows and lines up a shelf of 0 columns. It joins your workspaces, and none of them changes."},
        {Words::wsImportDetail(1, 1),
         "It places 1 window and lines up a shelf of 1 column. It joins your workspaces, and none of them changes."},
        {Words::shelfNotePutBack("Fenro", 1), "Fenro put 1 window back."},
        {Words::shelfNotePutBack("Fenro", 3), "Fenro put 3 windows back."},
        {Words::shelfNoteMost(1), "A column holds 1 window at most."},
        {Words::shelfNoteMost(4), "A column holds 4 windows at most."},
        {Words::shelfSetupOther("Other WM"), "Other WM also moves windows. Quit it, or the 2 will fight."},
    };
    for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

// A setup problem yields a sentence and perhaps a button; the two lookups are checked from the
// same issue so they stay in step.
TEST(ShelfWords, SetupProblemsAndTheirButtons) {
    using S = ShelfSetup;
    // nullopt in the last place means the problem has no button, which differs from a button with
    // an empty label.
    const std::tuple<S::Issue, std::string, std::optional<std::string>> cases[] = {
        {S::OtherManager{"Other WM"}, "Other WM also moves windows. Quit it, or the 2 will fight.", std::nullopt},
        {S::NoFreeCorner{}, "Move a display so 1 bottom corner is free. Windows off to the side wait there.",
         "Open Displays"},
    };
    for (const auto& [issue, sentence, button] : cases) {
        EXPECT_EQ(Words::shelfSetup(issue), sentence);
        // The sentence is streamed as well, because a mismatch between two button labels would not
        // tell which issue failed.
        EXPECT_EQ(Words::shelfSetupButton(issue), button) << sentence;
    }
}
