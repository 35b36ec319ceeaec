/*
 * Checks the pieces a file tool's flow is built from: the sidebar of areas, the action bar, the
 * card shown when work is done and the suggestion card. Bars and cards come from the make
 * functions of their fixtures, which parent them to the window and let their callbacks raise
 * counters. The tests then send clicks to the widgets or keys to the window and compare counters,
 * texts, sizes and accessible values. Keys are sent after show, which makes the window the active
 * one.
 */
#include "ViewTest.h"

#include "wendrix/views/filetools/ActionBar.h"
#include "wendrix/views/filetools/AreaSidebar.h"
#include "wendrix/views/notices/DoneCard.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/motion/MotionAttachment.h"
#include "wendrix/views/motion/RollingNumber.h"
#include "wendrix/views/notices/SuggestionCard.h"
#include "wendrix/views/controls/TickBox.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/controls/WayBack.h"
#include "platform/sim/SimPasteboard.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <cmath>
#include <limits>

namespace wendrix {
namespace {

struct FlowPieces : ViewTest {
    QWidget window;

    void SetUp() override {
        ViewTest::SetUp();
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(600, 700);
    }
    void TearDown() override {
        QApplication::setActiveWindow(nullptr);
        ViewTest::TearDown();
    }
    void show() {
        window.show();
        // A window kept off the screen isn't activated by the system, and window shortcuts work in
        // the active window, so it is made active by hand.
        QApplication::setActiveWindow(&window);
        harness.queue.runPending();
    }
    void key(int k, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(&window, Qt::Key(k), modifiers); }
    template <typename T>
    T* named(const char* name) const {
        // Gives null both when no child has the name and when the child is of another type, which
        // is how a test tells a link from plain text. With several matches one is picked, so an
        // earlier piece with the same name has to be gone first.
        return dynamic_cast<T*>(window.findChild<QWidget*>(QString::fromLatin1(name)));
    }
};

using Area = FlowArea<int>;

Area area(int id, const char* title, std::optional<AreaBusy> busy = std::nullopt, std::optional<std::int64_t> count = std::nullopt,
          const char* spoken = "") {
    return Area{id, QString::fromLatin1(title), "folder", busy, count, QString::fromLatin1(spoken), 0};
}

TEST(AreaTileRules, BusyBarWidthsShortcutsAndAccessibleValues) {
    struct Width {
        double share;
        double width;
    };
    // The bar is 24 wide when full and at least 3: 0.05 would be 1.2 and is raised to 3, while 1.7
    // is cut to 24. A share that is negative or not a number gets the minimum as well.
    for (const Width w : {Width{0.05, 3}, Width{0.5, 12}, Width{1.7, 24}, Width{std::nan(""), 3}, Width{-1, 3}, Width{1, 24}})
        EXPECT_DOUBLE_EQ(AreaTile::busyBarWidth(w.share), w.width) << w.share;

    // The index counts from 0 and the digit from 1, so index 8 is the last with a shortcut and 9
    // gets an empty optional.
    EXPECT_EQ(AreaTile::shortcut(0), QKeySequence(QStringLiteral("Ctrl+1")));
    EXPECT_EQ(AreaTile::shortcut(8), QKeySequence(QStringLiteral("Ctrl+9")));
    EXPECT_FALSE(AreaTile::shortcut(9));

    struct Value {
        std::optional<AreaBusy> busy;
        std::optional<std::int64_t> count;
        QString spoken;
        QString value;
    };
    // Finite, but no longer so once multiplied by 100 for a percentage, so it has to read as work
    // of unknown length, just as not-a-number does.
    const double huge = std::numeric_limits<double>::max();
    // A count of 0 or less gives no value even when a spoken text is there. With both parts known
    // the progress comes first, joined by a comma, and 0.005 reads as 1%, since half a percent is
    // rounded up.
    const Value values[] = {
        {std::nullopt, 0, QStringLiteral("no files"), QString()},
        {std::nullopt, -2, QStringLiteral("files"), QString()},
        {std::nullopt, 3, QStringLiteral("3 files"), QStringLiteral("3 files")},
        {AreaBusy::unknown(), std::nullopt, QString(), QStringLiteral("In progress")},
        {AreaBusy::fraction(0.42), 3, QStringLiteral("3 files"), QStringLiteral("42% done, 3 files")},
        {AreaBusy::fraction(0.005), std::nullopt, QString(), QStringLiteral("1% done")},
        {AreaBusy::fraction(std::nan("")), std::nullopt, QString(), QStringLiteral("In progress")},
        {AreaBusy::fraction(huge), std::nullopt, QString(), QStringLiteral("In progress")},
    };
    for (const Value& v : values) EXPECT_EQ(AreaTile::accessibleValue(v.busy, v.count, v.spoken), v.value) << v.value.toStdString();
    EXPECT_EQ(AreaBusy::unknown(), AreaBusy::unknown());
    EXPECT_NE(AreaBusy::fraction(0), AreaBusy::unknown());
    EXPECT_NE(AreaBusy::fraction(0.2), AreaBusy::fraction(0.3));
}

TEST_F(FlowPieces, EmptySidebarIsTheBackgroundAndTheHairline) {
    int selected = 0;
    auto* sidebar = new AreaSidebar<int>({}, Binding<int>::over(selected), nullptr, {}, &window);
    sidebar->resize(sidebar->sizeHint().width(), 200);
    show();
    EXPECT_EQ(sidebar->width(), 72);
    EXPECT_EQ(sidebar->tileCount(), 0u);
    const QImage image = ViewHarness::grab(*sidebar);
    // With a width of 72 the hairline is in the last column, x = 71; column 36 is plain background
    // and has the same colour near the top and the bottom.
    EXPECT_NE(pixel(image, 71, 100), pixel(image, 36, 100));
    EXPECT_EQ(pixel(image, 36, 10), pixel(image, 36, 190));
}

TEST_F(FlowPieces, TilesFollowTheSelectionAndCtrlDigitsPickTheFirstNine) {
    int selected = 1;
    int writes = 0;
    // Written out instead of using Binding::over, so that writes are counted even when the value
    // stays the same.
    Binding<int> selection{[&] { return selected; }, [&](const int& id) {
                               ++writes;
                               selected = id;
                           }};
    std::vector<Area> areas;
    for (int id = 1; id <= 10; ++id) areas.push_back(area(id, "Area"));
    auto* sidebar = new AreaSidebar<int>(areas, selection, nullptr, {}, &window);
    sidebar->resize(72, 690);
    show();
    EXPECT_TRUE(sidebar->tile(0)->selected());

    // From outside: the light moves and nothing is written.
    selected = 3;
    // selected was changed without the binding's setter, so refresh has to make the sidebar read
    // it again.
    sidebar->refresh();
    EXPECT_FALSE(sidebar->tile(0)->selected());
    EXPECT_TRUE(sidebar->tile(2)->selected());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(sidebar->tile(2))->state().selected);
    EXPECT_EQ(writes, 0);

