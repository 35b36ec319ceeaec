#include "ShelfEngineScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace fenro {
namespace {

using shelftest::EngineScene;
using Call = FakeShelfPort::Call;
using wendrix::Rect;

// Keys 1 and 2 are in view at (0, 25, 720, 875) and (720, 25, 720, 875); key 3 is parked.
struct EventScene : EngineScene {
    EventScene() : EngineScene(3) {}
    void moved(int key, Rect frame) { port->emit(ShelfPortEvent::Moved{key, frame}); }
    bool onShelf(int key) const { return engine->state().shelfOf(key).has_value(); }
    int writesOf(int key) const {
        int n = 0;
        for (const auto& c : port->calls()) n += c.key == key && (c.kind == Call::Kind::setFrame || c.kind == Call::Kind::setPosition);
        return n;
    }
};

TEST(ShelfEngineEvents, AMoveIsTheUsersOnlyAfterTheEchoOfTheEnginesOwnWrite) {
    EventScene s;
    // Written at start; a report 0.1 s later is the write's echo.
    s.engine->writeFrames(true);
    s.queue.advance(0.1);
    s.moved(1, {300, 40, 720, 875});
    EXPECT_FALSE(s.engine->dragging);
    s.queue.advance(0.1);
    s.moved(1, {300, 40, 720, 875});
    ASSERT_TRUE(s.engine->dragging);
    EXPECT_EQ(s.engine->dragging->first, 1);

    // Within 2 points of the applied frame on every edge: ignored however late.
    EventScene t;
    t.queue.advance(100);
    t.moved(2, {721.5, 26, 719, 874});
    EXPECT_FALSE(t.engine->dragging);
    t.moved(3, {100, 100, 500, 400});
    EXPECT_FALSE(t.engine->dragging) << "a parked window is not dragged";
}

// A loaded window manager can report the frames a glide wrote well after the glide; such a late
// report, even read a few points off, is the engine's own write, not a window the user dropped.
TEST(ShelfEngineEvents, ALateReportOfAFrameTheGlideWroteIsNoDrag) {
    EventScene s;
    s.queue.advance(1);
    s.port->clearCalls();
    s.command(ShelfCommand::lastColumn);
    ASSERT_TRUE(s.engine->linkRunning());
    for (int i = 0; i < 300 && s.engine->linkRunning(); ++i) s.queue.advance(1.0 / 60);
    ASSERT_FALSE(s.engine->linkRunning());
    std::vector<Rect> passed;
    for (const auto& c : s.port->calls())
        if (c.key == 2 && (c.kind == Call::Kind::setFrame || c.kind == Call::Kind::setPosition)) passed.push_back(c.frame);
    ASSERT_GE(passed.size(), 3u) << "the glide moved the second window step by step";
    const Rect midway = passed[passed.size() / 2];
    ASSERT_FALSE(s.engine->applied().at(2).origin() == midway.origin());
    ASSERT_FALSE(s.engine->parked().contains(2)) << "the second window ends in view";

    s.queue.advance(0.3);
    s.moved(2, {midway.x + 4, midway.y + 2, 720, 875});
    EXPECT_FALSE(s.engine->dragging) << "the report of a frame written " << passed.size() / 2 << " steps in";
    s.moved(2, {midway.x + 200, midway.y + 150, 720, 875});
    EXPECT_TRUE(s.engine->dragging) << "a frame the engine never wrote is the user's";
}

TEST(ShelfEngineEvents, WhileAGlideRunsMovesAreIgnoredButResizesAreNot) {
    EventScene s;
    s.queue.advance(1);
    s.command(ShelfCommand::lastColumn);
    ASSERT_TRUE(s.engine->linkRunning());
    s.moved(1, {300, 40, 720, 875});
    EXPECT_FALSE(s.engine->dragging);
    const ShelfWidth before = s.shown().columns[1].width;
    s.port->emit(ShelfPortEvent::Resized{2, {720, 25, 900, 875}});
    EXPECT_NE(s.shown().columns[1].width, before) << "the column takes the new width";
}

TEST(ShelfEngineEvents, DraggingShowsWhereTheWindowWouldLandAndReleasingDropsIt) {
    EngineScene s(2);
    s.queue.advance(1);
    bool down = true;
    s.engine->buttonsDown = [&] { return down; };
    // The dragged window's centre decides: 0.1 of the way into the second column is its left quarter.
    s.port->emit(ShelfPortEvent::Moved{1, {432, 300, 720, 500}}); // centre 792
    ASSERT_FALSE(s.marks.empty());
    EXPECT_EQ(s.marks.back(), (Rect{714, 25, 6, 875}));
    s.port->emit(ShelfPortEvent::Moved{1, {720, 300, 720, 500}}); // centre 1080: the middle
    EXPECT_EQ(s.marks.back(), (Rect{720, 25, 720, 875}));
    s.port->emit(ShelfPortEvent::Moved{1, {1200, 300, 720, 500}}); // centre 1560: past the last column
    EXPECT_EQ(s.marks.back(), (Rect{1440, 25, 6, 875}));

    // The button is still down at the poll: the drag goes on; then let go over the middle.
    s.port->emit(ShelfPortEvent::Moved{1, {720, 300, 720, 500}});
    s.queue.advance(0.25);
    EXPECT_TRUE(s.engine->dragging);
    down = false;
    s.queue.advance(0.25);
    EXPECT_FALSE(s.engine->dragging);
    EXPECT_EQ(s.marks.back(), std::nullopt) << "the mark goes away";
    ASSERT_EQ(s.shown().columns.size(), 1u) << "dropped into the other column";
    EXPECT_EQ(s.shown().columns[0].keys.size(), 2u);
}

// Whether a move over the middle of the other column drops the window there depends on the button
// seen during the move, not on the button at the poll: the window manager placing a window as it
// opens moves it with no button down, and a quick drag may be let go before its last move is heard.
TEST(ShelfEngineEvents, OnlyAMoveWithAButtonSeenDownDropsTheWindow) {
    struct Case {
        const char* name;
        std::vector<bool> downAtMoves;
        bool dropped;
    };
    const Case cases[] = {
        {"a move with no button down drops nowhere and is written back", {false}, false},
        {"the window manager's moves one after another", {false, false, false}, false},
        {"a quick drag let go before its last move", {true, false}, true},
        {"a quick drag let go before the poll", {true}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineScene s(2);
        s.queue.advance(1);
        bool down = false;
        s.engine->buttonsDown = [&] { return down; };
        s.port->clearCalls();
        for (bool d : c.downAtMoves) {
            down = d;
            s.port->emit(ShelfPortEvent::Moved{1, {720, 300, 720, 500}}); // centre 1080: the middle
            ASSERT_FALSE(s.marks.empty());
            EXPECT_EQ(s.marks.back().has_value(), d) << "a drop mark only while the button is down";
        }
        down = false;
        s.queue.advance(0.25);
        EXPECT_FALSE(s.engine->dragging);
        EXPECT_EQ(s.marks.back(), std::nullopt);
        if (c.dropped) {
            ASSERT_EQ(s.shown().columns.size(), 1u) << "dropped into the other column";
            EXPECT_EQ(s.shown().columns[0].keys.size(), 2u);
            continue;
        }
        ASSERT_EQ(s.shown().columns.size(), 2u) << "each window keeps its column";
        EXPECT_EQ(s.engine->applied().at(1), (Rect{0, 25, 720, 875}));
        bool written = false;
        for (const auto& call : s.port->calls()) written |= call.key == 1 && call.frame == Rect{0, 25, 720, 875};
        EXPECT_TRUE(written) << "written back to its column";
    }
}

TEST(ShelfEngineEvents, ADraggedWindowLetGoWhereItWasGoesBackToItsPlace) {
    EngineScene s(2);
    s.queue.advance(1);
    bool down = true;
    s.engine->buttonsDown = [&] { return down; };
    s.port->emit(ShelfPortEvent::Moved{1, {20, 60, 720, 875}});
    s.port->clearCalls();
    down = false;
    s.queue.advance(0.25);
    EXPECT_FALSE(s.engine->dragging);
    EXPECT_EQ(s.engine->applied().at(1), (Rect{0, 25, 720, 875}));
    bool written = false;
    for (const auto& c : s.port->calls()) written |= c.key == 1 && c.frame.origin() == wendrix::Point{0, 25};
    EXPECT_TRUE(written) << "written back to its place";
}

TEST(ShelfEngineEvents, AWindowInFullScreenLeavesItsColumnAndComesBackAfter) {
    EventScene s;
    s.queue.advance(1);
    s.port->window(1)->fullScreen = true;
    s.moved(1, {0, 0, 1440, 900});
    EXPECT_TRUE(s.engine->fullScreened().contains(1));
    EXPECT_FALSE(s.engine->applied().contains(1));
    EXPECT_TRUE(s.shown().away.contains(1)) << "sent hid";
    s.queue.advance(1);
    s.moved(1, {0, 0, 1440, 900});
    EXPECT_FALSE(s.engine->dragging) << "its moves are ignored";

    s.port->window(1)->fullScreen = false;
    s.moved(1, {100, 100, 500, 400});
    EXPECT_FALSE(s.engine->fullScreened().contains(1));
    EXPECT_FALSE(s.shown().away.contains(1)) << "sent shown";
    EXPECT_TRUE(s.shown().locate(1));
}

TEST(ShelfEngineEvents, BurstsOfScreenChangesEndInOneForcedPassTwoSecondsAfterTheLast) {
    EventScene s;
    for (int i = 0; i < 3; ++i) {
        s.port->emit(ShelfPortEvent::ScreensChanged{});
        s.queue.advance(1);
    }
    EXPECT_TRUE(s.port->calls().empty());
    s.queue.advance(0.9);
    EXPECT_TRUE(s.port->calls().empty());
    s.queue.advance(0.2);
    EXPECT_EQ(s.writesOf(1), 1);
    EXPECT_EQ(s.writesOf(3), 1) << "forced: the parked window too";
    s.queue.advance(10);
    EXPECT_EQ(s.writesOf(1), 1) << "exactly one pass";
}

TEST(ShelfEngineEvents, AfterAnUnlockOnlyTheSettlePassWrites) {
    EventScene s;
    s.port->emit(ShelfPortEvent::Locked{true});
    s.settings.shelf.motion = false;
    s.command(ShelfCommand::lastColumn);
    EXPECT_EQ(s.writesOf(1) + s.writesOf(2) + s.writesOf(3), 0) << "locked";
    s.port->emit(ShelfPortEvent::Locked{false});
    EXPECT_TRUE(s.engine->holds.empty());
    EXPECT_EQ(s.writesOf(1) + s.writesOf(2) + s.writesOf(3), 0);
    s.queue.advance(2.1);
    EXPECT_GT(s.writesOf(3), 0) << "the last column comes into view";
}

TEST(ShelfEngineEvents, AWindowOpenedWhileLockedOrOffEveryShelfStaysWhereItIs) {
    EventScene s;
    s.twoDisplays();
    auto open = [&](Rect frame) {
        ShelfWindow w;
        w.frame = frame;
        w.app = "org.example.new";
        w.key = s.port->add(w, 300);
        s.port->emit(ShelfPortEvent::Opened{w, false});
        return w.key;
    };
    const int onB = open({1600, 100, 500, 400});
    EXPECT_FALSE(s.engine->homes().contains(onB));
    s.port->emit(ShelfPortEvent::Locked{true});
    const int whileLocked = open({100, 100, 500, 400});
    EXPECT_FALSE(s.engine->homes().contains(whileLocked));
    EXPECT_FALSE(s.onShelf(whileLocked));
    s.port->emit(ShelfPortEvent::Locked{false});
    const int joins = open({100, 100, 500, 400});
    EXPECT_EQ(s.engine->homes().at(joins), (Rect{100, 100, 500, 400}));
    EXPECT_TRUE(s.onShelf(joins));
}

TEST(ShelfEngineEvents, ClosingForgetsAndASpaceChangeHoldsUntilAShelfWindowIsFocused) {
    EventScene s;
    s.port->emit(ShelfPortEvent::Closed{2});
    EXPECT_FALSE(s.onShelf(2));
    EXPECT_FALSE(s.engine->homes().contains(2));
    s.port->emit(ShelfPortEvent::SpaceChanged{});
    EXPECT_TRUE(s.engine->holds.contains(ShelfEngine::Hold::away));
    s.port->clearCalls();
    s.port->setFront(1);
    s.port->emit(ShelfPortEvent::Focused{1});
    EXPECT_TRUE(s.engine->holds.empty());
    EXPECT_GT(s.writesOf(1), 0) << "a forced pass";
}

// The window manager's word of an activation comes on its own, and on a busy machine the word
// that the first window became active can be read after the engine moved the focus on and brought
// the second to the front: that word is older than the raise and leaves the focus where it is, so
// the next command acts on the second window. So is a word of a window that is no longer in front.
// Once the window manager told the raised window active, or after a raise it never answered,
// activations of the window in front are taken again.
TEST(ShelfEngineEvents, AnActivationOlderThanTheEnginesOwnRaiseOfAnotherWindowLeavesTheFocus) {
    const int first = 1, second = 2;
    auto focusOnTheFirst = [&](EventScene& s) {
        s.port->setFront(first);
        s.port->emit(ShelfPortEvent::Focused{first});
        ASSERT_EQ(s.shown().focus, 0);
    };

    // Told while the window manager has yet to bring the raised window forward.
    EventScene s;
    ASSERT_NO_FATAL_FAILURE(focusOnTheFirst(s));
    s.command(ShelfCommand::focusRight);
    ASSERT_EQ(s.shown().focus, 1);
    ASSERT_EQ(s.callsOf(Call::Kind::raise).size(), 1u);
    s.port->setFront(first);
    s.port->emit(ShelfPortEvent::Focused{first});
    EXPECT_EQ(s.shown().focus, 1) << "an activation older than the raise";
    s.command(ShelfCommand::moveLeft);
    EXPECT_EQ(s.shown().columns[0].keys, std::vector<int>{second}) << "the raised window's column moved left";
    EXPECT_TRUE(s.notes.empty());
    // The raised window told active: the user's next activation counts again.
    s.port->setFront(second);
    s.port->emit(ShelfPortEvent::Focused{second});
    s.port->setFront(first);
    s.port->emit(ShelfPortEvent::Focused{first});
    EXPECT_EQ(s.shown().focus, 1) << "the first window, now in the second column";

    // Told after the raised window was told active (the port hears of an activation twice: of the
    // window, and of its application).
    EventScene l;
    ASSERT_NO_FATAL_FAILURE(focusOnTheFirst(l));
    l.command(ShelfCommand::focusRight);
    l.port->emit(ShelfPortEvent::Focused{second});
    l.port->emit(ShelfPortEvent::Focused{first});
    EXPECT_EQ(l.shown().focus, 1) << "the second window is in front";

    // A raise the window manager never answers holds the focus for a while only.
    EventScene t;
    ASSERT_NO_FATAL_FAILURE(focusOnTheFirst(t));
    t.command(ShelfCommand::focusRight);
    t.port->setFront(first);
    t.queue.advance(ShelfEngine::raiseAnswerPatience + 0.1);
    t.port->emit(ShelfPortEvent::Focused{first});
    EXPECT_EQ(t.shown().focus, 0);

    // Raising the window already in front waits for no word: the next activation counts.
    EventScene u;
    ASSERT_NO_FATAL_FAILURE(focusOnTheFirst(u));
    u.port->setFront(second);
    u.command(ShelfCommand::focusRight);
    u.port->setFront(first);
    u.port->emit(ShelfPortEvent::Focused{first});
    EXPECT_EQ(u.shown().focus, 0);
}

// A window that opens after the engine's raise, in the background, and that the window manager
// then makes active is no older than the raise: it takes the focus, and its column comes into
// view, however soon after the raise it opened (the raised window's own word may never come: the
// window manager activated the new one instead, or the raised one closed).
TEST(ShelfEngineEvents, AWindowOpenedAfterTheEnginesRaiseAndMadeActiveTakesTheFocus) {
    EventScene s;
    s.port->setFront(1);
    s.port->emit(ShelfPortEvent::Focused{1});
    ASSERT_EQ(s.shown().focus, 0);
    s.command(ShelfCommand::focusRight);
    ASSERT_EQ(s.callsOf(Call::Kind::raise).size(), 1u);
    // The window manager has yet to answer the raise when the new window opens behind the first.
    ShelfWindow w;
    w.frame = {100, 100, 500, 400};
    w.app = "org.example.new";
    w.key = s.port->add(w, 300);
    s.port->emit(ShelfPortEvent::Opened{w, true});
    ASSERT_TRUE(s.engine->state().shelfOf(w.key).has_value());
    s.queue.advance(0.5);
    s.port->setFront(w.key);
    s.port->emit(ShelfPortEvent::Focused{w.key});
    const auto& columns = s.shown().columns;
    ASSERT_GE(s.shown().focus, 0);
    ASSERT_LT(static_cast<std::size_t>(s.shown().focus), columns.size());
    EXPECT_EQ(columns[static_cast<std::size_t>(s.shown().focus)].keys, std::vector<int>{w.key}) << "the new window has the focus";
    for (int i = 0; i < 300 && s.engine->linkRunning(); ++i) s.queue.advance(1.0 / 60);
    EXPECT_FALSE(s.engine->parked().contains(w.key)) << "the new window's column is in view";
}

TEST(ShelfEngineEvents, AWindowLandingWiderTakesItsWidthAndOneLandingElsewhereIsWrittenAgain) {
    EventScene s;
    s.engine->landed(1, {0, 25, 721.5, 875});
    EXPECT_EQ(s.engine->applied().at(1), (Rect{0, 25, 720, 875}));
    EXPECT_TRUE(s.notes.empty());

    s.engine->landed(1, {0, 25, 760, 875});
    EXPECT_EQ(s.engine->applied().at(1).width, 760);
    ASSERT_EQ(s.notes.size(), 1u);
    EXPECT_EQ(s.notes[0], (ShelfNote{ShelfNote::TooNarrow{"App", 760}}));
    EXPECT_EQ(s.shown().columns[0].width, ShelfWidth::points(760)) << "resized sent";

    // A visible window that landed 30 points off is written again at the next passes, twice at most.
    EventScene t;
    const Rect place = t.engine->applied().at(2);
    for (int i = 0; i < 4; ++i) {
        t.port->clearCalls();
        t.engine->landed(2, place.offsetBy(30, 0));
        t.engine->writeFrames(false);
        EXPECT_EQ(t.writesOf(2), i < 2 ? 1 : 0) << i;
    }
}

// A terminal of whole character cells, its smallest size known from its hints, lands a few points
// wider than its column: that is its size steps, not a column too narrow: no note, and its
// column keeps its width.
TEST(ShelfEngineEvents, ALandingWiderByTheWindowsSizeStepsIsNoColumnTooNarrow) {
    EngineScene s;
    ShelfWindow w;
    w.frame = {60, 120, 364, 264};
    w.app = "xterm";
    w.name = "XTerm";
    w.minSize = wendrix::Size{16, 40};
    w.key = s.port->add(w, 100);
    s.engine->setHome(w.key, w.frame);
    s.send(ShelfEvent::Start{"A", {w}});
    s.port->landWrites();
    const Rect asked = s.engine->applied().at(w.key);
    const ShelfWidth width = s.shown().columns[0].width;
    s.engine->landed(w.key, {asked.x, asked.y, asked.width + 6, asked.height - 5});
    EXPECT_TRUE(s.notes.empty());
    EXPECT_EQ(s.shown().columns[0].width, width);
    EXPECT_EQ(s.engine->applied().at(w.key), asked);
}

// A column cut by the screen's edge is parked once the shelf is at rest: a window manager puts
// the sliver of a window left on screen back on it, over the column beside it. While the shelf
// glides, columns slide over the edge; at the glide's end the column cut then is parked.
TEST(ShelfEngineEvents, AColumnCutByTheEdgeIsParkedAtRestAndSlidesOverItInAGlide) {
    EngineScene s(3);
    s.send(ShelfEvent::SetWidth{1, ShelfWidth::points(1000)}, false);
    ASSERT_FALSE(s.engine->linkRunning());
    EXPECT_FALSE(s.engine->parked().contains(1));
    EXPECT_TRUE(s.engine->parked().contains(2)) << "the second column reaches past the right edge";

    s.command(ShelfCommand::focusRight);
    ASSERT_TRUE(s.engine->linkRunning());
    s.queue.advance(0.05);
    s.engine->tick(true);
    const auto gliding = s.engine->placements();
    EXPECT_FALSE(gliding.at(1).parked) << "the first column slides out over the left edge";
    EXPECT_FALSE(gliding.at(2).parked) << "the second slides in over the right edge";
    for (int i = 0; i < 300 && s.engine->linkRunning(); ++i) s.queue.advance(1.0 / 60);
    ASSERT_FALSE(s.engine->linkRunning());
    EXPECT_TRUE(s.engine->parked().contains(1)) << "cut by the left edge at rest";
    EXPECT_FALSE(s.engine->parked().contains(2));
    const Rect shown = s.engine->applied().at(2);
    EXPECT_GE(shown.minX(), 0);
    EXPECT_LE(shown.maxX(), 1440);
}

// A window manager that puts an almost hidden window partly back on screen: the parked window is
// read again a moment later and the session file says where it really waits.
TEST(ShelfEngineEvents, AParkedWindowIsReadAgainAndTheSessionSaysWhereItWaits) {
    const auto file = std::filesystem::temp_directory_path() / ("fenro-recheck-" + std::to_string(::getpid())) / "shelf-session.json";
    EngineScene s(4, file);
    int parked = 0;
    for (const auto& [key, on] : s.engine->applied())
        if (s.engine->parked().contains(key)) parked = key;
    ASSERT_NE(parked, 0);
    const Rect asked = s.engine->applied().at(parked);
    const Rect nudged = asked.offsetBy(-asked.width / 10, -asked.height / 10);
    s.port->window(parked)->window.frame = nudged;
    s.queue.advance(ShelfEngine::parkedRecheckDelay);
    EXPECT_EQ(s.engine->applied().at(parked), nudged);
    const auto session = ShelfEngine::loadSession(file);
    ASSERT_TRUE(session);
    EXPECT_TRUE(std::any_of(session->windows.begin(), session->windows.end(),
                            [&](const ShelfSession::Entry& e) { return e.parked == nudged; }));
    // Once where it waits, it is not written again there.
    s.port->clearCalls();
    s.engine->writeFrames(false);
    EXPECT_TRUE(s.port->calls().empty());
    std::filesystem::remove_all(file.parent_path());
}

// A window manager taking the windows in gives them frames of its own (its decorations, its
// applications' size steps, places of its own), and a loaded desktop may tell of them only after
// the shelf went on and wrote its frames again, or the window manager may still be at it after the
// writes landed. Until the forced pass a moment after going on, what is told and read back of the
// windows is the window manager's doing, not the user's: no column takes a width from it, nothing
// is dragged and nothing is noted; that pass writes every window again. After it, a resize is the
// user's again.
TEST(ShelfEngineEvents, FramesToldWhileANewWindowManagerTakesTheWindowsInAreNotTheUsers) {
    EventScene s;
    s.queue.advance(1);
    const ShelfState before = s.engine->state();
    s.port->emit(ShelfPortEvent::ManagerChanging{});
    s.port->emit(ShelfPortEvent::ManagerSettled{true, "Openbox"});
    ASSERT_GT(s.port->pendingWrites(), 0u) << "the shelf writes its frames again as it goes on";

    // Told late, beyond the echo of the engine's writes: narrower, as the window manager fitted
    // each window to its application's size steps, and moved.
    s.queue.advance(ShelfEngine::echoWindow * 2);
    s.port->emit(ShelfPortEvent::Resized{1, {0, 25, 708, 862}});
    s.port->emit(ShelfPortEvent::Resized{2, {720, 25, 708, 862}});
    s.moved(2, {780, 60, 708, 862});
    EXPECT_EQ(s.engine->applied().at(1), (Rect{0, 25, 720, 875}));
    EXPECT_EQ(s.engine->applied().at(2), (Rect{720, 25, 720, 875})) << "the second column where the first one's width puts it";
    EXPECT_FALSE(s.engine->dragging);

    // The writes landed, and one read back wider; then the window manager still at it.
    s.port->landWrites();
    s.engine->landed(1, {0, 25, 760, 875});
    s.port->emit(ShelfPortEvent::Resized{2, {716, -4, 724, 880}});
    EXPECT_EQ(s.engine->state(), before) << "the columns keep their widths";
    EXPECT_TRUE(s.notes.empty());

    s.port->clearCalls();
    s.queue.advance(ShelfEngine::settleDelay);
    EXPECT_EQ(s.writesOf(1), 1) << "the forced pass writes the window again";
    EXPECT_EQ(s.writesOf(2), 1);
    s.port->landWrites();
    s.port->emit(ShelfPortEvent::Resized{1, {0, 25, 900, 875}});
    EXPECT_EQ(s.shown().columns[0].width, ShelfWidth::points(900)) << "a resize after the forced pass is the user's";
}

} // namespace
} // namespace fenro
