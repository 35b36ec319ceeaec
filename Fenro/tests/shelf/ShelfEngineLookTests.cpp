// What the shelf's overlays are drawn from: the tab strips of stacked columns, the indicator strip
// of a display, and the front window and dimmed windows.

#include "ShelfEngineScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fenro {
namespace {

using shelftest::EngineScene;

// Starts display `display`'s shelf with one window per name, side by side, at x from `x0`.
std::vector<int> startNamed(EngineScene& s, const std::vector<std::string>& names, const std::string& display = "A",
                            double x0 = 0) {
    std::vector<ShelfWindow> list;
    std::vector<int> keys;
    for (std::size_t i = 0; i < names.size(); ++i) {
        ShelfWindow w;
        // Left edges are 10 points apart, so three names from x0 = 0 give 0, 10 and 20. The
        // windows overlap, but their order from left to right is clear.
        w.frame = {x0 + 10.0 * static_cast<double>(i), 100, 500, 400};
        w.app = "org.example." + names[i];
        w.name = names[i];
        const int key = s.port->add(w, 100 + static_cast<int>(i));
        // The port gives out the key, so it has to be copied into the window before the window
        // goes into the Start event.
        w.key = key;
        // The Start event is sent directly and not through startOnDisplay, so the home is recorded
        // here by hand.
        s.engine->setHome(key, w.frame);
        list.push_back(w);
        keys.push_back(key);
    }
    s.send(ShelfEvent::Start{display, list});
    s.port->landWrites();
    return keys;
}

// Lets every glide end.
void settle(EngineScene& s) { s.queue.advance(3); }

// Joins the windows after the first into its column and stacks the column.
void stackAll(EngineScene& s, const std::vector<int>& keys) {
    // The keys must be neighbours from left to right. For three windows, the second joins the
    // first, then the third joins that column, since joinLeft moves the focused window into the
    // column on its left.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        s.send(ShelfEvent::Focused{keys[i]});
        s.command(ShelfCommand::joinLeft);
    }
    // The window focused last is now in the joined column, so the command without a key acts on
    // that column.
    s.command(ShelfCommand::stackOrSplit);
    settle(s);
}

TEST(ShelfEngineLook, AStackedColumnOnScreenGetsOneStripInTheBandAboveItsWindows) {
    EngineScene s;
    const auto keys = startNamed(s, {"Name", "Name", "Other"});
    stackAll(s, keys);
    ASSERT_EQ(s.shown().columns.size(), 1u);
    // A copy, because the events below change the engine's state while the test still needs these
    // keys.
    const auto column = s.shown().columns[0];
    ASSERT_EQ(column.mode, ShelfColumn::Mode::stacked);
    // Focusing the middle window makes the front differ from both ends of the column, so a strip
    // that simply marked its first or last tab would fail.
    s.send(ShelfEvent::Focused{column.keys[1]});
    settle(s);

    const auto rows = s.engine->tabRows();
    ASSERT_EQ(rows.size(), 1u);
    const auto first = s.engine->placements().at(column.keys[0]).frame;
    ASSERT_TRUE(first);
    // The strip is identified by the column's first window, not its front one, so its id does not
    // change when another tab comes to the front.
    EXPECT_EQ(rows[0].id, column.keys[0]);
    EXPECT_EQ(rows[0].frame, wendrix::Rect(first->x, first->y - 28, first->width, 28)) << "as wide as the column";
    std::vector<std::string> labels;
    std::vector<bool> fronts;
    for (const auto& item : rows[0].items) {
        labels.push_back(item.label);
        fronts.push_back(item.front);
        EXPECT_EQ(item.app, s.engine->state().info.at(item.key).app);
    }
    // Column order is the order the windows joined in; the labels follow the names.
    std::vector<std::string> expected;
    // The expected labels are built from the column's own key order, so the test does not depend
    // on where the joins put each window.
    for (int key : column.keys) {
        const std::string name = s.engine->state().info.at(key).name;
        expected.push_back(name == "Other" ? name : "");
    }
    // Windows that share a name are numbered in column order: Name, Name, Other become "Name 1",
    // "Name 2" and "Other". A name that occurs once gets no number.
    int n = 0;
    for (auto& e : expected)
        if (e.empty()) e = "Name " + std::to_string(++n);
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(fronts, (std::vector<bool>{false, true, false}));
}

