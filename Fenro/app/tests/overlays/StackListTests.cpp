/*
 * Checks, on simulated platform services, when the list of windows stacked on one place appears,
 * what it names and when it goes, and separately how an application's picture is looked up. A test
 * puts windows on the simulated desktop, moves the pointer and calls the handler the list
 * registered, then advances the queue so that a rest comes due. It reads the outcome from the
 * list, its view and its panel. The list must be enabled before a move, since enabling is what
 * registers the handler; the fixture's settings and flags are shared with the list through
 * closures.
 */
#include "fenro/app/glyphs/AppIconImage.h"
#include "fenro/app/overlays/StackList.h"
#include "fenro/app/overlays/StackListRow.h"
#include "fenro/app/overlays/StackListView.h"

#include "TestApp.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimInstalledApps.h"
#include "platform/sim/SimMainQueue.h"
#include "platform/sim/SimOverlayStacking.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fenro {
namespace {

using wendrix::Point;
using wendrix::Rect;

// The list over a simulated desktop: one 1440 × 900 display with a 25-high top panel, a fake
// desktop-wide move monitor, and an editor with two windows on one place at (100, 100).
struct StackListTest : ::testing::Test {
    // Comes first because Qt needs the application object before a widget is made, and members are
    // initialised in the order they are declared.
    QApplication& app = testing::testApp();
    // The desktop and the queue are both built on this clock, so it is declared before them and
    // outlives them.
    platform::SimClock clock;
    platform::SimDesktop desk{&clock};
    platform::SimMainQueue queue{clock};
    platform::SimInstalledApps installed;
    // The list's own handler for pointer moves, empty while the list has no monitor.
    std::function<void()> moved;
    // Subscriptions now alive: up by one when the list subscribes, down by one when the
    // subscription runs its callback.
    int monitors = 0;
    // Handed to the list by value through the controller closure, so a test changes it here and
    // then makes the list show again.
    FenroSettings settings;
    // When true the controller closure returns nothing, as if the controller no longer existed.
    bool controllerGone = false;
    platform::SimOverlayStacking stacking;
    // Declared after the services and counters it refers to, because members are destroyed in
    // reverse order: ending its subscription writes to moved and monitors, which must still be
    // alive then.
    StackList list{StackList::Services{WindowLayer{desk, desk, desk, desk, clock}, desk, queue, installed,
                                       [this](std::function<void()> handler) {
                                           moved = std::move(handler);
                                           ++monitors;
                                           return platform::Subscription([this] {
                                               moved = nullptr;
                                               --monitors;
                                           });
                                       },
                                       &stacking}};
    platform::Pid editor = desk.addApp("org.example.editor", "Editor");
    // The frame the stacked windows share. Tests may assign another, and restAtCorner follows it.
    Rect place{100, 100, 800, 600};

    void SetUp() override {
        desk.setScreens({{Rect(0, 0, 1440, 900), Rect(0, 25, 1440, 875), 0, std::nullopt, "D1"}});
        list.setController({[this]() -> std::optional<FenroSettings> {
                                if (controllerGone) return std::nullopt;
                                return settings;
                            },
                            [] { return wendrix::AccentPair{}; }});
        list.setEnabled(true);
    }

    // The pointer moves to `point`; with `rest` it then stays there past the rest delay.
    void moveTo(Point point, bool rest = true) {
        // The handler takes no argument, so the desktop must hold the new position before the
        // handler runs.
        desk.setPointer(point);
        // Guards the call below, as calling an empty std::function throws. A failure here leaves
        // this helper, not the test that called it.
        ASSERT_TRUE(moved) << "no monitor";
        moved();
        if (rest) queue.advance(StackList::restDelay + 0.01);
    }
    void restAtCorner(double dx = 10, double dy = 10) { moveTo({place.x + dx, place.y + dy}); }

    // Row texts in the view's order; empty when there is no view as well as when it has no rows.
    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        if (!list.view()) return out;
        for (const auto* row : list.view()->rows()) out.push_back(row->label().toStdString());
        return out;
    }
};

