/*
 * Tests the parts the panel is built from, apart from the panel itself: tiles and their rows, the
 * grid picker, the hover line, key caps and the two banners. Tiles and grid cells share one
 * hovered command through a binding and report clicks through a callback, so the fixture's
 * variables show what the pointer and the clicks did. A tile's flash ends through the harness's
 * queue, which the tests turn by hand. The hover line and the banners are checked by which of
 * their optional pieces exist and what those say.
 */
#include "views/ViewFixture.h"
#include "fenro/words/Words.h"
#include "fenro/app/panel/AccessBanner.h"
#include "fenro/app/panel/GridPicker.h"
#include "fenro/app/panel/HoverLine.h"
#include "fenro/app/controls/KeyCaps.h"
#include "fenro/app/panel/TileRow.h"
#include "platform/sim/SimKeyLabels.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"

#include <QAbstractButton>

#include <functional>
#include <vector>

namespace fenro {
namespace {

using testing::enter;
using testing::leave;

// Holds what the tiles write to: the hovered command and the commands run, in order. GoogleTest
// builds a new fixture for each test, so nothing carries over between tests.
struct PanelPieces : testing::ViewFixture {
    std::optional<Command> hovered;
    std::vector<Command> ran;
    // Bound to `hovered`, which must be declared before it, since members are initialised in the
    // order of declaration.
    Tile::Hovered binding = wendrix::Binding<std::optional<Command>>::over(hovered);
    std::function<void(Command)> run = [this](Command c) { ran.push_back(c); };
};

using Tiles = PanelPieces;

// A tile's leave may arrive after its neighbour's enter. In the "enter first" order the second
// tile has already put rightHalf in the binding, so the late leave of the first must find that the
// value is not its own and keep it.
TEST_F(Tiles, MovingStraightFromOneTileToTheNextLeavesTheNextHoveredWhateverTheOrder) {
    using Step = std::function<void(Tile*, Tile*)>;
    const std::pair<const char*, std::vector<Step>> orders[] = {
        {"leave first", {[](Tile* a, Tile*) { enter(a); }, [](Tile* a, Tile*) { leave(a); }, [](Tile*, Tile* b) { enter(b); }}},
        {"enter first", {[](Tile* a, Tile*) { enter(a); }, [](Tile*, Tile* b) { enter(b); }, [](Tile* a, Tile*) { leave(a); }}},
    };
    for (const auto& [name, steps] : orders) {
        SCOPED_TRACE(name);
        // Both orders share the fixture, so the value left by the first round is cleared before
        // the next row is built.
        hovered.reset();
        TileRow row(QStringLiteral("Halves"), {{Command::leftHalf, Command::rightHalf}}, binding, run);
        stage(&row);
        Tile* a = row.tiles()[0];
        Tile* b = row.tiles()[1];
        for (const Step& step : steps) step(a, b);
        EXPECT_EQ(hovered, Command::rightHalf);
        EXPECT_TRUE(b->lit());
        EXPECT_FALSE(a->lit());
        EXPECT_DOUBLE_EQ(b->currentScale(), Tile::litScale);
        EXPECT_DOUBLE_EQ(a->currentScale(), 1) << "the left tile shrank back";
    }
}

TEST_F(Tiles, LeavingATileThatIsNoLongerHoveredChangesNothing) {
    // The binding names a command that this tile does not stand for, as if another tile had taken
    // the hover.
    hovered = Command::center;
    Tile tile(Command::leftHalf, binding, [] {});
    stage(&tile);
    tile.setHover(false);
    EXPECT_EQ(hovered, Command::center);
}

TEST_F(Tiles, AClickRunsOnceAndFlashesUntilTheNextTurnOfTheQueue) {
    TileRow row(QStringLiteral("Halves"), {{Command::leftHalf}}, binding, run);
    stage(&row);
    Tile* tile = row.tiles()[0];
    // The click runs the command at once and starts the flash, whose end waits in the queue until
    // runPending().
    tile->click();
    EXPECT_EQ(ran, std::vector<Command>{Command::leftHalf});
    EXPECT_TRUE(tile->fired());
    EXPECT_TRUE(tile->lit()) << "lit while flashing, though not hovered";
    EXPECT_DOUBLE_EQ(tile->currentBrightness(), Tile::flashBrightness);
    harness.queue.runPending();
    EXPECT_FALSE(tile->fired());
    EXPECT_FALSE(tile->lit());
    EXPECT_DOUBLE_EQ(tile->currentBrightness(), 0);

    // Two quick clicks run twice.
    tile->click();
    tile->click();
    // One run from the first click and two from the quick pair: a tile that is still flashing
    // accepts another click.
    EXPECT_EQ(ran.size(), 3u);
    harness.queue.runPending();
    EXPECT_FALSE(tile->fired());
}

TEST_F(Tiles, AFlashedTileGoneBeforeTheQueueTurnsIsLeftAlone) {
    auto tile = std::make_unique<Tile>(Command::leftHalf, binding, [] {});
    stage(tile.get());
    tile->click();
    // The end of the flash is still queued when its tile is destroyed; running it must not reach
    // the dead tile, and the queue must end up empty.
    tile.reset();
    EXPECT_NO_FATAL_FAILURE(harness.queue.runPending());
    EXPECT_EQ(harness.queue.waiting(), 0u);
}

TEST_F(Tiles, UnderReducedMotionAHoveredTileIsLitButNotEnlarged) {
    Tile tile(Command::leftHalf, binding, [] {});
    stage(&tile);
    // Set before the hover, so the scale is worked out with reduced motion already in force.
    wendrix::ViewEnvironment::setReduceMotionOverride(&tile, true);
    tile.setHover(true);
    EXPECT_TRUE(tile.lit());
    EXPECT_DOUBLE_EQ(tile.currentScale(), 1);
}

TEST_F(Tiles, RowsLineTilesUpAtTheLeadingEdgeSixPointsApart) {
    // Six tiles with five gaps of 6 fill 288 when a tile is 43 wide: 6 * 43 + 5 * 6 = 288.
    TileRow six(QStringLiteral("Six"), {{Command::leftHalf, Command::rightHalf, Command::topHalf, Command::bottomHalf, Command::full,
                                         Command::center}},
                binding, run);
    stage(&six);
    six.resize(288, six.sizeHint().height());
    wendrix::ViewHarness::grab(six);
    EXPECT_EQ(six.tiles().front()->geometry().left(), 0);
    // QRect's right() is the last column inside, so the edge is one further.
    EXPECT_EQ(six.tiles().back()->geometry().right() + 1, 288) << "six tiles and five gaps fill 288 points";

    TileRow four(QStringLiteral("Four"), {{Command::leftThird, Command::centerThird, Command::rightThird, Command::leftTwoThirds}},
                 binding, run);
    stage(&four);
    four.resize(288, four.sizeHint().height());
    wendrix::ViewHarness::grab(four);
    ASSERT_EQ(four.tiles().size(), 4u);
    // Four tiles keep the width of 43 instead of stretching over the row: with the gap of 6 they
    // start at 0, 49, 98 and 147.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(four.tiles()[i]->geometry().left(), int(i) * 49);
    EXPECT_EQ(four.tiles()[0]->accessibleName().toStdString(), Words::cmd2(Command::leftThird));
}

using Grid = PanelPieces;

TEST_F(Grid, SixthsFirstThenEachFamilyRedrawsTheBoardAndTheHeading) {
    GridPicker picker(binding, run);
    stage(&picker);
    EXPECT_EQ(picker.grid(), 0);
    EXPECT_EQ(picker.familyTitle(), "Sixths");
    // An assertion rather than an expectation, because the lines below index six cells.
    ASSERT_EQ(picker.cells().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(picker.cells()[i]->text(), QString::number(i + 1));
        EXPECT_EQ(picker.cells()[i]->size(), QSize(88, 74));
    }
    EXPECT_LT(picker.cells()[0]->x(), picker.cells()[1]->x()) << "numbered from the top left";
    // The third cell ends the first row and the fourth starts the second, so sixths stand three
    // across and two down.
    EXPECT_LT(picker.cells()[2]->y(), picker.cells()[3]->y());

    picker.familyButtons()[3]->click();
    EXPECT_EQ(picker.familyTitle(), "Twelfths");
    EXPECT_EQ(picker.cells().size(), 12u);
    EXPECT_TRUE(picker.familyButtons()[3]->isChecked());
    EXPECT_FALSE(picker.familyButtons()[0]->isChecked());
    picker.choose(5);
    EXPECT_EQ(picker.familyTitle(), "6 columns");
    picker.choose(6);
    // The cells are fetched again after choose(), because a new family has its own set of them;
    // the pointers of the family before must not be reused.
    for (QAbstractButton* cell : picker.cells()) EXPECT_EQ(cell->height(), 152);
}

TEST_F(Grid, ACellRunsExactlyItsCommandAndHoverFollowsThePointer) {
    GridPicker picker(binding, run);
    stage(&picker);
    picker.choose(1);
    // Index 4 of the ninths is the fifth cell, hence ninth5: indices count from 0 and names from
    // 1.
    picker.cells()[4]->click();
    EXPECT_EQ(ran, std::vector<Command>{Command::ninth5});

    enter(picker.cells()[0]);
    enter(picker.cells()[1]);
    // The late leave of the first cell must not clear the hover that the second one has taken.
    leave(picker.cells()[0]);
    EXPECT_EQ(hovered, Command::ninth2);
    leave(picker.cells()[1]);
    EXPECT_FALSE(hovered);
}

// Keeps simulated key labels for the lines and caps under test, and picks example commands by
// whether the words give them a detail.
struct Line : testing::ViewFixture {
    platform::SimKeyLabels keys;
    // Returns the first command that has a detail, or has none, as asked, so the tests do not
    // depend on particular commands. It is empty if there is no such command.
    static std::optional<Command> commandWithDetail(bool detail) {
        for (Command c : Command::allCases()) {
            if (Words::cmdDetail(c).has_value() == detail) return c;
        }
        return std::nullopt;
    }
};

TEST_F(Line, EachStateShowsItsPieces) {
    const wendrix::Shortcut shortcut{0x7B, wendrix::Shortcut::Modifiers::control};
    const CustomLayout yours{"0a1b2c3d", "Notes column", LayoutShape::grid(Cell{3, 1, 2, 0, 1, 1}), shortcut};
    const auto detailed = commandWithDetail(true);
    const auto plain = commandWithDetail(false);
    // Both are dereferenced in the table below, so the test has to stop here if either is empty.
    ASSERT_TRUE(detailed && plain);
    struct Case {
        const char* name;
        HoverLine::State state;
        std::optional<QString> title;
        bool detail;
        bool caps;
        std::optional<QString> hint;
    };
    // A state lists the command, the layout of yours, the shortcut and the hint, in that order. A
    // command displaces both the hint and a layout of yours, and the caps appear just when a
    // shortcut is given.
    const Case cases[] = {
        {"hint", {std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Click a layout.")}, std::nullopt, false, false,
         QStringLiteral("Click a layout.")},
        {"nothing", {}, std::nullopt, false, false, std::nullopt},
        {"command without shortcut", {detailed, std::nullopt, std::nullopt, QStringLiteral("hint")},
         QString::fromStdString(Words::cmd2(*detailed)), true, false, std::nullopt},
        {"command without detail", {plain, std::nullopt, shortcut, std::nullopt}, QString::fromStdString(Words::cmd2(*plain)), false,
         true, std::nullopt},
        {"yours", {std::nullopt, yours, shortcut, std::nullopt}, QStringLiteral("Notes column"), false, true, std::nullopt},
        {"both: the command wins", {plain, yours, std::nullopt, std::nullopt}, QString::fromStdString(Words::cmd2(*plain)), false,
         false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoverLine line(c.state, keys);
        line.resize(288, 22);
        EXPECT_EQ(line.height(), HoverLine::lineHeight);
        // A missing piece becomes nullopt, so a title that is absent is not mistaken for one that
        // is there but empty.
        EXPECT_EQ(line.titleText() ? std::optional(line.titleText()->text()) : std::nullopt, c.title);
        EXPECT_EQ(line.detailText() != nullptr, c.detail);
        EXPECT_EQ(line.keyCaps() != nullptr, c.caps);
        EXPECT_EQ(line.hintText() ? std::optional(line.hintText()->text()) : std::nullopt, c.hint);
    }
}

TEST_F(Line, ALongDetailIsCutBeforeTheTitle) {
    std::optional<Command> longest;
    std::size_t length = 0;
    for (Command c : Command::allCases()) {
        const auto d = Words::cmdDetail(c);
        // The strict comparison keeps the first of several equally long details, and commands
        // without one are passed over.
        if (d && d->size() > length) {
            length = d->size();
            longest = c;
        }
    }
    ASSERT_TRUE(longest);
    HoverLine line({longest, std::nullopt, wendrix::Shortcut{0x7B, wendrix::Shortcut::Modifiers::control}, std::nullopt}, keys);
    // Narrower than the 288 used above, so the title, the longest detail and the caps compete for
    // room.
    line.resize(200, 22);
    stage(&line);
    wendrix::ViewHarness::grab(line);
    const QString title = line.titleText()->text();
    // A text whose first line at its own width equals the whole was neither cut nor wrapped; the
    // detail must fail that same comparison.
    EXPECT_EQ(line.titleText()->linesAt(line.titleText()->width()).value(0), title) << "the title is whole";
    EXPECT_NE(line.detailText()->linesAt(line.detailText()->width()).value(0), line.detailText()->text()) << "the detail is cut";
    EXPECT_LE(line.keyCaps()->geometry().right() + 1, 200);
}

TEST_F(Line, KeyCapsNameTheKeyAsTheKeyboardLayoutPrintsIt) {
    const wendrix::Shortcut shortcut{0x0C, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::option};  // Q on US
    // Read before the override is set, since the text is worked out from the labels at the time of
    // the call.
    const QString us = KeyCaps::text(shortcut, keys);
    keys.overrides[0x0C] = std::string("a");  // the key prints "a" on this layout
    const QString other = KeyCaps::text(shortcut, keys);
    EXPECT_NE(us, other);
    // The modifiers come from the shortcut and just the key's name from the layout, so the
    // expected text is built from the label "a".
    EXPECT_EQ(other, QString::fromStdString(shortcut.displayText(std::string_view("a"))));
    KeyCaps caps(shortcut, 11.5, keys);
    EXPECT_EQ(caps.text(), other);
    EXPECT_EQ(caps.accessibleName(), other);
    EXPECT_GE(caps.sizeHint().width(), 12) << "padded 6 on each side";
}

using Banner = testing::ViewFixture;

TEST_F(Banner, TheDetailSaysWhatIsMissingAndSetUpCallsItsAction) {
    int opened = 0;
    AccessBanner banner("Fenro", [&opened] { ++opened; });
    EXPECT_EQ(banner.title()->text(), "Fenro can't move windows yet");
    EXPECT_EQ(banner.detail()->text(), AccessBanner::detailText("Fenro"));
    EXPECT_EQ(banner.setUpButton()->text(), "Set Up");
    banner.setUpButton()->click();
    EXPECT_EQ(opened, 1);
}

TEST_F(Banner, TheNoticeOfHeldKeysHasNoButtonAndTakesItsTexts) {
    // Built without a name and an action, the banner is the notice of held keys: it has no button,
    // and its texts come from setTexts().
    AccessBanner banner;
    banner.setTexts(QStringLiteral("Some shortcuts don't reach Fenro"), QStringLiteral("IceWM holds the Super key."));
    EXPECT_EQ(banner.objectName(), QStringLiteral("keysBanner"));
    EXPECT_EQ(banner.title()->text(), QStringLiteral("Some shortcuts don't reach Fenro"));
    EXPECT_EQ(banner.detail()->text(), QStringLiteral("IceWM holds the Super key."));
    EXPECT_EQ(banner.setUpButton(), nullptr);
    EXPECT_TRUE(banner.findChildren<QAbstractButton*>().isEmpty());
}

} // namespace
} // namespace fenro
