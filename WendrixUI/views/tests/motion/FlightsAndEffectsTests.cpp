/*
 * Checks the motion pieces at chosen moments of the harness clock: flights to a dock, arrivals,
 * hover, pulses, growing views, rolling numbers and the effect that draws them. Timing and pose
 * functions are tested with plain numbers, attached pieces on real widgets in the fixture's window
 * or a host of their own. A typical test attaches its piece, calls show so that queued work runs,
 * advances the clock and reads the pose or the drawn pixels. Reduced motion and offscreen drawing
 * are switched on through ViewEnvironment for a widget or its window.
 */
#include "ViewTest.h"

#include "wendrix/motion/Motion.h"
#include "wendrix/views/motion/Arrive.h"
#include "wendrix/views/motion/Bump.h"
#include "wendrix/views/motion/DockFlight.h"
#include "wendrix/views/motion/DockFlights.h"
#include "wendrix/views/motion/FlightPlace.h"
#include "wendrix/views/motion/Grows.h"
#include "wendrix/views/motion/GrowsSpace.h"
#include "wendrix/views/motion/HoverHighlight.h"
#include "wendrix/views/motion/HoverLift.h"
#include "wendrix/views/motion/MotionEffect.h"
#include "wendrix/views/motion/RollingNumber.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QImage>
#include <QPainter>

#include <functional>
#include <utility>
#include <vector>

namespace wendrix {
namespace {

// Owns the window that the tested widgets are children of, so the ones made with new and left in
// it are deleted with it.
struct Effects : ViewTest {
    QWidget window;

    void SetUp() override {
        ViewTest::SetUp();
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(300, 200);
    }
    void show() {
        window.show();
        harness.queue.runPending();
    }
};

const QRectF from(0, 0, 40, 40);  // centre (20, 20)
const QRectF to(180, 80, 10, 10); // centre (185, 85)

TEST(DockFlightList, AddingStopsAtThreeFlightsAndWhenSkipped) {
    // adding puts the new flight at the back, and leaves a list of three, or the list under a
    // skip, as it was. Copies of a flight stay equal to it while two flights built from the same
    // values differ, so equality follows the flight's identity and not its places.
    const DockFlight one(from, to, QStringLiteral("a"), false);
    std::vector<DockFlight> two{DockFlight(from, to, QStringLiteral("b"), false), DockFlight(from, to, QStringLiteral("c"), false)};
    const std::vector<DockFlight> three = DockFlight::adding(one, two, false);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three.back(), one);
    EXPECT_EQ(DockFlight::adding(DockFlight(from, to, QStringLiteral("d"), false), three, false), three);
    EXPECT_EQ(DockFlight::adding(one, two, true), two);
    EXPECT_EQ(DockFlight::adding(one, {}, true), std::vector<DockFlight>{});
    // The same places and tag, another flight.
    EXPECT_NE(DockFlight(from, to, QStringLiteral("a"), false), DockFlight(from, to, QStringLiteral("a"), false));
}

TEST(DockFlightPose, PictureShrinksAndFadesAlongTheLineBetweenTheCentres) {
    struct Case {
        bool back;
        double t;
        double way;
        double scale;
        double opacity;
    };
    // way is the share of the line covered: t, or 1 - t for a flight back. The scale is 1 - 0.7 *
    // way, and the opacity falls from 1 to 0 over the last 0.4 of the way, so 0.8 gives 0.44 and
    // 0.5. At 1.1 the spring has overshot: the centre goes past the end while scale and opacity
    // keep their end values.
    const Case cases[] = {
        {false, 0, 0, 1, 1},     {false, 0.6, 0.6, 0.58, 1}, {false, 0.8, 0.8, 0.44, 0.5}, {false, 1, 1, 0.3, 0},
        {false, 1.1, 1.1, 0.3, 0}, {true, 0, 1, 0.3, 0},      {true, 1, 0, 1, 1},           {true, 0.5, 0.5, 0.65, 1},
    };
    const DockFlight flight(from, to, {}, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.back << " " << c.t);
        DockFlight f = flight;
        f.back = c.back;
        const FlightPlace place = FlightPlace::pose(f, c.t);
        EXPECT_NEAR(place.centre.x(), 20 + c.way * 165, 1e-9);
        EXPECT_NEAR(place.centre.y(), 20 + c.way * 65, 1e-9);
        EXPECT_NEAR(place.scale, c.scale, 1e-9);
        EXPECT_NEAR(place.opacity, c.opacity, 1e-9);
    }
    EXPECT_EQ(FlightPlace::frame(flight, FlightPlace::pose(flight, 0)), from);
}

