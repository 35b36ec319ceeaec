#pragma once

#include "fenro/app/ports/AppWindowsPort.h"
#include "fenro/app/settings/SettingsRoot.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class KeyLabels;
class MainQueue;
class Pasteboard;
}

namespace wendrix {
class GlassWindow;
}

namespace fenro {

class FenroModel;
class Updater;

// The owner of the application's ordinary windows: settings, the log and onboarding. The settings
// and log windows live as long as it does (closing only orders them out); a new onboarding window
// is made at every showing, the previous one closed first. Main thread.
class AppWindows final : public AppWindowsPort {
public:
    // The windows given are not resizable and do not close on Escape; the log window is made to
    // close on Escape.
    AppWindows(FenroModel& model, Updater& updater, std::unique_ptr<wendrix::GlassWindow> settings,
               std::unique_ptr<wendrix::GlassWindow> log, platform::Pasteboard& pasteboard, platform::MainQueue& queue,
               platform::KeyLabels& keys);
    ~AppWindows() override;

    static constexpr int settingsWidth = 960;
    static constexpr int settingsHeight = 640;
    static constexpr int logWidth = 640;
    static constexpr int logHeight = 460;
    static constexpr int onboardingWidth = 580;
    static constexpr int onboardingHeight = 560;
    static constexpr int onboardingSteps = 3;

    void openSettings(std::optional<SettingsRoot::Tab> tab, std::function<void()> openAccess) override;
    // The settings content made ahead and drawn once out of sight, in two turns of the event loop
    // (each stays short); the first opening then hosts it.
    void prepareSettings(std::function<void()> openAccess) override;
    // The guide closes on Escape on every page. Closing it any way but Done (Escape, its close
    // button, the standard Close) tells `dismissed`; a guide replaced by the next one, or closed
    // because the program quits, tells nobody.
    void showOnboarding(int step, std::function<void(bool openAtLogin)> finish, std::function<void()> dismissed = {},
                        bool takesKeyboard = true) override;
    // Shows the log window.
    void showLog();

    // The log window's content; `queue` times its Copied state.
    static QWidget* makeLogView(FenroModel& model, platform::Pasteboard& pasteboard, platform::MainQueue& queue);

    wendrix::GlassWindow& settingsWindow() const { return *settings_; }
    wendrix::GlassWindow& logWindow() const { return *log_; }
    // None until onboarding was first shown.
    wendrix::GlassWindow* onboardingWindow() const { return onboarding_.get(); }
    // The settings window's content while it is hosted.
    SettingsRoot* settingsRoot() const;
    // The content made ahead, until an opening hosts it; none before prepareSettings.
    SettingsRoot* preparedSettings() const { return prepared_.get(); }

    // The first opening's first frame is the picture drawn ahead, laid over the content; the
    // content then comes out from under it a band at a time, each band drawn in a turn of its own.
    static constexpr int revealBands = 6;
    // The picture laid over the content shown now, until the last band is uncovered; none after.
    QWidget* settingsCover() const { return cover_.data(); }

private:
    SettingsRoot* makeSettingsRoot(std::function<void()> openAccess);
    // Lays the picture drawn ahead over `root` and uncovers it band by band.
    void coverFirstFrame(SettingsRoot& root);
    void uncover(int band);

    FenroModel& model_;
    Updater& updater_;
    std::unique_ptr<wendrix::GlassWindow> settings_;
    std::unique_ptr<wendrix::GlassWindow> log_;
    std::unique_ptr<wendrix::GlassWindow> onboarding_;
    platform::Pasteboard& pasteboard_;
    platform::MainQueue& queue_;
    platform::KeyLabels& keys_;
    // Whether the guide shown now was finished or replaced: its closing is then nobody's news.
    std::shared_ptr<bool> onboardingSettled_;
    // Set when the program quits, which closes every window on its way out.
    std::shared_ptr<bool> quitting_ = std::make_shared<bool>(false);
    std::unique_ptr<QObject> quitWatch_;
    std::unique_ptr<SettingsRoot> prepared_;
    // The content made ahead as drawn out of sight, and the tab it was drawn on: the first
    // opening's first frame where it opens on that tab.
    QPixmap picture_;
    std::optional<SettingsRoot::Tab> picturedTab_;
    QPointer<QWidget> cover_;
    // Held weakly by the second turn of the preparation.
    std::shared_ptr<AppWindows*> self_ = std::make_shared<AppWindows*>(this);
};

} // namespace fenro
