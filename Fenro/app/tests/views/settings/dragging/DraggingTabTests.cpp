/*
 * Checks the settings tab for snapping windows by dragging, from pure geometry up to whole widgets
 * over a simulated desktop. The plain tests call static functions on the glyph, the zone bands and
 * the tab's rules. The DragViews tests build a model with make(), hand a view to shown(), act
 * through its controls or through model->change, and read the stored result back with drag().
 * Services go into arrangeServices before make(), and the view comes after it, since it takes the
 * model by reference. Window manager state is fed through a simulated tiling service, and the
 * cards must follow it without the tab being rebuilt.
 */
#include "fenro/words/Words.h"
#include "fenro/app/controls/AccessibleActions.h"
#include "fenro/app/glyphs/AlongGlyph.h"
#include "fenro/app/overlays/DragSlab.h"
#include "fenro/app/settings/dragging/DraggingTab.h"
#include "fenro/app/controls/KeyChip.h"
#include "fenro/app/controls/PointsField.h"
#include "fenro/app/settings/dragging/PreviewSample.h"
#include "fenro/app/settings/dragging/EdgeGaps.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/app/settings/cards/ValueRow.h"
#include "fenro/app/controls/SymbolText.h"
#include "fenro/app/settings/dragging/SystemLine.h"
#include "fenro/app/settings/dragging/ZoneBand.h"
#include "fenro/app/settings/dragging/ZoneChip.h"
#include "fenro/app/settings/dragging/ZoneEditor.h"
#include "fenro/app/settings/dragging/ZoneMapView.h"
#include "platform/sim/SimEdgeTiling.h"

#include "ModelFixture.h"
#include "views/ViewFixture.h"
#include "wendrix/system/Links.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/controls/GlassSlider.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/ViewHarness.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QMenu>

#include <cmath>
#include <memory>

namespace fenro {
namespace {

// Compares within 0.01 on position and size, because cell edges come from divisions such as 28 / 3
// that need not match to the last bit.
bool same(const QRectF& a, const QRectF& b) {
    return std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01 && std::abs(a.width() - b.width()) < 0.01 &&
           std::abs(a.height() - b.height()) < 0.01;
}

// std::to_string prints six decimals, so a difference just above the 0.01 that same() allows can
// still be read in a failure message.
std::string str(const QRectF& r) {
    return "(" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width()) + ", " + std::to_string(r.height()) + ")";
}

// The 34 by 23 chip is inset by 3 on each side, which gives the 28 by 17 area the cells divide.
// The smaller chip at the end is 14 wide: 8 remain inside, a quarter of that is 2, and a cell
// there comes out 1 wide.
TEST(AlongGlyphGeometry, CellsOpacitiesAndTheDashedOutlineFollowTheSplitAndTheEdge) {
    const QSizeF chip(34, 23);
    // 3.68 is 0.16 of the height 23. The same share of 10 would be 1.6, so the second call lands
    // on the floor of 3.
    EXPECT_NEAR(AlongGlyph::radius(23), 3.68, 1e-9);
    EXPECT_EQ(AlongGlyph::radius(10), 3) << "never below 3";
    EXPECT_EQ(AlongGlyph::inner(chip), QRectF(3, 3, 28, 17));
    struct Case {
        Along along;
        Zone zone;
        std::vector<AlongGlyph::Cell> cells;
    };
    // A cell is its share of the inner area less 1 point, set in by half a point, which leaves 1
    // point between neighbours. With thirds the first cell runs from 3.5 to about 11.83 and the
    // next starts at about 12.83.
    const double third = 28.0 / 3;
    // Thirds fill the full depth of the area. Sixths and eighths take the half nearest their edge
    // or split the edge's third in two: half of 17 is 8.5, less 1 is 7.5, and the lower half
    // starts at 3 + 8.5 + 0.5 = 12. Four columns of 28 / 4 = 7 give cells 6 wide at 3.5, 10.5,
    // 17.5 and 24.5. Opacity alternates between 1 and 0.55 along the edge, starting at 1.
    const std::vector<Case> cases{
        {Along::thirds, Zone::top,
         {{{3.5, 3.5, third - 1, 16}, 1}, {{3.5 + third, 3.5, third - 1, 16}, 0.55}, {{3.5 + 2 * third, 3.5, third - 1, 16}, 1}}},
        {Along::sixths, Zone::left, {{{3.5, 3.5, third - 1, 7.5}, 1}, {{3.5, 12, third - 1, 7.5}, 0.55}}},
        {Along::eighths, Zone::bottom,
         {{{3.5, 12, 6, 7.5}, 1}, {{10.5, 12, 6, 7.5}, 0.55}, {{17.5, 12, 6, 7.5}, 1}, {{24.5, 12, 6, 7.5}, 0.55}}},
        {Along::thirdsTwoThirds, Zone::right,
         {{{3.5, 3.5, 27, 17.0 / 3 - 1}, 1}, {{3.5, 3 + 17.0 / 3 + 0.5, 27, 17.0 / 3 - 1}, 0.55}, {{3.5, 3 + 34.0 / 3 + 0.5, 27, 17.0 / 3 - 1}, 1}}},
        // Any other zone is drawn as the right edge.
        {Along::sixths, Zone::rightLower, {{{3 + 2 * third + 0.5, 3.5, third - 1, 7.5}, 1}, {{3 + 2 * third + 0.5, 12, third - 1, 7.5}, 0.55}}},
    };
    for (const Case& c : cases) {
        const auto cells = AlongGlyph::cells(c.along, c.zone, chip);
        // Stops here on a wrong count, because the loop below indexes the expected cells by the
        // position in the actual ones.
        ASSERT_EQ(cells.size(), c.cells.size()) << int(c.along) << " " << int(c.zone);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_TRUE(same(cells[i].rect, c.cells[i].rect)) << i << " " << str(cells[i].rect) << " wanted " << str(c.cells[i].rect);
            EXPECT_EQ(cells[i].opacity, c.cells[i].opacity);
        }
    }
    // The outline spans two of the three parts along the edge: on the right edge that is 17 * 2 /
    // 3, about 11.33 of the height, and on the top edge 28 * 2 / 3, about 18.67 of the width.
    EXPECT_TRUE(same(*AlongGlyph::outline(Along::thirdsTwoThirds, Zone::right, chip), QRectF(3, 3, 28, 17.0 * 2 / 3)));
    EXPECT_TRUE(same(*AlongGlyph::outline(Along::thirdsTwoThirds, Zone::top, chip), QRectF(3, 3, 28.0 * 2 / 3, 17)));
    // The plain thirds split has no two-thirds area to mark, so there is no outline at all rather
    // than an empty rectangle.
    EXPECT_EQ(AlongGlyph::outline(Along::thirds, Zone::top, chip), std::nullopt);
    // A cell 2 points across or less is drawn 1 point across.
    for (const auto& cell : AlongGlyph::cells(Along::eighths, Zone::top, QSizeF(14, 10))) EXPECT_EQ(cell.rect.width(), 1);
}