TEST_F(Effects, EachFlightLandsWhenItsSpringSettlesAndTakesOnlyItselfOut) {
    EXPECT_NEAR(Motion::soft().duration(), 0.49, 0.03);
    EXPECT_NEAR(Motion::travel().duration(), 0.63, 0.03);
    const MotionSpec::Timing shortEase{0.15, MotionSpec::Curve::easeInOut()};
    EXPECT_EQ(Motion::glideSpringAnimation(false), Motion::soft());
    EXPECT_EQ(Motion::travelSpringAnimation(false), Motion::travel());
    EXPECT_EQ(Motion::glideSpringAnimation(true).timing(), shortEase);
    EXPECT_EQ(Motion::travelSpringAnimation(true).timing(), shortEase);
    // The last argument marks a flight back, which moves on the travel spring while the other one
    // uses soft. That is why they land at different times from one start.
    const DockFlight glide(from, to, QStringLiteral("glide"), false), back(from, to, QStringLiteral("back"), true);
    std::vector<DockFlight> flights{glide, back};
    // The overlay takes landed flights out through the binding, so the local list shows each
    // landing directly. The empty optional leaves the progress to the clock; the next test passes
    // 0.5 there to freeze it.
    auto* overlay = new DockFlights(&window, Binding<std::vector<DockFlight>>::over(flights), std::nullopt,
                                    [](const DockFlight&) { return QPixmap(40, 40); });
    show();
    EXPECT_EQ(overlay->geometry(), window.rect());
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The stops are soft - 0.05, soft + 0.05 and travel + 0.05, about 0.44, 0.54 and 0.68 s:
    // before both landings, between them and after both.
    harness.advance(Motion::soft().duration() - 0.05);
    EXPECT_EQ(flights.size(), 2u);
    EXPECT_GT(*overlay->progressOf(glide.id), 0.5);
    harness.advance(0.1);
    EXPECT_EQ(flights, std::vector<DockFlight>{back});
    EXPECT_FALSE(overlay->progressOf(glide.id));
    harness.advance(Motion::travel().duration() - Motion::soft().duration());
    EXPECT_TRUE(flights.empty());

    // A flight added later starts from the beginning.
    flights.push_back(DockFlight(from, to, {}, false));
    // The list was changed behind the overlay, so sync has to be called for the new flight to be
    // taken in. No time has passed since, hence exactly 0.
    overlay->sync();
    EXPECT_EQ(overlay->progressOf(flights[0].id), 0.0);
}

TEST_F(Effects, FrozenFlightsStayHalfwayAndNeverLand) {
    std::vector<DockFlight> flights{DockFlight(from, to, {}, false)};
    auto* overlay = new DockFlights(&window, Binding<std::vector<DockFlight>>::over(flights), 0.5, [](const DockFlight&) {
        QPixmap picture(40, 40);
        picture.fill(Qt::red);
        return picture;
    });
    show();
    harness.advance(3);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(overlay->progressOf(flights[0].id), 0.5);
    // Drawn halfway at 0.65 of its size: centre (102.5, 52.5), 26 points across.
    const QImage image = ViewHarness::grab(*overlay);
    // Half of 26 is 13, so the picture spans about 89.5 to 115.5 in x: 102 lies inside, 117
    // outside, and the start at (20, 20) is bare.
    EXPECT_TRUE(near(pixel(image, 102, 52), Qt::red, 4));
    EXPECT_FALSE(near(pixel(image, 20, 20), Qt::red, 40));
    EXPECT_FALSE(near(pixel(image, 102 + 15, 52), Qt::red, 40));
}

