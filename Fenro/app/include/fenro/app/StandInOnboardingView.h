#pragma once

#include "wendrix/Onboarding.h"

#include <QWidget>

#include <functional>

namespace fenro {

// Stands in for the onboarding guide until it is built: the window's title and its step counter,
// and a finish that hands on the open-at-login choice (on at first).
class StandInOnboardingView : public QWidget {
public:
    StandInOnboardingView(wendrix::Onboarding steps, std::function<void(bool openAtLogin)> finish, QWidget* parent = nullptr);

    const wendrix::Onboarding& steps() const { return steps_; }
    bool openAtLogin() const { return openAtLogin_; }
    // What the guide's last button does.
    void finish();
    void setOpenAtLogin(bool on) { openAtLogin_ = on; }

private:
    wendrix::Onboarding steps_;
    std::function<void(bool)> finish_;
    bool openAtLogin_ = true;
};

} // namespace fenro