TEST(ShelfEngineLook, TheStripFillsTheTwentyEightPointsAStackedColumnLeavesAboveItsWindows) {
    EngineScene s;
    // No gap, and a visible frame from y = 100: the stacked column's windows start at y = 128.
    s.settings.layout.gap = 0;
    // Replaced before the start, so that the first layout already uses this visible frame.
    s.snapshot.desk.displays = {Display{{0, 0, 1440, 900}, {0, 100, 1440, 800}}};
    const auto keys = startNamed(s, {"Name", "Name", "Other"});
    stackAll(s, keys);
    const auto column = s.shown().columns.at(0);
    s.send(ShelfEvent::Focused{column.keys[1]});
    settle(s);
    const auto first = s.engine->placements().at(column.keys[0]).frame;
    ASSERT_TRUE(first);
    ASSERT_DOUBLE_EQ(first->y, 128);
    const auto rows = s.engine->tabRows();
    ASSERT_EQ(rows.size(), 1u);
    // 128 - 28 = 100, the top of the visible frame: the strip fills the band exactly, without
    // covering a window or rising above that edge.
    EXPECT_DOUBLE_EQ(rows[0].frame.y, 100);
    EXPECT_DOUBLE_EQ(rows[0].frame.height, 28);
    EXPECT_DOUBLE_EQ(rows[0].frame.x, first->x);
    EXPECT_DOUBLE_EQ(rows[0].frame.width, first->width);
    ASSERT_EQ(rows[0].items.size(), 3u);
    EXPECT_TRUE(rows[0].items[1].front);
}

TEST(ShelfEngineLook, NoStripForASplitColumnASingleWindowOrAParkedFirstWindow) {
    EngineScene s;
    const auto keys = startNamed(s, {"A", "B", "C", "D", "E"});
    stackAll(s, {keys[0], keys[1]});
    // The strip is there to begin with, so its absence in the later steps comes from the change
    // made in that step.
    ASSERT_EQ(s.engine->tabRows().size(), 1u);

    s.command(ShelfCommand::stackOrSplit, keys[0]);
    settle(s);
    EXPECT_TRUE(s.engine->tabRows().empty()) << "split";
    // Stacked again and checked, so that parking is the one reason left for the strip to go in the
    // next step.
    s.command(ShelfCommand::stackOrSplit, keys[0]);
    settle(s);
    ASSERT_EQ(s.engine->tabRows().size(), 1u);

    // The last column focused: the stacked first column scrolls out and parks.
    s.send(ShelfEvent::Focused{keys[4]});
    settle(s);
    ASSERT_TRUE(s.engine->placements().at(keys[0]).parked);
    EXPECT_TRUE(s.engine->tabRows().empty()) << "parked";

    EngineScene one;
    const auto single = startNamed(one, {"Solo", "Other"});
    one.command(ShelfCommand::stackOrSplit, single[0]);
    settle(one);
    // The column really is in stacked mode, so the missing strip comes from its having a single
    // window.
    ASSERT_EQ(one.shown().columns[0].mode, ShelfColumn::Mode::stacked);
    EXPECT_TRUE(one.engine->tabRows().empty()) << "a stack of one";
}