TEST(ArriveTiming, ItemsStartInTurnAndUnderReducedMotionOnlyFadeAtOnce) {
    struct Case {
        int index;
        double delay;
    };
    // Each index adds 0.03 s up to 6: 3 gives 0.09, while 6 and 9 both give 0.18. A negative index
    // counts as 0.
    for (const Case c : {Case{0, 0}, Case{3, 0.09}, Case{6, 0.18}, Case{9, 0.18}, Case{-2, 0}}) {
        EXPECT_NEAR(Arrive::delay(c.index, false), c.delay, 1e-9) << c.index;
        EXPECT_EQ(Arrive::delay(c.index, true), 0) << c.index;
    }
    EXPECT_EQ(Arrive::rise(false), 8);
    EXPECT_EQ(Arrive::rise(true), 0);
    EXPECT_NEAR(Arrive::animation(false)->duration(), 0.32, 1e-9);
    EXPECT_EQ(Arrive::animation(true)->timing(), (MotionSpec::Timing{0.15, MotionSpec::Curve::easeInOut()}));
}

TEST_F(Effects, ArrivingItemWaitsItsTurnThenRisesIntoPlace) {
    auto* item = new QWidget(&window);
    Arrive* arrive = Arrive::attach(item, 3);
    EXPECT_EQ(arrive->pose().opacity, 0);
    EXPECT_EQ(arrive->pose().offset, QPointF(0, 8));
    show();
    // Index 3 waits 0.09 s and then moves for 0.32 s. The checks fall at 0.08 s, still waiting, at
    // 0.11 s, on the way, and at 0.51 s, past the end at 0.41 s.
    harness.advance(0.08);
    EXPECT_TRUE(arrive->waiting());
    EXPECT_FALSE(arrive->shown());
    harness.advance(0.03);
    EXPECT_TRUE(arrive->shown());
    EXPECT_TRUE(arrive->arriving());
    harness.advance(0.4);
    EXPECT_FALSE(arrive->arriving());
    EXPECT_EQ(MotionAttachment::effectOf(item)->opacity(), 1);
    EXPECT_EQ(MotionAttachment::effectOf(item)->translation(), QPointF(0, 0));
    // Shown again, it does not arrive again.
    item->hide();
    item->show();
    EXPECT_FALSE(arrive->waiting() || arrive->arriving());
}

TEST_F(Effects, ArriveUnderReducedMotionFadesInPlaceAndOffScreenStandsAtOnce) {
    auto* reduced = new QWidget(&window);
    ViewEnvironment::setReduceMotionOverride(reduced, true);
    Arrive* fading = Arrive::attach(reduced, 5);
    auto* still = new QWidget(&window);
    ViewEnvironment::setOffscreen(still, true);
    Arrive* standing = Arrive::attach(still, 2);
    show();
    EXPECT_TRUE(fading->arriving());
    EXPECT_EQ(fading->pose().offset, QPointF(0, 0));
    harness.advance(0.15 + 0.02);
    EXPECT_EQ(fading->pose().opacity, 1);
    // A default Pose is the state at rest. The offscreen widget holds it with neither a wait nor
    // an arrival, and shown() stays false.
    EXPECT_EQ(standing->pose(), MotionAttachment::Pose{});
    EXPECT_FALSE(standing->shown());
    EXPECT_FALSE(standing->waiting() || standing->arriving());
}

