/*
 * Tests the settings window from its sizing rules up to the whole shell. TabScrollLayout decides
 * from the content's height and a limit whether a tab scrolls, TabScroll applies that to live
 * content, and SettingsShell sets a header above it and takes its own height from the result.
 * Cards, rows and switches are checked on their own. The tests pass in the screen heights
 * themselves, so the sizes do not hang on the machine's display.
 */
#include "ViewTest.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/views/windows/Backdrop.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/settings/SettingsRowTitle.h"
#include "wendrix/views/settings/SettingsGroup.h"
#include "wendrix/views/settings/SettingsRow.h"
#include "wendrix/views/settings/SettingsShell.h"
#include "wendrix/views/settings/SettingsSwitch.h"
#include "wendrix/views/settings/SettingsTab.h"
#include "wendrix/views/settings/TabScroll.h"
#include "wendrix/views/settings/TabScrollLayout.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QAccessible>
#include <QApplication>
#include <QGraphicsEffect>
#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace wendrix {
namespace {

TEST(SettingsTabs, RawValuesAndTheKey) {
    EXPECT_EQ(settingsTabKey, "settings.tab");
    for (SettingsTab tab : {SettingsTab::general, SettingsTab::about}) EXPECT_EQ(settingsTabFrom(rawValue(tab)), tab);
    // Text that matches no tab gives nothing instead of a default. The match is by exact case: the
    // raw value is "general", so "General" is refused.
    EXPECT_EQ(settingsTabFrom(""), std::nullopt);
    EXPECT_EQ(settingsTabFrom("General"), std::nullopt);
    EXPECT_FALSE(Copy::Settings::tabGeneral().empty());
    EXPECT_FALSE(Copy::Settings::tabAbout().empty());
}

TEST(TabScroll, LimitComesFromTheShortestScreen) {
    // The limit is the shortest screen's height less 160, and at most 600: 700 gives 540, 800
    // would give 640 and is cut to 600, 500 gives 340. Without screens the 600 is what remains.
    EXPECT_EQ(TabScrollLayout::limit({700}), 540);
    EXPECT_EQ(TabScrollLayout::limit({1000, 800}), 600);
    EXPECT_EQ(TabScrollLayout::limit({1000, 500}), 340);
    EXPECT_EQ(TabScrollLayout::limit({}), 600);
}

TEST(TabScroll, ScrollsOnlyWhileTheContentIsTallerThanTheLimit) {
    const TabScrollLayout short_ = TabScrollLayout::decide(300, 540);
    EXPECT_FALSE(short_.scrolls);
    EXPECT_EQ(short_.height, 300);
    EXPECT_EQ(short_.fade, 0);

    // Content over the limit gets 32 of padding after it, so 900 is measured as 932 while the
    // height stops at 540. The padding is larger than the fade of 24, so the end of the content
    // can be scrolled clear of the fade.
    const TabScrollLayout tall = TabScrollLayout::decide(900, 540);
    EXPECT_TRUE(tall.scrolls);
    EXPECT_EQ(tall.height, 540);
    EXPECT_EQ(tall.measured, 932);
    EXPECT_EQ(tall.fade, 24);

    // The next tab's 520 points are measured with the 32 of padding still in force (552): the
    // content fits, so it stops scrolling.
    const TabScrollLayout next = TabScrollLayout::fromMeasured(520 + tall.padding, tall.padding, 540);
    EXPECT_FALSE(next.scrolls);
    EXPECT_EQ(next.height, 520);
    EXPECT_EQ(next.padding, 0);

    // Empty content still gets a height of 1, and content exactly as tall as the limit counts as
    // fitting.
    EXPECT_EQ(TabScrollLayout::decide(0, 540).height, 1);
    EXPECT_FALSE(TabScrollLayout::decide(540, 540).scrolls);
}

} // namespace
} // namespace wendrix

