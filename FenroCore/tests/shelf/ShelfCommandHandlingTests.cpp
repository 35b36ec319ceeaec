/*
 * Sends shelf commands through the reducer and checks the state and the effects that come back.
 * States are built from columns of window keys, and the shown shelf is then read for its keys,
 * focus, widths and pins. Simple cases run from tables, while longer ones feed a returned state
 * into the next command to show cycling, toggling and undoing. Effects are compared as whole
 * lists, so an extra raise or note fails a test as surely as a missing one.
 */
#include "ShelfTestShelves.h"

#include <functional>

using namespace shelftest;
using E = ShelfEvent;

namespace {

// Acts on the shelves of "A". Without a window the command applies to the focused one; a key names
// another, which a floating window needs because it stands in no column. The state passed in stays
// as it was, so one starting state can serve several commands.
ShelfReducer::Result command(const ShelfState& s, ShelfCommand c, const ShelfContext& ctx = plainContext(),
                             std::optional<int> window = std::nullopt) {
    return reduceChecked(s, E::Command{c, "A", window}, ctx);
}

// The focus is compared only when keys are given, so rows that expect no change leave it at 0
// whatever the real focus is.
struct Case {
    const char* name;
    ShelfState before;
    ShelfCommand command;
    Keys keys;  // empty: the state must not change
    int focus = 0;
    Effects effects;
};

// Runs each row with the plain context, so a case that depends on other settings has to call
// command itself.
void runCases(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = command(c.before, c.command);
        if (c.keys.empty()) {
            // Comparing the complete state is stricter than comparing keys: widths, offset and
            // focus must be untouched too.
            EXPECT_EQ(r.state, c.before);
        } else {
            EXPECT_EQ(keysOf(shown(r.state)), c.keys);
            EXPECT_EQ(shown(r.state).focus, c.focus);
        }
        EXPECT_EQ(r.effects, c.effects);
    }
}

} // namespace

TEST(ShelfCommandFocusAndMoves, Table) {
    // [1] [2] [3,4] [5]
    auto four = [](int focus) { return shelfState({col({1}), col({2}), col({3, 4}), col({5})}, focus); };
    // Moving the focus never rearranges windows, so these rows share one expected arrangement.
    const Keys same = {{1}, {2}, {3, 4}, {5}};
    // The right pin is the outer edge for moves, so column 2, though not the last, has nowhere to
    // go on the right.
    ShelfState pinnedRight = shelfState({col({1}), col({2}), col({3}, ShelfWidth::share(0.2), ShelfPin::right)}, 1);
    // Focus counts columns from 0, while raised takes a window key: focusRight from column 0 ends
    // at focus 1 and raises window 2. When a column moves, the focus goes with it. Steps beyond
    // the left or right end give a note, but focusUp on the first row and column5 with four
    // columns do nothing silently.
    runCases({
        {"focusLeft on the first column", four(0), ShelfCommand::focusLeft, {}, 0, {note(ShelfNote::NoLeft{})}},
        {"focusRight on the last column", four(3), ShelfCommand::focusRight, {}, 0, {note(ShelfNote::NoRight{})}},
        {"focusRight", four(0), ShelfCommand::focusRight, same, 1, {raised(2)}},
        {"focusDown raises the new front once", four(2), ShelfCommand::focusDown, same, 2, {raised(4)}},
        {"focusUp on the first row", four(2), ShelfCommand::focusUp, {}, 0, {}},
        {"firstColumn already first", four(0), ShelfCommand::firstColumn, same, 0, {}},
        {"lastColumn", four(0), ShelfCommand::lastColumn, same, 3, {raised(5)}},
        {"column3", four(0), ShelfCommand::column3, same, 2, {raised(3)}},
        {"column5 on four columns", four(0), ShelfCommand::column5, {}, 0, {}},
        {"map", four(0), ShelfCommand::map, {}, 0, {ShelfEffect::Map{}}},
        {"moveLeft raises the moved window", four(1), ShelfCommand::moveLeft, {{2}, {1}, {3, 4}, {5}}, 0, {raised(2)}},
        {"moveLeft on the first column", four(0), ShelfCommand::moveLeft, {}, 0, {note(ShelfNote::NoLeft{})}},
        {"moveRight beside a pinned column", pinnedRight, ShelfCommand::moveRight, {}, 0, {note(ShelfNote::NoRight{})}},
        {"moveDown swaps rows", four(2), ShelfCommand::moveDown, {{1}, {2}, {4, 3}, {5}}, 2, {}},
    });

    // Raising on a move keeps the row that came to the front.
    auto down = command(four(2), ShelfCommand::focusDown);
    // front is a row index within the column, so 1 means window 4.
    EXPECT_EQ(shown(down.state).columns[2].front, 1);
}