TEST_F(StackListTest, ShowsOnlyAfterARestInsideTheCornerSquare) {
    const platform::WindowRef back = desk.addWindow(editor, place);
    const platform::WindowRef front = desk.addWindow(editor, place);
    desk.bringToFront(front);
    (void)back;
    struct Case {
        const char* what;
        double dx, dy;
        bool shows;
    };
    // The square takes in its top and left edges but not its far ones: offsets 0 and 27 show the
    // list, -1 and 28 do not.
    const Case cases[] = {
        {"27 right, 27 below", 27, 27, true}, {"28 right", 28, 10, false}, {"28 below", 10, 28, false},
        {"1 left", -1, 10, false},           {"1 above", 10, -1, false},  {"on the corner", 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        moveTo({place.x + 300, place.y + 300}); // away, which hides a shown list
        ASSERT_FALSE(list.shownFor());
        // The two advances add up to the rest delay plus 0.01, so the delay runs out during the
        // second one and the check between them falls just before it.
        moveTo({place.x + c.dx, place.y + c.dy}, false);
        queue.advance(StackList::restDelay - 0.05);
        EXPECT_FALSE(list.shownFor()) << "not before the pointer has rested";
        queue.advance(0.06);
        EXPECT_EQ(list.shownFor().has_value(), c.shows);
    }
}

TEST_F(StackListTest, AMoveOutOfTheFortyPointSquareHidesAtOnceButNotOverTheListItself) {
    desk.addWindow(editor, place);
    desk.addWindow(editor, place);
    // The global space starting at the toolkit's origin, and where a display lies left of the
    // primary one.
    for (const Point origin : {Point{0, 0}, Point{1920, 0}}) {
        SCOPED_TRACE(origin.x);
        // Moves the toolkit's origin against the global space. With 1920 a panel at global x 106
        // has the widget x 2026, while its global frame stays as it was.
        desk.setRootOrigin(origin);
        restAtCorner();
        ASSERT_EQ(list.shownFor(), place);
        // Staying shown has a wider limit than appearing: 39 points right would not open the list,
        // but keeps it open.
        moveTo({place.x + 39, place.y + 10}, false);
        EXPECT_EQ(list.shownFor(), place);

        // On the way to a row: the list lies right of and below the corner.
        const QRect panel = list.panel()->globalFrame();
        EXPECT_EQ(list.panel()->geometry(), panel.translated(int(origin.x), int(origin.y)));
        moveTo({double(panel.center().x()), double(panel.center().y())}, false);
        EXPECT_EQ(list.shownFor(), place) << "over the list";
        // Back inside the square first, so that the next step crosses just the edge, from 39 to
        // 40.
        moveTo({place.x + 39, place.y + 10}, false);

        // The queue is not advanced after this move, so the list has to hide within the handler
        // itself.
        moveTo({place.x + 40, place.y + 10}, false);
        EXPECT_FALSE(list.shownFor()) << "hidden without waiting";
        EXPECT_FALSE(list.panel()->isVisible());
    }
}

// Without a compositor the room for the card's shadow would show black: only the card shows, its
// rows still answering the pointer. Asked at each show, and followed while the list shows.
TEST_F(StackListTest, WithoutACompositorOnlyTheCardShowsAskedAtEachShowAndFollowedWhileItShows) {
    desk.addWindow(editor, place);
    desk.addWindow(editor, place);
    stacking.composited = false;
    restAtCorner();
    ASSERT_EQ(list.shownFor(), place);
    EXPECT_TRUE(list.view()->cut()) << "the card drawn over an opaque fill of the cut";
    // Kept for the comparison further down, where the compositor stops while a list of the same
    // size shows.
    const QRegion mask = list.panel()->mask();
    const QSize size = list.panel()->size();
    const int m = StackListView::margin;
    EXPECT_EQ(mask.boundingRect(), QRect(m, m, size.width() - 2 * m, size.height() - 2 * m));
    // One pixel in from the card's corner still lies outside its rounding.
    EXPECT_FALSE(mask.contains(QPoint(m + 1, m + 1))) << "rounded corners";
    for (const auto* row : list.view()->rows())
        EXPECT_TRUE(mask.contains(row->geometry().center())) << row->label().toStdString();

    // Hides the list, because the compositor is asked about at a show and the next rest has to be
    // a new one.
    moveTo({place.x + 400, place.y + 400}, false);
    ASSERT_FALSE(list.shownFor());
    stacking.composited = true;
    restAtCorner();
    ASSERT_EQ(list.shownFor(), place);
    EXPECT_TRUE(list.panel()->mask().isEmpty()) << "with a compositor the whole panel shows";
    EXPECT_FALSE(list.view()->cut());

    // A compositing manager that stops, then starts again, while the list shows.
    stacking.compositorChanged(false);
    // Neither a pointer move nor a queue advance comes between the change and these checks, so the
    // shown panel must be altered in the notification itself.
    EXPECT_TRUE(list.view()->cut());
    EXPECT_EQ(list.panel()->mask(), mask);
    stacking.compositorChanged(true);
    EXPECT_FALSE(list.view()->cut());
    EXPECT_TRUE(list.panel()->mask().isEmpty());
}

TEST_F(StackListTest, NamesRepeatedApplicationsWithTheirCountFrontFirst) {
    const platform::Pid viewer = desk.addApp("org.example.viewer", "Viewer");
    const platform::WindowRef a = desk.addWindow(editor, place);
    desk.addWindow(editor, place);
    desk.addWindow(viewer, place);
    desk.bringToFront(a); // front to back: a, the viewer's, the other editor's
    // Added last and so frontmost. Were it counted, it would be the first Editor and push the
    // other two on to 2 and 3.
    desk.addWindow(editor, Rect(1000, 100, 300, 300)); // elsewhere: not in the stack
    restAtCorner();
    EXPECT_EQ(labels(), (std::vector<std::string>{"Editor 1", "Viewer", "Editor 2"}));
    const auto& rows = list.view()->rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0]->front());
    EXPECT_FALSE(rows[1]->front());
    EXPECT_EQ(list.view()->objectName(), "stackList");
}

