/*
 * Exercises the catalog's search, its filtered sections, the count of shortcut conflicts, stepping
 * through the listed commands and the split into two columns. Search and sections take the
 * shortcuts as a function from command to optional combination, so most tests need no settings;
 * the last test covers the forms that take FenroSettings. Results are lists of sections, each a
 * group with its matching commands, and are mostly compared whole, so order matters as much as
 * content.
 */
#include "fenro/catalog/Catalog.h"

#include "fenro/words/Words.h"
#include "fenro/settings/FenroSettings.h"
#include "fenro/workspace/Workspace.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>

using namespace fenro;
using C = Command;
using G = Command::Group;
using CatalogSection = Catalog::Section;

namespace {

// Gives every command its built-in shortcut, except those in `cleared`, and no combination of the
// user's own. The set is captured by value because the returned function outlives this call.
Catalog::Shortcuts defaults(std::set<Command> cleared = {}) {
    return [cleared](Command c) { return Catalog::effectiveShortcut(c, cleared.contains(c), std::nullopt); };
}

bool lists(const std::vector<CatalogSection>& sections, Command command) {
    for (const CatalogSection& s : sections)
        if (std::find(s.commands.begin(), s.commands.end(), command) != s.commands.end()) return true;
    return false;
}

// Copies the group's commands into a vector, the type a section holds, so the two can be compared.
std::vector<Command> all(G group) { return {group.commands().begin(), group.commands().end()}; }

// A section of `n` commands (which ones does not matter for the column split).
CatalogSection sized(std::size_t n) { return {G::halves, std::vector<Command>(n, C::leftHalf)}; }

} // namespace

namespace fenro {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the section's own
// namespace and not in the unnamed one above.
void PrintTo(const CatalogSection& s, std::ostream* os) {
    *os << s.group << ":";
    for (const Command c : s.commands) *os << " " << c;
}
} // namespace fenro

TEST(CatalogSearch, MatchesGroupTitlesCommandTitlesAndDetails) {
    // A blank search finds nothing here, whereas Catalog::sections answers a blank query with
    // everything.
    EXPECT_TRUE(Catalog::search("").empty());
    EXPECT_TRUE(Catalog::search(" \t ").empty());

    // A group's title keeps all its commands, whatever their own titles.
    EXPECT_EQ(Catalog::search("Many windows"), (std::vector<CatalogSection>{{G::many, all(G::many)}}));
    // A word found only in one title keeps that command alone; case, diacritics and the spaces
    // and tabs around the query do not matter.
    for (const char* query : {"Mirror", "mirror", "  MÍRROR\t"})
        EXPECT_EQ(Catalog::search(query), (std::vector<CatalogSection>{{G::many, {C::reverseAll}}})) << query;
    // Details count too: only the two display steps say "next screen".
    EXPECT_EQ(Catalog::search("next screen"), (std::vector<CatalogSection>{{G::displays, {C::nextDisplay, C::previousDisplay}}}));
    // Sections keep the groups' order and the commands' catalog order.
    const auto rows = Catalog::search("Row 3");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].group, G::twelfths);
    EXPECT_EQ(rows[1].group, G::sixteenths);
    // Both grids are four columns wide and numbered across, then down, so the third row of the
    // twelfths holds numbers 9 to 12.
    EXPECT_EQ(rows[0].commands, (std::vector<Command>{C::twelfth9, C::twelfth10, C::twelfth11, C::twelfth12}));
    EXPECT_TRUE(Catalog::search("Mirror\n").empty());  // line breaks are not trimmed
}

TEST(CatalogSearch, FindsKeyCombinationsOnlyWithSettings) {
    const auto keys = Catalog::search("Ctrl+Alt+Super+ \u2190", defaults());
    EXPECT_TRUE(lists(keys, C::leftHalf));
    EXPECT_FALSE(lists(keys, C::moveLeft));  // its text has Shift in the middle
    // Once its shortcut is cleared, the command can no longer be found by that combination.
    EXPECT_FALSE(lists(Catalog::search("Ctrl+Alt+Super+ \u2190", defaults({C::leftHalf})), C::leftHalf));
    EXPECT_TRUE(Catalog::search("Ctrl+Alt+Super+ \u2190").empty());  // the sheet: texts only
    // Without a modifier written as in a combination, only the texts are searched.
    EXPECT_TRUE(Catalog::search("super", defaults()).empty());

    // A user's own combination is searched in place of the built-in one; letters in any case.
    const wendrix::Shortcut mine{0 /* A */, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::option};
    // Only ninth5 gets the user's combination and the other commands keep their built-in ones. The
    // lambda refers to `mine`, which must outlive it.
    const Catalog::Shortcuts custom = [&](Command c) {
        return Catalog::effectiveShortcut(c, false, c == C::ninth5 ? std::optional(mine) : std::nullopt);
    };
    EXPECT_EQ(Catalog::search("ctrl+alt+a", custom), (std::vector<CatalogSection>{{G::ninths, {C::ninth5}}}));
}