TEST(ShelfCommandSizes, NextWidthCyclesThroughSteps) {
    ShelfContext ctx = plainContext();
    ctx.settings.widthSteps = {Fraction::third, Fraction::half, Fraction::twoThirds};
    ShelfState s = shelfState({col({1})});
    // Each call overwrites s, so the four checks below form a chain and depend on their order.
    auto widthAfter = [&](ShelfCommand c) {
        s = command(s, c, ctx).state;
        return shown(s).columns[0].width;
    };
    EXPECT_EQ(widthAfter(ShelfCommand::nextWidth), ShelfWidth::share(2.0 / 3));  // 500 -> 667
    EXPECT_EQ(widthAfter(ShelfCommand::nextWidth), ShelfWidth::share(1.0 / 3));  // 667 -> starts again
    EXPECT_EQ(widthAfter(ShelfCommand::width2), ShelfWidth::share(0.5));
    EXPECT_EQ(widthAfter(ShelfCommand::width5), ShelfWidth::share(0.5));  // only three steps

    // A window's minimum width wins over a narrower step.
    ShelfState wide = shelfState({col({1}, ShelfWidth::share(2.0 / 3))}, 0, {{1, {400, 100}}});
    // The step after two thirds wraps round to one third, about 333 points of 1000. That is below
    // the minimum of 400, so the width is stored as 400 points and no longer as a share.
    EXPECT_EQ(shown(command(wide, ShelfCommand::nextWidth, ctx).state).columns[0].width, ShelfWidth::points(400));
}

TEST(ShelfCommandSizes, WiderNarrowerTallerFullWidthAndCentre) {
    const ShelfContext ctx = plainContext();
    struct Step {
        const char* name;
        ShelfWidth from;
        std::optional<double> minimum;
        ShelfCommand command;
        ShelfWidth to;
    };
    // One step is 48 points in an area 1000 wide. From a half, 500 - 48 = 452, and a share becomes
    // points. 120 - 48 = 72 is raised to 100, 320 - 48 = 272 to the minimum of 300, and 990 + 48 =
    // 1038 is cut to 1000.
    for (const Step& t : std::vector<Step>{
             {"narrower stops at 100", ShelfWidth::points(120), std::nullopt, ShelfCommand::narrower, ShelfWidth::points(100)},
             {"narrower stops at the minimum", ShelfWidth::points(320), 300, ShelfCommand::narrower, ShelfWidth::points(300)},
             {"narrower from a share", ShelfWidth::share(0.5), std::nullopt, ShelfCommand::narrower, ShelfWidth::points(452)},
             {"wider stops at the area", ShelfWidth::points(990), std::nullopt, ShelfCommand::wider, ShelfWidth::points(1000)},
         }) {
        SCOPED_TRACE(t.name);
        std::map<int, wendrix::Size> mins;
        // Only the width matters here; the height of 10 is small enough never to get in the way.
        if (t.minimum) mins[1] = {*t.minimum, 10};
        auto r = command(shelfState({col({1}, t.from)}, 0, mins), t.command, ctx);
        EXPECT_EQ(shown(r.state).columns[0].width, t.to);
    }

    ShelfState split = shelfState({col({1, 2})});
    auto taller = command(split, ShelfCommand::taller, ctx);
    // The focused row 0 grows by 48 of the area's 900 points. The expected shares come from
    // reshare itself, so this checks the row and the amount passed to it, not its arithmetic.
    EXPECT_EQ(shown(taller.state).columns[0].shares, ShelfReducer::reshare({0.5, 0.5}, 0, 48.0 / 900));
    auto even = command(taller.state, ShelfCommand::evenHeights, ctx);
    EXPECT_EQ(shown(even.state).columns[0].shares, (std::vector<double>{0.5, 0.5}));
    // A stacked column has no heights to change.
    ShelfState stacked = split;
    stacked.sets["A"].current().columns[0].mode = ShelfColumn::Mode::stacked;
    EXPECT_EQ(command(stacked, ShelfCommand::taller, ctx).state, stacked);

    auto full = command(split, ShelfCommand::fullWidth, ctx);
    EXPECT_EQ(shown(full.state).columns[0].width, ShelfWidth::share(1.0));
    // The old width is kept in before, which lets the second press return to it. Comparing the
    // whole column afterwards shows that before is restored as well.
    EXPECT_EQ(shown(full.state).columns[0].before, ShelfWidth::share(0.5));
    auto back = command(full.state, ShelfCommand::fullWidth, ctx);
    EXPECT_EQ(shown(back.state).columns[0], shown(split).columns[0]);

    // Centring the first half-wide column moves the view before the shelf's start.
    auto centred = command(shelfState({col({1}), col({2})}), ShelfCommand::center, ctx);
    // A 500-point column centred in 1000 leaves 250 on each side, so the view starts at 0 - 250.
    EXPECT_EQ(shown(centred.state).offset, -250);
}

