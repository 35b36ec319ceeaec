/*
 * Lets the user switch the menu bar icon on and off, and offers a Quit button while it is off. The
 * value lives behind the isOn_ binding; a change through the switch writes it and then calls
 * follow(), which shows or hides the Quit row to match.
 */
#include "wendrix/views/settings/MenuBarIconCard.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/views/controls/GlassCard.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/settings/SettingsRow.h"
#include "wendrix/views/settings/SettingsSwitch.h"
#include "platform/qt/QtText.h"


namespace wendrix {

using platform::qt::stdstr;

namespace {
using platform::qt::qstr;
} // namespace

MenuBarIconCard::MenuBarIconCard(const QString& app, Binding<bool> isOn, SystemCalls calls, QWidget* parent)
    : SettingsGroup(std::nullopt, parent), isOn_(std::move(isOn)) {
    setObjectName(QStringLiteral("menuBarIconCard"));
    const std::string name = stdstr(app);
    addRow(new SettingsSwitch(qstr(Copy::MenuBar::showIcon()), qstr(Copy::MenuBar::showIconDetail(name)),
                              Binding<bool>{[this] { return isOn_(); },
                                            [this](const bool& on) {
                                                isOn_.set(on);
                                                follow();
                                            }}));
    auto* quit = new PillButton(qstr(Copy::Menus::quit(name)), false, false);
    quit->setObjectName(QStringLiteral("menuBarIconCard.quit"));
    connect(quit, &QAbstractButton::clicked, this, [calls = std::move(calls)] {
        if (calls.quit) calls.quit();
    });
    quitRow_ = new SettingsRow(QString(), std::nullopt, quit);
    quitRow_->setObjectName(QStringLiteral("menuBarIconCard.quitRow"));
    addRow(quitRow_);
    // Sets the first state; it needs quitRow_ and the hairline that comes with the rows, so it
    // runs last.
    follow();
}

// Reads the binding afresh, so a change made elsewhere shows only once this runs again.
void MenuBarIconCard::follow() {
    const bool hidden = !isOn_();
    quitRow_->setVisible(hidden);
    // The hairline before the Quit row goes with it.
    if (auto* line = card()->findChild<QWidget*>(QStringLiteral("settingsCard.hairline"))) line->setVisible(hidden);
}

} // namespace wendrix
