// The shelf's look over a running engine: the indicator strips through the scroll cycle and the
// settings, the front-window border and the dim panels, on the offscreen platform with the kit's
// simulated time.

#include "fenro/app/shelf/ShelfBorderView.h"
#include "fenro/controller/shelf/ShelfEngine.h"
#include "fenro/app/shelf/ShelfIndicatorView.h"
#include "fenro/app/shelf/ShelfLook.h"

#include "ShelfEngineScene.h"
#include "FixedScreens.h"
#include "PlacementChecks.h"
#include "fenro/app/shelf/UnplacedPanels.h"
#include "platform/sim/SimOverlayStacking.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/ViewHarness.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fenro {
namespace {

using shelftest::EngineScene;
using wendrix::Rect;

// Starts the display's shelf with `n` windows, each with a window number of its own.
std::vector<int> startShelf(EngineScene& scene, int n, const std::string& display = "A", double x0 = 0) {
    // Each window is registered with the port first, because the key it returns goes into the
    // engine's home frame, the start list and the result. Window numbers include x0, so a shelf
    // started at 1500 counts from 6500 and does not collide with one at 0, which counts from 5000.
    std::vector<ShelfWindow> list;
    std::vector<int> keys;
    for (int i = 0; i < n; ++i) {
        ShelfWindow w;
        w.frame = {x0 + 10.0 * i, 100, 500, 400};
        w.app = "org.example.app" + std::to_string(i);
        w.name = "App " + std::to_string(i);
        w.key = scene.port->add(w, 100 + i, 5000 + static_cast<int>(x0) + i);
        scene.engine->setHome(w.key, w.frame);
        list.push_back(w);
        keys.push_back(w.key);
    }
    // The writes that the start caused are landed before returning, so callers begin from a shelf
    // whose windows have taken their places.
    scene.send(ShelfEvent::Start{display, list});
    scene.port->landWrites();
    return keys;
}

// Joins a simulated engine to the look under test. A test changes the settings or the engine and
// then calls update() or glide(), which hand the engine and the scene's snapshot to the look; the
// results are read from its panels, while the callbacks collect clicks, reorders and log lines.
// Time in the look passes only through harness.advance().
struct ShelfLookTest : ::testing::Test {
    wendrix::ViewHarness& harness = wendrix::ViewHarness::shared();
    testing::FixedScreens screens;
    platform::SimOverlayStacking stacking;
    std::unique_ptr<ShelfLook> look;
    EngineScene scene;
    ShelfSettings settings;
    std::vector<std::string> logged;
    std::vector<std::pair<std::string, int>> selected;
    std::vector<std::tuple<std::string, int, int>> reordered;
    bool reduce = false;

    void SetUp() override {
        // The harness is shared by the whole process, so each test clears it on the way in as well
        // as on the way out.
        harness.reset();
        look = std::make_unique<ShelfLook>(ShelfLook::Services{screens, harness.queue, &stacking});
        look->log = [this](const std::string& line) { logged.push_back(line); };
        look->select = [this](const std::string& d, int id) { selected.emplace_back(d, id); };
        look->reorder = [this](const std::string& d, int from, int to) { reordered.emplace_back(d, from, to); };
        // Asked through the callback rather than copied, so a test can flip the flag between two
        // glides on the same look.
        look->reduceMotion = [this] { return reduce; };
    }
    void TearDown() override {
        // The look goes first because it was given the harness's queue, and its panels should be
        // gone before the harness is reset.
        look.reset();
        harness.reset();
    }