TEST(ShelfEngineLook, TheIndicatorListsColumnsWithTheirFrontAppCountRangeOnScreenAndFocus) {
    EngineScene s;
    const auto keys = startNamed(s, {"Mail", "Notes", "Chat", "Files", "Music"});
    stackAll(s, {keys[0], keys[1], keys[2]});
    // Columns: [Mail Notes Chat] stacked, Files, Music.
    const Shelf& shelf = s.shown();
    ASSERT_EQ(shelf.columns.size(), 3u);
    const auto state = s.engine->indicatorState("A");
    ASSERT_EQ(state.items.size(), 3u);
    const auto& stack = shelf.columns[0];
    // The id is the first window's key, while name and app below come from the front window; in a
    // stacked column these can be two different windows.
    EXPECT_EQ(state.items[0].id, stack.keys[0]);
    EXPECT_EQ(state.items[0].count, 3);
    EXPECT_EQ(state.items[0].name, s.engine->state().info.at(stack.frontKey()).name) << "the front window's application";
    EXPECT_EQ(state.items[0].app, s.engine->state().info.at(stack.frontKey()).app);
    EXPECT_EQ(state.items[1].count, 1);
    EXPECT_EQ(state.focus, shelf.focus);
    ASSERT_TRUE(state.inView);
    // Half-wide columns: two of the three on screen.
    EXPECT_EQ(state.inView->second - state.inView->first, 1);
    for (int c = state.inView->first; c <= state.inView->second; ++c) {
        const auto place = s.engine->placements().at(shelf.columns[static_cast<std::size_t>(c)].frontKey());
        EXPECT_FALSE(place.parked) << c;
    }

    // A display without a shelf gives an empty indicator, not an error, so a caller can ask about
    // any display.
    EXPECT_EQ(s.engine->indicatorState("elsewhere"), ShelfEngine::Indicator{}) << "no shelf there";

    // Key 999 belongs to no window. The item still has its id and count, with no app and an empty
    // name, so a column stays in the strip when its window's details are missing.
    ShelfColumn unknown({999}, ShelfWidth{});
    const auto item = s.engine->indicatorItem(unknown);
    EXPECT_EQ(item, (ShelfEngine::IndicatorItem{999, std::nullopt, "", 1})) << "no entry in the window table";
}

TEST(ShelfEngineLook, LookTargetsFrameTheFocusedWindowAndDimTheOthersOnScreen) {
    EngineScene s;
    const auto keys = startNamed(s, {"A", "B", "C"});
    s.send(ShelfEvent::Focused{keys[1]});
    settle(s);
    // A copy of the placements from before the focus moves on; the drag step further down takes
    // its frame from it.
    const auto places = s.engine->placements();
    auto targets = s.engine->lookTargets();
    ASSERT_TRUE(targets.front);
    EXPECT_EQ(targets.front->first, keys[1]);
    EXPECT_EQ(targets.front->second, *places.at(keys[1]).frame);
    std::vector<int> dimmed;
    for (const auto& [key, frame] : targets.dims) {
        dimmed.push_back(key);
        EXPECT_EQ(frame, *places.at(key).frame);
    }
    // The expected keys are collected in the order of the placements, and comparing vectors makes
    // that order part of the check, not just the set of dimmed windows.
    std::vector<int> onScreenOthers;
    for (const auto& [key, place] : places)
        if (!place.parked && key != keys[1]) onScreenOthers.push_back(key);
    EXPECT_EQ(dimmed, onScreenOthers) << "every other window on screen, parked ones left out, by key";
    // Of three windows two fit on screen, and one of these has the focus, which leaves at most one
    // to dim.
    EXPECT_LT(dimmed.size(), 2u) << "two half-wide columns in view: one of the three parks";

    // The focus moves on: the border follows.
    s.send(ShelfEvent::Focused{keys[2]});
    settle(s);
    EXPECT_EQ(s.engine->lookTargets().front->first, keys[2]);

    // A dragged window is neither framed nor dimmed.
    s.engine->dragging = std::pair{keys[1], *places.at(keys[1]).frame};
    targets = s.engine->lookTargets();
    for (const auto& [key, frame] : targets.dims) EXPECT_NE(key, keys[1]);
    s.engine->dragging.reset();
}