    // Tile 2 is area 3, which is already selected: the click still writes once, and the value
    // stays 3.
    QTest::mouseClick(sidebar->tile(2), Qt::LeftButton, {}, QPoint(32, 20));
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(selected, 3);
    QTest::mouseClick(sidebar->tile(4), Qt::LeftButton, {}, QPoint(32, 20));
    EXPECT_EQ(selected, 5);

    key(Qt::Key_9, Qt::ControlModifier);
    EXPECT_EQ(selected, 9);
    key(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(selected, 1);
    key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(selected, 1);
}

TEST_F(FlowPieces, TilesKeepTheirAreaAcrossChangesAndBumpOnTheCounter) {
    int selected = 0;
    auto* sidebar = new AreaSidebar<int>({area(1, "Photos"), area(2, "Music")}, Binding<int>::over(selected), nullptr, {}, &window);
    show();
    // Tiles are matched by id and not by place, so this pointer stays good across setAreas: Music
    // moves from place 1 to place 0 as the same widget, while area 1 goes and area 3 is new.
    AreaTile* music = sidebar->tile(1);
    Area changed = area(2, "Music", AreaBusy::fraction(0.5), 4, "4 songs");
    // Raising this counter is what makes the symbol pulse; 0.05 s later its scale is above 1 and
    // the pulse is still running.
    changed.bumps = 1;
    sidebar->setAreas({changed, area(3, "Films")});
    ASSERT_EQ(sidebar->tileCount(), 2u);
    EXPECT_EQ(sidebar->tile(0), music);
    EXPECT_EQ(KitAccessible::value(music), QStringLiteral("50% done, 4 songs"));
    ASSERT_NE(music->countNumber(), nullptr);
    EXPECT_EQ(music->countNumber()->text(), QStringLiteral("4"));
    harness.advance(0.05);
    EXPECT_GT(MotionAttachment::combined(music->symbolBox()).scale, 1.0);
}

TEST_F(FlowPieces, TileFramesArriveOnlyWithADockSpaceAndAgainWhenTheSidebarMoves) {
    int selected = 0;
    int calls = 0;
    // Without a dock space, the nullptr here, the callback stays unused even when the sidebar is
    // moved. docked passes the window as its space and reports each tile's frame by id.
    auto* plain = new AreaSidebar<int>({area(1, "One")}, Binding<int>::over(selected), nullptr,
                                       [&](const int&, const QRectF&) { ++calls; }, &window);
    auto* holder = new QWidget(&window);
    holder->setGeometry(100, 0, 300, 400);
    std::map<int, QRectF> frames;
    auto* docked = new AreaSidebar<int>({area(1, "One"), area(2, "Two")}, Binding<int>::over(selected), &window,
                                        [&](const int& id, const QRectF& frame) { frames[id] = frame; }, holder);
    docked->setGeometry(20, 10, 72, 300);
    show();
    plain->move(5, 5);
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(frames.size(), 2u);
    const QRectF first = frames[1];
    EXPECT_EQ(first.size(), QSizeF(40, 32));
    // The frame is in the window's coordinates: the holder at 100, the sidebar at 20 inside it,
    // then the tile and an inset of 12 by 4.
    EXPECT_EQ(first.topLeft(), QPointF(100 + 20 + docked->tile(0)->x() + 12, 10 + docked->tile(0)->y() + 4));
    // The holder goes from (100, 0) to (130, 20). An ancestor moves here and not the sidebar
    // itself, yet the frame has to follow by (30, 20).
    holder->move(130, 20);
    EXPECT_EQ(frames[1], first.translated(30, 20));
}

struct Bar : FlowPieces {
    int runs = 0;
    // The bar becomes a child of window and is shown explicitly, as a child added to a visible
    // window would otherwise stay hidden.
    ActionBar* make(bool enabled, bool returnKey, std::optional<ActionBar::Busy> busy = std::nullopt,
                    std::optional<ActionBar::Note> note = std::nullopt, const QString& line = QStringLiteral("Rename 12 files")) {
        auto* bar = new ActionBar(line, QStringLiteral("Rename"), enabled, returnKey, std::move(busy), std::move(note), [this] { ++runs; },
                                  &window);
        bar->setGeometry(0, 0, 420, bar->sizeHint().height());
        bar->show();
        return bar;
    }
};

TEST_F(Bar, DisabledActionTakesNoClickNorKey) {
    ActionBar* bar = make(false, true);
    show();
    QTest::mouseClick(bar->actionButton(), Qt::LeftButton);
    key(Qt::Key_Return);
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(runs, 0);
    EXPECT_GE(bar->height(), 72);
}

TEST_F(Bar, ReturnRunsOnlyWhenAskedWhileCtrlReturnAlwaysRuns) {
    for (const bool returnKey : {false, true}) {
        SCOPED_TRACE(returnKey);
        runs = 0;
        // The bar is deleted at the end of each round, so the next round's keys meet one bar and
        // runs counts that bar alone.
        auto bar = std::unique_ptr<ActionBar>(make(true, returnKey));
        show();
        key(Qt::Key_Return);
        EXPECT_EQ(runs, returnKey ? 1 : 0);
        key(Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(runs, returnKey ? 2 : 1);
        QTest::mouseClick(bar->actionButton(), Qt::LeftButton);
        EXPECT_EQ(runs, returnKey ? 3 : 2);
    }
}

TEST_F(Bar, BusyShowsOnlyTheBusyBar) {
    bool stopped = false;
    ActionBar* bar = make(true, true, ActionBar::Busy{QStringLiteral("Renaming"), 0.3, [&] { stopped = true; }, std::nullopt, std::nullopt},
                          ActionBar::Note{QStringLiteral("3 skipped"), QStringLiteral("Shows them"), [] {}});
    show();
    ASSERT_NE(bar->busyBar(), nullptr);
    EXPECT_EQ(bar->actionButton(), nullptr);
    EXPECT_EQ(named<QWidget>("actionBar.note"), nullptr);
    EXPECT_EQ(named<QWidget>("actionBar.line"), nullptr);
    key(Qt::Key_Return);
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(runs, 0);
    bar->busyBar()->stopButton()->click();
    EXPECT_TRUE(stopped);
}

TEST_F(Bar, NotesAreLinksOnlyWithAnActionAndALongLineKeepsItsDistance) {
    int noted = 0;
    make(true, true, std::nullopt, ActionBar::Note{QStringLiteral("3 skipped"), QStringLiteral("Shows them"), [&] { ++noted; }});
    auto* link = named<QAbstractButton>("actionBar.note");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->accessibleDescription(), QStringLiteral("Shows them"));
    link->click();
    EXPECT_EQ(noted, 1);
    // link goes with its parent and isn't used again. With the first note still there, named could
    // return it below instead of the second bar's.
    delete link->parentWidget();

    const QString longLine = QStringLiteral("Rename every one of the 12,400 files in the folder by the date each was taken, then by its place");
    ActionBar* bar = make(true, true, std::nullopt, ActionBar::Note{QStringLiteral("Plain"), QStringLiteral("Unused"), {}}, longLine);
    show();
    auto* plain = named<InkText>("actionBar.note");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->accessibleDescription().isEmpty());
    auto* line = named<InkText>("actionBar.line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->linesAt(line->width()).size(), 1);
    EXPECT_TRUE(line->linesAt(line->width()).first().endsWith(QChar(0x2026)));
    // QRect::right() is the last column inside, so the - 1 gives the true gap between line and
    // button. The text is cut to one line with an ellipsis so that at least 12 of it remain.
    EXPECT_GE(bar->actionButton()->geometry().left() - line->geometry().right() - 1, 12);
}

struct Done : FlowPieces {
    platform::SimPasteboard board;
    int nexts = 0;
    DoneCard* make(std::vector<DoneCard::Skipped> skipped, std::optional<DoneCard::SkippedAll> all, std::function<void()> putBack) {
        // The formatter takes a double and rounds it to the nearest whole number, so 11.6 would
        // read 12 files. An empty putBack leaves the card without a button to put things back.
        auto* card = new DoneCard(
            12, [](double v) { return QString::number(std::lround(v)) + QStringLiteral(" files"); }, QStringLiteral("Renamed in place."),
            std::move(skipped), std::move(all), board, std::move(putBack), {QStringLiteral("Done"), [this] { ++nexts; }}, &window);
        card->resize(440, card->sizeHint().height());
        return card;
    }
};

TEST_F(Done, SkippedPanelCountsTheWholeSetAndCopiesItsText) {
    EXPECT_EQ(make({}, DoneCard::SkippedAll{40, [] { return QStringLiteral("all"); }}, {})->skippedPanel(), nullptr);

    DoneCard* card = make({{QStringLiteral("a"), QStringLiteral("too big")}, {QStringLiteral("b"), QStringLiteral("locked")}},
                          DoneCard::SkippedAll{40, [] { return QStringLiteral("every skipped file"); }}, {});
    show();
    ASSERT_NE(card->skippedPanel(), nullptr);
    auto* header = dynamic_cast<InkText*>(card->skippedPanel()->findChild<QWidget*>(QStringLiteral("doneCard.skippedHeader")));
    ASSERT_NE(header, nullptr);
    // Two items are listed, but the header's number and the copied text come from SkippedAll,
    // which stands for the whole set of 40.
    EXPECT_EQ(header->text(), QStringLiteral("SKIPPED: 40"));
    EXPECT_EQ(card->skippedPanel()->findChildren<QWidget*>(QStringLiteral("doneCard.skippedItem")).size(), 2);
    card->copyButton()->click();
    EXPECT_EQ(board.text, "every skipped file");

    // Without SkippedAll the listed items are written out as name and reason, one on each line,
    // with no line break at the end.
    EXPECT_EQ(DoneCard::copyText({{QStringLiteral("a"), QStringLiteral("too big")}, {QStringLiteral("b"), QStringLiteral("locked")}},
                                 std::nullopt),
              QStringLiteral("a: too big\nb: locked"));
}

TEST_F(Done, WithoutPutBackTheRowHoldsItsPlaceUnseen) {
    DoneCard* with = make({}, std::nullopt, [] {});
    DoneCard* without = make({}, std::nullopt, {});
    show();
    EXPECT_NE(with->wayBack()->putBackButton(), nullptr);
    EXPECT_EQ(without->wayBack()->putBackButton(), nullptr);
    // isVisible is false for any widget in a window not yet shown, so this check has a meaning
    // because show came first. The unseen parts still take up their height, which keeps the two
    // cards equally tall.
    for (QWidget* part : without->wayBack()->findChildren<QWidget*>()) EXPECT_FALSE(part->isVisible());
    EXPECT_EQ(with->sizeHint().height(), without->sizeHint().height());
    EXPECT_EQ(with->wayBack()->height(), without->wayBack()->height());
}

TEST_F(Done, ReturnAndEscapeGoOn) {
    make({}, std::nullopt, {});
    show();
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
    EXPECT_EQ(nexts, 2);
}

TEST_F(Done, HeadlineCountsUpFromNothingOrUnderReducedMotionShowsTheValueAtOnce) {
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce);
        ViewEnvironment::setReduceMotionOverride(&window, reduce);
        auto card = std::unique_ptr<DoneCard>(make({}, std::nullopt, {}));
        show();
        // Hiding puts the headline back to zero, so the show that follows is a fresh appearance,
        // whether or not the window was already visible when the card was made.
        card->hide();
        EXPECT_EQ(card->headline()->text(), QStringLiteral("0 files"));
        card->show();
        // The text is already the final one while the roll stands at progress 0; under reduced
        // motion the progress is 1 from the start.
        EXPECT_EQ(card->headline()->text(), QStringLiteral("12 files"));
        EXPECT_EQ(card->headline()->rolling(), !reduce);
        EXPECT_EQ(card->headline()->progress(), reduce ? 1.0 : 0.0);
        harness.advance(0.7);
        EXPECT_FALSE(card->headline()->rolling());
    }
}

