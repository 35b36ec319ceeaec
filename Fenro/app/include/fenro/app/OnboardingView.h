#pragma once

#include "fenro/settings/FenroSettings.h"
#include "platform/KeyLabels.h"
#include "platform/MainQueue.h"
#include "platform/Subscription.h"
#include "wendrix/Onboarding.h"
#include "wendrix/Product.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QShortcut;
class QStackedLayout;

namespace wendrix {
class InkText;
class PermissionStep;
class PillButton;
class StepDots;
} // namespace wendrix

namespace fenro {

class FenroModel;

// The first-run guide: three pages in a 580 × 560 window — a welcome page saying what the
// application adds to the desktop's own tiling, an access page asking for the Accessibility
// permission and following it live, and a ready page with the everyday commands, their shortcuts
// and the open-at-login switch. The buttons only turn pages; Done hands the switch's value to
// `finish`, and the window's owner closes the window. When the permission lands while the access
// page is shown, the guide turns to the ready page 0.9 s later by itself.
class OnboardingView : public QWidget {
public:
    static constexpr int steps = 3;
    static constexpr int welcomeStep = 0;
    static constexpr int accessStep = 1;
    static constexpr int readyStep = 2;
    static constexpr double autoAdvanceDelay = 0.9;
    static constexpr int width = 580;
    static constexpr int height = 560;

    // What the guide reads from the controller; kept current through the setters below.
    struct Inputs {
        wendrix::Product product;
        FenroSettings settings;
        bool granted = false;
        bool accessAgain = false;
        // Asks for the permission and opens where it is switched on.
        std::function<void()> open;
    };

    // The button row for a step and the permission's state.
    struct Buttons {
        bool back = false;
        QString primary;
        bool prominent = true;
        // Return presses the primary button.
        bool returnKey = true;
        friend bool operator==(const Buttons&, const Buttons&) = default;
    };

    // `startStep` (not negative) turns the guide that many pages on from the welcome page, never
    // past the ready page.
    OnboardingView(Inputs inputs, int startStep, std::function<void(bool openAtLogin)> finish, platform::MainQueue& queue,
                   platform::KeyLabels& keys, QWidget* parent = nullptr);
    ~OnboardingView() override;

    // The guide over the controller: its settings, its accessAgain flag and its permission
    // monitor, followed live.
    static OnboardingView* forModel(FenroModel& model, int startStep, std::function<void(bool openAtLogin)> finish,
                                    platform::MainQueue& queue, platform::KeyLabels& keys, QWidget* parent = nullptr);

    // The flow after turning `startStep` pages on from the welcome page.
    static wendrix::Onboarding startFlow(int startStep);
    static Buttons buttons(int step, bool granted);
    static QString accessTitle(bool again, const wendrix::Product& product);
    static QString accessWhy(bool again, const wendrix::Product& product);
    // The ready page's lead: with the left-half shortcut (empty text when it has none) when the
    // permission is on, else naming the permission.
    static QString readyLead(bool granted, const std::optional<wendrix::Shortcut>& leftHalf, platform::KeyLabels& keys);

    int step() const { return static_cast<int>(flow_.step()); }
    bool openAtLogin() const { return openAtLogin_; }

    void setGranted(bool granted);
    void setAccessAgain(bool again);
    void setSettings(const FenroSettings& settings);

    // Turns one page on, or on the ready page hands the switch's value to `finish`.
    void advance();
    void back();

private:
    void showStep();
    void refreshButtons();
    void rebuildAccess();
    void rebuildReady();
    void autoAdvanceLater();

    Inputs inputs_;
    wendrix::Onboarding flow_;
    bool openAtLogin_ = true;
    std::function<void(bool)> finish_;
    platform::MainQueue& queue_;
    platform::KeyLabels& keys_;
    std::optional<platform::MainQueue::TaskId> pending_;
    wendrix::StepDots* dots_;
    QStackedLayout* pages_;
    QWidget* accessHolder_;
    QWidget* readyHolder_;
    wendrix::PermissionStep* permissionStep_ = nullptr;
    wendrix::PillButton* back_;
    wendrix::PillButton* primary_;
    QShortcut* escape_;
    std::vector<QShortcut*> returnKeys_;
    platform::Subscription watch_;
};

} // namespace fenro