TEST_F(Effects, HoverLiftRaisesAndShadowsOrUnderReducedMotionOnlyHighlights) {
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce);
        auto card = std::make_unique<QWidget>(&window);
        card->resize(100, 60);
        ViewEnvironment::setReduceMotionOverride(card.get(), reduce);
        HoverLift* lift = HoverLift::attach(card.get(), 12);
        show();
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QCoreApplication::sendEvent(card.get(), &enter);
        EXPECT_TRUE(lift->hovering());
        harness.advance(0.15);
        // 0.15 s is enough for the highlight to come in fully, and again for it to go after the
        // leave. Both modes have the highlight; lift and shadow belong to full motion, so a
        // reduced pose keeps scale 1, no shadow and no offset.
        EXPECT_EQ(lift->highlight()->amount(), 1);
        EXPECT_EQ(lift->highlight()->geometry(), card->rect());
        EXPECT_DOUBLE_EQ(lift->pose().scale, reduce ? 1 : 1.02);
        EXPECT_NEAR(lift->pose().shadowColor.alphaF(), reduce ? 0 : 0.18, 0.01);
        EXPECT_EQ(lift->pose().shadowOffset, reduce ? QPointF() : QPointF(0, 4));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(card.get(), &leave);
        harness.advance(0.15);
        EXPECT_EQ(lift->highlight()->amount(), 0);
        EXPECT_EQ(lift->pose(), MotionAttachment::Pose{});
    }
}

// A disc of a given radius: content whose shape, and so its shadow, changes.
class Disc : public QWidget {
public:
    // Setting this asks for no repaint by itself, so update has to follow where a kept rendering
    // must be replaced.
    double radius = 20;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(40, 120, 220));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(rect()).center(), radius, radius);
    }
};

// A widget on screen lifted with a shadow, drawn at `scale`, whose shadow is blurred once and kept
// while its drawing stays the same.
struct Lifted {
    QWidget host;
    // The disc passes to host through setParent and the effect to the disc through
    // setGraphicsEffect, so neither pointer is deleted here.
    Disc* disc = new Disc;
    MotionEffect* effect = new MotionEffect(disc);

    Lifted() {
        host.resize(160, 140);
        disc->setParent(&host);
        disc->setGeometry(30, 20, 100, 100);
        disc->setGraphicsEffect(effect);
        effect->setShadow(QColor(0, 0, 0, 90), 10, QPointF(0, 6));
        host.show();
        QCoreApplication::processEvents();
    }
    QImage frame(double scale) {
        effect->setScale(scale);
        return ViewHarness::grab(host);
    }
};

TEST_F(Effects, AShadowFromTheKeptBlurMatchesOneBlurredFreshAndFollowsItsContent) {
    Lifted kept;
    const QImage first = kept.frame(1.01);
    // kept has already blurred its shadow for the frame at 1.01 and draws 1.03 from that, while
    // fresh is asked for 1.03 directly. Equal pictures show that the reuse can't be seen.
    const QImage kepts = kept.frame(1.03);
    Lifted fresh;
    EXPECT_EQ(kepts, fresh.frame(1.03)) << "a frame from the kept shadow";
    EXPECT_NE(first, kepts);
    // Under the disc, down by the shadow's offset, the shadow darkens the background.
    EXPECT_NE(kepts.pixel(80, 100), kepts.pixel(5, 5));

    // A new drawing of the content, a new colour or a new radius of the shadow blur it anew.
    const std::vector<std::pair<const char*, std::function<void(Lifted&)>>> changes{
        {"content", [](Lifted& l) { l.disc->radius = 34; l.disc->update(); }},
        {"colour", [](Lifted& l) { l.effect->setShadow(QColor(200, 0, 0, 120), 10, QPointF(0, 6)); }},
        {"radius", [](Lifted& l) { l.effect->setShadow(QColor(0, 0, 0, 90), 4, QPointF(0, 6)); }},
    };
    for (const auto& [name, change] : changes) {
        Lifted before;
        // before draws a frame first and so holds a shadow of the old state, which must not
        // survive the change. after is asked for its first frame once it has changed, and gives
        // the picture to expect.
        const QImage old = before.frame(1.02);
        Lifted after;
        change(before);
        change(after);
        const QImage now = before.frame(1.02);
        EXPECT_NE(now, old) << name;
        EXPECT_EQ(now, after.frame(1.02)) << name;
    }
}

