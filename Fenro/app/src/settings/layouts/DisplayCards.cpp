/*
 * Builds the settings cards for working with several displays: their order with a map, how windows
 * and the pointer move between them, and treating them as one. The cards read the model's layout
 * options and write them back through bindings from model.edits(). Texts and the map that depend
 * on an option are kept current by callbacks registered with page.follow. Those callbacks and
 * bindings may hold the model by plain reference, so it has to outlive the cards.
 */
#include "fenro/app/settings/layouts/DisplayCards.h"

#include "fenro/geometry/Desk.h"
#include "fenro/layouts/Layout.h"
#include "fenro/app/settings/cards/CardDivider.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/settings/cards/RowTitle.h"
#include "fenro/app/settings/cards/SettingsCard.h"
#include "fenro/app/settings/cards/SettingsPage.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/words/LayoutsWords.h"
#include "fenro/words/RequestWords.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/controls/ChipPicker.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"
#include "platform/qt/QtText.h"

#include <QVBoxLayout>

#include <algorithm>

namespace fenro {

namespace {

using platform::qt::qstr;

wendrix::InkText* detailText(const QString& s) {
    auto* t = new wendrix::InkText(s, wendrix::qFont(wendrix::Font::detail), wendrix::Ink::secondary(), 0);
    return t;
}

} // namespace

// A given arrangement wins over the model's screens, even when it is an empty list, since the test
// is for its presence and not its content.
DisplayMap::Named DisplayCards::namedDisplays(const std::optional<DisplayMap::Named>& arrangement, FenroModel& model) {
    if (arrangement) return *arrangement;
    DisplayMap::Named out;
    for (const auto& screen : model.namedScreens()) out.emplace_back(screen.name, screen.display);
    return out;
}

// The desk receives the displays in the order given, so a position in the desk is also a position
// in the list passed in.
std::vector<std::size_t> DisplayCards::mapOrder(const DisplayMap::Named& displays, const Options& options) {
    Desk desk;
    for (const auto& [name, display] : displays) desk.displays.push_back(display);
    return Layout::orderedDisplays(desk, options);
}

// Makes a switch whose detail text depends on its state. The row is built with the text for the
// current value, and the callback picks between the same two texts again from the binding.
SwitchRow* DisplayCards::switchWithDetails(const QString& title, QString on, QString off, wendrix::Binding<bool> value,
                                           SettingsPage& page) {
    auto* row = new SwitchRow(title, value() ? on : off, value);
    // The strings are moved into the callback, so on and off must not be used after this call.
    page.follow(row, [row, value, on = std::move(on), off = std::move(off)] {
        const QString detail = value() ? on : off;
        // The title may have no detail label, while the accessible description is set either way.
        if (auto* d = row->rowTitle()->detailText()) d->setText(detail);
        row->glowSwitch()->setAccessibleDescription(detail);
    });
    return row;
}

// Shows the map, the picker and an explanation of the chosen order. The picker writes the option
// and does not touch the other two; they catch up in the callback below, which reads the settings
// afresh.
QWidget* DisplayCards::orderCard(FenroModel& model, DisplayMap::Named displays, SettingsPage& page) {
    const Options& options = model.settings().layout;
    auto* map = new DisplayMap(displays, mapOrder(displays, options));
    const auto orders = allCases<DisplayOrder>();
    auto* picker = new wendrix::ChipPicker<DisplayOrder>(
        qstr(Words::displaysOrder()), std::vector<DisplayOrder>(orders.begin(), orders.end()),
        model.edits().optionBinding(&Options::displayOrder),
        [](const DisplayOrder& order) { return qstr(Words::displaysOrder(order)); });
    picker->setObjectName(QStringLiteral("displays.order"));
    auto* explanation = detailText(qstr(Words::displaysOrderDetail(options.displayOrder)));
    explanation->setObjectName(QStringLiteral("displays.order.detail"));
    // The list is moved into the callback, which needs it to work out the order again, so this has
    // to stay its last use here. The map was given the same list above, and the callback hands it
    // a new order alone.
    page.follow(map, [map, explanation, &model, displays = std::move(displays)] {
        map->setOrder(mapOrder(displays, model.settings().layout));
        explanation->setText(qstr(Words::displaysOrderDetail(model.settings().layout.displayOrder)));
    });
    auto* card = new SettingsCard(qstr(Words::displaysOrder()), SettingsPage::stack({map, picker, explanation}));
    card->setObjectName(QStringLiteral("displays.orderCard"));
    return card;
}

// The first row goes through switchWithDetails because its explanation differs between on and off;
// the two pointer rows have one fixed text and need no callback.
QWidget* DisplayCards::movingCard(FenroModel& model, SettingsPage& page) {
    auto* card = new SettingsCard(
        qstr(Words::displaysMoving()),
        SettingsPage::stack({switchWithDetails(qstr(Words::displaysKeepLayout()), qstr(Words::displaysKeepLayoutOn()),
                                qstr(Words::displaysKeepLayoutOff()), model.edits().optionBinding(&Options::keepLayoutOnDisplay), page),
              new CardDivider,
              new SwitchRow(qstr(Words::displaysPointerFollows()), qstr(Words::displaysPointerFollowsDetail()),
                            model.edits().optionBinding(&Options::pointerFollows)),
              new CardDivider,
              new SwitchRow(qstr(Words::displaysPointerPicks()), qstr(Words::displaysPointerPicksDetail()),
                            model.edits().optionBinding(&Options::pointerPicksDisplay))}));
    card->setObjectName(QStringLiteral("displays.movingCard"));
    return card;
}

QWidget* DisplayCards::allDisplaysCard(FenroModel& model) {
    // Written through setCombineDisplays and not through optionBinding like the other switches, so
    // a change made here takes that edit's own path.
    wendrix::Binding<bool> value{[&model] { return model.settings().layout.combineDisplays; },
                                 [&model](const bool& on) { model.edits().setCombineDisplays(on); }};
    auto* row = new SwitchRow(qstr(Words::displaysAsOne()), qstr(Words::displaysAsOneDetail()), value);
    row->setObjectName(QStringLiteral("displays.asOne"));
    auto* card = new SettingsCard(qstr(Words::displaysAsOneCard()), row);
    card->setObjectName(QStringLiteral("displays.asOneCard"));
    return card;
}

} // namespace fenro
