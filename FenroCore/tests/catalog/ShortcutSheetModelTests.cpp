/*
 * Drives the model of the shortcut sheet through typing, arrows, hovering and Return, and reads
 * back what it lists and selects. The model starts from the settings and the pointer's position at
 * opening, and setQuery and refresh are handed the settings again. Commands appear in sections,
 * while the user's layouts and workspaces appear in a list of their own, and the arrows move only
 * among the commands. Expected commands are mostly read from the model itself, so these tests
 * depend little on the exact catalog.
 */
#include "fenro/catalog/ShortcutSheetModel.h"

#include "fenro/settings/FenroSettings.h"
#include "fenro/workspace/Workspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace fenro;
using C = Command;
using G = Command::Group;
using Row = ShortcutSheetModel::YoursRow;

namespace {

// Where the pointer rests when the sheet opens; the hover test measures movement from here.
constexpr wendrix::Point opened{300, 200};

// The shape is the left two of three columns. Its exact form matters only because a layout's row
// carries it.
CustomLayout layout(std::string id, std::string name) {
    return {std::move(id), std::move(name), LayoutShape::grid(Cell{3, 1, 0, 0, 2, 1}), std::nullopt};
}

Workspace workspace(std::string id, std::string name) {
    return Workspace::make(std::move(id), std::move(name), std::nullopt, {});
}

// Flattens the sections into one list, in the order the arrow keys walk through it.
std::vector<Command> listed(const ShortcutSheetModel& model) {
    std::vector<Command> out;
    for (const auto& section : model.sections()) out.insert(out.end(), section.commands.begin(), section.commands.end());
    return out;
}

} // namespace

TEST(ShortcutSheetModel, BlankSearchListsOnlyGroupsWithShortcutsAndSelectsNothing) {
    FenroSettings settings;
    // Clearing all of the thirds should remove the whole group, while clearing only leftHalf
    // should leave the halves listed without it.
    for (const C c : G(G::thirds).commands()) settings.cleared.insert(c);
    settings.cleared.insert(C::leftHalf);
    ShortcutSheetModel model(settings, opened);

    for (const std::string query : {"", "   ", " \t"}) {
        model.setQuery(query, settings);
        EXPECT_EQ(model.selected(), std::nullopt) << '"' << query << '"';
        for (const auto& section : model.sections()) {
            EXPECT_NE(section.group, G::thirds) << "a group left without shortcuts is dropped";
            for (const C c : section.commands) EXPECT_TRUE(settings.shortcut(c)) << c;
        }
        const auto commands = listed(model);
        EXPECT_EQ(std::count(commands.begin(), commands.end(), C::leftHalf), 0);
        // Exactly one, so the command is neither lost along with leftHalf nor listed twice.
        EXPECT_EQ(std::count(commands.begin(), commands.end(), C::rightHalf), 1);
    }
    // The hint shows only for an empty text; spaces already hide it.
    model.setQuery("", settings);
    EXPECT_TRUE(model.showsHint());
    model.setQuery("   ", settings);
    EXPECT_FALSE(model.showsHint());
}

TEST(ShortcutSheetModel, SearchesCommandsByTextsAndYoursByName) {
    FenroSettings settings;
    // A row's name is the id behind a "custom." or "workspace." prefix, and its title is the name
    // the user gave. Only the rows of layouts carry a shape.
    settings.customLayouts = {layout("0000000a", "Quokka wide"), layout("0000000b", "Reading")};
    settings.workspaces = {workspace("0000000c", "Quokka desk"), workspace("0000000d", "Mail")};
    ShortcutSheetModel model(settings, opened);

    // A blank search lists every layout, then every workspace, in their stored order.
    EXPECT_EQ(model.yours(), (std::vector<Row>{{"custom.0000000a", "Quokka wide", std::nullopt, settings.customLayouts[0].shape},
                                               {"custom.0000000b", "Reading", std::nullopt, settings.customLayouts[1].shape},
                                               {"workspace.0000000c", "Quokka desk", std::nullopt, std::nullopt},
                                               {"workspace.0000000d", "Mail", std::nullopt, std::nullopt}}));

    // Only layouts and workspaces match: no command columns, nothing selected.
    model.setQuery("quokka", settings);
    EXPECT_TRUE(model.sections().empty());
    EXPECT_EQ(model.selected(), std::nullopt);
    ASSERT_EQ(model.yours().size(), 2u);
    EXPECT_EQ(model.yours()[0].name, "custom.0000000a");
    EXPECT_EQ(model.yours()[1].name, "workspace.0000000c");
    // Rows of the user's own are enough for the sheet not to count as empty, even with no command
    // section.
    EXPECT_FALSE(model.nothingListed());

    // Nothing anywhere.
    model.setQuery("zz", settings);
    EXPECT_TRUE(model.nothingListed());

    // A modifier glyph never finds a command by its keys.
    model.setQuery("⌘", settings);
    EXPECT_TRUE(model.sections().empty());
    model.setQuery("⌃⌥", settings);
    EXPECT_TRUE(model.sections().empty());
}

