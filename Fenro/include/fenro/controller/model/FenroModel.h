#pragma once

#include "fenro/commands/Command.h"
#include "fenro/commands/LogBook.h"
#include "fenro/controller/model/CommandRuns.h"
#include "fenro/controller/model/Dialogs.h"
#include "fenro/controller/model/Intent.h"
#include "fenro/controller/model/ModelHooks.h"
#include "fenro/controller/model/ModelServices.h"
#include "fenro/controller/model/NamedScreen.h"
#include "fenro/controller/model/SettingsEdits.h"
#include "fenro/controller/model/ShelfControl.h"
#include "fenro/controller/model/TargetApp.h"
#include "fenro/controller/model/WorkspaceRuns.h"
#include "fenro/controller/shelf/ShelfRuntime.h"
#include "fenro/drag/SystemTiling.h"
#include "fenro/geometry/Desk.h"
#include "fenro/layouts/LayoutRef.h"
#include "fenro/settings/FenroSettings.h"
#include "fenro/settings/KeyBinding.h"
#include "fenro/settings/TakenKeys.h"
#include "fenro/shelf/ShelfCount.h"
#include "fenro/triggers/TitleBar.h"
#include "fenro/windows/WindowLives.h"
#include "fenro/windows/WindowMover.h"
#include "platform/EdgeTiling.h"
#include "platform/MainQueue.h"
#include "platform/Subscription.h"
#include "wendrix/keys/Shortcut.h"
#include "wendrix/keys/ShortcutConflict.h"
#include "wendrix/store/JSONFileStore.h"
#include "wendrix/system/AppContext.h"
#include "wendrix/system/ManagerPresence.h"

#include <QObject>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

namespace fenro {

// The one controller of the application, on the main thread. It owns the settings and their
// store, the per-window books and the log book; registers the global shortcuts and turns a press
// into a window command; carries a command out on the front window of the front application;
// reports refusals in one way; and applies every settings change through `change`.
//
// What it publishes is announced through the signals below. Delayed work goes through the
// platform's main queue and clock; nothing here starts a thread or an event loop.
class FenroModel : public QObject {
    Q_OBJECT

public:
    using Edit = SettingsEdits::Edit;
    using ConflictMap = std::map<Command, wendrix::ShortcutConflict<Command>>;
    using YourConflicts = std::map<std::string, wendrix::ShortcutConflict<std::string>>;

    // Everything outside the controller that it talks to (`ModelServices.h`).
    using Services = ModelServices;

    // The application the tray icon's panel acts on (`TargetApp.h`).
    using TargetApp = fenro::TargetApp;

    // ---- workspaces ----
    using Waiting = WorkspaceRuns::Waiting;
    using WorkspaceWindow = WorkspaceRuns::WorkspaceWindow;
    using WorkspaceApp = WorkspaceRuns::WorkspaceApp;

    // A screen as the settings show it (`NamedScreen.h`).
    using NamedScreen = fenro::NamedScreen;

    // What lies under the pointer.
    using UnderPointer = ModelHooks::UnderPointer;

    FenroModel(std::shared_ptr<wendrix::AppContext> context, Services services, bool debug,
               wendrix::ManagerPresence::Check windowManagerCheck, std::vector<std::string> arguments, QObject* parent = nullptr);
    ~FenroModel() override;

    // What the program hands the controller to reach its shell and the desktop beyond the
    // platform (`ModelHooks.h`).
    using Hooks = ModelHooks;
    Hooks hooks;
    // Modal panels, alerts and the system calls: at first the ones in `Services`.
    Dialogs dialogs;

    // ---- life cycle ----
    void start();
    void stop();
    bool reaskAccessAtLaunch();
    void refreshSystemTiling();
    void finishOnboarding(bool openAtLogin);
    // The user closed the guide without finishing it (its close button, Escape): it counts as
    // seen, and open at login stays as it is.
    void dismissOnboarding();
    // The user finished onboarding once.
    bool onboarded();
    // Forgets that the window manager was lost since it was last seen answering.
    void clearAccessAgain();
    void placeNewWindow(platform::WindowRef window, platform::Pid pid);
    void log(const std::string& text);
    // A detail (such as a stall of the main thread): in the log window and the log kept in
    // memory, on standard error only while the log shows details.
    void logDetail(const std::string& text);
    // The system beep that answers a refusal.
    void beep();
    void noteFrontApp(const std::optional<platform::RunningApp>& app);
    void checkOtherManagers();
    // Reads which window manager answers now; a new one registers the shortcuts again, since the
    // keys it holds may differ.
    void readWindowManager();