TEST(ZoneBandGeometry, BarsAndChipCentresComeFromTheMapSize) {
    const QSizeF wide = ZoneMapView::mapSize(false), tall = ZoneMapView::mapSize(true);
    EXPECT_EQ(wide, QSizeF(420, 268));
    EXPECT_EQ(tall, QSizeF(230, 330));
    // The side bar keeps 94 points clear at both ends, so its length follows the map's height: 268
    // - 2 * 94 = 80 here, and 330 - 2 * 94 = 142 on the tall map below.
    EXPECT_EQ(ZoneBand::bars(Zone::left, wide), (std::vector<QRectF>{{4, 94, 4, 80}}));
    // The top bar is centred in the same way: 41 points remain free on either side, as 41 + 338 +
    // 41 = 420.
    EXPECT_EQ(ZoneBand::bars(Zone::top, wide), (std::vector<QRectF>{{41, 4, 338, 4}}));
    // A corner has two bars, one along each edge it touches. They stay 4 points from the map's
    // border, and both stop 12 points short of the corner itself: the first ends at 382 + 26 = 408
    // and the second starts at y 12.
    EXPECT_EQ(ZoneBand::bars(Zone::topRight, wide), (std::vector<QRectF>{{382, 4, 26, 4}, {412, 12, 4, 26}}));
    EXPECT_EQ(ZoneBand::bars(Zone::left, tall), (std::vector<QRectF>{{4, 94, 4, 142}}));
    // The chip sits at half the height, 268 / 2 = 134, and 38 points in from its edge. The right
    // side mirrors that inset, 420 - 38 = 382.
    EXPECT_EQ(ZoneBand::chipCenter(Zone::left, wide), QPointF(38, 134));
    EXPECT_EQ(ZoneBand::chipCenter(Zone::rightLower, wide), QPointF(382, 186));
    // Covers the zones whose exact bars are not listed above. Touching the map's border would
    // still pass, since QRectF::contains accepts shared edges.
    for (const Zone zone : allZones)
        for (const QRectF& bar : ZoneBand::bars(zone, wide)) EXPECT_TRUE(QRectF(0, 0, 420, 268).contains(bar)) << int(zone);
    // With the third flag set, either of the first two is enough for full strength. With both of
    // them false the third decides: 0.55 when it is true, 0.85 when it is false.
    EXPECT_EQ(ZoneMapView::bandOpacity(true, false, true), 1);
    EXPECT_EQ(ZoneMapView::bandOpacity(false, false, true), 0.55);
    EXPECT_EQ(ZoneMapView::bandOpacity(false, false, false), 0.85);
    EXPECT_EQ(ZoneMapView::bandOpacity(false, true, true), 1);
}

using Sample = testing::ViewFixture;

TEST_F(Sample, TheDesktopFollowsTheLookAndTheFillChangesOnlyTheSlab) {
    EXPECT_EQ(PreviewSample::desktop(wendrix::Appearance::dark).first, QColor::fromRgbF(0.12f, 0.13f, 0.20f));
    EXPECT_EQ(PreviewSample::desktop(wendrix::Appearance::dark).second, QColor::fromRgbF(0.20f, 0.14f, 0.22f));
    EXPECT_EQ(PreviewSample::desktop(wendrix::Appearance::light).first, QColor::fromRgbF(0.86f, 0.89f, 0.95f));
    EXPECT_EQ(PreviewSample::desktop(wendrix::Appearance::light).second, QColor::fromRgbF(0.96f, 0.90f, 0.86f));
    for (const wendrix::Appearance look : {wendrix::Appearance::dark, wendrix::Appearance::light}) {
        // Builds a new sample for each grab, so the two images differ in the fill alone and
        // nothing carries over from an earlier look.
        auto grabAt = [look](int fill) {
            PreviewSample sample(DragLook{fill, true, true, true});
            stage(&sample);
            wendrix::ViewEnvironment::setAppearance(&sample, look);
            EXPECT_EQ(sample.size(), QSize(300, 138));
            // The slab leaves 8 points free at the left, the top and the bottom (8 + 122 + 8 =
            // 138). The pixel checks below depend on this rectangle, so it has to change together
            // with them.
            EXPECT_EQ(sample.slab()->geometry(), QRect(8, 8, 136, 122));
            return wendrix::ViewHarness::grab(sample);
        };
        // The two ends of the fill's range, 0 and 30, give the largest difference the slab can
        // show.
        const QImage faint = grabAt(0), strong = grabAt(30);
        EXPECT_TRUE(testing::near(faint.pixelColor(200, 120), wendrix::qColor(wendrix::Surface::windowTop(), look), 3));
        // Row 3 lies above the slab, which starts at 8, so this pixel shows the desktop without
        // the fill. It is compared with the first of the two desktop colours, with more room than
        // the window pixel gets.
        EXPECT_TRUE(testing::near(faint.pixelColor(20, 3), PreviewSample::desktop(look).first, 20));
        int changedInside = 0;
        for (int y = 0; y < 138; ++y)
            for (int x = 0; x < 300; ++x) {
                // Equal pixels are skipped. A differing one is counted when it lies within the
                // slab and is a failure anywhere else.
                if (faint.pixel(x, y) == strong.pixel(x, y)) continue;
                if (QRect(8, 8, 136, 122).contains(x, y)) ++changedInside;
                else ADD_FAILURE() << "outside the slab at " << x << ", " << y;
            }
        // The slab covers 136 * 122 = 16592 pixels, so this asks for roughly 6 percent of them to
        // change. Without it, a fill that draws nothing would pass the loop above.
        EXPECT_GT(changedInside, 1000);
    }
}

TEST_F(Sample, TheSampleAndTheSplitGlyphAreLeftOutOfWhatAssistiveTechnologiesRead) {
    PreviewSample sample(DragLook{0, true, true, true});
    AlongGlyph glyph(Along::thirds, Zone::top, false);
    stage(&sample);
    // The list's type is spelled out because the two pointers have different classes and a bare
    // braced list could not settle on one.
    for (QWidget* drawing : std::initializer_list<QWidget*>{&sample, &glyph}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(drawing);
        // The checks below dereference the interface, so a missing one has to end the test here.
        ASSERT_NE(face, nullptr) << drawing->objectName().toStdString();
        EXPECT_TRUE(face->state().invisible) << drawing->objectName().toStdString();
        EXPECT_TRUE(face->text(QAccessible::Name).isEmpty());
        // The sample does hold a slab widget, as slab() shows, and Qt would normally list child
        // widgets. The count of 0 proves they are held back as well as the sample itself.
        EXPECT_EQ(face->childCount(), 0) << "the slab and the window in the sample are not read either";
    }
}

// The editor and the tab over a controller on the simulated desktop.
class DragViews : public test::ModelFixture {
protected:
    // The harness is shared by the whole test process, so it is reset at both ends of a test to
    // keep one test's leftovers out of the next.
    DragViews() { wendrix::ViewHarness::shared().reset(); }
    // The view goes first, while the model it refers to still exists in the base fixture. Widgets
    // it left to deleteLater() are then destroyed by sending the deferred deletes, and the harness
    // is reset after that, with no widget of this test still pending.
    ~DragViews() override {
        view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        wendrix::ViewHarness::shared().reset();
    }
    // Takes ownership of a new view, stages it and gives it a fixed size, so that layouts and line
    // breaks are the same on each run. The view shown before is destroyed here, which ends the
    // life of references to it. The new one is already constructed by then, so both exist for a
    // moment.
    template <typename T>
    T& shown(T* made) {
        view.reset(made);
        testing::ViewFixture::stage(made);
        made->resize(860, 900);
        return *made;
    }
    // Refers to the live settings, so its fields change with the model. A test that needs the
    // state before a change has to copy it into a DragSettings value.
    const DragSettings& drag() { return model->settings().drag; }
    // Owns the view on show; shown() hands tests a plain reference to it.
    std::unique_ptr<QWidget> view;
};