namespace wendrix {
namespace {

using SettingsPieces = ViewTest;

TEST_F(SettingsPieces, CardsPutHairlinesBetweenRows) {
    // Hairlines only separate neighbours, so there is one fewer than there are rows: none for one
    // row, two for three.
    for (int rows : {1, 3}) {
        SettingsGroup card(QStringLiteral("Windows"));
        for (int i = 0; i < rows; ++i) card.addRow(new SettingsRowTitle(QStringLiteral("Row %1").arg(i), std::nullopt));
        EXPECT_EQ(card.findChildren<QWidget*>(QStringLiteral("settingsCard.hairline")).size(), rows - 1) << rows;
    }
    SettingsGroup untitled(std::nullopt);
    // Without a title no label is made at all, so there is no empty one to take up room.
    EXPECT_EQ(untitled.findChild<QWidget*>(QStringLiteral("settingsCard.title")), nullptr);
    SettingsGroup titled(QStringLiteral("Windows"));
    auto* label = titled.findChild<InkText*>(QStringLiteral("settingsCard.title"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("WINDOWS"));
}

TEST_F(SettingsPieces, RowTitleShowsWhatItIsGiven) {
    // An empty detail counts as none: detailText() is null, just as titleText() is for a missing
    // title further down.
    SettingsRowTitle bare(QStringLiteral("Snap to edges"), QString());
    ASSERT_NE(bare.titleText(), nullptr);
    EXPECT_EQ(bare.detailText(), nullptr);
    SettingsRowTitle both(QStringLiteral("Snap to edges"), QStringLiteral("Drag a window to an edge"));
    ASSERT_NE(both.detailText(), nullptr);
    EXPECT_EQ(both.detailText()->text(), QStringLiteral("Drag a window to an edge"));
    SettingsRowTitle none(std::nullopt, std::nullopt);
    EXPECT_EQ(none.titleText(), nullptr);
}

} // namespace
} // namespace wendrix

namespace wendrix {
namespace {

using SettingsShellViews = ViewTest;

// Running the events here lets pending layout and paint work finish before the caller reads
// geometry or pixels.
void shown(QWidget& w) {
    showOffscreen(w);
    QApplication::processEvents();
}

// Tab content of a given height, filled with one colour so the fade can be read off the pixels.
class Block : public QWidget {
public:
    // Only the height is fixed. The width is left to whatever holds the block, so the tests can
    // check the width a page is given.
    explicit Block(int height, QColor colour = Qt::red) : colour_(colour) { setFixedHeight(height); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_); }

private:
    QColor colour_;
};

// Handed to setVisibleHeights as a function; its one screen gives the limit of 540 that the live
// tests count on.
std::vector<double> oneScreenOf700() { return {700}; }

TEST_F(SettingsShellViews, TabScrollTakesTheContentsHeightUpToTheLimit) {
    Backdrop stage;
    auto* area = new TabScroll(&stage);
    area->setVisibleHeights(oneScreenOf700);
    stage.resize(400, 700);
    // The area sets its own height, so it starts at 1 and has to grow from there; the width of 400
    // is the part that stays.
    area->setGeometry(0, 0, 400, 1);
    shown(stage);
    QScrollArea* scroll = area->scrollArea();
    EXPECT_EQ(area->height(), 1) << "no content yet";

    area->setContent(new Block(300));
    QApplication::processEvents();
    EXPECT_EQ(area->height(), 300);
    EXPECT_FALSE(area->layoutNow().scrolls);
    EXPECT_FALSE(area->indicator()->isVisible());
    EXPECT_FALSE(scroll->graphicsEffect()->isEnabled()) << "no fade";

    area->setContent(new Block(900));
    QApplication::processEvents();
    EXPECT_EQ(area->height(), 540);
    EXPECT_TRUE(area->layoutNow().scrolls);
    EXPECT_EQ(area->layoutNow().measured, 932);
    // The padding is a bottom margin in the layout around the content, not part of the content
    // itself. It still counts for scrolling, hence the range of 932 - 540 = 392.
    EXPECT_EQ(area->content()->parentWidget()->layout()->contentsMargins().bottom(), 32);
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 932 - 540);
    EXPECT_TRUE(scroll->graphicsEffect()->isEnabled());
    // The indicator lies over the content, which keeps the full width, and follows the wheel.
    EXPECT_TRUE(area->indicator()->isVisible());
    // QRect::right() is the left plus the width less 1, so 399 is the last column of an area 400
    // wide.
    EXPECT_EQ(area->indicator()->geometry().right(), 399);
    EXPECT_EQ(area->content()->width(), 400);
    // An angle of -120 is one wheel step towards the end of the content. It is sent to the
    // viewport, where a scroll area receives its wheel events.
    QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(scroll->viewport(), &wheel);
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
    EXPECT_EQ(area->indicator()->value(), scroll->verticalScrollBar()->value());