TEST(CatalogSections, ShowEverythingForABlankQueryThenFilter) {
    // The last argument is a filter on commands, and an empty one lets all of them through.
    const auto everything = Catalog::sections("  ", defaults(), {});
    ASSERT_EQ(everything.size(), G::count);
    std::size_t commands = 0;
    for (std::size_t i = 0; i < everything.size(); ++i) {
        EXPECT_EQ(everything[i].group, G::allCases()[i]);
        EXPECT_EQ(everything[i].commands, all(everything[i].group));
        commands += everything[i].commands.size();
    }
    // Each section equals its whole group, so the sum shows that the groups together hold as many
    // commands as the catalog.
    EXPECT_EQ(commands, C::count);

    // Groups in which no command passes the filter are left out instead of staying as empty
    // sections.
    const auto onlyThirds = Catalog::sections("", defaults(), [](Command c) { return c == C::leftThird || c == C::topThird; });
    EXPECT_EQ(onlyThirds, (std::vector<CatalogSection>{{G::thirds, {C::leftThird}}, {G::thirdsDown, {C::topThird}}}));
    // The query and the filter apply together. The loop would also pass on an empty result, so
    // leftThird is looked for afterwards.
    const auto searched = Catalog::sections("third", defaults(), [](Command c) { return c.tier() == C::Tier::starter; });
    for (const CatalogSection& s : searched)
        for (const Command c : s.commands) EXPECT_EQ(c.tier(), C::Tier::starter) << c;
    EXPECT_TRUE(lists(searched, C::leftThird));
}

TEST(CatalogSearch, UsersLayoutsByName) {
    std::vector<CustomLayout> layouts(3);
    layouts[0].name = "Reading";
    layouts[1].name = "Réunion";
    layouts[2].name = "Code";
    // The spaces around the query are trimmed and the accent in "Réunion" is ignored. The matches
    // keep the order of the list.
    const auto found = Catalog::searchLayouts(" re ", layouts);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "Reading");
    EXPECT_EQ(found[1].name, "Réunion");
    EXPECT_TRUE(Catalog::searchLayouts(" ", layouts).empty());
    EXPECT_TRUE(Catalog::searchLayouts("x", std::span<const CustomLayout>()).empty());
}

TEST(Catalog, ConflictCountGroupsSharedCombinations) {
    using Conflict = wendrix::ShortcutConflict<Command>;
    EXPECT_EQ(Catalog::conflictCount({}), 0);
    // leftHalf and full share one combination, which counts once although both report it; the
    // system conflict of center makes 2.
    EXPECT_EQ(Catalog::conflictCount({{C::leftHalf, Conflict::sameAs({C::full})},
                                      {C::full, Conflict::sameAs({C::leftHalf})},
                                      {C::center, Conflict::system()}}),
              2);
    // Three commands on the same combination still count as one, and the two system conflicts
    // bring the total to 3, not 5. The order in which a command names the others does not matter.
    EXPECT_EQ(Catalog::conflictCount({{C::leftHalf, Conflict::sameAs({C::full, C::center})},
                                      {C::full, Conflict::sameAs({C::center, C::leftHalf})},
                                      {C::center, Conflict::sameAs({C::full, C::leftHalf})},
                                      {C::restore, Conflict::system()},
                                      {C::larger, Conflict::system()}}),
              3);
}

TEST(Catalog, FirstByNameGoesByRawNameNotCatalogOrder) {
    struct Case {
        Command command;
        std::vector<Command> others;
        Command first;
    };
    // Both commands of a pair get the same answer: leftHalf and rightHalf each lead to leftHalf,
    // whichever of them asks.
    const std::vector<Case> cases{
        {C::leftHalf, {}, C::leftHalf},
        {C::leftHalf, {C::rightHalf}, C::leftHalf},
        {C::rightHalf, {C::leftHalf}, C::leftHalf},
        // "full" sorts before "leftHalf" although it comes later in the catalog.
        {C::leftHalf, {C::rightHalf, C::full}, C::full},
        // A name comes before its longer forms.
        {C::centerHalf, {C::center}, C::center},
    };
    for (const Case& c : cases) EXPECT_EQ(Catalog::firstByName(c.command, c.others), c.first) << c.command;
}

