/*
 * Builds the settings card for control through URLs: a switch and, below it, a chip for each app
 * that is allowed, with a callback to take the permission back. The contents are read once, in the
 * constructor. GeneralTab replaces the card when the automation settings change, so nothing here
 * listens for that.
 */
#include "fenro/app/settings/general/AutomationCard.h"

#include "fenro/app/controls/AppChip.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/controls/FlowRow.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/words/RequestWords.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"
#include "platform/qt/QtText.h"

#include <QPointer>

namespace fenro {

namespace {

using platform::qt::qstr;

} // namespace

// Falls back to the id in three cases: there is no lookup function, it finds no app, or the app's
// name is empty.
std::string AutomationCard::displayName(const AppIcon::Find& find, const std::string& id) {
    const auto app = find ? find(id) : std::nullopt;
    return app && !app->name.empty() ? app->name : id;
}

AutomationCard::AutomationCard(FenroModel& model, QWidget* parent) : CardBox(QStringLiteral("automationCard"), parent) {
    // The callbacks below may be called when the model is gone; the switch then reads as off and
    // changes are dropped.
    QPointer<FenroModel> owner(&model);
    auto* urls = new SwitchRow(qstr(Words::urlOn()), qstr(Words::urlOnDetail()),
                               wendrix::Binding<bool>{[owner] { return owner && owner->settings().automation.urlsOn; },
                                                      [owner](const bool& on) {
                                                          if (owner) owner->edits().setURLsOn(on);
                                                      }},
                               this);
    urls->setObjectName(QStringLiteral("automationCard.urls"));
    add(urls);

    const std::vector<std::string>& allowed = model.settings().automation.allowed;
    // With no app allowed the card ends after the switch, without a caption over an empty row.
    if (allowed.empty()) return;
    auto* caption = new wendrix::InkText(qstr(Words::urlAllowed()), wendrix::qFont(wendrix::Font::detail), wendrix::Ink::secondary(), 1, this);
    caption->setObjectName(QStringLiteral("automationCard.allowed"));
    add(caption);
    const AppIcon::Find find = model.dialogs.system.findApp;
    auto* chips = new FlowRow(
        allowed, std::function<QString(const std::string&)>([](const std::string& id) { return qstr(id); }),
        std::function<QWidget*(const std::string&)>([owner, find](const std::string& id) -> QWidget* {
            // The handler copies the id, since the reference is only good during this call and the
            // chip is used long after it.
            return new AppChip(id, qstr(displayName(find, id)), find, nullptr, [owner, id] {
                if (owner) owner->edits().disallowURLApp(id);
            });
        }),
        this);
    chips->setObjectName(QStringLiteral("automationCard.chips"));
    add(chips);
}

} // namespace fenro