    // The next content fits: measured with the 32 points of padding still in force, it still
    // stops scrolling.
    area->setContent(new Block(520));
    QApplication::processEvents();
    EXPECT_EQ(area->height(), 520);
    EXPECT_FALSE(area->layoutNow().scrolls);
    EXPECT_EQ(area->content()->parentWidget()->layout()->contentsMargins().bottom(), 0);
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(area->indicator()->isVisible());

    // Content that grows where it is is measured again.
    area->content()->setFixedHeight(700);
    QApplication::processEvents();
    EXPECT_EQ(area->height(), 540);
    EXPECT_TRUE(area->layoutNow().scrolls);

    // Without screens the limit is 600.
    area->setVisibleHeights([] { return std::vector<double>{}; });
    // The new heights take effect at once: the limit and the height are read here without running
    // any events, and the 700 of content is now cut at 600.
    EXPECT_EQ(area->limit(), 600);
    EXPECT_EQ(area->height(), 600);
}

TEST_F(SettingsShellViews, TabScrollFadesItsLastPointsOnlyWhileItScrolls) {
    struct Case {
        int content;
        bool fades;
    };
    for (const Case c : {Case{300, false}, Case{900, true}}) {
        Backdrop stage;
        // Over a dark backdrop a faded red turns dark, so the red channel tells how much of the
        // content is left at a pixel.
        ViewEnvironment::setAppearance(&stage, Appearance::dark);
        auto* area = new TabScroll(&stage);
        area->setVisibleHeights(oneScreenOf700);
        area->setContent(new Block(c.content));
        stage.resize(200, 600);
        // Passing the area its own height back means that only the position and the width are
        // imposed.
        area->setGeometry(0, 0, 200, area->height());
        shown(stage);
        const QImage image = ViewHarness::grab(stage);
        // The last row of the area. The sample 30 above it is clear of the 24-point fade, and the
        // one 12 above it is in the middle of the strip.
        const int bottom = area->height() - 1;
        const QColor red(Qt::red);
        EXPECT_TRUE(near(pixel(image, 100, bottom - 30), red)) << c.content << " " << pixel(image, 100, bottom - 30).name().toStdString();
        // The 40 is the tolerance: with a fade the last row must be further than that from red,
        // without one it must be within it.
        EXPECT_EQ(!near(pixel(image, 100, bottom), red, 40), c.fades) << c.content << " " << pixel(image, 100, bottom).name().toStdString();
        if (c.fades) {
            // Half way down the strip the red is partly there.
            const QColor middle = pixel(image, 100, bottom - 12);
            EXPECT_FALSE(near(middle, red, 40));
            EXPECT_GT(middle.red(), pixel(image, 100, bottom).red() + 40);
        }
    }
}

// A shell over two tabs whose pages are blocks of the given heights; it counts the pages it
// builds.
struct ShellFixture {
    // selection, built and heights are declared before shell, so they outlive it; the shell reads
    // and writes them through the binding and the page function.
    SettingsTab selection = SettingsTab::general;
    int built = 0;
    std::map<SettingsTab, int> heights{{SettingsTab::general, 900}, {SettingsTab::about, 300}};
    std::unique_ptr<SettingsShell> shell;