// Only the pose changes from frame to frame: the content is rendered once, and again only when it
// or a child of it asks to be drawn, or after it was hidden.
TEST_F(Effects, TheContentIsRenderedAgainOnlyWhenItChanges) {
    const auto withChild = [](Lifted& l) {
        auto* child = new Disc;
        child->setParent(l.disc);
        child->radius = 4;
        child->setGeometry(0, 0, 10, 10);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        child->show();
        return child;
    };
    Lifted lifted;
    Disc* child = withChild(lifted);
    lifted.frame(1.01);
    // Showing the host may have painted the disc too, so this count is a baseline and the checks
    // below look at differences from it.
    const int once = lifted.disc->paints;
    lifted.frame(1.02);
    lifted.effect->setOpacity(0.6);
    lifted.frame(1.03);
    EXPECT_EQ(lifted.disc->paints, once) << "the same rendering in three poses";

    lifted.disc->radius = 30;
    lifted.disc->update();
    const QImage changed = lifted.frame(1.03);
    EXPECT_EQ(lifted.disc->paints, once + 1) << "the content asked to be drawn";
    // The effect draws the disc and its child as one picture, so a change in the child means
    // painting the disc again as well.
    child->update();
    lifted.frame(1.02);
    EXPECT_EQ(lifted.disc->paints, once + 2) << "a child asked to be drawn";

    lifted.host.hide();
    lifted.host.show();
    lifted.frame(1.02);
    EXPECT_EQ(lifted.disc->paints, once + 3) << "hidden and shown again";

    Lifted fresh;
    withChild(fresh);
    fresh.disc->radius = 30;
    fresh.effect->setOpacity(0.6);
    EXPECT_EQ(changed, fresh.frame(1.03)) << "the new rendering shows";
}

TEST(BumpValue, PulsePeaksAtItsScaleAndIsBackByTheEnd) {
    EXPECT_EQ(Bump::value(0, 1.2), 1);
    // The pulse reaches its peak at 0.1 s and is back to 1 by 0.35 s, where it stays.
    EXPECT_NEAR(Bump::value(0.1, 1.2), 1.2, 1e-9);
    EXPECT_GT(Bump::value(0.05, 1.2), 1);
    EXPECT_LT(Bump::value(0.2, 1.2), 1.2 + 0.05);
    EXPECT_EQ(Bump::value(0.35, 1.2), 1);
    EXPECT_EQ(Bump::value(1, 1.2), 1);
}

TEST_F(Effects, BumpPulsesOnAChangeOnlyAndNotUnderReducedMotion) {
    auto* badge = new QWidget(&window);
    Bump* bump = Bump::attach(badge, 1, 1.3);
    show();
    bump->setTrigger(1);
    EXPECT_FALSE(bump->pulsing());
    bump->setTrigger(2);
    EXPECT_TRUE(bump->pulsing());
    harness.advance(0.1);
    // Near its peak, within a frame.
    EXPECT_GT(MotionAttachment::effectOf(badge)->scale(), 1.2);
    harness.advance(0.3);
    EXPECT_FALSE(bump->pulsing());
    EXPECT_EQ(MotionAttachment::effectOf(badge)->scale(), 1);

    ViewEnvironment::setReduceMotionOverride(badge, true);
    bump->setTrigger(3);
    EXPECT_FALSE(bump->pulsing());
}

TEST_F(Effects, AttachmentsOnOneWidgetDrawTogether) {
    auto* item = new QWidget(&window);
    // A widget holds one graphics effect, so both pieces have to share it: the scale read below
    // comes from the bump, the opacity from the arrival. At 0.1 s the bump is near its peak and
    // the arrival, 0.32 s long, is still on its way.
    Arrive* arrive = Arrive::attach(item, 0);
    Bump* bump = Bump::attach(item, 0, 1.5);
    show();
    bump->setTrigger(1);
    harness.advance(0.1);
    const MotionEffect* effect = MotionAttachment::effectOf(item);
    EXPECT_GT(effect->scale(), 1.3);
    EXPECT_NEAR(effect->opacity(), arrive->pose().opacity, 1e-9);
    EXPECT_GT(effect->opacity(), 0);
}