    std::vector<int> start(int n, const std::string& display = "A", double x0 = 0) { return startShelf(scene, n, display, x0); }
    void update() { look->update(scene.engine.get(), settings, scene.snapshot); }
    void glide(bool on) { look->setGliding(on, scene.engine.get(), scene.snapshot); }
    // Gives null when the display has no strip panel, which differs from a panel that exists but
    // is hidden; stripShown() answers false to both.
    wendrix::OverlayPanel* strip(const std::string& display = "A") const {
        const auto it = look->indicators().find(display);
        return it == look->indicators().end() ? nullptr : it->second.panel.get();
    }
    bool stripShown(const std::string& display = "A") const {
        const auto* panel = strip(display);
        return panel && panel->isVisible();
    }
};

TEST_F(ShelfLookTest, WhileScrollingTheStripShowsFromAGlidesStartUntilASecondAfterItsEndThenFades) {
    start(3);
    update();
    EXPECT_FALSE(stripShown()) << "asleep before any scroll";
    glide(true);
    EXPECT_TRUE(stripShown());
    glide(false);
    // The two advances straddle the 1.2 s limit: at 1.19 s nothing has begun, at 1.21 s the fade
    // runs. Another 0.2 s then brings it to its end.
    harness.advance(1.19);
    EXPECT_TRUE(stripShown());
    EXPECT_FALSE(strip()->hasAnimation(ShelfLook::fadeOutKey));
    harness.advance(0.02);
    EXPECT_TRUE(strip()->hasAnimation(ShelfLook::fadeOutKey)) << "fading out from 1.2 s";
    EXPECT_TRUE(stripShown());
    harness.advance(0.2);
    EXPECT_FALSE(stripShown()) << "gone once the 0.2 s fade ran";
    // The fade leaves the panel hidden but with its opacity restored; otherwise the next glide
    // would show a strip that cannot be seen.
    EXPECT_DOUBLE_EQ(strip()->opacity(), 1) << "opaque again for the next show";
    EXPECT_FALSE(look->indicatorAwake());
}

TEST_F(ShelfLookTest, ASecondScrollKeepsTheStripUpAlsoWhenItStartsDuringTheFade) {
    start(3);
    update();
    // The second glide comes at 0.5 s, with the hide still waiting, or at 1.3 s, inside the fade
    // that runs from 1.2 to 1.4 s. These take different paths, one outdating a timer and the other
    // stopping an animation.
    struct Case {
        const char* what;
        double secondAfter; // seconds after the first glide ended
    } cases[] = {{"within the 1.2 s", 0.5}, {"during the fade", 1.3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        glide(true);
        glide(false);
        harness.advance(c.secondAfter);
        glide(true);
        EXPECT_TRUE(stripShown());
        EXPECT_FALSE(strip()->hasAnimation(ShelfLook::fadeOutKey)) << "a fade under way stops";
        EXPECT_DOUBLE_EQ(strip()->presentationOpacity(), 1);
        // One second carries the clock past the first glide's deadlines in both cases: to 1.5 s,
        // beyond the hide at 1.2 s, or to 2.3 s, beyond the fade's end at 1.4 s.
        harness.advance(1.0);
        EXPECT_TRUE(stripShown()) << "the first hide and its fade's end do nothing while it glides";
        glide(false);
        harness.advance(1.19);
        EXPECT_TRUE(stripShown());
        harness.advance(0.25);
        EXPECT_FALSE(stripShown()) << "1.2 s after the second glide, and the fade";
        // Leaves the strip asleep with nothing pending, so that the next case starts afresh.
        harness.advance(2);
    }
}

TEST_F(ShelfLookTest, TheSettingDecidesWhetherAStripIsKeptAndShown) {
    start(2);
    settings.indicator = ShelfSettings::Indicator::always;
    update();
    EXPECT_TRUE(stripShown()) << "always: shown without a scroll";
    glide(true);
    glide(false);
    harness.advance(3);
    EXPECT_TRUE(stripShown()) << "and kept between scrolls";

    settings.indicator = ShelfSettings::Indicator::off;
    update();
    EXPECT_TRUE(look->indicators().empty()) << "off: no panel after the next update";

    // A separate scene provides a running engine without columns. The look keeps a panel for it
    // but leaves it hidden, unlike the off setting, which removes the panel.
    EngineScene empty;
    empty.start(0);
    settings.indicator = ShelfSettings::Indicator::always;
    look->update(empty.engine.get(), settings, empty.snapshot);
    ASSERT_NE(strip(), nullptr);
    EXPECT_FALSE(stripShown()) << "a shelf with no columns shows none";
}

TEST_F(ShelfLookTest, TheStripIsCentredSixPointsInsideTheVisibleFramesTopOrBottomEdge) {
    // The visible frame runs from y 25 to 860. A strip 36 high therefore starts at 25 + 6 = 31 at
    // the top or at 860 - 6 - 36 = 818 at the bottom, and five items, 156 wide, start at (1440 -
    // 156) / 2 = 642.
    const Display display{Rect(0, 0, 1440, 900), Rect(0, 25, 1440, 835)};
    struct Case {
        std::size_t items;
        bool atTop;
        QRect frame;
    } cases[] = {
        {1, true, QRect(698, 31, 44, 36)},
        {5, true, QRect(642, 31, 156, 36)},
        {5, false, QRect(642, 818, 156, 36)},
        {0, true, QRect(698, 31, 44, 36)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShelfLook::indicatorFrame(display, c.items, c.atTop), c.frame) << c.items << " " << c.atTop;

    start(3);
    settings.indicator = ShelfSettings::Indicator::always;
    update();
    const auto& v = scene.snapshot.desk.displays[0].visible;
    const QRect frame = strip()->geometry();
    EXPECT_EQ(frame.width(), 3 * 28 + 16);
    EXPECT_EQ(frame.top(), int(v.y) + 6);
    // QRect counts its last pixel as inside, so the centre of an even width comes out one left of
    // the true middle: a strip 100 wide at 670 ends at 769 and has its centre at 719, not 720.
    EXPECT_EQ(frame.center().x(), int(v.x + v.width / 2) - 1);
}

TEST_F(ShelfLookTest, AClickOnTheSecondDisplaysStripReportsThatDisplayAndTheColumnsFirstKey) {
    scene.twoDisplays();
    start(1);
    const auto b = start(2, "B", 1500);
    settings.indicator = ShelfSettings::Indicator::always;
    update();
    // Both strips must be up before the panel and its content are dereferenced, as strip() gives
    // null for a display without one.
    ASSERT_TRUE(stripShown("A"));
    ASSERT_TRUE(stripShown("B"));
    EXPECT_GE(strip("B")->geometry().left(), 1440) << "on its own display";
    auto* view = static_cast<ShelfIndicatorView*>(strip("B")->content());
    ASSERT_EQ(view->cells().size(), 2u);
    QTest::mouseClick(view->cells()[1], Qt::LeftButton);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].first, "B");
    // The expected key is read from the engine's own second column, so the check does not depend
    // on how the started windows were spread over columns.
    EXPECT_EQ(selected[0].second, scene.engine->state().sets.at("B").current().columns[1].keys.front());
    EXPECT_EQ(b.size(), 2u);
    EXPECT_FALSE(strip("B")->windowFlags().testFlag(Qt::WindowTransparentForInput)) << "the strip takes clicks";
}

TEST_F(ShelfLookTest, StoppingPausingOrLosingTheEngineOrdersEverythingOut) {
    settings.indicator = ShelfSettings::Indicator::always;
    settings.border = true;
    settings.dim = 30;
    // The three endings go through different calls: an update without an engine, an update with a
    // paused one, and hideAll(). Each round has a new scene but the same look, so it also shows
    // that the look comes back after the ending before it.
    struct Case {
        const char* what;
        std::function<void(ShelfLook&, EngineScene&)> end;
    } cases[] = {
        {"engine gone", [this](ShelfLook& l, EngineScene& s) { l.update(nullptr, settings, s.snapshot); }},
        {"paused", [this](ShelfLook& l, EngineScene& s) {
             s.command(ShelfCommand::pause);
             l.update(s.engine.get(), settings, s.snapshot);
         }},
        {"stopped", [](ShelfLook& l, EngineScene&) { l.hideAll(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EngineScene s;
        startShelf(s, 3);
        look->update(s.engine.get(), settings, s.snapshot);
        ASSERT_TRUE(stripShown());
        ASSERT_TRUE(look->border() && look->border()->isVisible());
        ASSERT_FALSE(look->dims().empty());
        c.end(*look, s);
        EXPECT_TRUE(look->indicators().empty());
        // The border panel is kept and only hidden, which is why it can still be dereferenced
        // here, while the strips and dims are dropped from their maps.
        EXPECT_FALSE(look->border()->isVisible());
        EXPECT_TRUE(look->dims().empty());
    }
}

TEST_F(ShelfLookTest, TheBorderLiesOnTheFrontWindowDirectlyAboveItAndFollowsTheFocus) {
    const auto keys = start(3);
    settings.border = true;
    settings.borderWidth = 4;
    update();
    wendrix::OverlayPanel* border = look->border();
    ASSERT_NE(border, nullptr);
    EXPECT_TRUE(border->isVisible());
    EXPECT_TRUE(border->windowFlags().testFlag(Qt::WindowTransparentForInput)) << "click-through";
    EXPECT_EQ(look->borderState().width(), 4);
    const auto front = scene.engine->lookTargets().front;
    ASSERT_TRUE(front);
    EXPECT_EQ(border->geometry(), QRect(int(front->second.x), int(front->second.y), int(front->second.width),
                                        int(front->second.height)));
    // The stacking simulator records its calls as text. The expected one names the border's own
    // window id and then the number of the framed window, and it has to be the last call, or
    // something would have been restacked after it.
    const std::string above = "above " + std::to_string(border->winId()) + " " +
                              std::to_string(*scene.port->windowNumberOf(front->first));
    EXPECT_EQ(stacking.calls.back(), above);

    // Picks a window that is not in front now; focusing the one already framed would prove nothing
    // about following.
    const int other = front->first == keys[0] ? keys[1] : keys[0];
    scene.send(ShelfEvent::Focused{other});
    // The engine's clock moves on before the update, since the look takes the window's frame from
    // the engine only when it is updated.
    scene.queue.advance(3);
    update();
    EXPECT_EQ(border->geometry().topLeft(), QPoint(int(scene.engine->placements().at(other).frame->x),
                                                   int(scene.engine->placements().at(other).frame->y)));

    settings.border = false;
    update();
    EXPECT_FALSE(border->isVisible());
}

TEST_F(ShelfLookTest, TheStripBorderAndDimsLandOverTheirFramesWhereverTheGlobalSpaceStarts) {
    // A display left of the primary one: the toolkit's coordinates start 1920 further left.
    screens.origin = {1920, 0};
    const QPoint shift(1920, 0);
    auto pixels = [](const Rect& r) { return QRect(int(r.x), int(r.y), int(r.width), int(r.height)); };
    start(3);
    settings.indicator = ShelfSettings::Indicator::always;
    settings.border = true;
    settings.dim = 30;
    update();
    ASSERT_NE(strip(), nullptr);
    const QRect indicator = ShelfLook::indicatorFrame(scene.snapshot.desk.displays[0], 3, settings.indicatorAtTop);
    EXPECT_EQ(strip()->globalFrame(), indicator);
    EXPECT_EQ(strip()->geometry(), indicator.translated(shift));
    const auto targets = scene.engine->lookTargets();
    ASSERT_TRUE(targets.front);
    ASSERT_NE(look->border(), nullptr);
    EXPECT_EQ(look->border()->geometry(), pixels(targets.front->second).translated(shift));
    ASSERT_FALSE(targets.dims.empty());
    // The dim panels are keyed by window, so each is compared with the frame of its own target
    // rather than by position in a list.
    for (const auto& [key, frame] : targets.dims) {
        ASSERT_TRUE(look->dims().contains(key));
        EXPECT_EQ(look->dims().at(key)->geometry(), pixels(frame).translated(shift));
    }
}

TEST_F(ShelfLookTest, DimmingCoversTheOtherWindowsOnScreenAtItsStrength) {
    const auto keys = start(3);
    settings.dim = 30;
    update();
    const auto targets = scene.engine->lookTargets();
    ASSERT_TRUE(targets.front);
    std::vector<int> dimmed;
    for (const auto& [key, panel] : look->dims()) {
        dimmed.push_back(key);
        EXPECT_TRUE(panel->isVisible());
        // The setting is a percentage: 30 becomes an opacity of 0.3.
        EXPECT_DOUBLE_EQ(panel->opacity(), 0.3);
        EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowTransparentForInput));
        EXPECT_NE(key, targets.front->first) << "not the focused window";
        EXPECT_FALSE(scene.engine->placements().at(key).parked) << "never a parked one";
    }
    // Without this the loop above would also pass with no panels at all.
    EXPECT_FALSE(dimmed.empty());

    // Only the key matters for this check, so the dragged frame is left empty. The drag is set on
    // the engine directly, and the look learns of it at the next update.
    scene.engine->dragging = std::pair{dimmed.front(), Rect()};
    update();
    EXPECT_FALSE(look->dims().contains(dimmed.front())) << "not the dragged one";
    scene.engine->dragging.reset();

    settings.dim = 0;
    update();
    EXPECT_TRUE(look->dims().empty());
    EXPECT_EQ(keys.size(), 3u);
}

TEST_F(ShelfLookTest, TwoDisplaysWithFocusedWindowsOnScreenGetOneBorderAndTheOtherIsDimmed) {
    scene.twoDisplays();
    const auto a = start(1);
    const auto b = start(1, "B", 1500);
    settings.border = true;
    settings.dim = 30;
    update();
    // Taken once after the update, so that both windows are compared with the same set of
    // placements.
    const auto places = scene.engine->placements();
    auto pixels = [&](int key) {
        const Rect f = places.at(key).frame.value_or(Rect{});
        return QRect(int(f.x), int(f.y), int(f.width), int(f.height));
    };
    ASSERT_FALSE(places.at(a[0]).parked);
    ASSERT_FALSE(places.at(b[0]).parked);
    ASSERT_TRUE(look->border() && look->border()->isVisible());
    const QRect framed = look->border()->geometry();
    // Each display has a focused window of its own, but there is one border. The test accepts
    // either as its owner and then requires the single dim panel to cover the other one.
    ASSERT_TRUE(framed == pixels(a[0]) || framed == pixels(b[0])) << "around one of the two focused windows";
    const int other = framed == pixels(a[0]) ? b[0] : a[0];
    ASSERT_EQ(look->dims().size(), 1u);
    EXPECT_EQ(look->dims().begin()->first, other);
    const auto& dim = *look->dims().begin()->second;
    EXPECT_TRUE(dim.isVisible());
    EXPECT_EQ(dim.geometry(), pixels(other));
    EXPECT_DOUBLE_EQ(dim.opacity(), 0.3);
}

TEST_F(ShelfLookTest, TheBorderIsDrawnInsideTheWindowsEdgesAtItsWidthWithRoundedCorners) {
    ShelfBorderState state;
    ShelfBorderView view(state);
    // The view takes its accent from the environment, so the same accent is set here and used to
    // work out the expected colour.
    wendrix::ViewEnvironment::setAccent(&view, wendrix::Accent(wendrix::AccentPair::fenro()));
    view.resize(300, 200);
    const QColor accent = wendrix::qColor(wendrix::Accent(wendrix::AccentPair::fenro()).top, &view);
    struct Case {
        double width;
    } cases[] = {{4}, {2}, {6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        state.setWidth(c.width);
        const QImage image = wendrix::ViewHarness::grab(view);
        const int w = int(c.width);
        // Samples the outermost and the innermost pixel of the border. At width 4 on a view of 300
        // by 200 that is y 0 and 3 at the top and y 196 at the bottom.
        for (const QPoint at : {QPoint(150, 0), QPoint(150, w - 1), QPoint(0, 100), QPoint(w - 1, 100), QPoint(299, 100),
                                QPoint(150, 199 - (w - 1))}) {
            EXPECT_EQ(image.pixelColor(at).rgb(), accent.rgb()) << at.x() << "," << at.y() << " on the border";
            // Checked apart from the colour because rgb() reports full opacity whatever the
            // pixel's alpha is.
            EXPECT_GT(image.pixelColor(at).alpha(), 240);
        }
        // The points lie one pixel clear of the border, leaving room for a softened edge: at width
        // 4 the border ends at x 3 and the sample is at 5, and on the right it begins at 296 and
        // the sample is at 294.
        for (const QPoint at : {QPoint(150, w + 1), QPoint(150, 100), QPoint(w + 1, 100), QPoint(298 - w, 100)})
            EXPECT_LT(image.pixelColor(at).alpha(), 10) << at.x() << "," << at.y() << " the window shows through";
        EXPECT_LT(image.pixelColor(QPoint(0, 0)).alpha(), 10) << "a rounded corner";
        EXPECT_LT(image.pixelColor(QPoint(299, 199)).alpha(), 10);
    }
}

TEST_F(ShelfLookTest, AScrollHidesBorderAndDimmingWhichFadeBackWhenItEnds) {
    start(3);
    settings.border = true;
    settings.dim = 30;
    // Both rounds use the same look. With motion the panels fade in over 0.18 s; with reduced
    // motion they must have full strength before the clock has moved.
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "motion");
        reduce = reduced;
        update();
        glide(true);
        EXPECT_FALSE(look->border()->isVisible());
        for (const auto& [key, panel] : look->dims()) EXPECT_FALSE(panel->isVisible());
        // Hidden panels stay in the map during a glide, and the loop above needs them there to
        // check anything.
        EXPECT_FALSE(look->dims().empty()) << "kept for the glide's end";
        update();
        EXPECT_FALSE(look->border()->isVisible()) << "the frame passes of the glide leave them hidden";
        glide(false);
        ASSERT_TRUE(look->border()->isVisible());
        if (reduced) {
            EXPECT_FALSE(look->border()->hasAnimation(ShelfLook::fadeInKey)) << "back at once";
        } else {
            // Read before any time passes, while the fade has barely begun.
            EXPECT_LT(look->border()->presentationOpacity(), 0.5);
            harness.advance(0.18);
        }
        EXPECT_DOUBLE_EQ(look->border()->presentationOpacity(), 1);
        for (const auto& [key, panel] : look->dims()) {
            EXPECT_TRUE(panel->isVisible());
            // The fade ends at the dimming strength, not at full opacity as for the border.
            EXPECT_NEAR(panel->presentationOpacity(), 0.3, 1e-9);
        }
        // Also outlasts the strip's own 1.2 s wait and 0.2 s fade, so nothing of this glide
        // reaches into the next round.
        harness.advance(2);
    }
}

// Where the window manager places the panels (KWin's script), a strip, border or dim panel shown
// anew is unseen until it is placed, and takes its opacity then (one given in that while too);
// one on screen that moves stays seen, a placement told late for an earlier show counts for
// nothing in the next, and one never placed goes unseen.
TEST_F(ShelfLookTest, PanelsShownAnewShowOnceTheStackingTellsThemPlaced) {
    stacking.placesLate = true;
    start(3);
    settings.indicator = ShelfSettings::Indicator::always;
    settings.border = true;
    settings.dim = 30;
    update();
    ASSERT_TRUE(stripShown());
    ASSERT_TRUE(look->border() && look->border()->isVisible());
    ASSERT_FALSE(look->dims().empty());
    // The strip and the border come first and the dims after them; the expected lists further down
    // rely on this order.
    std::vector<wendrix::OverlayPanel*> panels{strip(), look->border()};
    for (const auto& [key, panel] : look->dims()) panels.push_back(panel.get());
    auto seen = [&] {
        std::vector<double> opacities;
        for (const auto* panel : panels) opacities.push_back(panel->presentationOpacity());
        return opacities;
    };
    const std::vector<double> unseen(panels.size(), 0);
    EXPECT_EQ(seen(), unseen) << "not seen where they were not placed";
    // Changes the strength while the panels still wait. The new value must be held back and used
    // on placement, so the result below is 0.5 and not 0.3.
    settings.dim = 50;
    update();
    // Time alone must not reveal them: no fade or timer may raise the opacity within this second.
    harness.advance(1);
    EXPECT_EQ(seen(), unseen);
    // Drains every waiting placement. The clock is not advanced afterwards, so the panels must
    // take their opacity as soon as they are told.
    while (stacking.tellPlaced()) {}
    std::vector<double> placed{1, 1};
    placed.resize(panels.size(), 0.5);
    EXPECT_EQ(seen(), placed) << "placed, at the strength last asked";

    // Moves a strip that is already visible to the opposite edge. Hiding it until placed would
    // make it blink, so no placement may be left waiting.
    settings.indicatorAtTop = !settings.indicatorAtTop;
    update();
    EXPECT_EQ(stacking.waiting(), 0u) << "moving on screen, nothing waits";
    EXPECT_EQ(seen(), placed);

    glide(true);
    glide(false);
    EXPECT_EQ(look->border()->presentationOpacity(), 0) << "shown anew after the glide: unseen until placed";
    while (stacking.tellPlaced()) {}
    // After a glide the border fades in, so being placed is not enough here and the clock has to
    // run past the fade.
    harness.advance(0.3);
    EXPECT_EQ(look->border()->presentationOpacity(), 1);

    // Turning the border off and on needs an update after each step; with a single one the look
    // would see no change and would not show the panel again.
    auto showBorderAnew = [&] {
        settings.border = false;
        update();
        settings.border = true;
        update();
    };
    showBorderAnew();
    showBorderAnew();
    // Two shows without an answer leave two placements outstanding, told in the order they were
    // asked for. The first belongs to a show that has since ended and must not reveal the border;
    // the second must.
    ASSERT_EQ(stacking.waiting(), 2u);
    ASSERT_TRUE(stacking.tellPlaced());
    EXPECT_EQ(look->border()->presentationOpacity(), 0) << "the first show's placement is not the second's";
    ASSERT_TRUE(stacking.tellPlaced());
    EXPECT_EQ(look->border()->presentationOpacity(), 1);

    // This last show is never told placed, and the helper follows the border up to the bound after
    // which it goes.
    showBorderAnew();
    fenro::testing::expectUnplacedGoesAfter(harness, stacking, look->border(), UnplacedPanels::placementBound);
}

TEST_F(ShelfLookTest, WithoutACompositorTheBorderIsARingAndDimmingIsLeftOutWithOneLogLine) {
    stacking.composited = false;
    start(3);
    settings.border = true;
    settings.borderWidth = 6;
    settings.dim = 30;
    // Updates twice on purpose: the missing compositor is met both times, yet only one line may be
    // logged.
    update();
    update();
    ASSERT_TRUE(look->border()->isVisible());
    // Without compositing a panel cannot be partly see-through, so the border is cut to shape by a
    // mask. Its points count from the panel's own corner, hence the use of the box's size and not
    // its position; at width 6 the row y 2 lies inside the top edge.
    const QRegion ring = look->border()->mask();
    const QRect box = look->border()->geometry();
    EXPECT_TRUE(ring.contains(QPoint(box.width() / 2, 2))) << "the top edge";
    EXPECT_FALSE(ring.contains(QPoint(box.width() / 2, box.height() / 2))) << "the window shows through";
    EXPECT_TRUE(look->dims().empty());
    EXPECT_EQ(logged, std::vector<std::string>{"shelf dimming needs a compositor"});
}

} // namespace
} // namespace fenro