TEST(ShelfCommandFrame, PausedShelfIgnoresEveryCommandButPause) {
    // Several columns, a column with two rows, a middle focus and a floating window give many
    // commands something to change, so an unchanged state means that the pause held them back.
    ShelfState s = shelfState({col({1}), col({2, 3}), col({4})}, 1);
    s.sets["A"].current().floating = {9};
    s.info[9] = record(9);
    s.paused = true;
    // Going through allCases brings a newly added command under this rule without a change here.
    for (ShelfCommand c : ShelfCommand::allCases()) {
        if (c == ShelfCommand::pause) continue;
        SCOPED_TRACE(std::string(c.rawValue()));
        auto r = command(s, c, plainContext(), 2);
        EXPECT_EQ(r.state, s);
        EXPECT_TRUE(r.effects.empty());
    }
    auto resumed = command(s, ShelfCommand::pause);
    EXPECT_FALSE(resumed.state.paused);
    // Pause works without any shelf at all.
    EXPECT_TRUE(command(ShelfState(), ShelfCommand::pause).state.paused);
    // toggleShelf is handled outside the reducer.
    EXPECT_EQ(command(resumed.state, ShelfCommand::toggleShelf).state, resumed.state);
}

TEST(ShelfCommandColumns, JoinAndLeave) {
    ShelfContext ctx = plainContext();
    ctx.settings.mostInColumn = 3;
    auto three = [](int focus) { return shelfState({col({1}), col({2}), col({3}), col({4})}, focus); };
    // A joining window goes to the bottom of its new column: 3 joins 4 as {4, 3}. Its emptied
    // column disappears, so the focus index stays 2 although the window moved right. In leaveRight
    // window 1, the focused row, gets a column of its own and the focus moves to index 1.
    runCases({
        {"joinRight from the last column", three(3), ShelfCommand::joinRight, {}, 0, {note(ShelfNote::NoRight{})}},
        {"joinRight of a lone window removes its column", three(2), ShelfCommand::joinRight, {{1}, {2}, {4, 3}}, 2,
         {raised(3)}},
        {"joinLeft keeps the rest of the column", shelfState({col({1}), col({2, 3})}, 1), ShelfCommand::joinLeft,
         {{1, 2}, {3}}, 0, {raised(2)}},
        {"leaveLeft of a lone window", three(0), ShelfCommand::leaveLeft, {}, 0, {}},
        {"leaveRight", shelfState({col({1, 2}), col({3})}, 0), ShelfCommand::leaveRight, {{2}, {1}, {3}}, 1,
         {raised(1)}},
    });

    // The left column already holds the three windows that ctx allows, so the join is refused with
    // a note and both columns stay as they were.
    auto full = command(shelfState({col({1, 2, 3}), col({4})}, 1), ShelfCommand::joinLeft, ctx);
    EXPECT_EQ(full.effects, (Effects{note(ShelfNote::MostInColumn{3})}));
    EXPECT_EQ(keysOf(shown(full.state)), (Keys{{1, 2, 3}, {4}}));

    // Rows of (900 + 10) / 2 - 10 = 445 are too short for a 500-point window.
    ShelfContext tall = plainContext();
    tall.gap = 10;
    tall.areas["A"] = {0, 0, 1020, 920};
    auto tooShort = command(shelfState({col({1}), col({2})}, 1, {{2, {100, 500}}}), ShelfCommand::joinLeft, tall);
    EXPECT_EQ(tooShort.effects, (Effects{note(ShelfNote::TooShort{"W2"})}));

    // Leaving a pinned column: the new column stands outside it, unpinned.
    auto left = command(shelfState({col({1, 2}, ShelfWidth::share(0.3), ShelfPin::left), col({3})}, 0),
                        ShelfCommand::leaveLeft);
    // Window 1 is the focused row, so it is the one that leaves, and window 2 keeps the pin. The
    // new column takes index 0 and the focus with it; the right side below mirrors this with index
    // 2.
    EXPECT_EQ(keysOf(shown(left.state)), (Keys{{1}, {2}, {3}}));
    EXPECT_FALSE(shown(left.state).columns[0].pin);
    EXPECT_EQ(shown(left.state).columns[1].pin, ShelfPin::left);
    EXPECT_EQ(shown(left.state).focus, 0);
    auto right = command(shelfState({col({3}), col({1, 2}, ShelfWidth::share(0.3), ShelfPin::right)}, 1),
                         ShelfCommand::leaveRight);
    EXPECT_EQ(keysOf(shown(right.state)), (Keys{{3}, {2}, {1}}));
    EXPECT_EQ(shown(right.state).focus, 2);
}