TEST(ShelfEngineLook, AFocusedColumnSwipedOutOfViewFramesNothingAndAShelfWhollyOutOfViewHasNoOutline) {
    EngineScene s;
    const auto keys = startNamed(s, {"Mail", "Notes", "Chat", "Files"});
    stackAll(s, {keys[2], keys[3]});
    // stackAll leaves the focus in the stacked column, so it is moved back to the first one, which
    // the swipe will push out of view.
    s.send(ShelfEvent::Focused{keys[0]});
    settle(s);
    ASSERT_EQ(s.shown().columns.size(), 3u);
    ASSERT_EQ(s.shown().focus, 0);
    // A parked window may have no frame; the empty rectangle then gives width 0 and the next line
    // ends the test, instead of an empty optional being read.
    const double width = s.engine->placements().at(keys[0]).frame.value_or(wendrix::Rect{}).width;
    ASSERT_GT(width, 0);

    // Held a little more than a column to the left: the focused column is out of view, the next
    // two are in it.
    s.engine->swipe("A", width + 40);
    const auto places = s.engine->placements();
    ASSERT_TRUE(places.at(keys[0]).parked);
    ASSERT_FALSE(places.at(keys[1]).parked);
    auto targets = s.engine->lookTargets();
    EXPECT_FALSE(targets.front) << "no focused window on screen: no border";
    // With the focused window parked there is no front to leave out, so the dimmed keys must equal
    // the complete list of windows on screen.
    std::vector<int> dimmed;
    for (const auto& [key, frame] : targets.dims) dimmed.push_back(key);
    std::vector<int> onScreen;
    for (const auto& [key, place] : places)
        if (!place.parked) onScreen.push_back(key);
    EXPECT_EQ(dimmed, onScreen) << "dimming still covers every shelf window on screen";
    auto state = s.engine->indicatorState("A");
    ASSERT_TRUE(state.inView);
    // The outline starts at column 1 although the focus is still column 0: a swipe moves the view
    // and leaves the focus where it was.
    EXPECT_EQ(state.inView->first, 1);

    // Held far beyond the last column: nothing on screen.
    s.engine->swipe("A", 100000);
    // Asserted first, because the empty results below mean something only when no window is left
    // on screen.
    for (const auto& [key, place] : s.engine->placements()) ASSERT_TRUE(place.parked) << key;
    state = s.engine->indicatorState("A");
    // The items come from the shelf's columns, not from what is visible, so they remain while the
    // outline, the border, the dimming and the tabs go.
    EXPECT_EQ(state.items.size(), 3u) << "the strip still lists the columns";
    EXPECT_FALSE(state.inView) << "no outline";
    EXPECT_EQ(state.focus, 0);
    targets = s.engine->lookTargets();
    EXPECT_FALSE(targets.front);
    EXPECT_TRUE(targets.dims.empty());
    EXPECT_TRUE(s.engine->tabRows().empty()) << "the stacked column's strip goes with it";
}

TEST(ShelfEngineLook, TwoDisplaysWithFocusedWindowsOnScreenGiveOneFrontTheOtherIsDimmed) {
    EngineScene s;
    s.twoDisplays();
    const auto a = startNamed(s, {"A"});
    const auto b = startNamed(s, {"B"}, "B", 1500);
    settle(s);
    const auto targets = s.engine->lookTargets();
    ASSERT_TRUE(targets.front);
    const int front = targets.front->first;
    // Both shelves have a focused window on screen, and the test does not fix which one wins. What
    // it requires is a single front window, with the other one dimmed.
    EXPECT_TRUE(front == a[0] || front == b[0]);
    ASSERT_EQ(targets.dims.size(), 1u);
    EXPECT_EQ(targets.dims[0].first, front == a[0] ? b[0] : a[0]);
}

} // namespace
} // namespace fenro
