// The tool row with its overflow menu, the on-screen watcher, the menu-bar icon card and the row
// icon button.

#include "ViewTest.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/settings/MenuBarIconCard.h"
#include "wendrix/views/windows/OnScreen.h"
#include "wendrix/views/filetools/OverflowToolRow.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/RowIconButton.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include "platform/sim/SimDesktopCalls.h"
#include "platform/qt/QtText.h"

#include <QMenu>
#include <QPainter>

#include <cmath>

namespace wendrix {
namespace {

using platform::qt::qstr;

// Ten points a character: a chip is 10 n + 50 wide, and costs 4 more in the row.
const OverflowToolRow::Measure tens = [](const QString& title) { return 10.0 * title.size(); };

std::vector<QString> titles(std::initializer_list<const char*> list) {
    std::vector<QString> out;
    for (const char* t : list) out.push_back(QString::fromLatin1(t));
    return out;
}

TEST(OverflowToolRowLayout, VisibleCount) {
    const double more = OverflowToolRow::chipWidth(qstr(Copy::Tools::more()), tens) + 4;
    // Each "ab" chip is 70 wide and costs 74; the pinned "pin" costs 84, "More" 94.
    const auto tools = titles({"ab", "ab", "ab"});
    const auto pinned = titles({"pin"});
    // Three letters at 10 plus 50 make the chip 80, and its place in the row costs 4 more. The 8
    // added in the cases below is a further fixed cost on top of the pinned tools.
    const double pinnedCost = 80 + 4;
    const double toolsCost = 3 * 74;
    struct Case {
        const char* what;
        std::vector<QString> tools;
        std::vector<QString> pinned;
        double width;
        int count;
    };
    // The full row needs 84 + 8 + 222 = 314. At 313 the tools have 221 left, one short, so "More"
    // comes in at 94 and leaves 127: room for one chip at 74 but not for two at 148. The count
    // drops from 3 straight to 1.
    const Case cases[] = {
        {"all fit", tools, pinned, 1000, 3},
        {"exactly fits", tools, pinned, pinnedCost + 8 + toolsCost, 3},
        {"one point short: the menu takes room too", tools, pinned, pinnedCost + 8 + toolsCost - 1, 1},
        {"room for one beside the menu", tools, pinned, pinnedCost + 8 + more + 74, 1},
        {"a tool wider than the row", titles({"a very long tool title"}), pinned, 200, 0},
        {"no tools", {}, pinned, 10, 0},
        {"pinned alone wider than the row", tools, titles({"a very long pinned title"}), 100, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(OverflowToolRow::visibleCount(c.tools, c.pinned, c.width, tens), c.count) << c.what;
    // 50 + 20.2 is 70.2, and the width is rounded up to 71; rounding to the nearest whole number
    // would give 70.
    EXPECT_EQ(OverflowToolRow::chipWidth(QStringLiteral("abc"), [](const QString&) { return 20.2; }), 71);
}

using ToolRow = ViewTest;

TEST_F(ToolRow, AChipIsAsWideAsItsMeasure) {
    // The row reserves what the buttons then take.
    PillButton button(QStringLiteral("Rename"), false, false);
    button.setSymbol("pencil");
    // No measure is passed here, so the default one has to agree with the real button. If the two
    // drifted apart, the row would count too many or too few tools as fitting.
    EXPECT_EQ(button.sizeHint().width(), int(OverflowToolRow::chipWidth(QStringLiteral("Rename"))));
}

TEST_F(ToolRow, ToolsThatDoNotFitMoveIntoTheMenu) {
    int ran = 0;
    // Rename adds 1 and Remove adds 10, so the total tells which of them ran. Duplicate is
    // disabled and has no action.
    std::vector<OverflowToolRow::Tool> tools{{QStringLiteral("Rename"), "pencil", true, [&] { ++ran; }},
                                             {QStringLiteral("Duplicate"), "doc.on.doc", false, {}},
                                             {QStringLiteral("Remove"), "trash", true, [&] { ran += 10; }}};
    OverflowToolRow row(tools, {{QStringLiteral("Done"), "checkmark", true, {}}});

    row.resize(2000, OverflowToolRow::rowHeight);
    row.show();
    EXPECT_EQ(row.shownCount(), 3);
    EXPECT_FALSE(row.moreButton()->isVisible()) << "all fit: no menu";

    // Exactly the room for the pinned tool, the menu button and the first tool, the same sum as in
    // the layout test. Resizing a visible widget delivers the resize event at once, so the new
    // count can be read without running the event loop.
    row.resize(int(OverflowToolRow::chipWidth(QStringLiteral("Done")) + 4 + 8 + OverflowToolRow::chipWidth(qstr(Copy::Tools::more())) + 4 +
                   OverflowToolRow::chipWidth(QStringLiteral("Rename")) + 4),
               OverflowToolRow::rowHeight);
    EXPECT_EQ(row.shownCount(), 1);
    EXPECT_TRUE(row.moreButton()->isVisible());
    EXPECT_TRUE(row.toolButtons()[0]->isVisible());
    EXPECT_FALSE(row.toolButtons()[1]->isVisible());
    const auto items = row.moreMenu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Duplicate"));
    EXPECT_FALSE(items[0]->isEnabled());
    items[1]->trigger();
    EXPECT_EQ(ran, 10);
    EXPECT_EQ(KitAccessible::value(row.moreButton()), qstr(Copy::Tools::moreList({"Duplicate", "Remove"})));

    // Too narrow for even one tool. Three items rather than five show that the menu is filled anew
    // after a resize and not added to.
    row.resize(60, OverflowToolRow::rowHeight);
    EXPECT_EQ(row.shownCount(), 0);
    EXPECT_EQ(row.moreMenu()->actions().size(), 3);
    EXPECT_EQ(KitAccessible::value(row.moreButton()), qstr(Copy::Tools::moreList({"Rename", "Duplicate", "Remove"})));
    EXPECT_TRUE(row.pinnedButtons()[0]->isVisible()) << "pinned tools never leave";
}

TEST_F(ToolRow, WithoutToolsOnlyThePinnedShow) {
    OverflowToolRow row({}, {{QStringLiteral("Done"), "checkmark", true, {}}});
    row.resize(300, OverflowToolRow::rowHeight);
    row.show();
    EXPECT_FALSE(row.moreButton()->isVisible());
    ASSERT_EQ(row.pinnedButtons().size(), 1u);
    EXPECT_TRUE(row.pinnedButtons()[0]->isVisible());
    // The spacer pushes the pinned tool to the trailing end.
    EXPECT_EQ(row.pinnedButtons()[0]->geometry().right(), row.width() - 1);
}

using Watcher = ViewTest;

TEST_F(Watcher, TellsEachChangeOnceOnALaterPass) {
    QWidget window;
    auto* inside = new QWidget(&window);
    std::vector<bool> told;
    OnScreen* watcher = OnScreen::watch(inside, [&](bool seen) { told.push_back(seen); });
    // Reports wait in the harness queue until runPending() is called, which lets the test look
    // both before and after delivery.
    harness.queue.runPending();
    EXPECT_TRUE(told.empty()) << "not shown: false, as before";

    window.show();
    EXPECT_TRUE(told.empty()) << "told later, not inside the event";
    harness.queue.runPending();
    EXPECT_EQ(told, std::vector<bool>{true});

    harness.visibility.setCovered(&window, true);
    // The repeated call changes nothing and must bring no second false: the whole run gives true,
    // false, true.
    harness.visibility.setCovered(&window, true);
    harness.queue.runPending();
    harness.visibility.setCovered(&window, false);
    harness.queue.runPending();
    EXPECT_EQ(told, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(watcher->last());

    window.close();
    harness.queue.runPending();
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false})) << "a closing window is not seen";
}

TEST_F(Watcher, FollowsTheViewIntoAnotherWindow) {
    QWidget first;
    QWidget second;
    auto* view = new QWidget(&first);
    std::vector<bool> told;
    OnScreen::watch(view, [&](bool seen) { told.push_back(seen); });
    // Showing second brings no report yet, since the view still sits in first, which is never
    // shown.
    second.show();
    harness.queue.runPending();
    EXPECT_TRUE(told.empty());
    // The watch was set up while the view was in first, so the watcher has to notice the new
    // window itself. Covering second afterwards shows that it now follows that window's state as
    // well.
    view->setParent(&second);
    harness.queue.runPending();
    EXPECT_EQ(told, std::vector<bool>{true});
    harness.visibility.setCovered(&second, true);
    harness.queue.runPending();
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

using Pieces = ViewTest;

TEST_F(Pieces, TheIconCardOffersQuitOnlyWhileTheIconIsHidden) {
    // Counts quit requests instead of ending the program, so the test can press Quit. It and shown
    // are declared before the card, which works through them, so they outlive it.
    platform::SimDesktopCalls desktop;
    bool shown = true;
    MenuBarIconCard card(QStringLiteral("Fenro"), Binding<bool>::over(shown),
                         SystemCalls::over({&desktop, nullptr, nullptr, nullptr}, false, true));
    card.show();
    EXPECT_FALSE(card.quitRow()->isVisible());

    auto* toggle = card.findChild<GlowSwitch*>(QStringLiteral("settingsSwitch"));
    ASSERT_NE(toggle, nullptr);
    toggle->click();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(card.quitRow()->isVisible()) << "shown at once";
    auto* quit = card.findChild<PillButton*>(QStringLiteral("menuBarIconCard.quit"));
    EXPECT_EQ(quit->text(), QStringLiteral("Quit Fenro"));
    quit->click();
    EXPECT_EQ(desktop.quits, 1);

    toggle->click();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(card.quitRow()->isVisible());
}

TEST_F(Pieces, ARowIconButtonKeepsItsLabelWhenDisabledAndStandsOnTheFill) {
    int pressed = 0;
    RowIconButton on("arrow.uturn.backward", QStringLiteral("Back to Alt+Super+←"), true, [&] { ++pressed; });
    on.click();
    EXPECT_EQ(pressed, 1);
    RowIconButton off("trash", QStringLiteral("Remove Work"), false, [&] { ++pressed; });
    off.click();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(off.toolTip(), QStringLiteral("Remove Work"));
    EXPECT_EQ(off.accessibleName(), QStringLiteral("Remove Work"));
    EXPECT_EQ(on.size(), QSize(24, 24));

    // The expected colour below is looked up for dark, so the button has to be painted dark too,
    // whatever the default is.
    ViewEnvironment::setAppearance(&on, Appearance::dark);
    const QImage image = ViewHarness::grab(on);
    // Just inside the circle, away from the symbol, the fill lies over what the corner shows.
    QImage fill(1, 1, QImage::Format_ARGB32_Premultiplied);
    // The corner pixel lies outside the circle and so holds the bare background. Drawing the fill
    // over that colour with the painter's usual source-over blend gives the expected result even
    // when the fill is translucent.
    fill.fill(image.pixelColor(0, 0));
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&fill);
        painter.fillRect(fill.rect(), qColor(Surface::fill(), Appearance::dark));
    }
    EXPECT_TRUE(near(pixel(image, 12, 2), fill.pixelColor(0, 0), 6));
}

} // namespace
} // namespace wendrix
