/*
 * Checks the settings tab values, the arithmetic that decides when a tab scrolls, and the card and
 * row title widgets. The tab and scroll tests work on plain values and need no fixture. The widget
 * tests run on ViewTest, which resets the shared harness before and after each one.
 */
#include "ViewTest.h"

#include "wendrix/Copy.h"
#include "wendrix/views/InkText.h"
#include "wendrix/views/RowTitle.h"
#include "wendrix/views/SettingsCard.h"
#include "wendrix/views/SettingsTab.h"
#include "wendrix/views/TabScrollLayout.h"

#include <gtest/gtest.h>

namespace wendrix {
namespace {

TEST(SettingsTabs, RawValuesAndTheKey) {
    EXPECT_EQ(settingsTabKey, "settings.tab");
    // Each tab has to survive the trip to its raw value and back.
    for (SettingsTab tab : {SettingsTab::general, SettingsTab::about}) EXPECT_EQ(settingsTabFrom(rawValue(tab)), tab);
    EXPECT_EQ(settingsTabFrom(""), std::nullopt);
    // Matching is case-sensitive, and text that names no tab gives no value instead of a default
    // tab.
    EXPECT_EQ(settingsTabFrom("General"), std::nullopt);
    EXPECT_FALSE(Copy::Settings::tabGeneral().empty());
    EXPECT_FALSE(Copy::Settings::tabAbout().empty());
}

TEST(TabScroll, LimitComesFromTheShortestScreen) {
    EXPECT_EQ(TabScrollLayout::limit({700}), 540);
    // The expected limits fit the shortest height less 160, capped at 600: 700 gives 540, while
    // 800 would give 640 and is cut to 600. With no screens the cap itself is the answer.
    EXPECT_EQ(TabScrollLayout::limit({1000, 800}), 600);
    EXPECT_EQ(TabScrollLayout::limit({1000, 500}), 340);
    EXPECT_EQ(TabScrollLayout::limit({}), 600);
}

TEST(TabScroll, ScrollsOnlyWhileTheContentIsTallerThanTheLimit) {
    const TabScrollLayout short_ = TabScrollLayout::decide(300, 540);
    EXPECT_FALSE(short_.scrolls);
    EXPECT_EQ(short_.height, 300);
    EXPECT_EQ(short_.fade, 0);

    const TabScrollLayout tall = TabScrollLayout::decide(900, 540);
    EXPECT_TRUE(tall.scrolls);
    EXPECT_EQ(tall.height, 540);
    // Scrolling content is measured with its padding, 900 + 32 = 932, while the height stays at
    // the limit of 540.
    EXPECT_EQ(tall.measured, 932);
    EXPECT_EQ(tall.fade, 24);

    // The next tab's 520 points are measured with the 32 of padding still in force (552): the
    // content fits, so it stops scrolling.
    const TabScrollLayout next = TabScrollLayout::fromMeasured(520 + tall.padding, tall.padding, 540);
    EXPECT_FALSE(next.scrolls);
    EXPECT_EQ(next.height, 520);
    EXPECT_EQ(next.padding, 0);

    // Empty content still gets a height of 1. Content exactly as tall as the limit does not
    // scroll.
    EXPECT_EQ(TabScrollLayout::decide(0, 540).height, 1);
    EXPECT_FALSE(TabScrollLayout::decide(540, 540).scrolls);
}

} // namespace
} // namespace wendrix

namespace wendrix {
namespace {

using SettingsPieces = ViewTest;

TEST_F(SettingsPieces, CardsPutHairlinesBetweenRows) {
    for (int rows : {1, 3}) {
        SettingsCard card(QStringLiteral("Windows"));
        for (int i = 0; i < rows; ++i) card.addRow(new RowTitle(QStringLiteral("Row %1").arg(i), std::nullopt));
        // One row has no hairline and three rows have two, so none follows the last row. The row
        // count is printed if the check fails.
        EXPECT_EQ(card.findChildren<QWidget*>(QStringLiteral("settingsCard.hairline")).size(), rows - 1) << rows;
    }
    SettingsCard untitled(std::nullopt);
    EXPECT_EQ(untitled.findChild<QWidget*>(QStringLiteral("settingsCard.title")), nullptr);
    SettingsCard titled(QStringLiteral("Windows"));
    auto* label = titled.findChild<InkText*>(QStringLiteral("settingsCard.title"));
    ASSERT_NE(label, nullptr);
    // The card shows its title in capitals, though it was given as "Windows".
    EXPECT_EQ(label->text(), QStringLiteral("WINDOWS"));
}

TEST_F(SettingsPieces, RowTitleShowsWhatItIsGiven) {
    // An empty detail string counts as no detail, so no label is made for it.
    RowTitle bare(QStringLiteral("Snap to edges"), QString());
    ASSERT_NE(bare.titleText(), nullptr);
    EXPECT_EQ(bare.detailText(), nullptr);
    RowTitle both(QStringLiteral("Snap to edges"), QStringLiteral("Drag a window to an edge"));
    ASSERT_NE(both.detailText(), nullptr);
    EXPECT_EQ(both.detailText()->text(), QStringLiteral("Drag a window to an edge"));
    RowTitle none(std::nullopt, std::nullopt);
    EXPECT_EQ(none.titleText(), nullptr);
}

} // namespace
} // namespace wendrix
