/*
 * Checks toasts from the placement arithmetic up to the hook that asks for one. The placement is
 * tested as a plain function over two fixed displays. The toast itself runs against fake screens,
 * a simulated stacking and the harness's queue, whose time moves when a test calls advance, so
 * each expected instant is counted from a show or from a placement. The last two tests swap in a
 * recording toast and follow a note from the controller through AppDelegate to show.
 */
#include "fenro/app/shell/AppDelegate.h"
#include "fenro/app/overlays/Toast.h"
#include "fenro/app/overlays/ToastPlacement.h"
#include "fenro/app/overlays/ToastView.h"

#include "FakeController.h"
#include "FixedScreens.h"
#include "PlacementChecks.h"
#include "TestApp.h"
#include "platform/sim/SimOverlayStacking.h"
#include "wendrix/views/ViewHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fenro {
namespace {

using wendrix::Point;
using wendrix::Rect;

// Two displays side by side; the first has a top panel 25 high.
const platform::Screen d1{Rect(0, 0, 1440, 900), Rect(0, 25, 1440, 875), 0, std::nullopt, "D1"};
// D2 starts at x 1440, where D1 ends, and has no panel, so its visible frame equals its full
// frame.
const platform::Screen d2{Rect(1440, 0, 1920, 1080), Rect(1440, 0, 1920, 1080), 0, std::nullopt, "D2"};

TEST(ToastPlacement, CentresOnTheWindowInsideTheVisibleFrameOfTheScreenHoldingMostOfIt) {
    struct Case {
        const char* what;
        double width, height;
        Rect frame;
        Point origin;
    };
    // The origin is the window's centre less half the toast, then held inside the visible frame.
    // Straddling: the window spans x 1300 to 1700, 140 on D1 and 260 on D2; centring gives 1500 -
    // 100 = 1400, pulled to D2's left edge at 1440. Halves: 300 - 100.5 = 199.5 becomes 200. Too
    // large: x is 1440 - 2000 = -560, which keeps the right edge in the frame, while y stays at
    // the top, 25, and the bottom overflows.
    const Case cases[] = {
        {"straddling: the larger part is on D2", 200, 60, Rect(1300, 100, 400, 300), Point{1440, 220}},
        {"off every screen: inside D1's visible frame", 200, 60, Rect(5000, 5000, 100, 100), Point{1240, 840}},
        {"centred where it fits", 200, 60, Rect(100, 100, 400, 300), Point{200, 220}},
        {"under the top panel: pulled down", 200, 60, Rect(100, 0, 400, 40), Point{200, 25}},
        {"halves round away from zero", 201, 61, Rect(100, 100, 400, 300), Point{200, 220}},
        {"larger than the visible frame: right and top edges on it", 2000, 1000, Rect(100, 100, 400, 300),
         Point{-560, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto origin = ToastPlacement::origin(c.width, c.height, c.frame, {d1, d2});
        // The origin is read through the optional on the next line, so an absent one has to end
        // the test here.
        ASSERT_TRUE(origin.has_value());
        EXPECT_EQ(*origin, c.origin);
    }
    // With no screens there is no frame to hold the toast, and the answer is an empty optional
    // rather than a default point.
    EXPECT_FALSE(ToastPlacement::origin(200, 60, Rect(0, 0, 10, 10), {}).has_value());
}

testing::FixedScreens twoDisplays() {
    testing::FixedScreens screens;
    screens.list = {d1, d2};
    return screens;
}

// Members are built in the order they stand and destroyed in reverse, so the toast comes last: it
// works with the screens, queue and stacking above it, and tests change those between shows to
// steer it.
struct ToastTest : ::testing::Test {
    // The comma runs testApp() first, so the application exists before the shared harness, which
    // deals in widgets, is fetched.
    wendrix::ViewHarness& harness = (testing::testApp(), wendrix::ViewHarness::shared());
    testing::FixedScreens screens = twoDisplays();
    platform::SimOverlayStacking stacking;
    Toast toast{screens, harness.queue, &stacking};
    // The harness is shared between tests, so it is reset on both sides of each one; otherwise
    // time and pending work from an earlier toast could leak into the next.
    void SetUp() override { harness.reset(); }
    void TearDown() override { harness.reset(); }
    // The window frame is the same for each show: centre (300, 250), well inside D1, so no
    // clamping disturbs a short toast.
    void show(const std::string& text, bool reduce = false) {
        toast.show(text, "exclamationmark.circle", wendrix::AccentPair::fenro(), reduce, Rect(100, 100, 400, 300));
    }
};

TEST_F(ToastTest, AClickThroughPanelThatNeverTakesFocusCentredOnTheWindowAtLeast100By60) {
    show("x");
    wendrix::OverlayPanel* panel = toast.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    const Qt::WindowFlags flags = panel->windowFlags();
    // Input transparency and refusing focus are separate window flags: the first lets clicks
    // through, the second keeps the keyboard where it is. Both must hold, along with staying on
    // top.
    for (const Qt::WindowType flag : {Qt::WindowTransparentForInput, Qt::WindowDoesNotAcceptFocus, Qt::WindowStaysOnTopHint,
                                      Qt::BypassWindowManagerHint, Qt::FramelessWindowHint})
        EXPECT_TRUE(flags.testFlag(flag)) << flag;
    EXPECT_GE(panel->width(), 100);
    EXPECT_GE(panel->height(), 60);
    // QRect counts its right and bottom pixels as inside, so this centre is (299, 249) in whole
    // pixels, not (300, 250).
    EXPECT_EQ(panel->geometry().center(), QRect(100, 100, 400, 300).center());
    EXPECT_EQ(toast.shown(), 1);
    EXPECT_TRUE(panel->hasAnimation(wendrix::PanelMotion::growKey)) << "grows from 96 % when motion is allowed";
}

TEST_F(ToastTest, TextIsShownLiterallyOnOneLineNeverElided) {
    // The tags and the ampersand would vanish or change if the label took the text as rich text or
    // as a mnemonic.
    const std::string text = "<b>Firefox</b> & <i>friends</i> cannot be moved while they are in full screen";
    show(text);
    ToastView* view = toast.view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text(), QString::fromStdString(text));
    EXPECT_EQ(view->objectName(), QStringLiteral("toast"));
    // Strictly wider than the bare text, as the symbol and the padding need room beside it.
    EXPECT_GT(view->sizeHint().width(), QFontMetrics(QApplication::font()).horizontalAdvance(QString::fromStdString(text)))
        << "the panel is wide enough for the whole line";
}

TEST_F(ToastTest, ASecondToastReplacesTheFirstAndTheLatestShowTimesTheHide) {
    show("first");
    harness.advance(0.5);
    // Shown at 0.5 s, so its own hide is due at 0.5 + 1.4 = 1.9 s. The first toast's hide, due at
    // 1.4 s, must not act on it.
    show("second, longer than the first");
    wendrix::OverlayPanel* panel = toast.panel();
    EXPECT_EQ(toast.view()->text(), QStringLiteral("second, longer than the first"));
    EXPECT_EQ(toast.shown(), 2);
    harness.advance(1.0); // 1.5 s: the first toast's hide has passed and changed nothing
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->hasAnimation(wendrix::PanelMotion::fadeOutKey));
    harness.advance(0.45); // 1.95 s: fading out
    EXPECT_TRUE(panel->hasAnimation(wendrix::PanelMotion::fadeOutKey));
    // At 2.45 s the fade begun at 1.9 s is over, and the panel is really hidden, not just
    // transparent.
    harness.advance(0.5);
    EXPECT_FALSE(panel->isVisible());
    show("again");
    EXPECT_EQ(toast.panel(), panel) << "the panel is made once and reused";
    const std::string raise = "raise " + std::to_string(panel->winId());
    // Three shows, three raises: a replacing toast is raised again even though the panel is
    // already up.
    EXPECT_EQ(stacking.calls, std::vector<std::string>(3, raise)) << "kept above every window from each show on";
}

TEST_F(ToastTest, ReduceMotionShowsWithoutGrowingAndOrdersOutAtOnce) {
    show("reduced", true);
    wendrix::OverlayPanel* panel = toast.panel();
    EXPECT_FALSE(panel->hasAnimation(wendrix::PanelMotion::growKey));
    // 1.39 s and then 1.41 s bracket the 1.4 s limit. With a fade the panel would still be visible
    // at the second check.
    harness.advance(1.39);
    EXPECT_TRUE(panel->isVisible());
    harness.advance(0.02);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(ToastTest, WithoutACompositorOnlyTheCapsuleShowsAskedAtEachShow) {
    // Set after the toast was made, and flipped again below, so the answer has to be fetched at
    // show and not kept from construction.
    stacking.composited = false;
    show("shaped");
    EXPECT_TRUE(toast.view()->cut()) << "the capsule drawn over an opaque fill of the cut";
    const QRegion mask = toast.panel()->mask();
    const QRectF capsule = toast.view()->capsule();
    EXPECT_TRUE(mask.contains(capsule.center().toPoint()));
    // The point lies halfway across the left margin at the capsule's mid-height, where a mask
    // covering the whole view would still contain it.
    EXPECT_FALSE(mask.contains(QPoint(ToastView::margin / 2, int(capsule.center().y())))) << "no margin";
    EXPECT_FALSE(mask.contains(capsule.topLeft().toPoint() + QPoint(1, 1))) << "round ends";
    // One pixel of slack allows for a capsule of fractional height being turned into a region of
    // whole pixels.
    EXPECT_LE(mask.boundingRect().height(), int(capsule.height()) + 1);
    EXPECT_FALSE(toast.panel()->hasAnimation(wendrix::PanelMotion::growKey)) << "a fade nobody sees does not grow";
    harness.advance(1.41);
    EXPECT_FALSE(toast.panel()->isVisible()) << "gone when its time is up, not a fade later";
    stacking.composited = true;
    show("clear");
    // In Qt an empty mask means the widget is not clipped, so the earlier shape must be cleared
    // and not merely left unused.
    EXPECT_TRUE(toast.panel()->mask().isEmpty()) << "with a compositor the whole panel shows";
    EXPECT_FALSE(toast.view()->cut());
}

// Where the window manager places the panel (KWin's script), a new toast is unseen until it is
// placed and its 1.4 s start then; a placement told late for an earlier show counts for nothing
// in the next, and a toast never placed goes unseen.
TEST_F(ToastTest, ANewToastShowsAndItsTimeStartsOnceTheStackingTellsItPlaced) {
    stacking.placesLate = true;
    show("late");
    wendrix::OverlayPanel* panel = toast.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->presentationOpacity(), 0) << "not seen where it was not placed";
    // Longer than the 1.4 s and a fade together, so a timer started at show would have hidden the
    // panel by now.
    harness.advance(2.0);
    EXPECT_TRUE(panel->isVisible()) << "its time has not started";
    ASSERT_TRUE(stacking.tellPlaced());
    EXPECT_TRUE(panel->hasAnimation(wendrix::PanelMotion::fadeInKey)) << "it fades in once placed";
    EXPECT_TRUE(panel->hasAnimation(wendrix::PanelMotion::growKey));
    // Counted from the placement: 1.35 s is just before the hide, 1.45 s just after it, and by
    // 1.75 s the fade has ended.
    harness.advance(1.35);
    EXPECT_FALSE(panel->hasAnimation(wendrix::PanelMotion::fadeOutKey));
    harness.advance(0.1);
    EXPECT_TRUE(panel->hasAnimation(wendrix::PanelMotion::fadeOutKey)) << "fading out 1.4 s after its placement";
    harness.advance(0.3);
    EXPECT_FALSE(panel->isVisible());

    show("first");
    show("second");
    // Both shows still wait for an answer. The answers come oldest first, so the next one belongs
    // to the replaced toast and must neither reveal the panel nor start its time.
    ASSERT_EQ(stacking.waiting(), 2u);
    ASSERT_TRUE(stacking.tellPlaced());
    EXPECT_EQ(panel->presentationOpacity(), 0) << "the first show's placement is not the second's";
    EXPECT_FALSE(panel->hasAnimation(wendrix::PanelMotion::fadeInKey));
    ASSERT_TRUE(stacking.tellPlaced());
    EXPECT_TRUE(panel->hasAnimation(wendrix::PanelMotion::fadeInKey));
    EXPECT_EQ(toast.view()->text(), QStringLiteral("second"));
    harness.advance(2.0);
    EXPECT_FALSE(panel->isVisible());

    show("never placed");
    // No placement is told for this show; the shared check takes Toast::placementBound as the
    // limit after which the panel has to go.
    fenro::testing::expectUnplacedGoesAfter(harness, stacking, panel, Toast::placementBound);
}

TEST_F(ToastTest, WithNoScreenNothingIsMadeAndNothingScheduled) {
    screens.list.clear();
    // Compared with the count before the show and not with zero, so work already in the queue does
    // not matter.
    const std::size_t waiting = harness.queue.waiting();
    show("nowhere");
    EXPECT_EQ(toast.panel(), nullptr);
    EXPECT_EQ(toast.shown(), 0);
    EXPECT_EQ(harness.queue.waiting(), waiting);
}

// Stands in for the real toast behind ToastPort and keeps a copy of what each show was given. The
// accent is kept by its name, which is enough to compare.
class RecordingToast final : public ToastPort {
public:
    struct Shown {
        std::string text, symbol, accent;
        bool reduceMotion;
        Rect frame;
    };
    std::vector<Shown> shown;
    void show(const std::string& text, const std::string& symbol, const wendrix::AccentPair& accent, bool reduceMotion,
              const Rect& frame) override {
        shown.push_back({text, symbol, accent.name, reduceMotion, frame});
    }
};

TEST(ToastHook, TheNoteHookShowsAToastWithTheAccentAndTheReduceMotionSettingReadAtThatMoment) {
    RecordingToast toasts;
    testing::FakeController* model = nullptr;
    // The factory hands ownership to the delegate and leaves a bare pointer for the test, valid
    // while the delegate holds the controller. The recording toast is declared first, so it
    // outlives the delegate that points to it.
    AppDelegate delegate(
        [&] {
            auto m = std::make_unique<testing::FakeController>();
            model = m.get();
            return m;
        },
        std::nullopt, AppDelegate::Overlays{&toasts});
    delegate.didFinishLaunching();
    ASSERT_TRUE(model && model->note);
    model->note("Nothing to place", "exclamationmark.circle", Rect(1, 2, 3, 4));
    // Changed between two notes: the first must record false and the second true, which fails if
    // the setting is read once at launch.
    model->reduceMotionNow = true;
    model->note("<b>literal</b>", "lock.fill", Rect(5, 6, 7, 8));
    ASSERT_EQ(toasts.shown.size(), 2u);
    EXPECT_EQ(toasts.shown[0].text, "Nothing to place");
    EXPECT_EQ(toasts.shown[0].accent, wendrix::AccentPair::fenro().name);
    EXPECT_FALSE(toasts.shown[0].reduceMotion);
    EXPECT_EQ(toasts.shown[0].frame, Rect(1, 2, 3, 4));
    EXPECT_EQ(toasts.shown[1].text, "<b>literal</b>");
    EXPECT_EQ(toasts.shown[1].symbol, "lock.fill");
    EXPECT_TRUE(toasts.shown[1].reduceMotion);
}

TEST(ToastHook, WithoutAToastTheNoteHookStaysEmpty) {
    testing::FakeController* model = nullptr;
    AppDelegate delegate([&] {
        auto m = std::make_unique<testing::FakeController>();
        model = m.get();
        return m;
    });
    delegate.didFinishLaunching();
    ASSERT_NE(model, nullptr);
    // An empty function lets the controller see that nobody listens, where a hook with no toast
    // behind it would have nothing to call.
    EXPECT_FALSE(model->note);
}

} // namespace
} // namespace fenro