    ShellFixture() {
        // The binding and the page function point into this object, so a ShellFixture has to stay
        // where it was built.
        shell = std::make_unique<SettingsShell>(
            QStringLiteral("Fenro"), std::vector<SettingsTab>{SettingsTab::general, SettingsTab::about},
            Binding<SettingsTab>::over(selection),
            std::function<QString(const SettingsTab&)>([](const SettingsTab& tab) {
                return QString::fromStdString(tab == SettingsTab::general ? Copy::Settings::tabGeneral() : Copy::Settings::tabAbout());
            }),
            480, std::function<QWidget*(const SettingsTab&)>([this](const SettingsTab& tab) {
                // Lets a test tell a page that was built again from one that was kept.
                ++built;
                auto* page = new Block(heights[tab]);
                // Naming the page after its tab shows which one is in place. The size is passed
                // along with the data, so nothing depends on a closing zero.
                page->setObjectName(QString::fromUtf8(rawValue(tab).data(), qsizetype(rawValue(tab).size())));
                return page;
            }));
        // Set before the shell is shown, so the page of 900 is cut to 540 on any machine.
        shell->tabScroll()->setVisibleHeights(oneScreenOf700);
        shown(*shell);
    }
};

TEST_F(SettingsShellViews, ShellLaysOutItsHeaderAndTabArea) {
    ShellFixture f;
    SettingsShell& shell = *f.shell;
    EXPECT_EQ(shell.width(), 480);
    EXPECT_EQ(shell.nameText()->text(), QStringLiteral("Fenro"));
    ASSERT_EQ(shell.chips()->count(), 2);
    EXPECT_EQ(shell.chips()->chip(0)->text(), QString::fromStdString(Copy::Settings::tabGeneral()));
    EXPECT_EQ(shell.chips()->chip(1)->text(), QString::fromStdString(Copy::Settings::tabAbout()));
    EXPECT_EQ(shell.chips()->accessibleName(), QStringLiteral("Fenro"));
    EXPECT_TRUE(shell.chips()->chip(0)->isChecked());

    // The header: 18 in, 8 above a 30-point row whose items are centred, 16 below.
    EXPECT_EQ(shell.iconRect(), QRectF(18, 11, 24, 24));
    EXPECT_EQ(shell.nameText()->x(), 18 + 24 + 8);
    EXPECT_EQ(shell.chips()->geometry().right(), 480 - 18 - 1);
    EXPECT_NEAR(shell.chips()->geometry().center().y(), 8 + 15, 1);
    EXPECT_NEAR(shell.nameText()->geometry().center().y(), 8 + 15, 1);

    // The tab area under the header; the page 18 in from either side; 18 under it.
    QWidget* page = shell.page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("general"));
    // 8 + 30 + 16 = 54 is the header's full height. With the general page cut to 540 and 18 below
    // it, the shell comes to 612.
    EXPECT_EQ(shell.tabScroll()->y(), 54);
    EXPECT_EQ(page->mapTo(&shell, QPoint(0, 0)).x(), 18);
    EXPECT_EQ(page->width(), 480 - 36);
    EXPECT_EQ(shell.height(), 54 + 540 + 18);
    EXPECT_TRUE(ViewEnvironment::settingsGlass(page));
    // Asked about no widget at all, the answer is no.
    EXPECT_FALSE(ViewEnvironment::settingsGlass(nullptr));
}

TEST_F(SettingsShellViews, ChoosingATabBuildsItsPageAfresh) {
    ShellFixture f;
    SettingsShell& shell = *f.shell;
    // A QPointer turns null when its widget is deleted, so it can show later that the old page is
    // gone and not merely hidden.
    QPointer<QWidget> general = shell.page();
    EXPECT_EQ(f.built, 1);

    QTest::mouseClick(shell.chips()->chip(1), Qt::LeftButton);
    // A widget released with deleteLater goes only when its DeferredDelete event is delivered, and
    // processEvents called outside a running event loop does not deliver those. Without this line
    // the old page could still exist at the check below.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(f.selection, SettingsTab::about);
    EXPECT_EQ(f.built, 2);
    EXPECT_TRUE(general.isNull());
    ASSERT_NE(shell.page(), nullptr);
    EXPECT_EQ(shell.page()->objectName(), QStringLiteral("about"));
    EXPECT_TRUE(shell.page()->isVisible());
    EXPECT_EQ(shell.tabScroll()->height(), 300);
    // The page of 300 fits under the limit, so the shell shrinks from 612 to 372.
    EXPECT_EQ(shell.height(), 54 + 300 + 18);

    // The chosen chip again keeps the page.
    QTest::mouseClick(shell.chips()->chip(1), Qt::LeftButton);
    EXPECT_EQ(f.built, 2);

    // A selection changed elsewhere is brought in when asked.
    f.selection = SettingsTab::general;
    shell.showSelection();
    EXPECT_EQ(f.built, 3);
    EXPECT_EQ(shell.page()->objectName(), QStringLiteral("general"));
    EXPECT_EQ(shell.height(), 54 + 540 + 18);
}