TEST(ShelfCommandColumns, PinsStackAndFloat) {
    const ShelfContext ctx = plainContext();
    ShelfState s = shelfState({col({1}, ShelfWidth::share(0.3)), col({2}, ShelfWidth::share(0.3)), col({3}, ShelfWidth::share(0.6))}, 1);

    auto pinned = command(s, ShelfCommand::pinLeft, ctx);
    EXPECT_EQ(keysOf(shown(pinned.state)), (Keys{{2}, {1}, {3}}));
    EXPECT_EQ(shown(pinned.state).columns[0].pin, ShelfPin::left);
    EXPECT_EQ(pinned.effects, (Effects{raised(2)}));
    // A second press on the same side removes the pin but leaves the column where the pin had put
    // it.
    auto unpinned = command(pinned.state, ShelfCommand::pinLeft, ctx);
    EXPECT_EQ(keysOf(shown(unpinned.state)), (Keys{{2}, {1}, {3}}));
    EXPECT_FALSE(shown(unpinned.state).columns[0].pin);

    ShelfState second = pinned.state;
    // With window 2 still pinned on the left, window 1 cannot be pinned there too.
    second.sets["A"].current().focus = 1;
    EXPECT_EQ(command(second, ShelfCommand::pinLeft, ctx).effects, (Effects{note(ShelfNote::OnePin{})}));
    second.sets["A"].current().focus = 2;
    // Here the focused column is 0.6 wide and a pin of 0.3 already stands on the other side;
    // together they are too much, and the note says so.
    EXPECT_EQ(command(second, ShelfCommand::pinRight, ctx).effects, (Effects{note(ShelfNote::PinTooWide{})}));
    // A left pin moves to the right side in one step.
    auto sides = command(pinned.state, ShelfCommand::pinRight, ctx);
    EXPECT_EQ(keysOf(shown(sides.state)), (Keys{{1}, {3}, {2}}));
    EXPECT_EQ(shown(sides.state).columns[2].pin, ShelfPin::right);

    auto stacked = command(s, ShelfCommand::stackOrSplit, ctx);
    EXPECT_EQ(shown(stacked.state).columns[1].mode, ShelfColumn::Mode::stacked);

    // Floating out: the window leaves its column, nothing else is raised.
    auto out = command(s, ShelfCommand::float_, ctx);
    EXPECT_EQ(keysOf(shown(out.state)), (Keys{{1}, {3}}));
    EXPECT_EQ(shown(out.state).floating, std::vector<int>{2});
    EXPECT_EQ(out.effects, (Effects{ShelfEffect::Float{2}}));
    EXPECT_EQ(command(out.state, ShelfCommand::showFloating, ctx).effects, (Effects{raised(2)}));
    // And back in, right of the focused column, focused.
    auto in = command(out.state, ShelfCommand::float_, ctx, 2);
    EXPECT_EQ(keysOf(shown(in.state)), (Keys{{1}, {2}, {3}}));
    EXPECT_EQ(shown(in.state).focus, 1);
    EXPECT_TRUE(shown(in.state).floating.empty());

    // Key 3 is passed although window 2 has the focus, and the effect follows the key.
    EXPECT_EQ(command(s, ShelfCommand::fullScreen, ctx, 3).effects, (Effects{ShelfEffect::FullScreen{3}}));
}