TEST(Catalog, StepsThroughListedCommandsWithoutWrapping) {
    const std::vector<CatalogSection> sections{{G::halves, {C::leftHalf, C::rightHalf}}, {G::thirds, {C::leftThird}}};
    struct Case {
        std::optional<Command> current;
        std::int64_t by;
        std::optional<Command> expected;
    };
    // The sections act as one flat list: leftHalf, rightHalf, leftThird. From leftThird a step of
    // -5 would reach -3 and is held at leftHalf, and the extreme 64-bit steps are held at the ends
    // in the same way. With no current command, or one that is not listed such as full, a negative
    // step takes the last command and zero or more takes the first.
    const Case cases[] = {
        {C::leftHalf, 1, C::rightHalf},     {C::rightHalf, 1, C::leftThird},  {C::leftThird, 1, C::leftThird},
        {C::leftThird, -5, C::leftHalf},    {C::rightHalf, 0, C::rightHalf},  {std::nullopt, -1, C::leftThird},
        {std::nullopt, 0, C::leftHalf},     {C::full, 1, C::leftHalf},        {C::full, -1, C::leftThird},
        {C::leftHalf, INT64_MAX, C::leftThird}, {C::leftThird, INT64_MIN, C::leftHalf},
    };
    for (const Case& c : cases) EXPECT_EQ(Catalog::step(c.current, c.by, sections), c.expected);
    EXPECT_EQ(Catalog::step(C::leftHalf, 1, {}), std::nullopt);
    // A section without commands offers nothing to select, just like an empty list of sections.
    EXPECT_EQ(Catalog::step(std::nullopt, 1, {{G::halves, {}}}), std::nullopt);
}

TEST(Catalog, SplitsTheSheetIntoEvenColumns) {
    const std::vector<CatalogSection> three{sized(4), sized(4), sized(6)};  // weights 6, 6, 8
    // A section weighs its commands plus 2. Splitting after two sections gives 12 against 8, while
    // splitting after one gives 6 against 14, so 2 is the more even choice.
    EXPECT_EQ(Catalog::balancedSplit(three), 2);
    // The width of a split is the weight of its heavier column. Splits 0 and 3 put everything in
    // one column, hence 20.
    EXPECT_EQ(Catalog::splitWidth(three, 2), 12);
    EXPECT_EQ(Catalog::splitWidth(three, 1), 14);
    EXPECT_EQ(Catalog::splitWidth(three, 0), 20);
    EXPECT_EQ(Catalog::splitWidth(three, 3), 20);
    EXPECT_EQ(Catalog::balancedSplit({}), 0);
    // Splits 0 and 1 would both weigh 5, but a lone section goes into the left column.
    EXPECT_EQ(Catalog::balancedSplit({sized(3)}), 1);
    // The weights are 4, 2 and 4, so split 1 gives 4 against 6 and split 2 gives 6 against 4.
    EXPECT_EQ(Catalog::balancedSplit({sized(2), sized(0), sized(2)}), 1);  // a tie takes the smaller split
    // The first section weighs 11 and the others 9 together, so moving one more section to the
    // left would only raise 11 to 14.
    EXPECT_EQ(Catalog::balancedSplit({sized(9), sized(1), sized(1), sized(1)}), 1);
}

TEST(CatalogSearch, UsesTheSettingsKeysLayoutsAndWorkspaces) {
    FenroSettings settings;
    const char* keys = "Ctrl+Alt+Super+\u2190";
    EXPECT_TRUE(lists(Catalog::search(keys, settings), C::leftHalf));
    EXPECT_FALSE(lists(Catalog::search(keys, settings), C::moveLeft));
    // Clearing a shortcut in the settings has to affect both search and sections, since both look
    // combinations up there.
    settings.cleared.insert(C::leftHalf);
    EXPECT_FALSE(lists(Catalog::search(keys, settings), C::leftHalf));
    EXPECT_FALSE(lists(Catalog::sections(keys, settings, {}), C::leftHalf));

    settings.customLayouts.resize(2);
    settings.customLayouts[0].name = "Écrire";
    settings.customLayouts[1].name = "Code";
    settings.workspaces.resize(2);
    settings.workspaces[0].name = "Morning";
    settings.workspaces[1].name = "Evening écrit";
    // The workspace "Evening écrit" would match as well, but layouts and workspaces are searched
    // separately.
    ASSERT_EQ(Catalog::searchLayouts("ecri", settings).size(), 1u);
    EXPECT_EQ(Catalog::searchLayouts("ecri", settings)[0].name, "Écrire");
    ASSERT_EQ(Catalog::searchWorkspaces(" ECRIT ", settings).size(), 1u);
    EXPECT_EQ(Catalog::searchWorkspaces(" ECRIT ", settings)[0].name, "Evening écrit");
    EXPECT_TRUE(Catalog::searchWorkspaces("\t", settings).empty());
}
