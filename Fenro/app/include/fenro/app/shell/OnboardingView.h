#pragma once

#include "fenro/settings/TakenKeys.h"
#include "fenro/settings/FenroSettings.h"
#include "platform/KeyLabels.h"
#include "platform/MainQueue.h"
#include "platform/Subscription.h"
#include "wendrix/identity/Product.h"
#include "wendrix/onboarding/Onboarding.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QShortcut;
class QStackedLayout;

namespace wendrix {
class InkText;
class PillButton;
class StepDots;
} // namespace wendrix

namespace fenro {

class FenroModel;

// The first-run guide: three pages in a 580 × 560 window — a welcome page saying what the
// desktop's window manager does (by its name) and what the application adds, an access page with
// the desktop check (a window manager that moves windows when asked, and the keys another
// program holds) followed live, and a ready page with the everyday commands, their shortcuts and
// the open-at-login switch. The buttons only turn pages; Done hands the switch's value to
// `finish`, and the window's owner closes the window; Escape, on every page, asks the owner to
// close it (see `setCloseRequest`). When the check is met while the access page is shown, the
// guide turns to the ready page 0.9 s later by itself.
class OnboardingView : public QWidget {
public:
    static constexpr int steps = 3;
    static constexpr int welcomeStep = 0;
    static constexpr int accessStep = 1;
    static constexpr int readyStep = 2;
    static constexpr double autoAdvanceDelay = 0.9;
    static constexpr int width = 580;
    static constexpr int height = 560;
    // A step change: the new page slides in from this far to the right while it fades in (only
    // fades under reduced motion), the old one fades out, over this long, easing in and out.
    static constexpr double slide = 24;
    static constexpr double turnDuration = 0.3;

    // What the guide reads from the controller; kept current through the setters below.
    struct Inputs {
        wendrix::Product product;
        FenroSettings settings;
        // A window manager that moves windows when asked answers.
        bool granted = false;
        bool accessAgain = false;
        // The window manager that answers, by its own name; nothing when none does.
        std::optional<std::string> manager;
        // The keys another program holds.
        TakenKeys taken;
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
    static QString accessTitle(const wendrix::Product& product);
    static QString accessWhy(bool again, const wendrix::Product& product);
    // The welcome card's title and first line: what the window manager found does.
    static QString welcomeTitle(const std::optional<std::string>& manager);
    static QString welcomeManager(const std::optional<std::string>& manager, const wendrix::Product& product);
    // The desktop check's window-manager line: met, answering without moving windows, or none
    // with the window managers that work.
    static QString checkManager(bool granted, const std::optional<std::string>& manager, const wendrix::Product& product);
    // The desktop check's keys line: every shortcut reaches us, or what is held and how to free it.
    static QString checkKeys(const TakenKeys& taken, const wendrix::Product& product, platform::KeyLabels& keys);
    // Where a turn of the page is `progress` (0 to 1, already eased) of the way: the new page's
    // opacity and its distance to the right of its place, and the old page's opacity.
    struct Turn {
        double opacity = 1;
        double offset = 0;
        double oldOpacity = 0;
        friend bool operator==(const Turn&, const Turn&) = default;
    };
    static Turn turnAt(double progress, bool reduceMotion);
    // The ready page's lead: with the left-half shortcut (empty text when it has none) when the
    // check is met, naming its holder when another program holds it, else asking for a window
    // manager.
    static QString readyLead(bool granted, const std::optional<wendrix::Shortcut>& leftHalf, const TakenKeys& taken,
                             platform::KeyLabels& keys);
    // The note under the commands: how the shortcuts start as the settings have them, or what
    // another program holds.
    static QString readyNote(const TakenKeys& taken, const FenroSettings& settings, const wendrix::Product& product,
                             platform::KeyLabels& keys);

    int step() const { return static_cast<int>(flow_.step()); }
    bool openAtLogin() const { return openAtLogin_; }

    void setGranted(bool granted);
    void setAccessAgain(bool again);
    void setSettings(const FenroSettings& settings);
    void setManager(const std::optional<std::string>& manager);
    void setTakenKeys(const TakenKeys& taken);

    // What Escape calls, on every page: the owner closes the window.
    void setCloseRequest(std::function<void()> close) { closeRequest_ = std::move(close); }

    // Turns one page on, or on the ready page hands the switch's value to `finish`.
    void advance();
    void back();

    // The page turn running now, if any: the page coming in and the picture of the one going.
    bool turning() const { return turnRun_.has_value(); }
    QWidget* leavingPicture() const { return leaving_; }

protected:
    // On a `QEvent::KeyboardLayoutChange` the access and ready pages name keys on the new layout.
    bool event(QEvent* event) override;

private:
    void showStep();
    void turnPage(int from);
    void endTurn();
    void refreshButtons();
    void rebuildWelcome();
    void rebuildAccess();
    void rebuildReady();
    void autoAdvanceLater();

    Inputs inputs_;
    wendrix::Onboarding flow_;
    bool openAtLogin_ = true;
    std::function<void(bool)> finish_;
    std::function<void()> closeRequest_;
    platform::MainQueue& queue_;
    platform::KeyLabels& keys_;
    std::optional<platform::MainQueue::TaskId> pending_;
    wendrix::StepDots* dots_;
    QStackedLayout* pages_;
    QWidget* welcomeHolder_;
    QWidget* accessHolder_;
    QWidget* readyHolder_;
    wendrix::PillButton* back_;
    wendrix::PillButton* primary_;
    QShortcut* escape_;
    std::vector<QShortcut*> returnKeys_;
    platform::Subscription watch_;
    int shownPage_ = -1;
    std::optional<std::uint64_t> turnRun_;
    QWidget* leaving_ = nullptr;
    QWidget* pageArea_ = nullptr;
};

} // namespace fenro
