#pragma once

#include "wendrix/system/SystemCalls.h"
#include "wendrix/system/Binding.h"

#include <QString>

#include "wendrix/views/settings/SettingsGroup.h"

namespace wendrix {

// The settings card with the switch that shows or hides the application's tray icon, saying how
// to get back to the application while it is hidden; while hidden it also offers to quit.
class MenuBarIconCard : public SettingsGroup {
public:
    MenuBarIconCard(const QString& app, Binding<bool> isOn, SystemCalls calls, QWidget* parent = nullptr);

    // The Quit row; shown only while the icon is hidden.
    QWidget* quitRow() const { return quitRow_; }

private:
    void follow();

    Binding<bool> isOn_;
    QWidget* quitRow_;
};

} // namespace wendrix