TEST_F(StackListTest, AStackIsWindowsWithinTwoPointsOnEveryEdge) {
    struct Case {
        const char* what;
        Rect other;
        bool sameSize;
        bool shows;
    };
    // Edges are compared one by one: 102 against 100 and 902 against 900 are within 2, but a right
    // edge at 903 is not. With stackSameSize a width off by 0.25 still passes and one off by 0.5
    // does not.
    const Case cases[] = {
        {"2 points apart on every edge", Rect(102, 102, 800, 600), false, true},
        {"3 points on one edge", Rect(100, 100, 803, 600), false, false},
        {"half a point wider, any size", Rect(100, 100, 800.5, 600), false, true},
        {"half a point wider, same size only", Rect(100, 100, 800.5, 600), true, false},
        {"a quarter point wider, same size only", Rect(100, 100, 800.25, 600), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::WindowRef first = desk.addWindow(editor, c.other);
        const platform::WindowRef front = desk.addWindow(editor, place);
        settings.layout.stackSameSize = c.sameSize;
        // Hides what the case before left showing, so that the rest below decides afresh with this
        // case's windows and setting.
        moveTo({place.x + 300, place.y + 300});
        restAtCorner();
        EXPECT_EQ(list.shownFor().has_value(), c.shows);
        // Both windows go, or they would join the stack of the next case.
        desk.closeWindow(first);
        desk.closeWindow(front);
    }
}

TEST_F(StackListTest, ShowsNothingForALoneWindowOrWindowsOfAnApplicationIgnoredEntirely) {
    desk.addWindow(editor, place);
    restAtCorner();
    EXPECT_FALSE(list.shownFor()) << "one window";

    const platform::Pid chat = desk.addApp("org.example.chat", "Chat");
    desk.addWindow(chat, place);
    // The ignored window stays on the desktop but no longer counts, which leaves one window, too
    // few for a list.
    settings.ignoreApp(IgnoredApp{"org.example.chat", "Chat", IgnoreScope::everything});
    moveTo({place.x + 300, place.y + 300});
    restAtCorner();
    EXPECT_FALSE(list.shownFor()) << "the chat window is left out, so the editor's is alone";

    settings.unignoreApp("org.example.chat");
    moveTo({place.x + 300, place.y + 300});
    restAtCorner();
    EXPECT_TRUE(list.shownFor());
    // The chat window was added later and lies in front. No name repeats, so neither row has a
    // number.
    EXPECT_EQ(labels(), (std::vector<std::string>{"Chat", "Editor"}));
}

TEST_F(StackListTest, ARowClickRaisesItsWindowActivatesItsApplicationAndHides) {
    const platform::Pid viewer = desk.addApp("org.example.viewer", "Viewer");
    const platform::WindowRef back = desk.addWindow(viewer, place);
    desk.addWindow(editor, place);
    restAtCorner();
    ASSERT_EQ(labels(), (std::vector<std::string>{"Editor", "Viewer"}));
    // Row 1 is the viewer's window, the lower of the two, so raising it really changes the
    // stacking. The click is called directly, without a mouse event.
    list.view()->rows()[1]->clicked();
    EXPECT_EQ(desk.stacking().front(), back);
    EXPECT_EQ(desk.activations().back(), viewer);
    EXPECT_FALSE(list.shownFor());
    EXPECT_FALSE(list.panel()->isVisible());
}

TEST_F(StackListTest, StaysInsideTheVisibleFrameNearTheRightAndBottomEdges) {
    // The corner leaves 40 points to the display's right and bottom edges, too few for the list at
    // its usual offset of 6, so it is pushed back until it ends on both.
    place = Rect(1400, 860, 40, 40);
    desk.addWindow(editor, place);
    desk.addWindow(editor, place);
    restAtCorner(5, 5);
    ASSERT_TRUE(list.shownFor());
    const QRect panel = list.panel()->geometry();
    // Position plus size gives the true edge; QRect::right() would be one less.
    EXPECT_EQ(panel.x() + panel.width(), 1440);
    EXPECT_EQ(panel.y() + panel.height(), 900);

    place = Rect(200, 150, 600, 400);
    desk.addWindow(editor, place);
    desk.addWindow(editor, place);
    moveTo({700, 700});
    restAtCorner();
    EXPECT_EQ(list.panel()->geometry().topLeft(), QPoint(206, 156)) << "6 right of and below the corner";
}

TEST_F(StackListTest, SwitchingOffHidesAndRemovesTheMonitorAndDoesNothingWithoutTheController) {
    desk.addWindow(editor, place);
    desk.addWindow(editor, place);
    // SetUp has already enabled the list, so this second call must not subscribe again.
    list.setEnabled(true);
    EXPECT_EQ(monitors, 1) << "one monitor however often it is switched on";
    restAtCorner();
    ASSERT_TRUE(list.shownFor());
    list.setEnabled(false);
    EXPECT_FALSE(list.shownFor());
    EXPECT_FALSE(list.panel()->isVisible());
    EXPECT_EQ(monitors, 0);

    list.setEnabled(true);
    // Leaves a rest pending when the list is switched off; the queue then runs on to show that the
    // rest no longer opens anything.
    moveTo({place.x + 10, place.y + 10}, false);
    list.setEnabled(false);
    queue.advance(1);
    EXPECT_FALSE(list.shownFor()) << "a waiting rest goes with the monitor";

    list.setEnabled(true);
    // The monitor is back and still reports moves, but without settings from the controller the
    // list has nothing to go by and stays hidden.
    controllerGone = true;
    restAtCorner();
    EXPECT_FALSE(list.shownFor());
}

TEST(AppIconImage, FindsThePictureTheEntryNamesAndNoneOtherwise) {
    testing::testApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("icon.png");
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(file));

    platform::SimInstalledApps installed;
    // An entry's value may be a file path or a theme icon's name. The four here are a readable
    // picture, a path with no file, a name no theme is expected to hold, and an empty value.
    installed.icons["org.example.file"] = file.toStdString();
    installed.icons["org.example.broken"] = dir.filePath("missing.png").toStdString();
    installed.icons["org.example.unthemed"] = "fenro-no-such-icon-anywhere";
    installed.icons["org.example.empty"] = "";

    const auto found = appIconImage(installed, std::string("org.example.file"));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->size(), QSize(32, 32));
    EXPECT_EQ(found->pixelColor(5, 5), QColor(Qt::red));
    // The last two ids have no entry at all, one being an empty id. A missing id is checked
    // separately below.
    for (const char* none : {"org.example.broken", "org.example.unthemed", "org.example.empty", "org.example.unknown", ""}) {
        SCOPED_TRACE(none);
        EXPECT_FALSE(appIconImage(installed, std::string(none)).has_value());
    }
    EXPECT_FALSE(appIconImage(installed, std::nullopt).has_value());
}

} // namespace
} // namespace fenro