struct Suggestion : FlowPieces {
    int toggles = 0;
    int opens = 0;
    SuggestionCard* make(std::optional<QString> detail, std::optional<SuggestionCard::Tick> tick, bool chevron = true,
                         std::optional<std::int64_t> size = 1200000) {
        auto* card = new SuggestionCard(QStringLiteral("Old downloads"), size, QStringLiteral("Not opened in a year"), detail, "folder",
                                        std::nullopt, QStringLiteral("Open"), chevron, std::move(tick), [this] { ++opens; }, &window);
        // heightForWidth gives -1 for a widget whose height doesn't depend on its width; sizeHint
        // is used then.
        card->resize(380, card->heightForWidth(380) > 0 ? card->heightForWidth(380) : card->sizeHint().height());
        return card;
    }
};

TEST_F(Suggestion, EmptyDetailAddsNothing) {
    SuggestionCard* none = make(std::nullopt, std::nullopt);
    // An optional holding an empty string has to look the same as an empty optional, down to the
    // card's height.
    SuggestionCard* empty = make(QString(), std::nullopt);
    SuggestionCard* some = make(QStringLiteral("In Downloads"), std::nullopt);
    EXPECT_EQ(empty->findChild<QWidget*>(QStringLiteral("suggestionCard.detail")), nullptr);
    EXPECT_EQ(empty->sizeHint().height(), none->sizeHint().height());
    EXPECT_GT(some->sizeHint().height(), none->sizeHint().height());
}