// Searches the menu depth first for an action with exactly this text and returns the first match,
// or null when there is none. An entry that opens a submenu is compared by its own title before
// its submenu is searched, so a group's title can be looked up too.
QAction* actionNamed(QMenu* menu, const std::string& text) {
    for (QAction* a : menu->actions()) {
        if (a->text().toStdString() == text) return a;
        if (a->menu())
            if (QAction* inner = actionNamed(a->menu(), text)) return inner;
    }
    return nullptr;
}

TEST_F(DragViews, TheTallMapFollowsTheWideOneUntilAZoneGetsItsOwnAction) {
    make();
    // The second argument says that a tall display exists, which is what makes the editor offer
    // its picker between the two maps.
    auto& editor = shown(new ZoneEditor(*model, true));
    ASSERT_NE(editor.picker(), nullptr);
    EXPECT_FALSE(editor.resetButton()->isEnabled()) << "fresh settings";
    EXPECT_EQ(editor.map()->size(), QSize(420, 268));

    // A wide zone changed and changed back leaves nothing to reset.
    ZoneChip* left = editor.map()->chip(Zone::left);
    // A copy, taken before the zone is changed. It is used to restore the zone and later as the
    // action the tall map is expected to show.
    const ZoneAction wideLeft = left->action();
    left->choose(ZoneAction::nothing());
    EXPECT_TRUE(editor.resetButton()->isEnabled());
    left->choose(wideLeft);
    EXPECT_FALSE(editor.resetButton()->isEnabled());

    editor.setTall(true);
    // No event loop runs in a test, so deletions posted by the switch of maps are carried out
    // here. Chips are then fetched from map() again, and the ones from the wide map are not used
    // any more.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor.map()->size(), QSize(230, 330));
    ZoneChip* tallLeft = editor.map()->chip(Zone::left);
    // Nothing is stored for the tall map yet, so its chip shows the wide map's action.
    EXPECT_EQ(tallLeft->action(), wideLeft);
    QMenu* menu = tallLeft->menu();
    // The entry for going back to the wide action is missing as long as the zone has no action of
    // its own to give up.
    EXPECT_EQ(actionNamed(menu, Words::zoneSameAsWide()), nullptr);
    editor.setHovered(Zone::left);
    EXPECT_EQ(editor.lineText().toStdString(), Words::zoneLine(Zone::left, wideLeft)) << "the line tells the wide action";
    editor.setHovered(std::nullopt);
    // The dot at the chip's top trailing corner, outside the face's rounded corner.
    const auto dotPixel = [tallLeft] {
        // face() is in points and the grabbed image in device pixels, so the position is scaled by
        // the image's ratio before the pixel is read. The chip is grabbed anew on each call and
        // shows its present state.
        const QImage image = wendrix::ViewHarness::grab(*tallLeft);
        return image.pixelColor((QPointF(tallLeft->face().right() - 1.5, tallLeft->face().top() + 1.5) * image.devicePixelRatio()).toPoint());
    };
    const QColor withoutDot = dotPixel();
    QAction* ticked = actionNamed(menu, Words::zone2(wideLeft));
    ASSERT_NE(ticked, nullptr);
    // The menu ticks the action in effect, even though it comes from the wide map and is not
    // stored for this one.
    EXPECT_TRUE(ticked->isChecked());
    // Picking the action already inherited must not turn it into the zone's own. Otherwise the
    // zone would stop following the wide map although nothing visible had changed.
    ticked->trigger();
    EXPECT_FALSE(drag().hasPortraitAction(Zone::left)) << "the wide action stores nothing";
    EXPECT_FALSE(editor.resetButton()->isEnabled());

    EXPECT_EQ(dotPixel(), withoutDot) << "no dot while the zone follows the wide map";

    // The menu is asked for again instead of reusing the earlier one, since its entries depend on
    // what is stored. Once sixths are the zone's own action, the next menu has the entry to follow
    // the wide map.
    actionNamed(tallLeft->menu(), Words::zone2(ZoneAction::divided(Along::sixths)))->trigger();
    EXPECT_TRUE(drag().hasPortraitAction(Zone::left));
    EXPECT_NE(dotPixel(), withoutDot) << "the dot of a zone with its own action";
    QAction* same = actionNamed(tallLeft->menu(), Words::zoneSameAsWide());
    ASSERT_NE(same, nullptr);
    // Following the wide map again removes the stored action instead of storing a copy of the wide
    // one, so the dot goes too.
    same->trigger();
    EXPECT_FALSE(drag().hasPortraitAction(Zone::left));
    EXPECT_EQ(dotPixel(), withoutDot);

    // A corner has no splits along the edge; nothing draws a minus and its band at full strength.
    QMenu* corner = editor.map()->chip(Zone::topLeft)->menu();
    EXPECT_EQ(actionNamed(corner, Words::zoneAlongGroup()), nullptr);
    EXPECT_EQ(actionNamed(corner, Words::zone2(ZoneAction::divided(Along::thirds))), nullptr);
    // A copy of all drag settings, so the comparison below also catches a change to some other
    // field.
    const DragSettings beforeCorner = drag();
    editor.map()->chip(Zone::topLeft)->choose(ZoneAction::divided(Along::thirds));
    EXPECT_EQ(drag(), beforeCorner) << "a split along the edge is refused on a corner";

    editor.resetButton()->click();
    EXPECT_FALSE(editor.resetButton()->isEnabled());
}

