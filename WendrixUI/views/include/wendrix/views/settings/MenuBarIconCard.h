#pragma once

#include "wendrix/system/MacCalls.h"
#include "wendrix/views/Binding.h"

#include <QString>

#include "wendrix/views/settings/SettingsCard.h"

namespace wendrix {

// The settings card with the switch that shows or hides the application's tray icon, saying how
// to get back to the application while it is hidden; while hidden it also offers to quit.
class MenuBarIconCard : public SettingsCard {
public:
    MenuBarIconCard(const QString& app, Binding<bool> isOn, MacCalls calls, QWidget* parent = nullptr);

    // The Quit row; shown only while the icon is hidden.
    QWidget* quitRow() const { return quitRow_; }

private:
    void follow();

    Binding<bool> isOn_;
    QWidget* quitRow_;
};

} // namespace wendrix
