/*
 * Builds the settings cards that deal with displays: their order, the room for the stage strip,
 * moving windows between them, and treating them as one. Each builder makes its rows, binds them
 * to options of the model and wraps them in a card for the caller to place. A user's change goes
 * through the binding into the model; text, order or visibility that depends on it is read back in
 * a callback given to page.follow. Bindings and callbacks keep a reference to the model, so it has
 * to outlive the widgets.
 */
#include "fenro/app/DisplayCards.h"

#include "fenro/Desk.h"
#include "fenro/Layout.h"
#include "fenro/app/CardDivider.h"
#include "fenro/app/FenroModel.h"
#include "fenro/app/RowTitle.h"
#include "fenro/app/SettingsCard.h"
#include "fenro/app/SettingsPage.h"
#include "fenro/app/SwitchRow.h"
#include "fenro/app/ValueRow.h"
#include "fenro/words/LayoutsWords.h"
#include "fenro/words/RequestWords.h"
#include "wendrix/FontToken.h"
#include "wendrix/Ink.h"
#include "wendrix/views/ChipPicker.h"
#include "wendrix/views/GlowSwitch.h"
#include "wendrix/views/InkText.h"
#include "wendrix/views/QtTokens.h"

#include <QVBoxLayout>

#include <algorithm>

namespace fenro {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

// The host starts without a parent. Its layout makes it the parent of the widgets added, so
// whoever takes the host owns the rows too.
QWidget* rows(std::initializer_list<QWidget*> widgets, int spacing = 10) {
    auto* host = new QWidget;
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    for (QWidget* w : widgets) column->addWidget(w);
    return host;
}

wendrix::InkText* detailText(const QString& s) {
    auto* t = new wendrix::InkText(s, wendrix::qFont(wendrix::Font::detail), wendrix::Ink::secondary(), 0);
    return t;
}

} // namespace

// A given arrangement takes the place of the model's screens even when it is empty, since only its
// presence is tested.
DisplayMap::Named DisplayCards::namedDisplays(const std::optional<DisplayMap::Named>& arrangement, FenroModel& model) {
    if (arrangement) return *arrangement;
    DisplayMap::Named out;
    for (const auto& screen : model.namedScreens()) out.emplace_back(screen.name, screen.display);
    return out;
}

// Asks Layout for the order on a Desk built just for this, so the map follows the same rule as the
// layouts instead of a copy of it.
std::vector<std::size_t> DisplayCards::mapOrder(const DisplayMap::Named& displays, const Options& options) {
    Desk desk;
    // The displays keep their places from the list while their names are dropped, so the positions
    // that come back can be matched to the list again.
    for (const auto& [name, display] : displays) desk.displays.push_back(display);
    // Fixed values, so the order drawn depends on the given displays and options and not on the
    // state of the desktop.
    desk.stageStrip = false;
    desk.separateSpaces = true;
    return Layout::orderedDisplays(desk, options);
}

SwitchRow* DisplayCards::switchWithDetails(const QString& title, QString on, QString off, wendrix::Binding<bool> value,
                                           SettingsPage& page) {
    // The first text is picked here from on and off; the callback below takes both strings over,
    // so this line has to come before it.
    auto* row = new SwitchRow(title, value() ? on : off, value);
    page.follow(row, [row, value, on = std::move(on), off = std::move(off)] {
        const QString detail = value() ? on : off;
        // The title can be without a detail label, which is why it is checked.
        if (auto* d = row->rowTitle()->detailText()) d->setText(detail);
        // Renewed along with the visible text, so a screen reader doesn't go on reading out the
        // description of the other state.
        row->glowSwitch()->setAccessibleDescription(detail);
    });
    return row;
}

