/*
 * Drives the shelf engine over a fake port that records its calls, then checks both those calls
 * and what the engine holds: applied frames, parked windows, homes, glides and held offsets.
 * Simulated time moves on when a test advances the queue, so a glide can be read at a chosen
 * moment. Unless a test sets its own displays, the usable area is 1440 by 875 points from (0, 25)
 * and a new column takes half the width, 720 points, so two columns are in view and the rest are
 * parked. Window keys count from 1 in the order the windows were added.
 */
#include "ShelfEngineScene.h"

#include "FakeShelfPort.h"
#include "fenro/shelf/ShelfReducer.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimDisplayLink.h"
#include "platform/sim/SimMainQueue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace fenro {
namespace {

using shelftest::EngineScene;

using Call = FakeShelfPort::Call;
using wendrix::Point;
using wendrix::Rect;
using wendrix::Size;

TEST(ShelfEngine, ACommandRemembersItsDisplayForTheMap) {
    EngineScene s(2);
    s.command(ShelfCommand::map);
    EXPECT_EQ(s.maps, std::vector<std::string>{"A"});
}

// The indicator costs the area 40 points of height at either edge. At the top the area also starts
// lower, 25 + 40 = 65, and at the bottom the origin stays and only the height drops, 900 - 40 =
// 860.
TEST(ShelfEngine, TheReducersAreaLeavesRoomForAnIndicatorShownAlways) {
    EngineScene s;
    s.snapshot.desk.displays = {Display{{0, 0, 1440, 925}, {0, 25, 1440, 900}}};
    s.settings.shelf.indicator = ShelfSettings::Indicator::always;
    s.settings.shelf.indicatorAtTop = true;
    EXPECT_EQ(s.engine->context(s.settings).area("A"), (Rect{0, 65, 1440, 860}));
    s.settings.shelf.indicatorAtTop = false;
    EXPECT_EQ(s.engine->context(s.settings).area("A"), (Rect{0, 25, 1440, 860}));
}

TEST(ShelfEngine, ColumnsInViewAreWrittenAndTheOthersParkedAtAFreeCorner) {
    EngineScene s;
    s.start(3);
    // The third column is out of view: parked at the bottom-right corner with one point showing.
    ASSERT_TRUE(s.engine->parked().contains(3));
    // The area ends at x 1440 and y 900, so an origin one point inside both edges is (1439, 899).
    // The size is still the window's own 500 by 400, because parking only moves it.
    EXPECT_EQ(s.engine->applied().at(3), (Rect{1439, 899, 500, 400}));
    EXPECT_EQ(s.engine->applied().at(1), (Rect{0, 25, 720, 875}));
    EXPECT_EQ(s.engine->applied().at(2), (Rect{720, 25, 720, 875}));

    // Scrolled to the last column: the first is parked with its last written size, the third
    // gets its full frame.
    s.settings.shelf.motion = false;
    // Three columns of 720 are 2160 wide, so showing the last one scrolls by 2160 - 1440 = 720.
    // The second column slides from x 720 to 0 at an unchanged size and the first goes to the
    // corner, which takes a position each. Only the third changes size and needs a whole frame.
    s.command(ShelfCommand::lastColumn);
    EXPECT_TRUE(s.engine->parked().contains(1));
    EXPECT_EQ(s.engine->applied().at(1), (Rect{1439, 899, 720, 875}));
    ASSERT_EQ(s.callsOf(Call::Kind::setFrame).size(), 1u) << "the column that came into view, whole";
    ASSERT_EQ(s.callsOf(Call::Kind::setPosition).size(), 2u) << "one moved at its size, one parked";
    EXPECT_EQ(s.engine->applied().at(2), (Rect{0, 25, 720, 875}));
    EXPECT_EQ(s.engine->applied().at(3), (Rect{720, 25, 720, 875}));
    EXPECT_FALSE(s.engine->linkRunning()) << "no motion: one pass, no clock";
}

TEST(ShelfEngine, PassesWriteNothingWhilePausedHeldOrForAWindowBeingDragged) {
    EngineScene s(3);
    for (auto hold : {ShelfEngine::Hold::locked, ShelfEngine::Hold::away, ShelfEngine::Hold::manager}) {
        // Assigning the set leaves exactly one hold in it, so each hold is shown to stop the
        // writes by itself, even in a forced pass.
        s.engine->holds = {hold};
        const int before = s.layouts;
        s.engine->writeFrames(true);
        EXPECT_TRUE(s.port->calls().empty());
        EXPECT_EQ(s.layouts, before + 1) << "the overlays still follow";
    }
    s.engine->holds.clear();
    // A drag shields only the window it names. The loop below looks just for that key, since the
    // same pass may write the other windows.
    s.engine->dragging = std::pair{1, Rect{0, 0, 10, 10}};
    s.engine->writeFrames(true);
    for (const auto& c : s.port->calls()) EXPECT_NE(c.key, 1);

    // A forced pass writes every visible window whole and parks every parked one again.
    s.engine->dragging.reset();
    s.port->clearCalls();
    s.engine->writeFrames(true);
    EXPECT_EQ(s.callsOf(Call::Kind::setFrame).size(), 2u);
    EXPECT_EQ(s.callsOf(Call::Kind::setPosition).size(), 1u);
    s.port->clearCalls();
    // Nothing has changed since the forced pass, so each wanted frame equals the applied one and
    // the pass has no call to make.
    s.engine->writeFrames(false);
    EXPECT_TRUE(s.port->calls().empty()) << "an unforced pass skips what is in place";
}

TEST(ShelfEngine, ParkingCornersFollowTheOtherDisplays) {
    // Two displays side by side: a window parked on the left one goes to its bottom-left corner.
    EngineScene s;
    s.twoDisplays();
    s.start(3);
    // The bottom-right corner would lay the window over the right display. At the left edge one
    // point stays in view instead: a 500 wide window at x -499 reaches to x 1.
    EXPECT_EQ(s.engine->applied().at(3), (Rect{1 - 500, 899, 500, 400}));

    // A display surrounded on every side: no corner qualifies and the window waits at the
    // usable area's top-left.
    EngineScene boxed;
    boxed.snapshot.desk.displays = {Display{{0, 0, 1440, 900}, {0, 25, 1440, 875}},
                                    Display{{-1440, -900, 4320, 900}, {-1440, -900, 4320, 900}},
                                    Display{{-1440, 900, 4320, 900}, {-1440, 900, 4320, 900}},
                                    Display{{-1440, 0, 1440, 900}, {-1440, 0, 1440, 900}},
                                    Display{{1440, 0, 1440, 900}, {1440, 0, 1440, 900}}};
    // Identifiers pair with displays by position, so "A" is the middle display and the other four
    // cover the space beyond all of its corners.
    boxed.snapshot.identifiers = {"A", "N", "S", "W", "E"};
    boxed.start(3);
    EXPECT_EQ(boxed.engine->applied().at(3).origin(), (Point{0, 25}));
}

TEST(ShelfEngine, AParkedWindowWhoseSizeIsUnknownTakesTheFallbackSize) {
    EngineScene s;
    std::vector<ShelfWindow> list;
    for (int i = 0; i < 3; ++i) {
        ShelfWindow w;
        w.frame = {10.0 * i, 0, 300, 300};
        w.key = s.port->add(w, 100);
        list.push_back(w);
    }
    s.port->remove(3); // its frame cannot be read
    // The list still carries a 300 by 300 frame for window 3, yet the fallback size is what gets
    // applied. The size of a parked window is thus asked of the port and not taken from the event.
    s.send(ShelfEvent::Start{"A", list});
    ASSERT_TRUE(s.engine->parked().contains(3));
    EXPECT_EQ(s.engine->applied().at(3).size(), (Size{600, 400}));
}

// Five windows give two in view and three parked. The same command pauses and resumes: the first
// call empties the parked set, the second writes the two visible windows whole and sends the three
// others back to the corner.
TEST(ShelfEngine, PausingBringsParkedWindowsBackCascadedAndResumingWritesEveryWindow) {
    EngineScene s(5);
    s.engine->swipe("A", 0); // a held swipe that pausing ends
    s.command(ShelfCommand::pause);
    EXPECT_TRUE(s.engine->glides().empty());
    EXPECT_TRUE(s.engine->held().empty());
    const auto frames = s.callsOf(Call::Kind::setFrame);
    ASSERT_EQ(frames.size(), 3u) << "the three parked windows";
    // Each window lands 28 points further right and down than the one before, counted from the
    // area's origin (0, 25): (28, 53), then (56, 81), then (84, 109). Sizes stay as they were.
    EXPECT_EQ(frames[0].frame, (Rect{28, 53, 500, 400}));
    EXPECT_EQ(frames[1].frame, (Rect{56, 81, 500, 400}));
    EXPECT_EQ(frames[2].frame, (Rect{84, 109, 500, 400}));
    EXPECT_EQ(frames[0].area, (Rect{0, 25, 1440, 875}));
    EXPECT_TRUE(s.engine->parked().empty());

    s.port->clearCalls();
    s.command(ShelfCommand::pause);
    EXPECT_EQ(s.callsOf(Call::Kind::setFrame).size(), 2u) << "resumed: every visible window written";
    EXPECT_EQ(s.callsOf(Call::Kind::setPosition).size(), 3u);
}

TEST(ShelfEngine, ManyParkedWindowsComeBackInsideTheArea) {
    EngineScene s(40);
    s.command(ShelfCommand::pause);
    const auto frames = s.callsOf(Call::Kind::setFrame);
    ASSERT_EQ(frames.size(), 38u);
    const Rect area{0, 25, 1440, 875};
    EXPECT_EQ(frames[0].frame.origin(), (Point{28, 53})) << "the first window one step in";
    for (const auto& c : frames) {
        EXPECT_GE(c.frame.width, 1);
        EXPECT_GE(c.frame.height, 1);
        EXPECT_LE(c.frame.maxX(), area.maxX());
        EXPECT_LE(c.frame.maxY(), area.maxY());
        // The cascade may reach 0.4 of the area's height, here 350 points. Twelve steps of 28 make
        // 336 and a thirteenth would make 364, so the thirteenth window begins again at the first
        // step.
        EXPECT_LE(c.frame.x - area.x, 0.4 * 875) << "the cascade starts over";
    }
    EXPECT_EQ(frames[12].frame.origin(), (Point{28, 53})) << "after twelve steps of 28 points";
}

TEST(ShelfEngine, RestoreAndFloatEffectsWriteOnlyWhatTheyMust) {
    EngineScene s(3);
    // A key the engine does not know is passed over without a write.
    s.engine->perform(ShelfEffect::Restore{99});
    EXPECT_TRUE(s.port->calls().empty());

    // Never given a home: nothing written, and the window is forgotten.
    s.engine->forget(1);
    // Forgetting drops the window's home but leaves it in its column, so a forced pass applies a
    // frame to it again. That gives the state wanted here: an applied frame with no home to return
    // to.
    s.engine->writeFrames(true);
    s.port->clearCalls();
    ASSERT_TRUE(s.engine->applied().contains(1));
    s.engine->perform(ShelfEffect::Restore{1});
    EXPECT_TRUE(s.port->calls().empty());
    EXPECT_FALSE(s.engine->applied().contains(1));

    const Rect home2 = s.engine->homes().at(2), home3 = s.engine->homes().at(3);
    // Floating a window in view leaves it where the user sees it. A parked one would stay out of
    // sight at its corner, so it is written back to its home. Both keep their homes afterwards.
    s.engine->perform(ShelfEffect::Float{2}); // in view
    EXPECT_TRUE(s.port->calls().empty());
    s.engine->perform(ShelfEffect::Float{3}); // parked
    ASSERT_EQ(s.port->calls().size(), 1u);
    EXPECT_EQ(s.port->calls()[0].frame, home3);
    EXPECT_EQ(s.engine->homes().at(2), home2);
    EXPECT_EQ(s.engine->homes().at(3), home3);
    EXPECT_FALSE(s.engine->parked().contains(3));
}

TEST(ShelfEngine, FocusingAColumnOutOfViewGlidesOnTheSpring) {
    EngineScene s(4);
    // Sets a starting offset of 300 without a glide, so that the command below has a distance to
    // travel back to 0.
    s.send(ShelfEvent::Scrolled{"A", 300}, false);
    EXPECT_TRUE(s.engine->glides().empty()) << "not animated";
    s.port->clearCalls();
    s.command(ShelfCommand::firstColumn);
    ASSERT_TRUE(s.engine->glides().contains("A"));
    const auto glide = s.engine->glides().at("A");
    EXPECT_EQ(glide.from, 300);
    EXPECT_EQ(glide.to, 0);
    EXPECT_TRUE(s.engine->linkRunning());
    EXPECT_EQ(s.glideTold, std::vector<bool>{true});
    EXPECT_EQ(s.callsOf(Call::Kind::setGliding).size(), 1u);

    // At 0.45 seconds the spring is within half a point of its target but still running. The next
    // step brings the clock to 0.52, past the half second at which the glide is removed, the link
    // stops and the final frames are in place.
    s.queue.advance(0.45);
    EXPECT_NEAR(s.engine->currentOffset("A", s.now()), 0, 0.5);
    s.queue.advance(0.07);
    EXPECT_TRUE(s.engine->glides().empty()) << "settled at half a second";
    EXPECT_FALSE(s.engine->linkRunning());
    EXPECT_EQ(s.glideTold, (std::vector<bool>{true, false})) << "told once each";
    const auto gliding = s.callsOf(Call::Kind::setGliding);
    ASSERT_EQ(gliding.size(), 2u);
    EXPECT_FALSE(gliding[1].flag);
    EXPECT_EQ(s.engine->applied().at(1), (Rect{0, 25, 720, 875}));
}

TEST(ShelfEngine, WithoutMotionOrWithReduceMotionWindowsMoveInOnePass) {
    for (const bool reduce : {false, true}) {
        EngineScene s(4);
        if (reduce) s.desk.reduceMotionOn = true;
        else s.settings.shelf.motion = false;
        s.command(ShelfCommand::lastColumn);
        EXPECT_TRUE(s.engine->glides().empty());
        // The display link is never started, so the last column reaches its place, 3 * 720 - 1440
        // = 720, without the clock being advanced.
        EXPECT_EQ(s.link.started(), 0);
        EXPECT_EQ(s.engine->applied().at(4), (Rect{720, 25, 720, 875}));
    }
}

TEST(ShelfEngine, ASecondScrollMidGlideKeepsTheMomentum) {
    EngineScene s(6);
    s.command(ShelfCommand::focusRight);
    // The first step lands on the second column, which is in view and needs no scroll. Only this
    // one, to the third column, starts a glide.
    s.command(ShelfCommand::focusRight);
    ASSERT_TRUE(s.engine->glides().contains("A"));
    s.queue.advance(0.1);
    const double t = s.now();
    // Copied, because the next command puts a new glide in this entry. Time stands still between
    // the two readings, so the new glide must begin at exactly this position, speed and moment.
    const auto before = s.engine->glides().at("A");
    const double onScreen = before.position(t), speed = before.velocityAt(t);
    s.command(ShelfCommand::lastColumn);
    const auto after = s.engine->glides().at("A");
    EXPECT_DOUBLE_EQ(after.from, onScreen);
    EXPECT_DOUBLE_EQ(after.velocity, speed);
    EXPECT_EQ(after.start, t);
}

TEST(ShelfEngine, AChangeUnderOnePointOrAnotherShelfStartsNoGlide) {
    EngineScene s(4);
    s.command(ShelfCommand::focusRight); // the second column is in view already
    EXPECT_TRUE(s.engine->glides().empty());
    s.command(ShelfCommand::lastColumn);
    // Makes sure a glide is there to be dropped; otherwise the check after the shelf change would
    // pass for nothing.
    ASSERT_TRUE(s.engine->glides().contains("A"));
    s.command(ShelfCommand::show2);
    EXPECT_FALSE(s.engine->glides().contains("A")) << "another shelf shown: its glide is dropped";
}

TEST(ShelfEngine, GlidesEndWithoutDisplayTicksOrWithoutAScreen) {
    EngineScene s(4);
    // The link counts as running but sends no ticks, so no tick can finish the glide. A separate
    // check on the queue does, between 0.59 and 0.61 seconds, after the half second a ticking
    // glide takes.
    s.link.delivering = false;
    s.command(ShelfCommand::lastColumn);
    ASSERT_TRUE(s.engine->linkRunning());
    s.queue.advance(0.59);
    EXPECT_TRUE(s.engine->linkRunning());
    s.queue.advance(0.02);
    EXPECT_FALSE(s.engine->linkRunning()) << "the landing check ends the glides";
    EXPECT_EQ(s.engine->applied().at(4), (Rect{720, 25, 720, 875}));

    EngineScene blind(4);
    // Here the link cannot start at all. The glide is given up within the command, and since none
    // ever ran, neither the listener nor the port is told of a start or an end.
    blind.link.screen = false;
    blind.command(ShelfCommand::lastColumn);
    EXPECT_TRUE(blind.engine->glides().empty());
    EXPECT_FALSE(blind.engine->linkRunning());
    EXPECT_TRUE(blind.glideTold.empty());
    EXPECT_TRUE(blind.callsOf(Call::Kind::setGliding).empty());
    EXPECT_EQ(blind.engine->applied().at(4), (Rect{720, 25, 720, 875})) << "one pass at the final offsets";
}

TEST(ShelfEngine, ASlowApplicationKeepsItsFrameDuringAGlide) {
    EngineScene s(4);
    s.port->window(3)->slow = true;
    s.command(ShelfCommand::lastColumn);
    s.queue.advance(0.2);
    for (const auto& c : s.port->calls()) EXPECT_NE(c.key, 3) << "no write while the glide runs";
    // The clock now stands at 0.6 seconds, with the glide over. Only then does the slow window get
    // its frame, in one write at the final offset: 2 * 720 - 1440 = 0.
    s.queue.advance(0.4);
    ASSERT_FALSE(s.engine->linkRunning());
    EXPECT_EQ(s.engine->applied().at(3), (Rect{0, 25, 720, 875}));
}

TEST(ShelfEngine, ASwipeHoldsTheOffsetAndItsReleaseSettlesWithTheVelocity) {
    EngineScene s(4);
    s.engine->swipe("A", 300);
    EXPECT_EQ(s.engine->held().at("A"), 300);
    EXPECT_TRUE(s.engine->linkRunning());
    // The command still moves the focus, but a held offset takes precedence over its scroll, so
    // the view stays at 300 until the swipe is released.
    s.command(ShelfCommand::lastColumn);
    EXPECT_FALSE(s.engine->glides().contains("A")) << "the held offset wins";
    EXPECT_EQ(s.engine->currentOffset("A", s.now()), 300);

    s.engine->swipeEnded("A", -800);
    EXPECT_TRUE(s.engine->held().empty());
    ASSERT_TRUE(s.engine->glides().contains("A"));
    EXPECT_EQ(s.engine->glides().at("A").from, 300) << "from where the fingers left it";
    EXPECT_EQ(s.engine->glides().at("A").velocity, -800);
    s.engine->swipeEnded("A", 100); // no held offset: nothing
}

TEST(ShelfEngine, LayoutCommandsOnShelfWindowsBecomeShelfActions) {
    EngineScene s(3);
    std::vector<ShelfNote> notes;
    s.engine->note = [&](const ShelfNote& n) { notes.push_back(n); };
    const double area = 1440;
    // Looks the column up afresh on each call, since commands change it. The key must be on the
    // shown shelf: the result of locate is used unchecked, so this cannot be asked about a window
    // that has left.
    const auto widthOf = [&](int key) {
        const auto at = s.shown().locate(key);
        return ShelfLayout::width(s.shown().columns[static_cast<std::size_t>(at->first)].width, area, 0);
    };

    // True means the shelf has dealt with the command, even by refusing it, and the controller
    // must leave the window alone. False hands the window to the controller.
    EXPECT_TRUE(s.engine->runLayoutCommand(Command::centerHalf, 1));
    EXPECT_EQ(s.shown().columns[0].width, ShelfWidth::share(0.5));
    const double half = widthOf(1);
    EXPECT_TRUE(s.engine->runLayoutCommand(Command::larger, 1));
    EXPECT_GT(widthOf(1), half);
    // Two steps down after one step up, so the width ends below the half it started from and not
    // merely back near it.
    EXPECT_TRUE(s.engine->runLayoutCommand(Command::smaller, 1));
    EXPECT_TRUE(s.engine->runLayoutCommand(Command::smaller, 1));
    EXPECT_LT(widthOf(1), half);
    EXPECT_TRUE(s.engine->runLayoutCommand(Command::doubleWidthRight, 2));
    EXPECT_NEAR(widthOf(2), 2 * half, 1);
    EXPECT_TRUE(s.engine->runLayoutCommand(Command::halveWidthRight, 2));
    EXPECT_NEAR(widthOf(2), half, 1);
    EXPECT_TRUE(s.engine->runLayoutCommand(Command::full, 2));
    EXPECT_NEAR(widthOf(2), area, 1) << "full becomes full width";
    EXPECT_TRUE(s.engine->runLayoutCommand(Command::fullHeight, 2)) << "full height evens the column's heights";

    notes.clear();
    EXPECT_TRUE(s.engine->runLayoutCommand(Command::tileAll, 2));
    EXPECT_EQ(notes, std::vector<ShelfNote>{ShelfNote::HasShelf{}});

    // The left half is a column of half the width (one row of two cells); the top half floats
    // the window off the shelf for the controller to place.
    EXPECT_TRUE(s.engine->runLayoutCommand(Command::leftHalf, 3));
    EXPECT_EQ(s.shown().columns[static_cast<std::size_t>(s.shown().locate(3)->first)].width, ShelfWidth::share(0.5));
    EXPECT_FALSE(s.engine->runLayoutCommand(Command::topHalf, 3));
    EXPECT_EQ(notes.back(), ShelfNote(ShelfNote::OffShelf{}));
    EXPECT_FALSE(s.engine->state().shelfOf(3));
    // The controller places the window from here on, so its home goes too. The Float effect
    // performed on its own keeps the home.
    EXPECT_FALSE(s.engine->homes().contains(3));
    EXPECT_FALSE(s.engine->runLayoutCommand(Command::topHalf, 3)) << "on no shelf: the controller's";
}

// A layout command the shelf takes and that leaves the shelf as it was is refused with the
// shelf's note; one that changes it, or that the reducer answered with a note of its own, is not.
TEST(ShelfEngine, ALayoutCommandThatChangesNothingOnTheShelfIsRefused) {
    EngineScene s(1);
    std::vector<ShelfNote> notes;
    s.engine->note = [&](const ShelfNote& n) { notes.push_back(n); };
    struct Case {
        Command command;
        bool refused;
    };
    // The one column starts at half the width: a half is nothing new, a third is, twice over not.
    for (const Case& c : {Case{Command::leftHalf, true}, Case{Command::rightHalf, true}, Case{Command::centerHalf, true},
                          Case{Command::leftThird, false}, Case{Command::leftThird, true}}) {
        // The cases share one scene and depend on their order: the first leftThird narrows the
        // column, and the second is refused only because of that.
        SCOPED_TRACE(std::string(c.command.rawValue()));
        notes.clear();
        EXPECT_TRUE(s.engine->runLayoutCommand(c.command, 1));
        // The whole list is compared, so a different note, or a second one beside it, does not
        // count as this refusal.
        EXPECT_EQ(notes == std::vector<ShelfNote>{ShelfNote::HasShelf{}}, c.refused) << notes.size();
    }
}

TEST(ShelfEngine, NextDisplayJoinsTheOtherShelfOrLeaves) {
    EngineScene s;
    s.twoDisplays();
    s.start(2);
    // With no shelf to join, the window leaves its own shelf and the false result lets the
    // controller move it.
    EXPECT_FALSE(s.engine->runLayoutCommand(Command::nextDisplay, 1)) << "no shelf on B";
    EXPECT_FALSE(s.engine->state().shelfOf(1));

    s.start(1, "B", 1500);
    const auto width = s.shown().columns[0].width;
    EXPECT_TRUE(s.engine->runLayoutCommand(Command::nextDisplay, 2));
    const auto where = s.engine->state().shelfOf(2);
    ASSERT_TRUE(where);
    EXPECT_EQ(where->first, "B");
    const Shelf& b = s.engine->state().sets.at("B").current();
    // The column's width travels with the window to the other shelf.
    EXPECT_EQ(b.columns[static_cast<std::size_t>(b.locate(2)->first)].width, width);

    // Displays are numbered from 1 while indices start at 0. From index 0, number 1 is the display
    // itself and gives no target, number 2 gives index 1, and previous wraps around to the last,
    // also index 1.
    EXPECT_EQ(ShelfEngine::targetDisplay(DisplayStep::numbered(1), 0, s.snapshot.desk, s.settings), std::nullopt);
    EXPECT_EQ(ShelfEngine::targetDisplay(DisplayStep::numbered(2), 0, s.snapshot.desk, s.settings), std::optional<std::size_t>(1));
    EXPECT_EQ(ShelfEngine::targetDisplay(DisplayStep::previous(), 0, s.snapshot.desk, s.settings), std::optional<std::size_t>(1));
}

TEST(ShelfEngine, StackStepsFocusAndRaiseAroundAStackedColumn) {
    EngineScene s(3);
    for (int key : {2, 3}) {
        // Once window 2 has joined the first column, that column is the left neighbour of window
        // 3, so the two rounds gather all three windows in one column.
        s.send(ShelfEvent::Focused{key});
        s.command(ShelfCommand::joinLeft);
    }
    s.command(ShelfCommand::stackOrSplit);
    const Shelf& shelf = s.shown();
    ASSERT_EQ(shelf.columns.size(), 1u);
    ASSERT_EQ(shelf.columns[0].mode, ShelfColumn::Mode::stacked);
    const auto keys = shelf.columns[0].keys;
    ASSERT_EQ(keys.size(), 3u);
    s.port->clearCalls();
    // Both steps wrap: next from the last window raises the first, and previous from the first
    // raises the last.
    EXPECT_TRUE(s.engine->runLayoutCommand(Command::nextInStack, keys[2]));
    EXPECT_EQ(s.callsOf(Call::Kind::raise).back().key, keys[0]);
    EXPECT_TRUE(s.engine->runLayoutCommand(Command::previousInStack, keys[0]));
    EXPECT_EQ(s.callsOf(Call::Kind::raise).back().key, keys[2]);
}

TEST(ShelfEngine, FindsShelfWindowsByProcessAndWrittenFrame) {
    EngineScene s(3);
    const Rect first = s.engine->applied().at(1);
    EXPECT_EQ(s.engine->findShelfWindow(100, first), std::optional<int>(1));
    // A frame may differ by up to 2 points from the written one and still match; 2.5 is too far.
    // The process must match as well: windows 1, 2 and 3 belong to processes 100, 101 and 102.
    EXPECT_EQ(s.engine->findShelfWindow(100, first.offsetBy(2, -2)), std::optional<int>(1));
    EXPECT_EQ(s.engine->findShelfWindow(100, first.offsetBy(2.5, 0)), std::nullopt);
    EXPECT_EQ(s.engine->findShelfWindow(101, first), std::nullopt);
    EXPECT_EQ(s.engine->findShelfWindow(102, s.engine->applied().at(3)), std::nullopt) << "parked";

    // A window that kept to its own steps (a terminal's cells) is found where it is now.
    const Rect stepped{first.x, first.y, first.width - 7, first.height - 11};
    // The size is now 7 and 11 points short of the written frame, beyond the tolerance, so the
    // match has to come from the frame the port reports.
    s.port->window(1)->window.frame = stepped;
    EXPECT_EQ(s.engine->findShelfWindow(100, stepped), std::optional<int>(1));
    EXPECT_EQ(s.engine->findShelfWindow(100, stepped.offsetBy(5, 0)), std::nullopt) << "moved away from both";
}

} // namespace
} // namespace fenro