TEST_F(DragViews, AssistiveTechnologiesSetNothingOrASplitFromTheChip) {
    make();
    auto& editor = shown(new ZoneEditor(*model, true));
    ZoneChip* left = editor.map()->chip(Zone::left);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(left);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    ASSERT_NE(face->actionInterface(), nullptr);
    EXPECT_TRUE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The order matters: the names are compared as a list, and the cases and loops below pick them
    // by index, with 0 for doing nothing and 1 to 4 for the splits.
    const QStringList named{"Nothing", "Thirds, by where you let go", "Thirds, with 2/3 toward the middle", "Sixths along the edge",
                            "Eighths along the edge"};
    EXPECT_EQ(AccessibleActions::names(left), named);

    struct Case {
        QString name;
        ZoneAction action;
    };
    // From the second entry on, each action differs from the one before it, so a call that did
    // nothing would leave the previous action in place and fail.
    const std::vector<Case> cases{{named[3], ZoneAction::divided(Along::sixths)},
                                  {named[1], ZoneAction::divided(Along::thirds)},
                                  {named[2], ZoneAction::divided(Along::thirdsTwoThirds)},
                                  {named[4], ZoneAction::divided(Along::eighths)},
                                  {named[0], ZoneAction::nothing()}};
    for (const Case& c : cases) {
        face->actionInterface()->doAction(c.name);
        // The second argument of action() picks the map: false reads the wide one, true the tall
        // one.
        EXPECT_EQ(drag().action(Zone::left, false), c.action) << c.name.toStdString();
        // Read at once, before the chip is drawn again.
        const QString line = QString::fromStdString(Words::zoneLine(Zone::left, c.action));
        EXPECT_EQ(face->text(QAccessible::Name), line);
        EXPECT_EQ(left->toolTip(), line);
    }

    // On the tall map the action is the zone's own there.
    editor.setTall(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(AccessibleActions::run(editor.map()->chip(Zone::top), named[2]));
    EXPECT_EQ(drag().action(Zone::top, true), ZoneAction::divided(Along::thirdsTwoThirds));
    // The wide map must not take over a choice made on the tall one; the inheritance runs from
    // wide to tall and not back.
    EXPECT_NE(drag().action(Zone::top, false), ZoneAction::divided(Along::thirdsTwoThirds));

    // A corner and a half edge offer the same five; the splits change nothing there.
    const DragSettings before = drag();
    for (const Zone zone : {Zone::bottomRight, Zone::rightUpper}) {
        ZoneChip* chip = editor.map()->chip(zone);
        EXPECT_EQ(AccessibleActions::names(chip), named);
        // Running a split here still reports success, because the chip offers the name. The
        // refusal shows only in the settings, which are compared after the loop.
        for (int i = 1; i < 5; ++i) EXPECT_TRUE(AccessibleActions::run(chip, named[i]));
    }
    EXPECT_EQ(drag(), before);
    // Doing nothing is valid on a corner, unlike the splits, so this one is stored.
    AccessibleActions::run(editor.map()->chip(Zone::bottomRight), named[0]);
    EXPECT_EQ(drag().action(Zone::bottomRight, true), ZoneAction::nothing());
}

TEST_F(DragViews, HoverMovesFromChipToChipAndTheLineTellsWhatTheZoneDoes) {
    make();
    // The false says there is no tall display, so the editor has no picker.
    auto& editor = shown(new ZoneEditor(*model, false));
    EXPECT_EQ(editor.picker(), nullptr) << "no tall display";
    EXPECT_EQ(editor.lineText().toStdString(), Words::zonesHint());
    ZoneChip* top = editor.map()->chip(Zone::top);
    ZoneChip* right = editor.map()->chip(Zone::right);
    testing::enter(top);
    EXPECT_EQ(editor.hovered(), Zone::top);
    testing::enter(right);
    // The leave arrives after the next chip's enter. A chip that is left may clear the hover only
    // if the hover is still its own: top's late leave finds right hovered and must change nothing.
    testing::leave(top);
    EXPECT_EQ(editor.hovered(), Zone::right) << "leaving the first chip keeps the second hovered";
    EXPECT_EQ(editor.line()->text().toStdString(), Words::zoneLine(Zone::right, drag().action(Zone::right, false)));
    testing::leave(right);
    EXPECT_EQ(editor.hovered(), std::nullopt);

    // A zone doing nothing shows its minus, hovered or not.
    ZoneChip* bottom = editor.map()->chip(Zone::bottom);
    bottom->choose(ZoneAction::nothing());
    // Reads the pixel in the middle of the chip's face from a fresh grab, scaled from points to
    // device pixels.
    const auto centre = [bottom] {
        const QImage image = wendrix::ViewHarness::grab(*bottom);
        return image.pixelColor((bottom->face().center() * image.devicePixelRatio()).toPoint());
    };
    const QColor plain = centre();
    // The centre must differ from the window's background, which shows that something is drawn
    // there before the hover is tried.
    EXPECT_FALSE(testing::near(plain, wendrix::qColor(wendrix::Surface::windowTop(), bottom), 3)) << "the minus crosses the centre";
    editor.setHovered(Zone::bottom);
    // The exact same colour is expected, since hovering must not alter the strength of the minus.
    EXPECT_EQ(centre(), plain);

    // Without a tall display the wide map stays, even with the tall one chosen.
    editor.setTall(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor.portrait());
    EXPECT_EQ(editor.map()->size(), QSize(420, 268));
    // The bottom zone was set as hovered above and not cleared by the test. Seeing the hint again
    // means the call to setTall() dropped the hover as well.
    EXPECT_EQ(editor.lineText().toStdString(), Words::zonesHint());
}

TEST_F(DragViews, TheConflictCardFollowsTheWindowManagersTiling) {
    platform::SimEdgeTiling manager;
    // The values are the manager's name, where its setting lives, whether it tiles at the sides,
    // whether it does so at the top, and whether it has a settings tool to open.
    manager.set({"xfwm4", "xfconf xfwm4 /general/tile_on_move", true, true, false});
    // Has to be set before make(), so that the model is built with the simulated manager as its
    // tiling service.
    arrangeServices = [&manager](FenroModel::Services& s) { s.edgeTiling = &manager; };
    make();
    // The conflict card needs both sides: Fenro's snapping on and the manager's tiling on.
    model->change([](FenroSettings& s) { s.drag.on = true; });
    std::optional<UndoNote> note;
    // The binding is over the local note, so whatever the tab writes there can be checked from the
    // test.
    auto& tab = shown(new DraggingTab(*model, std::nullopt, wendrix::Binding<std::optional<UndoNote>>::over(note)));
    EXPECT_FALSE(tab.conflictCard()->isHidden());
    EXPECT_EQ(tab.conflictBoth()->text().toStdString(),
              "While both stay on, Fenro leaves the sides, the corners and the top to the window manager and snaps only along the bottom edge.");
    EXPECT_TRUE(tab.conflictOption()->isHidden()) << "no key hands a drag to the window manager";

    // Nothing refreshes the tab between these steps. The change has to reach the card from the
    // service alone, and with the sides off the sentence shrinks to the top edge.
    manager.set({"xfwm4", "xfconf xfwm4 /general/tile_on_move", false, true, false});
    EXPECT_EQ(tab.conflictBoth()->text().toStdString(), "While both stay on, Fenro leaves the top edge to the window manager.");
    manager.set({"xfwm4", "xfconf xfwm4 /general/tile_on_move", false, false, false});
    EXPECT_TRUE(tab.conflictCard()->isHidden());

    // "Turn Off" sets no note and takes the card away.
    manager.set({"xfwm4", "xfconf xfwm4 /general/tile_on_move", true, false, false});
    EXPECT_FALSE(tab.conflictCard()->isHidden());
    tab.turnOffButton()->click();
    EXPECT_FALSE(drag().on);
    EXPECT_TRUE(tab.conflictCard()->isHidden());
    EXPECT_FALSE(note.has_value()) << "turning off leaves no note";
    // With snapping off the editor is drawn at 0.55 through a graphics effect. That is only a
    // matter of looks, and the lines below make sure it does not block editing.
    EXPECT_EQ(static_cast<QGraphicsOpacityEffect*>(tab.zoneEditor()->graphicsEffect())->opacity(), 0.55);
    // Faded, the editor still edits.
    EXPECT_TRUE(tab.zoneEditor()->isEnabled());
    tab.zoneEditor()->map()->chip(Zone::right)->choose(ZoneAction::nothing());
    EXPECT_EQ(drag().action(Zone::right, false), ZoneAction::nothing());
}

// A window manager pretended to tile while Alt is held (a debug run's --pretend-system-tiling on):
// the conflict card says so, and choosing Alt as the drag's key shows the clash.
TEST_F(DragViews, ThePretendedAltTilingShowsItsLineAndItsClash) {
    // The arguments stand for a command line, so the pretended tiling comes in the way a debug run
    // would bring it and no simulated manager is needed.
    make(true, {"--pretend-system-tiling", "on"});
    model->change([](FenroSettings& s) { s.drag.on = true; });
    auto& tab = shown(new DraggingTab(*model, std::nullopt, wendrix::Binding<std::optional<UndoNote>>::constant(std::nullopt)));
    EXPECT_FALSE(tab.conflictCard()->isHidden());
    EXPECT_EQ(tab.conflictOption()->text().toStdString(), "The window manager also tiles a window while Alt is held during the drag, so Fenro stands aside then.");
    EXPECT_FALSE(tab.conflictOption()->isHidden());
    // Holding Alt is not yet Fenro's own key, so there is nothing to clash with.
    EXPECT_TRUE(tab.clashLine()->isHidden());
    // Chip 1 is Alt. The chips are toggles, so this click adds Alt to the keys and the same click
    // further down removes it, and the clash line follows both times.
    tab.keyChips()[1]->click();
    EXPECT_EQ(drag().keys, DragKeys::option());
    EXPECT_FALSE(tab.clashLine()->isHidden());
    tab.keyChips()[1]->click();
    EXPECT_TRUE(tab.clashLine()->isHidden());
}

TEST_F(DragViews, TheWindowManagersTilingIsFollowedWhileTheTabIsAway) {
    platform::SimEdgeTiling manager;
    manager.set({"KWin", "kwinrc [Windows] ElectricBorderTiling, ElectricBorderMaximize", true, true, false});
    arrangeServices = [&manager](FenroModel::Services& s) { s.edgeTiling = &manager; };
    make();
    model->change([](FenroSettings& s) { s.drag.on = true; });
    auto& tab = shown(new DraggingTab(*model, std::nullopt, wendrix::Binding<std::optional<UndoNote>>::constant(std::nullopt)));
    EXPECT_FALSE(tab.conflictCard()->isHidden());
    tab.hide();
    // The change happens while the tab is hidden. When it is shown again it must not present the
    // state from before, whether it kept following or reads anew on show.
    manager.set({"KWin", "kwinrc [Windows] ElectricBorderTiling, ElectricBorderMaximize", false, false, false});
    tab.show();
    EXPECT_TRUE(tab.conflictCard()->isHidden());
}

// The window manager's card over a simulated window manager: its name, its two lines, where its
// setting lives, and its settings tool's button only where one is installed; the conflict card
// names it too, and both follow a change of its setting at once.
TEST_F(DragViews, TheWindowManagersCardNamesItsSettingAndFollowsIt) {
    platform::SimEdgeTiling manager;
    manager.set({"xfwm4", "xfconf xfwm4 /general/tile_on_move", true, true, true});
    arrangeServices = [&manager](FenroModel::Services& s) { s.edgeTiling = &manager; };
    make();
    model->change([](FenroSettings& s) { s.drag.on = true; });
    auto& tab = shown(new DraggingTab(*model, std::nullopt, wendrix::Binding<std::optional<UndoNote>>::constant(std::nullopt)));
    // The lines are indexed below, so a wrong count ends the test here. The first is for the sides
    // and the second for the top edge.
    ASSERT_EQ(tab.managerLines().size(), 2u);
    EXPECT_EQ(tab.managerLines()[0]->text().toStdString(), "xfwm4 tiles windows dragged to the left or right edge");
    EXPECT_EQ(tab.managerLines()[1]->text().toStdString(), "xfwm4 fills the screen with windows dragged to the top edge");
    EXPECT_TRUE(tab.managerLines()[0]->isOn());
    EXPECT_EQ(tab.managerSetting()->text().toStdString(), "Its setting: xfconf xfwm4 /general/tile_on_move");
    EXPECT_FALSE(tab.conflictCard()->isHidden());
    EXPECT_EQ(tab.conflictManager()->text().toStdString(), "xfwm4 tiles them too (xfconf xfwm4 /general/tile_on_move).");
    EXPECT_TRUE(tab.conflictOption()->isHidden()) << "no key hands a drag to the window manager";
    for (QAbstractButton* button : {tab.managerOpen(), tab.conflictOpen()}) {
        EXPECT_FALSE(button->isHidden());
        EXPECT_EQ(button->text().toStdString(), "Open xfwm4 Settings");
        // Both buttons lead to the same settings tool, one from the manager's card and one from
        // the conflict card, so the simulated manager must count two openings.
        button->click();
    }
    EXPECT_EQ(manager.opened, 2);

    struct Case {
        platform::ManagerTiling tiling;
        bool conflict;
        std::string first;
        std::string read;
    };
    // The cases cover tiling off with a tool, tiling on without one, a setting that could not be
    // read, a manager with no such setting, and no manager at all. An unread value counts as off,
    // so it raises no conflict. The advice depends on the tool: with one it says to open the
    // settings, without one it names the setting to change.
    const Case cases[] = {
        {{"xfwm4", "xfconf xfwm4 /general/tile_on_move", false, false, true}, false,
         "xfwm4 leaves windows dragged to the left or right edge alone", "Fenro only reads this setting. To change it, open the window manager's settings."},
        {{"Marco", "org.mate.Marco.general allow-tiling, allow-top-tiling", true, false, false}, true,
         "Marco tiles windows dragged to the left or right edge",
         "Fenro only reads this setting. To change it, change org.mate.Marco.general allow-tiling, allow-top-tiling with the desktop's own tools."},
        {{"xfwm4", "xfconf xfwm4 /general/tile_on_move", std::nullopt, std::nullopt, true}, false,
         "The setting of xfwm4 could not be read, so it counts as off", "Fenro only reads this setting. To change it, open the window manager's settings."},
        {{"Openbox", "", std::nullopt, std::nullopt, false}, false, "", "Openbox does not tile windows dragged to a screen edge."},
        {{}, false, "", "No window manager that tiles windows dragged to a screen edge is running."},
    };
    for (const Case& c : cases) {
        manager.set(c.tiling);
        // An empty setting means the manager has nothing to read or change, which hides the lines,
        // the setting's place and both buttons, even if a tool were present.
        const bool known = !c.tiling.setting.empty();
        EXPECT_EQ(!tab.conflictCard()->isHidden(), c.conflict) << c.tiling.manager;
        EXPECT_EQ(!tab.managerLines()[0]->isHidden(), known) << c.tiling.manager;
        EXPECT_EQ(!tab.managerSetting()->isHidden(), known) << c.tiling.manager;
        if (known) {
            // A hidden line's text does not matter, so it is checked just where there is a
            // setting.
            EXPECT_EQ(tab.managerLines()[0]->text().toStdString(), c.first);
        }
        // An empty optional counts as false, the same rule the tab has to apply to an unread
        // setting.
        EXPECT_EQ(tab.managerLines()[0]->isOn(), c.tiling.sides.value_or(false)) << c.tiling.manager;
        EXPECT_EQ(tab.managerRead()->text().toStdString(), c.read);
        EXPECT_EQ(!tab.managerOpen()->isHidden(), known && c.tiling.hasTool) << c.tiling.manager;
        EXPECT_EQ(!tab.conflictOpen()->isHidden(), known && c.tiling.hasTool) << c.tiling.manager;
    }
    // The top alone left to the window manager.
    manager.set({"KWin", "kwinrc [Windows] ElectricBorderTiling, ElectricBorderMaximize", false, true, false});
    EXPECT_FALSE(tab.conflictCard()->isHidden());
    EXPECT_EQ(tab.conflictBoth()->text().toStdString(), Words::dragBoth("Fenro", false, true));
    EXPECT_EQ(model->systemTiling(), (SystemTiling{false, true, false}));
}

// The window manager's edge flip: its card shows only while it flips and snapping is on, names
// the window manager and its setting, says how to turn it off in each window manager that has one,
// follows the setting at once, and its button turns snapping off.
TEST_F(DragViews, TheEdgeFlipCardNamesTheWindowManagerAndHowToTurnItOff) {
    using Store = platform::ManagerFlip::Store;
    platform::SimEdgeTiling manager;
    // The values are the store that holds the setting, the manager's name, the setting's place,
    // the file to edit, and whether the flip is on. Stores without a file leave that text empty.
    manager.setFlip({Store::openboxRc, "Openbox", "screenEdgeWarpTime in ~/.config/openbox/rc.xml", "~/.config/openbox/rc.xml", true});
    arrangeServices = [&manager](FenroModel::Services& s) { s.edgeTiling = &manager; };
    make();
    auto& tab = shown(new DraggingTab(*model, std::nullopt, wendrix::Binding<std::optional<UndoNote>>::constant(std::nullopt)));
    EXPECT_TRUE(tab.flipCard()->isHidden()) << "snapping is off";
    // Snapping is turned on after the tab was built, so the card has to appear in answer to the
    // model's change.
    model->change([](FenroSettings& s) { s.drag.on = true; });
    EXPECT_FALSE(tab.flipCard()->isHidden());
    EXPECT_TRUE(tab.conflictCard()->isHidden()) << "openbox does not tile";
    EXPECT_EQ(tab.flipLine()->text().toStdString(), Words::dragFlip("Openbox", "screenEdgeWarpTime in ~/.config/openbox/rc.xml"));
    EXPECT_EQ(tab.flipHow()->text().toStdString(), Words::dragFlipOffOpenbox("~/.config/openbox/rc.xml"));
    // The command to run stays whole on one line at the card's width.
    const QString command = QString::fromStdString(Words::commandLine("openbox --reconfigure"));
    const QStringList lines = tab.flipHow()->linesAt(tab.flipHow()->width());
    // Without a second line the next check would prove nothing, because an unwrapped sentence
    // cannot split the command.
    EXPECT_GT(lines.size(), 1) << "the sentence wraps";
    // If the command were broken across two lines, neither would contain it whole and the count
    // would be 0.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(command); }), 1)
        << lines.join(QStringLiteral(" | ")).toStdString();

    struct Case {
        platform::ManagerFlip flip;
        bool shown;
        std::string how;
    };
    // Each advice is paired with its store. The case with the flip turned off still expects the
    // advice text, so what hides the card is the flip's state and not an empty text. A value that
    // was not read hides it as well.
    const Case cases[] = {
        {{Store::xfconf, "xfwm4", "xfconf xfwm4 /general/wrap_windows", "", true}, true, Words::dragFlipOffXfwm4()},
        {{Store::fluxboxInit, "Fluxbox", "session.screen0.workspacewarping in ~/.fluxbox/init", "~/.fluxbox/init", true}, true,
         Words::dragFlipOffFluxbox("~/.fluxbox/init")},
        {{Store::fluxboxInit, "Fluxbox", "session.screen0.workspacewarping in ~/.fluxbox/init", "~/.fluxbox/init", false}, false,
         Words::dragFlipOffFluxbox("~/.fluxbox/init")},
        // Not read yet, or unreadable: no warning.
        {{Store::xfconf, "xfwm4", "xfconf xfwm4 /general/wrap_windows", "", std::nullopt}, false, Words::dragFlipOffXfwm4()},
        {{}, false, ""},
    };
    for (const Case& c : cases) {
        manager.setFlip(c.flip);
        EXPECT_EQ(!tab.flipCard()->isHidden(), c.shown) << c.flip.setting;
        EXPECT_EQ(tab.flipHow()->text().toStdString(), c.how) << c.flip.setting;
        // The static function must give the same text as the label, which ties the rule to what
        // the card shows.
        EXPECT_EQ(DraggingTab::flipOff(c.flip), c.how);
    }

    // The last case left no flip and a hidden card, so one is set again before the card's button
    // is tried.
    manager.setFlip({Store::xfconf, "xfwm4", "xfconf xfwm4 /general/wrap_windows", "", true});
    ASSERT_FALSE(tab.flipCard()->isHidden());
    EXPECT_EQ(tab.flipTurnOff()->text().toStdString(), "Turn Off in Fenro");
    tab.flipTurnOff()->click();
    EXPECT_FALSE(model->settings().drag.on);
    EXPECT_TRUE(tab.flipCard()->isHidden());
}

// Controls without a counterpart on X11 are not offered in the tab (their settings stay as stored):
// the haptic switch, the top-edge guard's system line, the fn chip, the old system card.
TEST_F(DragViews, ControlsWithoutACounterpartHereAreNotOffered) {
    make();
    // Turned on first, so the check at the end can tell a stored value that was kept from one that
    // was cleared because its switch is not offered.
    model->change([](FenroSettings& s) { s.drag.haptic = true; });
    auto& tab = shown(new DraggingTab(*model, std::nullopt, wendrix::Binding<std::optional<UndoNote>>::constant(std::nullopt)));
    for (const char* name : {"draggingTab.missionLine", "draggingTab.macLine", "draggingTab.macOpen", "macCard"})
        EXPECT_EQ(tab.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    // Rows are found by object name and then cast without a check, so a widget named switchRow has
    // to be a SwitchRow.
    for (QWidget* found : tab.findChildren<QWidget*>(QStringLiteral("switchRow")))
        EXPECT_NE(static_cast<SwitchRow*>(found)->glowSwitch()->accessibleName().toStdString(), Words::whileDraggingHaptic());
    ASSERT_EQ(tab.keyChips().size(), 4u);
    for (KeyChip* chip : tab.keyChips()) EXPECT_NE(chip->text(), QStringLiteral("fn"));
    // Searches the whole widget tree too, since a chip left out of keyChips() could still be on
    // screen.
    for (KeyChip* chip : tab.findChildren<KeyChip*>()) EXPECT_NE(chip->text(), QStringLiteral("fn"));
    EXPECT_TRUE(drag().haptic) << "the stored setting stays";
    // The top-edge guard itself stays: it works with pointer barriers.
    EXPECT_NE(tab.findChild<QWidget*>(QStringLiteral("missionCard")), nullptr);
}

// What the session's input cannot run is not shown, a note says why, and the stored settings
// stay: in Plasma's Wayland session the drag runs without its keys and the top-edge guard; on an
// X server without its input extension no part of the drag runs.
TEST_F(DragViews, WhatTheSessionsInputCannotRunIsNotShown) {
    make();
    // The keys are stored before any tab exists. Two of the cases do not show the key chips, and
    // the value has to outlast them.
    model->change([](FenroSettings& s) {
        s.drag.on = true;
        s.drag.keys = DragKeys::control();
    });
    const std::vector<const char*> dragParts{"dragCard", "zonesCard", "zoneSizesCard", "whileDraggingCard", "previewCard", "draggingTab.reset"};
    struct Case {
        InputReach reach;
        bool drag, keys, guard;
    };
    for (const Case& c : {Case{InputReach::everything(), true, true, true}, Case{InputReach::kwinScript(), true, false, false},
                          Case{InputReach::withoutInputExtension(), false, false, false}}) {
        // Set before the tab is built, which happens anew for each case. shown() destroys the tab
        // of the case before.
        model->hooks.inputReach = c.reach;
        auto& tab = shown(new DraggingTab(*model, std::nullopt, wendrix::Binding<std::optional<UndoNote>>::constant(std::nullopt)));
        SCOPED_TRACE(static_cast<int>(c.reach.session));
        for (const char* name : dragParts) {
            QWidget* part = tab.findChild<QWidget*>(QString::fromLatin1(name));
            // The parts must exist even where they cannot be used; they are hidden and not left
            // out.
            ASSERT_NE(part, nullptr) << name;
            // isVisibleTo() takes hidden parents up to the tab into account and does not need the
            // tab itself to be on screen.
            EXPECT_EQ(part->isVisibleTo(&tab), c.drag) << name;
        }
        EXPECT_EQ(tab.findChild<QWidget*>(QStringLiteral("keysCard"))->isVisibleTo(&tab), c.keys);
        EXPECT_EQ(tab.findChild<QWidget*>(QStringLiteral("missionCard"))->isVisibleTo(&tab), c.guard);
        // The note is for a session that lacks something, so it hides only when drag, keys and
        // guard all work. With the KWin script the drag works but the other two do not, and the
        // note shows.
        const bool all = c.drag && c.keys && c.guard;
        EXPECT_EQ(tab.inputNote()->isVisibleTo(&tab), !all);
        EXPECT_EQ(tab.inputNote()->text().toStdString(), InputControls::draggingNote(c.reach, model->context().product().name));
        // The window manager's own tiling is read in every session.
        EXPECT_TRUE(tab.findChild<QWidget*>(QStringLiteral("managerCard"))->isVisibleTo(&tab));
    }
    EXPECT_EQ(drag().keys, DragKeys::control()) << "the stored keys stay";
}

TEST_F(DragViews, EverySwitchWritesItsOneField) {
    make();
    auto& tab = shown(new DraggingTab(*model, std::nullopt, wendrix::Binding<std::optional<UndoNote>>::constant(std::nullopt)));
    // Finds a switch by its accessible name, which also proves that the name is set. Returns null
    // when no row carries the title, and the loop below asserts on that.
    const auto switchOf = [&tab](const std::string& title) -> SwitchRow* {
        for (QWidget* found : tab.findChildren<QWidget*>(QStringLiteral("switchRow"))) {
            auto* row = static_cast<SwitchRow*>(found);
            if (row->glowSwitch()->accessibleName().toStdString() == title) return row;
        }
        return nullptr;
    };
    struct Case {
        std::string title;
        // A pointer to the field, so one loop can flip and compare any of the switches.
        bool DragSettings::*field;
    };
    const Case cases[] = {
        {Words::dragOn(), &DragSettings::on},
        {Words::dragRestore(), &DragSettings::restoreOnDragAway},
        {Words::whileDraggingTopNoGap(), &DragSettings::topNoGap},
        {Words::previewBorder(), &DragSettings::border},
        {Words::previewBlur(), &DragSettings::blur},
        {Words::previewMotion(), &DragSettings::motion},
        {Words::missionTitle(), &DragSettings::topEdgeGuard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        SwitchRow* row = switchOf(c.title);
        ASSERT_NE(row, nullptr);
        // Starts from the present settings, because the flips of earlier cases stay. Comparing all
        // fields afterwards catches a switch that writes a second one.
        DragSettings expected = drag();
        expected.*c.field = !(expected.*c.field);
        row->glowSwitch()->click();
        EXPECT_EQ(drag(), expected);
    }
}

TEST_F(DragViews, TheSizesAndTheFillKeepToTheirRangesAndSteps) {
    make();
    auto& tab = shown(new DraggingTab(*model, std::nullopt, wendrix::Binding<std::optional<UndoNote>>::constant(std::nullopt)));
    struct Case {
        const char* row;
        int DragSettings::*field;
        int lo, hi, step;
    };
    // The corner size moves in steps of 2 from 8 to 120: at 8 a decrement stays at 8 and an
    // increment gives 10, and at 120 an increment stays at 120 and a decrement gives 118.
    const Case cases[] = {
        {"zoneSizes.corner", &DragSettings::cornerSize, 8, 120, 2},
        {"zoneSizes.near", &DragSettings::nearCorner, 0, 400, 10},
        {"zoneSizes.early", &DragSettings::early, 0, 40, 1},
        {"preview.fill", &DragSettings::fill, 0, 30, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        auto* row = static_cast<ValueRow*>(tab.findChild<QWidget*>(QString::fromLatin1(c.row)));
        ASSERT_NE(row, nullptr);
        // Writes the field through the model and not through the slider, so the slider must have
        // taken over the new value before its next step is right.
        const auto set = [this, &c](int value) { model->change([&c, value](FenroSettings& s) { s.drag.*c.field = value; }); };
        set(c.lo);
        row->slider()->accessibleDecrement();
        EXPECT_EQ(drag().*c.field, c.lo);
        row->slider()->accessibleIncrement();
        EXPECT_EQ(drag().*c.field, c.lo + c.step);
        set(c.hi);
        row->slider()->accessibleIncrement();
        EXPECT_EQ(drag().*c.field, c.hi);
        row->slider()->accessibleDecrement();
        EXPECT_EQ(drag().*c.field, c.hi - c.step);
    }

    // The four depths are typed, and kept between 2 and 40.
    auto* gaps = static_cast<EdgeGaps*>(tab.findChild<QWidget*>(QStringLiteral("edgeGaps")));
    ASSERT_NE(gaps, nullptr);
    struct Depth {
        PointsField* field;
        int DragSettings::*value;
    };
    // Both limits are tried on each field, and each is tied to its own setting: 100 is cut to 40
    // and 1 is raised to 2. The value is stored by commit(), which follows the typing.
    for (const Depth& d : {Depth{gaps->topField(), &DragSettings::depthTop}, Depth{gaps->leftField(), &DragSettings::depthLeft},
                           Depth{gaps->bottomField(), &DragSettings::depthBottom}, Depth{gaps->rightField(), &DragSettings::depthRight}}) {
        d.field->setText(QStringLiteral("100"));
        d.field->commit();
        EXPECT_EQ(drag().*d.value, 40);
        d.field->setText(QStringLiteral("1"));
        d.field->commit();
        EXPECT_EQ(drag().*d.value, 2);
    }
}

TEST_F(DragViews, KeysAndTopEdgeGuardChangeTheirLines) {
    make();
    auto& tab = shown(new DraggingTab(*model, std::nullopt, wendrix::Binding<std::optional<UndoNote>>::constant(std::nullopt)));
    EXPECT_EQ(tab.keysSummary()->text().toStdString(), "No key chosen: every drag to an edge snaps.");
    // Chip 0 is Ctrl, 1 is Alt and 3 is Super. A click toggles a chip.
    tab.keyChips()[0]->click();
    EXPECT_EQ(tab.keysSummary()->text().toStdString(), "A drag snaps only while Ctrl is held. Let go of it to drop a window anywhere.");
    EXPECT_TRUE(tab.keyChips()[0]->isOn());
    // Ctrl is switched off again first, as the chosen keys add up and the next summary would
    // otherwise name three of them.
    tab.keyChips()[0]->click();
    tab.keyChips()[1]->click();
    tab.keyChips()[3]->click();
    EXPECT_EQ(tab.keysSummary()->text().toStdString(), "A drag snaps only while Alt+Super are held. Let go of them to drop a window anywhere.");
    // The chip's name is that of its own key alone, although the summary now speaks of two.
    EXPECT_EQ(tab.keyChips()[3]->accessibleName().toStdString(), Words::dragKeys2(DragKeys::command().raw));
}

TEST_F(DragViews, ResetDraggingIsUndoneWithoutTurningSnappingBack) {
    make();
    std::optional<UndoNote> note;
    auto& tab = shown(new DraggingTab(*model, std::nullopt, wendrix::Binding<std::optional<UndoNote>>::over(note)));
    EXPECT_FALSE(tab.resetButton()->isEnabled());
    model->change([](FenroSettings& s) { s.drag.on = true; });
    EXPECT_FALSE(tab.resetButton()->isEnabled()) << "on alone is no change to reset";
    // Touches one setting of each kind: a size, the fill, a key, an action on the wide map and one
    // on the tall map. A reset or an undo that forgets one of them fails below.
    model->change([](FenroSettings& s) {
        s.drag.cornerSize = 60;
        s.drag.fill = 30;
        s.toggleDragKey(DragKeys::command());
        s.drag.setAction(Zone::top, ZoneAction::nothing(), false);
        s.drag.setAction(Zone::left, ZoneAction::run(Command::full), true);
    });
    EXPECT_EQ(tab.sample()->slab()->look().fill, 30);
    // A copy with snapping on, taken before the reset. The undo is measured against it.
    const DragSettings before = drag();
    EXPECT_TRUE(tab.resetButton()->isEnabled());
    tab.resetButton()->click();
    // Snapping itself is still on here, so being at the defaults does not depend on that switch.
    EXPECT_TRUE(model->settings().draggingIsDefault());
    EXPECT_FALSE(tab.resetButton()->isEnabled());
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text, "Dragging is back to how it started.");

    model->change([](FenroSettings& s) { s.drag.on = false; });
    EXPECT_FALSE(tab.resetButton()->isEnabled()) << "turning snapping off leaves it disabled";
    note->undo();
    DragSettings expected = before;
    // Snapping was turned off between the reset and the undo. The undo brings back what the reset
    // removed and leaves that later choice, so this field is taken from the present and the rest
    // from the copy.
    expected.on = false;
    EXPECT_EQ(drag(), expected) << "everything back but the switch made since";
}

TEST_F(DragViews, TheKnownProblemLineNamesTheListedApplicationsThatRun) {
    make();
    // A list made for the test is passed to the tab, so the line can be tested apart from the list
    // the program uses by default.
    const DragProblems::Table table{"org.example.clash"};
    auto& tab = shown(new DraggingTab(*model, std::nullopt, wendrix::Binding<std::optional<UndoNote>>::constant(std::nullopt), table));
    // The line sits in a container that is hidden as a whole, so the parent is the widget to ask.
    EXPECT_TRUE(tab.problemLine()->parentWidget()->isHidden()) << "nothing listed runs";

    desktop.addApp("org.example.clash", "Clash");
    // refresh() makes the tab take up the application that was just added.
    tab.refresh();
    ASSERT_FALSE(tab.problemLine()->parentWidget()->isHidden());
    EXPECT_EQ(tab.problemLine()->text().toStdString(), "Snapping by dragging is known to go wrong in Clash. Found in our own testing.");

    // With the table as it ships, nothing shows.
    auto& shipped = shown(new DraggingTab(*model, std::nullopt, wendrix::Binding<std::optional<UndoNote>>::constant(std::nullopt)));
    EXPECT_TRUE(shipped.problemLine()->parentWidget()->isHidden());
}

TEST(DraggingTabRules, TheKnownProblemLineReadsTheApplicationsOnlyForAListAndNamesEachOnce) {
    using App = platform::RunningApp;
    int reads = 0;
    // Holds the awkward cases: an application without an identifier, one identifier used twice,
    // and one whose first holder has no name. For a table of org.d, org.a and org.b the walk gives
    // Bee at 2, skips 4 as a repeat, finds no name at 5, does not fall back to 6, and gives Dee at
    // 7. The table's own order has no effect.
    const std::vector<App> apps{App{1, std::nullopt, "No id"},
                                App{2, "org.b", "Bee"},
                                App{3, "org.c", "Sea"},
                                App{4, "org.b", "Bee helper"},
                                App{5, "org.a", std::nullopt},
                                App{6, "org.a", "Named too late"},
                                App{7, "org.d", "Dee"}};
    // Counts how often the list is read. It is passed as a function so that an empty table can
    // skip the reading altogether.
    const auto running = [&] {
        ++reads;
        return apps;
    };
    EXPECT_TRUE(DraggingTab::problemNames(DragProblems::known(), running).empty());
    EXPECT_TRUE(DraggingTab::problemNames({}, running).empty());
    EXPECT_EQ(reads, 0) << "an empty table reads nothing";

    // In running order, once each, by the first application with the identifier: org.a's has no name.
    EXPECT_EQ(DraggingTab::problemNames({"org.d", "org.a", "org.b"}, running), (std::vector<std::string>{"Bee", "Dee"}));
    // One read serves the whole table of three identifiers.
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(DraggingTab::problemNames({"org.z"}, running).empty());

    const std::vector<std::string> ids{"org.b", "org.c", "org.b"};
    // The filter keeps order and repeats, so leaving out the second mention is the work of
    // problemNames().
    EXPECT_EQ(DragProblems::running(ids, {"org.b"}), (std::vector<std::string>{"org.b", "org.b"})) << "repeats kept";
    EXPECT_TRUE(DragProblems::running(ids, DragProblems::known()).empty());
}

TEST(DraggingTabRules, ATallDisplayShowsThePickerAndOnlyTheArrangementCounts) {
    Display wide;
    wide.visible = {0, 0, 1440, 900};
    Display tall;
    tall.visible = {0, 0, 900, 1440};
    EXPECT_FALSE(DraggingTab::tallShown({wide}));
    // One tall display among several is enough, wherever it stands in the list. Tall means that
    // the visible area is higher than wide, here 1440 against 900.
    EXPECT_TRUE(DraggingTab::tallShown({wide, tall}));
    SystemTiling tiling = SystemTiling::off();
    EXPECT_FALSE(DraggingTab::showsConflict(true, tiling));
    // Tiling while Alt is held does not compete with a plain drag, so by itself it is no conflict.
    // Tiling at the top edge is.
    tiling.optionDrag = true;
    EXPECT_FALSE(DraggingTab::showsConflict(true, tiling));
    tiling.topDrag = true;
    EXPECT_TRUE(DraggingTab::showsConflict(true, tiling));
    // With snapping off there is nothing to conflict with, whatever the window manager does.
    EXPECT_FALSE(DraggingTab::showsConflict(false, tiling));
}

} // namespace
} // namespace fenro