    // ---- shortcuts ----
    // Hands every key binding to the hot keys and registers them all again (at start, and when
    // another window manager answers: the keys it holds may differ).
    void registerShortcuts();
    void applySettings();
    void setPaused(bool on);
    void shortcutsRefused(const std::set<std::string>& names);
    // After a registration pass: which keys another program holds now.
    void shortcutsPassed(const std::set<std::string>& refused);
    // A key binding pressed (or chosen in the shortcut sheet): runs what it names, on the window
    // under the pointer when the pointer settings say so, else on the front window.
    void runBinding(const KeyBinding& binding, Intent::From from = Intent::From::key, Intent::Done done = {});
    // The window a key acts on: under the pointer when the `shortcutsUnderPointer` setting is
    // on, else the front one.
    Intent::On keysWindow() const;

    // ---- the application the panel acts on ----
    bool targetIgnored() const;
    bool targetIgnoredEntirely() const;
    bool targetFailsTest(const std::function<bool(const FenroSettings&, std::optional<std::string_view>)>& test) const;

    // ---- refusals ----
    // Each is logged, beeped and explained as the settings say; the asker hears the outcome.
    Intent::Outcome refuse(const std::string& reason, std::optional<Command> command, const std::optional<Refusal>& refusal,
                           const std::optional<wendrix::Rect>& frame);
    Intent::Outcome refuseNoAccess();
    Intent::Outcome refuseFullScreen(const std::optional<wendrix::Rect>& frame);

    // The displays and the pointer as placement sees them now.
    Desk currentDesk();
    // The visible frame of the screen under the pointer, where a toast without a window shows.
    wendrix::Rect pointerScreenArea();

    // ---- running commands ----
    // The one road of every command, layout of yours, shelf command and workspace run, whoever
    // asks (keys, the panel, the sheet, an address, the bus, the pointer): `done` hears what
    // became of it (see `Intent::Done`).
    void run(const Intent& intent, Intent::Done done = {});
    // Commands and layouts of yours on windows, the gates, and the books for restore and a
    // press again.
    CommandRuns& commands() { return commands_; }
    // The windows the controller keeps something for, each known by its number and its life:
    // a window's end is heard here, and every book forgets it at once.
    WindowLives& lives() { return lives_; }

    // ---- titles of bindings ----
    std::optional<std::string> layoutRefTitle(const std::optional<LayoutRef>& ref) const;
    std::string bindingTitle(std::string_view name) const;
    // What a shortcut clash says: the other bindings by title, or the system's reservation.
    std::string conflictText(const std::optional<std::vector<std::string>>& names) const;

    // ---- workspaces ----
    // Running, saving, exporting and importing workspaces, and their automatic runs.
    WorkspaceRuns& workspaces() { return workspaces_; }

    // ---- the shelf ----
    // The displays, windows, notes, count and commands of the shelf.
    ShelfControl& shelfControl() { return shelf_; }
    // The running shelf engine; none while no shelf runs.
    ShelfEngine* shelf() const { return services_.shelf->engine(); }
    // The shelf runtime the controller drives.
    ShelfRuntime& shelfRuntime() const { return *services_.shelf; }
    // The shelf's count for the tray icon; none when not shown.
    const std::optional<ShelfCount>& shelfCount() const { return shelf_.count(); }
    // Told by the runtime: a shelf started or ended.
    void shelfStartedOrEnded() { Q_EMIT shelfChanged(); }

    // ---- settings changes ----
    // How a change reaches the disk. `atOnce`: saved now, with every change still settling. `settles`:
    // for a run of small steps (a slider's drag, a field's typing), saved once the steps stop for
    // `settleSeconds`, and never later than `settleLongestSeconds` after the first unsaved one, so
    // that a drag writes the file once or a few times rather than at every step.
    using Saving = SettingsEdits::Saving;
    static constexpr double settleSeconds = 0.3;
    static constexpr double settleLongestSeconds = 1.0;
    // Every settings change: edits the settings in force, applies them at once and registers the
    // shortcuts again when a key binding changed; saves them as `saving` says.
    void change(const Edit& edit, Saving saving = Saving::atOnce);
    // Saves a change still settling now (before anything reads the file back, and at quit);
    // nothing when every change is saved.
    void saveNow();
    // A change is applied but not yet written while it settles.
    bool settling() const { return settleQuiet_.has_value(); }
    // The named edits the views and requests make, and those with undo notes.
    SettingsEdits& edits() { return edits_; }