TEST(ShortcutSheetModel, SelectionFollowsTypingArrowsAndTheEnds) {
    const FenroSettings settings;
    ShortcutSheetModel model(settings, opened);
    const auto commands = listed(model);
    // The steps below read the second command and need a last one distinct from it.
    ASSERT_GE(commands.size(), 3u);

    // Nothing selected: Up takes the last listed command, Down the first.
    EXPECT_TRUE(model.move(-1));
    EXPECT_EQ(model.selected(), commands.back());
    // Setting the query again clears the selection. Without this, Down would start from the last
    // command and stay there instead of taking the first.
    model.setQuery("", settings);
    EXPECT_TRUE(model.move(+1));
    EXPECT_EQ(model.selected(), commands.front());
    model.move(+1);
    EXPECT_EQ(model.selected(), commands[1]);
    // Held at the last command.
    for (std::size_t i = 0; i < commands.size() + 2; ++i) model.move(+1);
    EXPECT_EQ(model.selected(), commands.back());

    // Typing selects the first command of the first section; Up keeps it there.
    model.setQuery("left", settings);
    ASSERT_FALSE(model.sections().empty());
    const C first = model.sections().front().commands.front();
    EXPECT_EQ(model.selected(), first);
    model.move(-1);
    EXPECT_EQ(model.selected(), first);
    EXPECT_EQ(model.submit(), first);

    // With nothing listed the arrows select nothing and Return is not used.
    model.setQuery("zz", settings);
    // move answers true even when there is nothing to select, while submit below hands back no
    // command.
    EXPECT_TRUE(model.move(+1));
    EXPECT_EQ(model.selected(), std::nullopt);
    EXPECT_EQ(model.submit(), std::nullopt);
}

TEST(ShortcutSheetModel, HoverSelectsOnlyOnceThePointerHasMoved) {
    const FenroSettings settings;
    ShortcutSheetModel model(settings, opened);
    // The pointer is still exactly where it was at opening, so a row that happens to lie under it
    // must not take the selection.
    model.hover(C::rightHalf, opened);
    EXPECT_EQ(model.selected(), std::nullopt);
    model.hover(C::rightHalf, {opened.x, opened.y + 1});
    EXPECT_EQ(model.selected(), C::rightHalf);
    // Half a point from the opening position, less than the move before it, is enough to select
    // here.
    model.hover(C::leftHalf, {opened.x + 0.5, opened.y});
    EXPECT_EQ(model.selected(), C::leftHalf);
}

TEST(ShortcutSheetModel, RefreshFollowsSettingsAndKeepsTheSearch) {
    FenroSettings settings;
    ShortcutSheetModel model(settings, opened);
    model.setQuery("Reading", settings);
    EXPECT_TRUE(model.yours().empty());
    // The layout is added after the search was typed, so refresh has to run the kept query against
    // the new settings.
    settings.customLayouts.push_back(layout("0000000b", "Reading"));
    model.refresh(settings);
    EXPECT_EQ(model.query(), "Reading");
    ASSERT_EQ(model.yours().size(), 1u);
    EXPECT_EQ(model.yours()[0].title, "Reading");

    // A command losing its shortcut leaves the blank list at once.
    model.setQuery("", settings);
    const auto before = listed(model);
    // Makes sure the command was listed before, or the zero count at the end would prove nothing.
    ASSERT_NE(std::count(before.begin(), before.end(), C::rightHalf), 0);
    settings.cleared.insert(C::rightHalf);
    model.refresh(settings);
    const auto commands = listed(model);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), C::rightHalf), 0);
}

TEST(ShortcutSheetModel, YoursGridShowsAtMostEightLines) {
    // Rows stand two to a line and a line is 24 points high. Three rows need two lines, so 48;
    // seventeen would need nine lines but are held at eight, so 192.
    const std::vector<std::pair<std::size_t, double>> cases{{0, 0}, {1, 24}, {2, 24}, {3, 48}, {16, 192}, {17, 192}, {19, 192}, {80, 192}};
    for (const auto& [rows, height] : cases) EXPECT_EQ(ShortcutSheetModel::yoursHeight(rows), height) << rows << " rows";
}

TEST(ShortcutSheetModel, ColumnsScrollFromAHeavierColumnOf25) {
    // One section of n commands weighs n + 2 and stands alone in the left column.
    const auto sections = [](std::size_t n) { return std::vector<Catalog::Section>{{G::halves, std::vector<C>(n, C::leftHalf)}}; };
    EXPECT_EQ(Catalog::splitWidth(sections(22), Catalog::balancedSplit(sections(22))), 24);
    EXPECT_FALSE(ShortcutSheetModel::scrolls(sections(22)));
    // 23 commands weigh 25, the first weight that scrolls; 22 weigh 24 and still fit.
    EXPECT_TRUE(ShortcutSheetModel::scrolls(sections(23)));
}
