// Two columns of settings cards: equal widths, one bottom line, only the last card of the shorter
// column stretched.

#include "fenro/app/settings/cards/Columns.h"

#include "views/ViewFixture.h"
#include "fenro/app/settings/cards/RowTitle.h"
#include "fenro/app/settings/cards/SettingsCard.h"

#include <QVBoxLayout>

namespace fenro {
namespace {

using ColumnsTest = testing::ViewFixture;

// A card of `rows` rows; its natural height grows with them.
SettingsCard* card(int rows) {
    auto* content = new QWidget;
    auto* box = new QVBoxLayout(content);
    box->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < rows; ++i) box->addWidget(new RowTitle(QStringLiteral("Row"), QStringLiteral("Detail")));
    return new SettingsCard(QStringLiteral("Card"), content);
}

int natural(QWidget* w, int width) { return w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height(); }

// Lays the row out at its own height for `width`.
void layOut(Columns& columns, int width) {
    // New rows of a shown card show, and the layouts hear of it, as the event loop turns.
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
    columns.resize(width, columns.heightForWidth(width));
    wendrix::ViewHarness::grab(columns);
}

int bottom(QWidget* card, QWidget* in) { return card->mapTo(in, QPoint(0, card->height())).y(); }

TEST_F(ColumnsTest, OneCardEachSideEndsLevelWithTopsLevel) {
    SettingsCard* shortCard = card(1);
    SettingsCard* tall = card(5);
    Columns columns({shortCard}, {tall});
    layOut(columns, 600);
    EXPECT_EQ(shortCard->mapTo(&columns, QPoint()).y(), tall->mapTo(&columns, QPoint()).y());
    EXPECT_EQ(shortCard->height(), tall->height());
    EXPECT_EQ(columns.leftColumn()->width(), columns.rightColumn()->width());
    EXPECT_EQ(columns.leftColumn()->width(), (600 - Columns::spacing) / 2);
}

TEST_F(ColumnsTest, OnlyTheLastCardOfTheShorterColumnStretches) {
    std::vector<SettingsCard*> left{card(1), card(1), card(1)};
    SettingsCard* tall = card(12);
    Columns columns({left[0], left[1], left[2]}, {tall});
    layOut(columns, 600);
    const int width = columns.leftColumn()->width();
    EXPECT_EQ(columns.height(), natural(tall, width)) << "as tall as the taller column";
    EXPECT_EQ(left[0]->height(), natural(left[0], width));
    EXPECT_EQ(left[1]->height(), natural(left[1], width));
    EXPECT_GT(left[2]->height(), natural(left[2], width));
    EXPECT_EQ(bottom(left[2], &columns), bottom(tall, &columns));
}

TEST_F(ColumnsTest, AnEmptySideKeepsHalfTheWidth) {
    SettingsCard* only = card(3);
    Columns columns({}, {only});
    layOut(columns, 600);
    EXPECT_EQ(columns.rightColumn()->width(), (600 - Columns::spacing) / 2);
    EXPECT_EQ(columns.leftColumn()->width(), columns.rightColumn()->width());
    EXPECT_EQ(columns.height(), natural(only, columns.rightColumn()->width()));
}

TEST_F(ColumnsTest, ACardThatGrowsGrowsTheRowAndTheOtherColumnFollows) {
    auto* content = new QWidget;
    auto* box = new QVBoxLayout(content);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(new RowTitle(QStringLiteral("Row"), QStringLiteral("Detail")));
    auto* growing = new SettingsCard(QStringLiteral("Growing"), content);
    SettingsCard* other = card(2);
    Columns columns({growing}, {other});
    // Shown, as in the settings window: a shown layout hands its growth up to its parents.
    columns.show();
    layOut(columns, 600);
    const int before = columns.height();
    for (int i = 0; i < 6; ++i) box->addWidget(new RowTitle(QStringLiteral("More"), QStringLiteral("Detail")));
    layOut(columns, 600);
    EXPECT_GT(columns.height(), before);
    EXPECT_EQ(bottom(other, &columns), bottom(growing, &columns));
}

} // namespace
} // namespace fenro