    // ---- fenro:// requests and automation ----
    // A fenro:// address from another program, with its sender's application id and name when known.
    void handle(const std::string& address, const std::optional<std::string>& senderId,
                const std::optional<std::string>& senderName);
    // Puts an application on the ignore list (or takes it off): the given application id, else the
    // front application, else (with this application in front) the panel's target.
    void ignoreApp(bool ignore, const std::optional<std::string>& appId = std::nullopt);
    // A one-line summary of the last address handled.
    const std::string& lastURL() const { return lastURL_; }

    // ---- published state ----
    const wendrix::AppContext& context() const { return *context_; }
    const std::shared_ptr<wendrix::AppContext>& sharedContext() const { return context_; }
    // The platform the controller runs on.
    const Services& services() const { return services_; }
    // Every screen now, in the platform's order, read afresh from the screen source.
    std::vector<NamedScreen> namedScreens();
    // The desktop's system settings (Reduce Motion and the like).
    platform::SystemServices& systemServices() const { return services_.system; }
    const FenroSettings& settings() const { return settings_; }
    const ConflictMap& conflicts() const { return conflicts_; }
    const YourConflicts& yourConflicts() const { return yourConflicts_; }
    bool paused() const { return paused_; }
    const std::vector<std::string>& otherManagers() const { return otherManagers_; }
    // The window manager that answers, by its own name (empty when it gives none); nothing when
    // none answers.
    const std::optional<std::string>& windowManager() const { return windowManager_; }
    // The shortcuts another program held at the last registration pass, and who holds them.
    const TakenKeys& takenKeys() const { return takenKeys_; }
    // The same for the shelf's bindings alone.
    TakenKeys shelfTakenKeys() const;
    const SystemTiling& systemTiling() const { return systemTiling_; }
    // The window manager's edge tiling as last read (empty without `Services::edgeTiling`).
    const platform::ManagerTiling& managerTiling() const { return managerTiling_; }
    // The window manager's edge flip as last read (empty without `Services::edgeTiling`); it
    // changes with `systemTilingChanged`.
    const platform::ManagerFlip& managerFlip() const { return managerFlip_; }
    // Opens the window manager's own settings tool; false when there is none.
    bool openManagerSettings();
    // What the window manager does with a double-click on a title bar, as it last said (its own
    // action without `Services::titleBarClick`).
    TitleBar::System titleBarSystem() const;
    const std::optional<TargetApp>& targetApp() const { return targetApp_; }
    bool accessAgain() const { return accessAgain_; }
    const LogBook& logBook() const { return logBook_; }
    // The last change could not be saved: the settings in force are not on disk.
    bool unsaved() const { return unsaved_; }
    // Why the settings in force are not on disk: the file and the reason the last save gave.
    struct SaveFailure {
        std::filesystem::path file;
        std::string reason;
        friend bool operator==(const SaveFailure&, const SaveFailure&) = default;
    };
    // While `unsaved`, the last failure; none otherwise.
    const std::optional<SaveFailure>& saveFailure() const { return saveFailure_; }
    // Seconds between tries to save while saving fails.
    static constexpr double saveRetrySeconds = 5;
    // Workspace windows still awaited, in the order added.
    const std::vector<Waiting>& waiting() const { return workspaces_.waiting(); }