TEST_F(Suggestion, TickTakesTheSymbolsPlaceNamedByTheTitle) {
    SuggestionCard* ticked = make(std::nullopt, SuggestionCard::Tick{TickState::on, false, std::nullopt, [this] { ++toggles; }});
    show();
    EXPECT_EQ(ticked->findChild<QWidget*>(QStringLiteral("suggestionCard.symbol")), nullptr);
    ASSERT_NE(ticked->tickBox(), nullptr);
    // The box takes the card's title as its accessible name, so a screen reader can tell which
    // suggestion it belongs to.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ticked->tickBox())->text(QAccessible::Name), QStringLiteral("Old downloads"));
    QTest::mouseClick(ticked->tickBox(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(toggles, 0);
    SuggestionCard* plain = make(std::nullopt, std::nullopt);
    EXPECT_NE(plain->findChild<QWidget*>(QStringLiteral("suggestionCard.symbol")), nullptr);
}

TEST_F(Suggestion, LabelsCarryTheSizeOnlyWhenGivenAndTheButtonNamesTheTitle) {
    EXPECT_EQ(SuggestionCard::label(QStringLiteral("Title"), std::nullopt, QStringLiteral("Reason")), QStringLiteral("Title. Reason"));
    // Sizes count in steps of 1000: 1,200,000 bytes read 1.2 MB, where steps of 1024 would give
    // about 1.1. Without a size its comma goes too.
    EXPECT_EQ(SuggestionCard::label(QStringLiteral("Title"), 1200000, QStringLiteral("Reason")), QStringLiteral("Title, 1.2 MB. Reason"));
    SuggestionCard* card = make(std::nullopt, std::nullopt, false, std::nullopt);
    show();
    EXPECT_EQ(card->findChild<QWidget*>(QStringLiteral("suggestionCard.size")), nullptr);
    EXPECT_EQ(card->accessibleName(), QStringLiteral("Old downloads. Not opened in a year"));
    ASSERT_NE(card->openButton(), nullptr);
    EXPECT_EQ(card->openButton()->text(), QStringLiteral("Open"));
    EXPECT_EQ(card->openButton()->accessibleName(), QStringLiteral("Open, Old downloads"));
    // Without the chevron the button is only as wide as its title needs.
    SuggestionCard* chevron = make(std::nullopt, std::nullopt, true, std::nullopt);
    EXPECT_GT(chevron->openButton()->sizeHint().width(), card->openButton()->sizeHint().width());
    card->openButton()->click();
    EXPECT_EQ(opens, 1);
}

} // namespace
} // namespace wendrix
