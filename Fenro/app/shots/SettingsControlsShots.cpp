// The settings tabs' shared controls: switch, value and percent rows, choices, size chips and
// points fields in each state, the edge gaps at three sizes of gap, two card columns of unequal
// content and the scroll fade.

#include "AppStage.h"
#include "fenro/app/settings/cards/CardDivider.h"
#include "fenro/app/settings/cards/ChoiceRow.h"
#include "fenro/app/settings/cards/Columns.h"
#include "fenro/app/settings/dragging/EdgeGaps.h"
#include "fenro/app/settings/cards/PercentRow.h"
#include "fenro/app/controls/PointsField.h"
#include "fenro/app/settings/cards/RowTitle.h"
#include "fenro/app/settings/cards/ScrollFade.h"
#include "fenro/app/settings/cards/SettingsCard.h"
#include "fenro/app/settings/cards/SettingsPage.h"
#include "fenro/app/controls/SizeChip.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/app/settings/cards/ValueRow.h"
#include "wendrix/views/gallery/ShotBook.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace fenro::shots {

namespace {

// Adding the controls to the layout makes them children of the host, so whoever owns the host owns
// them as well. The margins are zero so that the line starts level with the other rows of its
// stack, and the closing stretch keeps the controls together at the left.
QWidget* controlsLine(std::initializer_list<QWidget*> items) {
    auto* host = new QWidget;
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (QWidget* item : items) row->addWidget(item);
    row->addStretch(1);
    return host;
}

// Each row gets a kept value of its own, so no two controls here share state. The two switches
// show on and off, and the first has a detail line while the second has none.
std::unique_ptr<QWidget> rows() {
    QVBoxLayout* column = nullptr;
    auto view = appStage(&column);
    // The numbers lie inside their rows' ranges: 48 within 8 to 200 and 90 within 50 to 100. The
    // value row is given a function for its text, which turns 48 into "48 px"; the percent row is
    // given none.
    column->addWidget(new SettingsCard(
        QStringLiteral("Windows"),
        SettingsPage::stack({new SwitchRow(QStringLiteral("Explain refusals"), QStringLiteral("A short note says why a window did not move."),
                                           kept(true)),
                             new CardDivider, new SwitchRow(QStringLiteral("Move centres"), std::nullopt, kept(false)), new CardDivider,
                             new ValueRow(QStringLiteral("Step"), QStringLiteral("How far the size steps go."),
                                          [](std::int64_t v) { return QStringLiteral("%1 px").arg(v); }, kept<std::int64_t>(48), {8, 200}, 1),
                             new CardDivider, new PercentRow(QStringLiteral("Almost full"), std::nullopt, kept<std::int64_t>(90), {50, 100}, 1)})));
    column->addStretch(1);
    return view;
}

// One choice of the two and one chip of the three are switched on, so the picture shows the chosen
// look next to the plain one.
std::unique_ptr<QWidget> choices() {
    QVBoxLayout* column = nullptr;
    auto view = appStage(&column);
    // This field is made ahead of the others because its ring has to be switched on before it goes
    // into the list. The ring is set by hand, so the picture does not depend on which widget has
    // the keyboard.
    auto* focused = new PointsField(QStringLiteral("Top"), kept<std::int64_t>(12), {0, 200});
    focused->setRingShown(true);
    // The three fields hold 0, 12 and 200 in a range of 0 to 200, so both ends and a value between
    // them are seen.
    column->addWidget(new SettingsCard(
        QStringLiteral("Pressing again"),
        SettingsPage::stack({new ChoiceRow(QStringLiteral("Does nothing"), QStringLiteral("The window stays where it is."), false, [] {}),
                             new ChoiceRow(QStringLiteral("Cycles sizes"), QStringLiteral("Half, two thirds, one third."), true, [] {}),
                             controlsLine({new SizeChip(QStringLiteral("½"), true, [] {}), new SizeChip(QStringLiteral("⅔"), false, [] {}),
                                   new SizeChip(QStringLiteral("⅓"), false, [] {})}),
                             controlsLine({new PointsField(QStringLiteral("Left"), kept<std::int64_t>(0), {0, 200}), focused,
                                   new PointsField(QStringLiteral("Right"), kept<std::int64_t>(200), {0, 200})})},
                            6)));
    column->addStretch(1);
    return view;
}

std::unique_ptr<QWidget> gaps() {
    std::vector<QWidget*> pictures;
    // One number sets all four gaps: 30 gives 30, 15, 30 and 60, and 60 gives 60, 30, 60 and 120.
    // The largest, 120, is still inside the range of 200, so raising a size here above 100 would
    // take the doubled gap past it.
    for (std::int64_t gap : {0, 30, 60})
        pictures.push_back(new EdgeGaps(kept(gap), kept<std::int64_t>(gap / 2), kept(gap), kept<std::int64_t>(gap * 2), {0, 200}));
    return rowStage(pictures, 24);
}

std::unique_ptr<QWidget> columns() {
    QVBoxLayout* column = nullptr;
    auto view = appStage(&column);
    // Builds one card from a title and its rows. The initializer list does not own its array, so
    // it is handed to the stack at once and not stored.
    auto card = [](const QString& title, std::initializer_list<QWidget*> rows) { return new SettingsCard(title, SettingsPage::stack(rows)); };
    // The first list is the left column, with two cards of one row each; the second is the right
    // one, with a single card of three rows and two dividers. The uneven heights are the point of
    // the picture.
    column->addWidget(new Columns(
        {card(QStringLiteral("Gaps"), {new SwitchRow(QStringLiteral("Gaps for full"), std::nullopt, kept(true))}),
         card(QStringLiteral("Edges"), {new RowTitle(QStringLiteral("Short"), std::nullopt)})},
        {card(QStringLiteral("Displays"), {new RowTitle(QStringLiteral("Order"), QStringLiteral("Top row first, each row left to right.")),
                                           new CardDivider,
                                           new SwitchRow(QStringLiteral("Pointer picks the display"), std::nullopt, kept(false)),
                                           new CardDivider,
                                           new SwitchRow(QStringLiteral("Pointer follows"), std::nullopt, kept(true))})}));
    column->addStretch(1);
    return view;
}

std::unique_ptr<QWidget> fade() {
    // The fade is shown alone with no content to give it a size, so it is fixed at 120 by 80,
    // which is 40 less each way than its picture.
    auto* mask = new ScrollFade;
    mask->setFixedSize(120, 80);
    return rowStage({mask}, 0);
}

} // namespace

// The widths differ by content: 420 for a single card, 620 for two columns and 860 for three edge
// pictures side by side. Nothing is built here, as the book only receives the functions.
void addSettingsControlsShots(wendrix::ShotBook& book) {
    book.addInBothLooks("settings-controls.rows", QSize(420, 330), rows);
    book.addInBothLooks("settings-controls.choices", QSize(420, 300), choices);
    book.addInBothLooks("settings-controls.edge-gaps", QSize(860, 190), gaps);
    book.addInBothLooks("settings-controls.columns", QSize(620, 330), columns);
    // This one is added once and not in both looks, unlike the others above.
    book.add("settings-controls.scroll-fade", QSize(160, 120), fade);
}

} // namespace fenro::shots