QWidget* DisplayCards::orderCard(FenroModel& model, DisplayMap::Named displays, SettingsPage& page) {
    const Options& options = model.settings().layout;
    auto* map = new DisplayMap(displays, mapOrder(displays, options));
    const auto orders = allCases<DisplayOrder>();
    auto* picker = new wendrix::ChipPicker<DisplayOrder>(
        text(Words::displaysOrder()), std::vector<DisplayOrder>(orders.begin(), orders.end()),
        model.optionBinding(&Options::displayOrder),
        [](const DisplayOrder& order) { return text(Words::displaysOrder(order)); });
    picker->setObjectName(QStringLiteral("displays.order"));
    auto* explanation = detailText(text(Words::displaysOrderDetail(options.displayOrder)));
    explanation->setObjectName(QStringLiteral("displays.order.detail"));
    // The map and its first order were made from displays above, so it can be moved away only
    // here. The callback asks the model for its settings each time, which gives it the order
    // chosen last.
    page.follow(map, [map, explanation, &model, displays = std::move(displays)] {
        map->setOrder(mapOrder(displays, model.settings().layout));
        explanation->setText(text(Words::displaysOrderDetail(model.settings().layout.displayOrder)));
    });
    auto* card = new SettingsCard(text(Words::displaysOrder()), rows({map, picker, explanation}));
    card->setObjectName(QStringLiteral("displays.orderCard"));
    return card;
}

QWidget* DisplayCards::stageCard(FenroModel& model, SettingsPage& page) {
    auto* room = new ValueRow(std::nullopt, text(Words::layoutsStageWidth()),
                              [](std::int64_t v) { return text(Words::layoutsPoints(v)); },
                              model.optionBinding(&Options::stageWidth), Options::stageWidthRange, 10);
    room->setObjectName(QStringLiteral("layouts.stageWidth"));
    // Sets the state the card opens with; the callback on the next line keeps the row in step when
    // the switch below it is turned.
    room->setVisible(model.settings().layout.stageRoom);
    page.follow(room, [room, &model] { room->setVisible(model.settings().layout.stageRoom); });
    auto* stage =
        new SwitchRow(text(Words::layoutsStage()), text(Words::layoutsStageDetail()), model.optionBinding(&Options::stageRoom));
    stage->setObjectName(QStringLiteral("layouts.stage"));
    auto* card = new SettingsCard(text(Words::layoutsStageCard()), rows({stage, room}));
    card->setObjectName(QStringLiteral("layouts.stageCard"));
    return card;
}

QWidget* DisplayCards::movingCard(FenroModel& model, SettingsPage& page) {
    // Only the first row needs switchWithDetails, because its text differs between on and off. The
    // other two keep one text and follow their bindings alone.
    auto* card = new SettingsCard(
        text(Words::displaysMoving()),
        rows({switchWithDetails(text(Words::displaysKeepLayout()), text(Words::displaysKeepLayoutOn()),
                                text(Words::displaysKeepLayoutOff()), model.optionBinding(&Options::keepLayoutOnDisplay), page),
              new CardDivider,
              new SwitchRow(text(Words::displaysPointerFollows()), text(Words::displaysPointerFollowsDetail()),
                            model.optionBinding(&Options::pointerFollows)),
              new CardDivider,
              new SwitchRow(text(Words::displaysPointerPicks()), text(Words::displaysPointerPicksDetail()),
                            model.optionBinding(&Options::pointerPicksDisplay))}));
    card->setObjectName(QStringLiteral("displays.movingCard"));
    return card;
}

QWidget* DisplayCards::allDisplaysCard(FenroModel& model, bool separateSpaces) {
    // Writes go through setCombineDisplays here, unlike the other switches, which use
    // optionBinding.
    wendrix::Binding<bool> value{[&model] { return model.settings().layout.combineDisplays; },
                                 [&model](const bool& on) { model.setCombineDisplays(on); }};
    // With separate spaces the row shows off whatever the stored option says. The constant
    // replaces the binding that could write, so the stored choice is left as it was.
    if (separateSpaces) value = wendrix::Binding<bool>::constant(false);
    auto* row = new SwitchRow(text(Words::displaysAsOne()),
                              text(separateSpaces ? Words::displaysAsOneBlocked() : Words::displaysAsOneDetail()), value);
    row->setObjectName(QStringLiteral("displays.asOne"));
    row->setEnabled(!separateSpaces);
    auto* card = new SettingsCard(text(Words::displaysAsOneCard()), row);
    card->setObjectName(QStringLiteral("displays.asOneCard"));
    return card;
}

} // namespace fenro