TEST_F(SettingsShellViews, ShellPaintsTheApplicationsWindowIcon) {
    QPixmap green(48, 48);
    green.fill(Qt::green);
    QGuiApplication::setWindowIcon(QIcon(green));
    ShellFixture f;
    const QImage image = ViewHarness::grab(*f.shell);
    // The icon belongs to the whole application, so it is cleared as soon as the picture is taken
    // and later tests do not inherit it.
    QGuiApplication::setWindowIcon(QIcon());
    // The icon covers 18 to 42 across and 11 to 35 down. The first two points are its middle and
    // its corner; the other two lie 2 outside it, to the left and above.
    EXPECT_TRUE(near(pixel(image, 30, 23), Qt::green));
    EXPECT_TRUE(near(pixel(image, 18, 11), Qt::green));
    EXPECT_FALSE(near(pixel(image, 16, 23), Qt::green));
    EXPECT_FALSE(near(pixel(image, 30, 9), Qt::green));
}

TEST_F(SettingsShellViews, RowsCentreTheirControlAtTheTrailingEdge) {
    SettingsRow row(QStringLiteral("Gaps"), QStringLiteral("Room between placed windows"), new PillButton(QStringLiteral("Reset"), false, false));
    row.resize(400, row.sizeHint().height());
    shown(row);
    QWidget* trailing = row.trailing();
    EXPECT_EQ(trailing->geometry().right(), 399);
    EXPECT_NEAR(trailing->geometry().center().y(), row.height() / 2.0, 1);
    EXPECT_EQ(row.rowTitle()->x(), 0);
    EXPECT_LE(row.rowTitle()->geometry().right() + 12, trailing->x());
    // The taller of title and control decides the height, with 24 added for the space above and
    // below.
    EXPECT_EQ(row.height(), std::max(row.rowTitle()->height(), trailing->height()) + 24);
    ASSERT_NE(row.rowTitle()->detailText(), nullptr);

    // A row may be built without a detail and without a control.
    SettingsRow bare(QStringLiteral("Gaps"), std::nullopt, nullptr);
    EXPECT_EQ(bare.rowTitle()->detailText(), nullptr);
}

TEST_F(SettingsShellViews, SwitchRowsFlipFromAnywhereInTheRow) {
    // Declared before row, which writes to it through the binding, so it outlives the row.
    bool on = false;
    SettingsSwitch row(QStringLiteral("Snap to edges"), QStringLiteral("Drag a window to a screen edge"), Binding<bool>::over(on));
    row.resize(400, row.heightForWidth(400));
    shown(row);
    EXPECT_GE(row.height(), 22 + 24);
    // The switch is 38 by 22, flush with the right edge and centred in the height: at 400 wide it
    // starts at 362. With the 32 kept free before it, the title has to end by 330.
    EXPECT_EQ(row.switchRect(), QRectF(400 - 38, (row.height() - 22) / 2.0, 38, 22));
    EXPECT_LE(row.rowTitle()->geometry().right() + 32, 400 - 38);
    EXPECT_EQ(row.rowTitle()->y() - 12, 0);

    // One click lands on the title, the next on the switch. On and then off shows that either
    // place flips the value exactly once; a click handled twice would leave it unchanged.
    QTest::mouseClick(&row, Qt::LeftButton, {}, row.rowTitle()->geometry().center());
    EXPECT_TRUE(on);
    QTest::mouseClick(&row, Qt::LeftButton, {}, row.switchRect().center().toPoint());
    EXPECT_FALSE(on);

    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&row);
    // To assistive tools the row as a whole is the check box, named by its title and described by
    // its detail.
    EXPECT_EQ(element->role(), QAccessible::CheckBox);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Snap to edges"));
    EXPECT_EQ(element->text(QAccessible::Description), QStringLiteral("Drag a window to a screen edge"));

    // A switch without detail has only its title.
    SettingsSwitch bare(QStringLiteral("Start at login"), QString(), Binding<bool>::constant(true));
    EXPECT_EQ(bare.rowTitle()->detailText(), nullptr);
}

} // namespace
} // namespace wendrix