TEST(GrowsPose, DrawnFromThePartnersFrameToItsOwn) {
    const QRectF small(0, 0, 40, 20), big(100, 50, 80, 80);
    const MotionAttachment::Pose start = Grows::between(small, big, 0);
    // The stretch is the partner's size over its own, 40 / 80 and 20 / 80, and the offset runs
    // between the centres: (20, 10) - (140, 90) = (-120, -80). Halfway, the stretch is the mean of
    // the start and 1, so 0.75 and 0.625.
    EXPECT_EQ(start.stretch, QSizeF(0.5, 0.25));
    EXPECT_EQ(start.offset, small.center() - big.center());
    EXPECT_EQ(Grows::between(small, big, 1), MotionAttachment::Pose{});
    const MotionAttachment::Pose half = Grows::between(small, big, 0.5);
    EXPECT_EQ(half.stretch, QSizeF(0.75, 0.625));
}

TEST_F(Effects, ViewTakingItsPartnersPlaceGrowsFromItsFrameUnlessReduced) {
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce);
        GrowsSpace space;
        auto thumb = std::make_unique<QWidget>(&window);
        thumb->setGeometry(10, 10, 40, 40);
        thumb->show();
        auto detail = std::make_unique<QWidget>(&window);
        detail->setGeometry(100, 50, 160, 120);
        // An explicit hide keeps detail hidden when the window is shown, so the first frame the
        // space learns for the tag is the thumb's.
        detail->hide();
        ViewEnvironment::setReduceMotionOverride(&window, reduce);
        Grows::attach(thumb.get(), QStringLiteral("photo"), space, true);
        Grows* grows = Grows::attach(detail.get(), QStringLiteral("photo"), space, true);
        show();
        EXPECT_EQ(space.lastFrame(QStringLiteral("photo")), QRectF(10, 10, 40, 40));
        // The swap is made inside the transaction, which supplies the animation. detail then
        // starts at the thumb's size, 40 / 160 and 40 / 120 of its own.
        space.transaction(Motion::spring(), [&] {
            thumb->hide();
            detail->show();
        });
        EXPECT_EQ(grows->growing(), !reduce);
        if (!reduce) {
            EXPECT_EQ(grows->pose().stretch, QSizeF(0.25, 1.0 / 3));
        }
        harness.advance(1.5);
        EXPECT_FALSE(grows->growing());
        EXPECT_EQ(grows->pose(), MotionAttachment::Pose{});
        // The tag's frame has passed to detail, whether it grew or not.
        EXPECT_EQ(space.lastFrame(QStringLiteral("photo")), QRectF(100, 50, 160, 120));
        // Without an animation the views simply swap.
        space.transaction(std::nullopt, [&] {
            detail->hide();
            thumb->show();
        });
        EXPECT_EQ(MotionAttachment::combined(thumb.get()), MotionAttachment::Pose{});
    }
}

TEST_F(Effects, RollingNumberRollsOverTheSlowMotionOrUnderReducedMotionChangesAtOnce) {
    QFont font;
    auto* number = new RollingNumber(12, QStringLiteral("12"), font, &window);
    number->resize(60, 30);
    show();
    number->setValue(13, QStringLiteral("13"));
    EXPECT_TRUE(number->rolling());
    harness.advance(0.3);
    EXPECT_GT(number->progress(), 0);
    EXPECT_LT(number->progress(), 1);
    harness.advance(0.35);
    EXPECT_FALSE(number->rolling());
    EXPECT_EQ(number->text(), QStringLiteral("13"));

    ViewEnvironment::setReduceMotionOverride(number, true);
    EXPECT_FALSE(RollingNumber::animation(true));
    number->setValue(14, QStringLiteral("14"));
    EXPECT_FALSE(number->rolling());
    // Progress 1 is the state at rest, so a change without animation goes there directly.
    EXPECT_EQ(number->progress(), 1);
    EXPECT_EQ(number->accessibleName(), QStringLiteral("14"));
}

} // namespace
} // namespace wendrix