    // ---- plain state, for the runtimes and tests ----
    const std::optional<std::set<platform::Pid>>& onlyPids() const { return onlyPids_; }
    const std::optional<SystemTiling>& pretendTiling() const { return pretendTiling_; }
    const std::unordered_set<wendrix::Shortcut>& system() const { return system_; }
    // Whether a window manager answers, as the desktop last said.
    wendrix::ManagerPresence& managerPresence() { return *managerPresence_; }

Q_SIGNALS:
    void settingsChanged();
    void conflictsChanged();
    void yourConflictsChanged();
    void pausedChanged(bool paused);
    void otherManagersChanged();
    void windowManagerChanged();
    void takenKeysChanged();
    void systemTilingChanged();
    // The window manager's title-bar double-click changed (`titleBarSystem`).
    void titleBarSystemChanged();
    void targetAppChanged();
    void accessAgainChanged(bool accessAgain);
    void logBookChanged();
    void unsavedChanged(bool unsaved);
    void waitingChanged();
    // A shelf engine started or ended (`shelf`).
    void shelfChanged();
    // The running shelf's state changed.
    void shelfStateChanged();
    void shelfCountChanged();

private:
    Desk desk(std::vector<Display> displays);
    std::vector<Display> displays();
    void toast(const std::string& text, const std::string& symbol, const std::optional<wendrix::Rect>& frame);
    std::optional<std::string> appIdOf(platform::Pid pid);
    std::string appName(platform::Pid pid, const std::optional<std::string>& appId);
    bool explains() const { return settings_.layout.explainRefusals; }
    // The `shortcutsUnderPointer` pointer setting.
    bool shortcutsUnderPointer() const;
    std::optional<WindowMover::Under> defaultUnderPointer();
    void updateIgnoredHold();
    // Registers the keys again only when the bindings differ from those registered last; the
    // clashes are looked at afresh either way.
    void registerChangedShortcuts();
    void updateConflicts();
    double now();
    // Saves the settings in force; on failure it is tried again on a timer (a retry logs only a
    // reason that changed).
    void saveSettings(bool retrying);
    // At quit: a last try to save what is not on disk, and the log line of what is lost.
    void saveBeforeQuit();
    // A change of the `settles` kind: its save waits for the quiet or the longest wait.
    void saveWhenSettled();
    void cancelSettling();

    std::shared_ptr<wendrix::AppContext> context_;
    Services services_;
    std::unique_ptr<wendrix::ManagerPresence> managerPresence_;
    FenroSettings settings_;
    ConflictMap conflicts_;
    YourConflicts yourConflicts_;
    bool paused_ = false;
    std::vector<std::string> otherManagers_;
    std::optional<std::string> windowManager_;
    TakenKeys takenKeys_;
    // The bindings handed to the hot keys at the last registration.
    FenroSettings::Bindings registered_;
    // The last registration pass: every binding asked for by name, and the names refused.
    std::map<std::string, wendrix::Shortcut> passAsked_;
    std::set<std::string> passRefused_;
    SystemTiling systemTiling_ = SystemTiling::off();
    std::optional<SystemTiling> pretendTiling_;
    platform::ManagerTiling managerTiling_;
    platform::ManagerFlip managerFlip_;
    platform::Subscription edgeTilingWatch_;
    platform::Subscription titleBarWatch_;
    std::optional<TargetApp> targetApp_;
    wendrix::JSONFileStore<FenroSettings> store_;
    std::unordered_set<wendrix::Shortcut> system_;
    std::vector<platform::Subscription> observers_;
    std::optional<std::set<platform::Pid>> onlyPids_;
    bool debug_ = false;
    bool accessAsked_ = false;
    std::optional<double> accessSaid_;
    bool accessAgain_ = false;
    std::optional<double> fullScreenSaid_;
    LogBook logBook_{500};
    bool unsaved_ = false;
    std::optional<SaveFailure> saveFailure_;
    // The next try to save while saving fails.
    std::optional<platform::MainQueue::TaskId> saveRetry_;
    // The save of changes still settling: after a quiet spell, and at the latest after the first.
    std::optional<platform::MainQueue::TaskId> settleQuiet_;
    std::optional<platform::MainQueue::TaskId> settleLongest_;
    // The settings as the file holds them (the defaults when there is none).
    FenroSettings onDisk_;
    std::vector<std::string> arguments_;
    std::string lastURL_;
    WindowLives lives_{services_.layer.windows};
    // What tells `lives_` of windows' ends, and what it tells.
    std::vector<platform::Subscription> livesWatch_;
    // The one implementation of the parts' contexts: what each part reads, may change and tells.
    class Door;
    std::unique_ptr<Door> door_;
    CommandRuns commands_;
    SettingsEdits edits_{*this};
    WorkspaceRuns workspaces_;
    ShelfControl shelf_;
};

} // namespace fenro