TEST(ShelfCommandLayouts, FitCyclesAndFitsColumns) {
    const ShelfContext ctx = plainContext();
    ShelfState s = shelfState({col({1}), col({2}), col({3}), col({4}), col({5})}, 4);
    std::vector<int> used;
    ShelfState cycling = s;
    for (int k = 0; k < 6; ++k) {
        cycling = command(cycling, ShelfCommand::fit, ctx).state;
        // Each press of fit records the layout it used in lastFit, so the value is there to read.
        // The sixth press wraps from 4 back to 0.
        used.push_back(*shown(cycling).lastFit);
    }
    EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 3, 4, 0}));

    // The result keeps a name of its own so that its state outlives the reference t taken from it.
    auto two = command(s, ShelfCommand::fit2, ctx);
    const Shelf& t = shown(two.state);
    EXPECT_EQ(t.columns[3].width, ShelfWidth::share(0.5));
    EXPECT_EQ(t.columns[4].width, ShelfWidth::share(0.5));
    // The three columns before the pair are 500 points each, so the view starts at 1500 and the
    // two halves fill its 1000 points.
    EXPECT_EQ(t.offset, 1500);
    EXPECT_EQ(t.focus, 4);

    auto grid = command(shelfState({col({1}), col({2, 3}), col({4})}, 0), ShelfCommand::fit2x2, ctx);
    // Windows are dealt out again in reading order, left to right and top to bottom, two to a
    // column: 1 and 2, then 3 and 4.
    EXPECT_EQ(keysOf(shown(grid.state)), (Keys{{1, 2}, {3, 4}}));
    EXPECT_EQ(shown(grid.state).columns[1].width, ShelfWidth::share(0.5));
    EXPECT_EQ(shown(grid.state).focus, 0);

    auto oneTwo = command(shelfState({col({1}), col({2}), col({3})}, 2), ShelfCommand::fit1and2, ctx);
    EXPECT_EQ(keysOf(shown(oneTwo.state)), (Keys{{1}, {2, 3}}));

    // More windows than the layout takes: the rest keep a column with the last column's width.
    auto rest = command(shelfState({col({1, 2}), col({3, 4}, ShelfWidth::share(0.7))}, 0), ShelfCommand::fit1and2, ctx);
    // The first column takes window 1, the second takes 2 and 3, and window 4 is left over.
    EXPECT_EQ(keysOf(shown(rest.state)), (Keys{{1}, {2, 3}, {4}}));
    EXPECT_EQ(shown(rest.state).columns[2].width, ShelfWidth::share(0.7));

    // A pinned column among the regrouped ones keeps its windows and its place.
    auto pinned = command(shelfState({col({1}), col({9}, ShelfWidth::share(0.2), ShelfPin::right), col({2}), col({3})}, 0),
                          ShelfCommand::fit2x2, ctx);
    // Windows 1, 2 and 3 are dealt out as if 9 were not between them, and the pinned column ends
    // up on the right.
    EXPECT_EQ(keysOf(shown(pinned.state)), (Keys{{1, 2}, {3}, {9}}));
}

TEST(ShelfCommandShelves, ShowAndSend) {
    ShelfState s = shelfState({col({1}), col({2}), col({3})}, 1);
    s.sets["A"].active = 1;
    // The built shelf is copied to index 1 before index 0 is emptied; the other way round the
    // columns would be lost. Index 1 is the shelf that show2 and send2 mean.
    s.sets["A"].shelves[1] = s.sets["A"].shelves[0];
    s.sets["A"].shelves[0] = Shelf();

    auto empty = command(s, ShelfCommand::show3);
    EXPECT_EQ(empty.state.sets.at("A").active, 2);
    // The note counts shelves from 1, as the command names do, while active counts from 0.
    EXPECT_EQ(empty.effects, (Effects{note(ShelfNote::EmptyShelf{3})}));
    EXPECT_EQ(command(s, ShelfCommand::show2).state, s);

    // Sending a window to the shelf it is already on changes nothing.
    EXPECT_EQ(command(s, ShelfCommand::send2).state, s);
    ShelfState fifth = s;
    fifth.sets["A"].shelves[4] = Shelf({col({7}), col({8}, ShelfWidth::share(0.2), ShelfPin::right)});
    fifth.sets["A"].shelves[4].focus = 1;
    fifth.info[7] = record(7);
    fifth.info[8] = record(8);
    auto sent = command(fifth, ShelfCommand::send5);
    EXPECT_EQ(keysOf(shown(sent.state)), (Keys{{1}, {3}}));
    const Shelf& target = sent.state.sets.at("A").shelves[4];
    // Window 2 goes in before the right pin, since the pin has to stay outermost. Window 8 keeps
    // the target's focus although its index moves from 1 to 2.
    EXPECT_EQ(keysOf(target), (Keys{{7}, {2}, {8}}));
    EXPECT_EQ(target.focusedKey(), 8);
    // Window 1 takes over the focus on the shelf that is shown. The target shelf is out of view,
    // so nothing there is raised.
    EXPECT_EQ(sent.effects, (Effects{raised(1)}));
}
