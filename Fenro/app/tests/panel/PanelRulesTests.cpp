// The panel's rules without widgets: which lines show for the controller's state, what the pages
// hold and how high the second page is.

#include "fenro/app/panel/Panel.h"

#include "fenro/words/Words.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fenro {
namespace {

using C = Command;
using Rows = std::vector<std::vector<Command>>;

// Passing nullopt gives a target with a name but no id, which is how the rows below reach the case
// that cannot be put on the ignore list.
FenroModel::TargetApp editor(std::optional<std::string> id = "org.example.editor") { return {"Editor", std::move(id), 42}; }

// The starting point for the tests of lines: access given, a target with an id, and the rest left
// at its defaults. Each test then changes just the facts it is about.
Panel::Facts granted() {
    Panel::Facts f;
    f.name = "Fenro";
    f.granted = true;
    f.target = editor();
    return f;
}

TEST(PanelLines, FollowTheTargetTheIgnoreListAndThePermission) {
    struct Case {
        const char* what;
        // Changes the starting facts in place, so a row states only how it differs from an
        // ordinary target.
        std::function<void(Panel::Facts&)> arrange;
        std::string forLine;
        bool ignoreButton;
        bool ignoredLine;
        bool banner;
        bool pageEnabled;
        double opacity;
    };
    // The rows pin four rules. The ignore button needs a target with an id that is not ignored
    // yet. The ignored line needs a target, the ignored flag and access. The banner shows exactly
    // when access is missing. The page is disabled at opacity 0.5 when access is missing or the
    // target is ignored entirely; being ignored for keys alone leaves it enabled at 1.
    const Case cases[] = {
        {"an ordinary target", [](Panel::Facts&) {}, "For Editor", true, false, false, true, 1},
        {"no target", [](Panel::Facts& f) { f.target.reset(); }, "For the front window", false, false, false, true, 1},
        {"a target without an id", [](Panel::Facts& f) { f.target = editor(std::nullopt); }, "For Editor", false, false, false, true, 1},
        {"ignored entirely",
         [](Panel::Facts& f) { f.targetIgnored = f.targetIgnoredEntirely = true; },
         "For Editor", false, true, false, false, 0.5},
        {"ignored for keys only", [](Panel::Facts& f) { f.targetIgnored = true; }, "For Editor", false, true, false, true, 1},
        {"no access", [](Panel::Facts& f) { f.granted = false; }, "For Editor", true, false, true, false, 0.5},
        {"no access, ignored",
         [](Panel::Facts& f) {
             f.granted = false;
             f.targetIgnored = true;
         },
         "For Editor", false, false, true, false, 0.5},
        {"ignored but no target", [](Panel::Facts& f) {
             // The flag is left set on purpose: without a target there is no name to put in the
             // line, so a stale flag must show nothing.
             f.target.reset();
             f.targetIgnored = true;
         }, "For the front window", false, false, false, true, 1},
    };
    for (const auto& c : cases) {
        // Made anew for each row, so one row's changes do not reach the next.
        Panel::Facts f = granted();
        c.arrange(f);
        const auto l = Panel::lines(f);
        EXPECT_EQ(l.forLine.toStdString(), c.forLine) << c.what;
        EXPECT_EQ(l.ignoreButton.has_value(), c.ignoreButton) << c.what;
        // The presence check above does not stop the test, so the text is read only when there is
        // one.
        if (l.ignoreButton) {
            EXPECT_EQ(*l.ignoreButton, "Ignore Editor") << c.what;
        }
        EXPECT_EQ(l.ignoredLine.has_value(), c.ignoredLine) << c.what;
        if (l.ignoredLine) {
            EXPECT_EQ(*l.ignoredLine, "Editor is on your ignore list.") << c.what;
        }
        EXPECT_EQ(l.banner, c.banner) << c.what;
        EXPECT_EQ(l.pageEnabled, c.pageEnabled) << c.what;
        EXPECT_EQ(l.pageOpacity, c.opacity) << c.what;
    }
}

TEST(PanelLines, WithoutAccessTheBannerWinsAndTheHintsGo) {
    Panel::Facts f = granted();
    f.otherManagers = {"QuickTile", "Cortile"};
    f.throwOn = true;
    // The workspaces line needs both the second page and saved workspaces; both are set so that
    // its absence further down can come only from the missing access.
    f.more = true;
    f.hasWorkspaces = true;
    const auto on = Panel::lines(f);
    ASSERT_TRUE(on.conflict);
    EXPECT_EQ(on.conflict->toStdString(),
              "QuickTile and Cortile also moves windows with shortcuts. If both have the same keys, both react. Give one of them "
              "other keys, or quit it.");
    EXPECT_EQ(on.hint, "Click a layout, or press its shortcut.");
    EXPECT_TRUE(on.throwHint);
    EXPECT_TRUE(on.workspaces);

    // Only the permission changes. The other managers, the throw setting and the workspaces stay
    // as they were, so each line that goes does so because of access.
    f.granted = false;
    const auto off = Panel::lines(f);
    EXPECT_TRUE(off.banner);
    EXPECT_FALSE(off.conflict) << "the banner replaces the conflict line";
    EXPECT_FALSE(off.hint);
    EXPECT_FALSE(off.throwHint);
    EXPECT_FALSE(off.workspaces);
}

TEST(PanelLines, PausedTurnsTheSwitchOffAndChangesTheHints) {
    Panel::Facts f = granted();
    f.throwOn = true;
    // The hint names the keys by their labels here: control and option together read as Ctrl+Alt.
    f.throwKeys = DragKeys::control() | DragKeys::option();
    const auto running = Panel::lines(f);
    EXPECT_TRUE(running.switchOn);
    EXPECT_FALSE(running.pausedLine);
    EXPECT_EQ(running.throwHint, "Hold Ctrl+Alt and move the pointer to throw a window.");
    EXPECT_EQ(running.switchHelp, "Pause Fenro's shortcuts until you turn them back on.");
    EXPECT_EQ(running.quitLabel, "Quit Fenro");
    EXPECT_EQ(running.title, "Fenro");

    // Pausing stops the shortcuts but not the clicks, so the hint loses its second half and the
    // throw hint goes, while the layouts can still be used.
    f.paused = true;
    const auto paused = Panel::lines(f);
    EXPECT_FALSE(paused.switchOn);
    EXPECT_EQ(paused.pausedLine, "Shortcuts are paused. Your apps get those keys.");
    EXPECT_EQ(paused.hint, "Click a layout to use it.");
    EXPECT_FALSE(paused.throwHint);
    EXPECT_EQ(paused.switchHelp, "Turn Fenro's shortcuts back on.");

    // Still paused from here on: neither the page title nor the workspaces line depends on it.
    f.more = true;
    EXPECT_EQ(Panel::lines(f).title, "More layouts");
    EXPECT_FALSE(Panel::lines(f).workspaces) << "no workspaces saved";
    f.hasWorkspaces = true;
    EXPECT_TRUE(Panel::lines(f).workspaces);
    // The saved workspaces remain set, so the page alone takes the line away.
    f.more = false;
    EXPECT_FALSE(Panel::lines(f).workspaces) << "only on the second page";
}

TEST(PanelSections, TheMainPageHoldsTheEverydayGroupsAndTheSecondTheRest) {
    const auto& main = Panel::sections();
    ASSERT_EQ(main.size(), 4u);
    // Sections are compared whole, title and rows, so the order of commands within a row counts
    // too.
    EXPECT_EQ(main[0], (Panel::Section{"Halves", {{C::leftHalf, C::rightHalf, C::topHalf, C::bottomHalf}}}));
    EXPECT_EQ(main[1].rows, (Rows{{C::topLeft, C::topRight, C::bottomLeft, C::bottomRight}}));
    EXPECT_EQ(main[2].rows[0].size(), 6u);
    EXPECT_EQ(main[3], (Panel::Section{"Full, center and more",
                                       {{C::full, C::almostFull, C::fullHeight, C::center, C::nextDisplay, C::restore}}}));
    // The same address twice means the list lives on between calls, so references to it can be
    // held.
    EXPECT_EQ(&main, &Panel::sections()) << "made once";

    // Positions in this list are checked by index, so a section added in the middle shifts the
    // ones checked after it.
    const auto& more = Panel::moreSections();
    ASSERT_EQ(more.size(), 9u);
    EXPECT_EQ(more[0].rows, (Rows{{C::leftFourth, C::secondFourth, C::thirdFourth, C::rightFourth},
                                  {C::leftThreeFourths, C::centerThreeFourths, C::rightThreeFourths}}));
    EXPECT_EQ(more[3], (Panel::Section{"Center", {{C::centerHalf, C::centerLarge, C::setSize}}}));
    EXPECT_EQ(more[4].rows.size(), 3u);
    EXPECT_EQ(more[6].rows, (Rows{{C::tileAll, C::tileApp, C::tileColumns, C::tileRows}, {C::cascadeAll, C::cascadeApp, C::reverseAll}}));
    EXPECT_EQ(more[8].rows, (Rows{{C::sideAppLeft, C::sideAppRight}}));

    // showShortcuts is on no page.
    for (const auto* list : {&main, &more})
        for (const auto& s : *list)
            for (const auto& row : s.rows) EXPECT_EQ(std::count(row.begin(), row.end(), C::showShortcuts), 0) << s.title.toStdString();
}

TEST(PanelSections, DisplaysFollowTheScreens) {
    // One display leaves nowhere to move a window to, so there is no section at all, rather than
    // one with an empty row.
    EXPECT_FALSE(Panel::displaysSection(1));
    const auto two = Panel::displaysSection(2);
    ASSERT_TRUE(two);
    EXPECT_EQ(*two, (Panel::Section{"Displays", {{C::previousDisplay, C::nextDisplay, C::display1, C::display2}}}));
    // Previous and next plus nine displays make 11 commands, broken after six: the first row ends
    // with display4 and the second holds the remaining five.
    const auto nine = Panel::displaysSection(9);
    ASSERT_TRUE(nine);
    ASSERT_EQ(nine->rows.size(), 2u);
    EXPECT_EQ(nine->rows[0].size(), 6u);
    EXPECT_EQ(nine->rows[1], (std::vector<Command>{C::display5, C::display6, C::display7, C::display8, C::display9}));
}

TEST(PanelSections, SixLayoutsOfYoursOnTheMainPageAndTheRestOnTheSecond) {
    // The ids count up from "0", so a layout's id tells its place in the original list and the
    // split's order can be checked.
    auto layouts = [](int n) {
        std::vector<CustomLayout> out(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) out[std::size_t(i)].id = std::to_string(i);
        return out;
    };
    struct Case {
        int count;
        std::size_t first;
        std::size_t rest;
    };
    // Six is the last count that fits on the main page: 7 splits into 6 and 1, 13 into 6 and 7.
    // The second page gets the overflow and does not repeat the first six.
    for (const Case c : {Case{0, 0, 0}, Case{3, 3, 0}, Case{6, 6, 0}, Case{7, 6, 1}, Case{13, 6, 7}}) {
        const auto [first, rest] = Panel::splitYours(layouts(c.count));
        EXPECT_EQ(first.size(), c.first) << c.count;
        EXPECT_EQ(rest.size(), c.rest) << c.count;
        // front() on an empty list is undefined, and the counts up to 6 leave the rest empty.
        if (!rest.empty()) {
            EXPECT_EQ(rest.front().id, "6") << "the seventh comes first on the second page";
        }
    }
}

TEST(PanelSections, TheSecondPageFitsItsContentUpTo470Points) {
    struct Case {
        double content;
        Panel::MoreFit fit;
    };
    // The height is the content plus 2 until that reaches 470: 300 gives 302, and 468 gives
    // exactly 470 with the flag still false. At 469 the sum would be 471, so the height stays at
    // 470, the first value changes from 2 to 28 and the flag turns true. More content changes
    // nothing further.
    const Case cases[] = {
        {0, {2, 2, false}},
        {300, {2, 302, false}},
        {468, {2, 470, false}},
        {469, {28, 470, true}},
        {900, {28, 470, true}},
    };
    for (const auto& c : cases) EXPECT_EQ(Panel::moreFit(c.content), c.fit) << c.content;
}

TEST(PanelHover, TheShortcutIsTheCommandsElseTheLayoutsOwn) {
    FenroSettings settings = FenroSettings::defaults();
    // Removes the binding explicitly, so the unbound case below does not depend on which defaults
    // exist.
    settings.setShortcut(C::rightHalf, std::nullopt);
    CustomLayout mine;
    // A default shortcut is still a shortcut that is present, which differs from the empty
    // optional set at the end of this test.
    mine.shortcut = wendrix::Shortcut{};
    PanelActions::State s;
    EXPECT_FALSE(Panel::hoverShortcut(settings, s));
    s.hovered = C::leftHalf;
    EXPECT_EQ(Panel::hoverShortcut(settings, s), settings.shortcut(C::leftHalf));
    s.hovered = C::rightHalf;
    EXPECT_FALSE(Panel::hoverShortcut(settings, s)) << "an unbound command";
    // The command must be cleared first, as a hovered command goes before a hovered layout.
    s.hovered.reset();
    s.hoveredYours = mine;
    EXPECT_EQ(Panel::hoverShortcut(settings, s), mine.shortcut);
    s.hoveredYours->shortcut.reset();
    EXPECT_FALSE(Panel::hoverShortcut(settings, s));
}

} // namespace
} // namespace fenro
